// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How two standard controls look and take the mouse where Qt's defaults
// differ from the designed windows: the opened pick list and the radio buttons.
#include <algorithm>
#include <map>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>

#include "tests/gui/WindowFixture.h"

namespace {

class ControlLook : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        Start();
    }

    // The opened list as the screen shows it: its popup window, grabbed.
    QImage OpenedList()
    {
        QComboBox* combo = Quiz().ComboBox1;
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        QImage shot = list->window()->grab().toImage();
        combo->hidePopup();
        return shot;
    }

    // The colours of one row of the opened list: the most frequent one is its
    // ground, and the text colour is whatever differs most from it.
    static QColor RowGround(const QImage& shot, int y)
    {
        std::map<QRgb, int> counts;
        for (int x = 4; x < shot.width() - 24; ++x)
            ++counts[shot.pixel(x, y)];
        return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first);
    }

    static bool RowHasColour(const QImage& shot, int top, const QColor& colour)
    {
        for (int y = top; y < top + 19; ++y)
            for (int x = 4; x < shot.width() - 24; ++x)
                if (shot.pixelColor(x, y) == colour)
                    return true;
        return false;
    }

    // The top of a row in the grabbed popup.
    int RowTop(int row)
    {
        QAbstractItemView* list = Quiz().ComboBox1->view();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        return list->viewport()->mapTo(list->window(), rect.topLeft()).y();
    }
};

TEST_F(ControlLook, OpenedListIsYellowWithNavyTextAndNoRowHighlightedBeforeAPick)
{
    EnterQuiz();
    const QImage shot = OpenedList();
    for (int row : {0, 1, 15, 29}) {
        SCOPED_TRACE(row);
        const int top = RowTop(row);
        EXPECT_EQ(RowGround(shot, top + 9), QColor(255, 255, 0));
        EXPECT_TRUE(RowHasColour(shot, top, QColor(0, 0, 128)));
    }
}

TEST_F(ControlLook, OpenedListAfterAPickAndAfterClearingShowsOnlyThePickedRowHighlighted)
{
    EnterQuiz();
    Quiz().ComboBox1->setCurrentIndex(3);
    QImage shot = OpenedList();
    EXPECT_NE(RowGround(shot, RowTop(3) + 9), QColor(255, 255, 0)); // the picked name stands out
    EXPECT_EQ(RowGround(shot, RowTop(4) + 9), QColor(255, 255, 0));

    F1().ClearAnswerInputs();
    shot = OpenedList();
    for (int row : {0, 3, 4})
        EXPECT_EQ(RowGround(shot, RowTop(row) + 9), QColor(255, 255, 0)) << row;
}

// The whole 113 x 17 box of each radio button takes the click, right of its
// text included, and the accessibility tree reports that box.
TEST_F(ControlLook, RadioButtonsTakeClicksInTheirWholeBox)
{
    const StartPageControls f(F2());
    struct Case {
        QRadioButton* radio;
        QPoint at; ///< in the start page's client area
    };
    for (const Case& c : {Case{f.RadioButton2, {145, 104}}, Case{f.RadioButton1, {152, 64}},
                          Case{f.RadioButton2, {41, 97}}, Case{f.RadioButton1, {145, 72}}}) {
        SCOPED_TRACE(c.radio->objectName().toStdString());
        const QPoint local = c.radio->mapFrom(&F2(), c.at);
        ASSERT_TRUE(c.radio->rect().contains(local));
        QTest::mouseClick(c.radio, Qt::LeftButton, Qt::NoModifier, local);
        EXPECT_TRUE(c.radio->isChecked());
    }
    // Just outside the box: nothing changes.
    QTest::mouseClick(f.RadioButton2->parentWidget(), Qt::LeftButton, Qt::NoModifier,
                      f.RadioButton2->geometry().topRight() + QPoint(2, 8));
    EXPECT_TRUE(f.RadioButton1->isChecked());

    for (QRadioButton* radio : {f.RadioButton1, f.RadioButton2}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(radio);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->rect(), QRect(radio->mapToGlobal(QPoint(0, 0)), QSize(113, 17)));
    }
}

} // namespace
