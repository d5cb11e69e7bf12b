// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's window, offscreen: a folder read into its tables, a cell of the
// heat map chosen, the filters, the report and the CSV saved.
#include <memory>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/classroom/ClassFixtures.h"
#include "tools/class/window/ClassWindow.h"
#include "tools/class/window/HeatMapView.h"

namespace {

// Answers the window's questions as the test says.
class FixedDialogs : public ClassDialogs {
public:
    // Holds a pointer, so each dialog returns the test's answer as it stands when the window asks;
    // the string must outlive this object.
    explicit FixedDialogs(QString* answer) : answer_(answer) {}
    // Parent and caption are ignored, and the folder and save dialogs give the same answer.
    QString ChooseFolder(QWidget*, const QString&) override { return *answer_; }
    QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override { return *answer_; }

private:
    QString* answer_;
};

class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The class folder exists before the window is asked to open it.
        WriteClassFolder(folder.filePath(QStringLiteral("3.A")));
        // The window takes ownership of the dialogs, which point at answer.
        window =
            std::make_unique<ClassWindow>(QStringLiteral(SORVITA_DEMO_FOLDER), std::make_unique<FixedDialogs>(&answer));
        window->show();
        window->activateWindow();
        // The Ctrl+O shortcut needs the window active, so the test waits for that first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Set before Ctrl+O, so the folder dialog returns the folder just written.
        answer = folder.filePath(QStringLiteral("3.A"));
        // Ctrl+O asks for the folder.
        QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
        // Data() stays null until the folder has been read, which is allowed up to 20 s.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Data() != nullptr; }, 20000));
    }

    template <typename T>
    T* Find(const char* name)
    {
        // Widgets are found by object name, so renaming one in the window breaks these tests.
        T* found = window->findChild<T*>(QLatin1String(name));
        // A missing widget fails the test but still returns null.
        EXPECT_TRUE(found) << name;
        return found;
    }

    QString Cell(const char* table, int row, int column)
    {
        const QTableWidgetItem* item = Find<QTableWidget>(table)->item(row, column);
        // A missing item reads as "(none)", so it fails a comparison rather than being
        // dereferenced.
        return item ? item->text() : QStringLiteral("(none)");
    }

    QTemporaryDir folder;
    QString answer;
    // Declared last, so the window is destroyed before answer, which its dialogs point to.
    std::unique_ptr<ClassWindow> window;
};

TEST_F(Window, ShowsTheWorstSeedTheLargestConfusionAndEachStudentsRuns)
{
    // Column 0 of the seed table holds the picture, 1 the name, 3 the share right.
    EXPECT_EQ(Cell("Seeds", 0, 1), QStringLiteral("Oves pluchatý"));
    EXPECT_EQ(Cell("Seeds", 0, 3), QStringLiteral("0 %"));
    // The picture's cell is made when the pictures have come.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The item may exist before its picture; only a decoration shows that the picture has
            // come.
            const QTableWidgetItem* picture = Find<QTableWidget>("Seeds")->item(0, 0);
            return picture && !picture->data(Qt::DecorationRole).isNull();
        },
        20000))
        << "the seed's picture from the picture folder";
    // 5 = 2 + 2 + 1 over three students, the same cell the terminal lists first.
    EXPECT_EQ(Find<QListWidget>("LargestCells")->item(0)->text(), QStringLiteral("Oves pluchatý → Oves nahý (5×)"));
    const std::vector<std::pair<QString, QString>> runs{{QStringLiteral("Anna Nováková"), QStringLiteral("2")},
                                                        {QStringLiteral("Bedřich Šťastný"), QStringLiteral("1")},
                                                        {QStringLiteral("Cyril Černý"), QStringLiteral("3")}};
    ASSERT_EQ(Find<QTableWidget>("Students")->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Cell("Students", r, 0), runs[static_cast<std::size_t>(r)].first);
        EXPECT_EQ(Cell("Students", r, 1), runs[static_cast<std::size_t>(r)].second);
    }
    // One file of the folder had a problem, the damaged one looked up below.
    EXPECT_TRUE(Find<QLabel>("Overview")->text().contains(QStringLiteral("z toho s problémy: 1")));
    const auto found = Find<QTableWidget>("Files")->findItems(QStringLiteral("poškozený.csv"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Column 4 of the file table holds the reason.
    EXPECT_TRUE(Cell("Files", found[0]->row(), 4).contains(QStringLiteral("není to export Sorvity")));
}

TEST_F(Window, AClickOnACellListsTheStudentsAndAnswersBehindIt)
{
    // The resize and the wait below give the map room, so a cell's centre is a point a click can
    // hit.
    window->resize(1200, 900);
    auto* map = Find<HeatMapView>("HeatMap");
    // The map is only visible while its tab is current.
    window->findChild<QTabWidget*>(QStringLiteral("Tabs"))->setCurrentWidget(map->parentWidget());
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->isVisible() && map->width() > 400; }, 5000));
    // The cell where seed 17 was shown and seed 18 named.
    const QPoint at = map->Geometry().CellRect({17, 18}).center().toPoint();
    QTest::mouseClick(map, Qt::LeftButton, {}, at);
    auto* answers = Find<QListWidget>("CellAnswers");
    // One entry per student and answer text, together the 5 answers.
    ASSERT_EQ(answers->count(), 3);
    EXPECT_EQ(answers->item(0)->text(), QStringLiteral("Anna Nováková: „Oves nahý“ (2×)"));
    EXPECT_EQ(answers->item(2)->text(), QStringLiteral("Bedřich Šťastný: „Oves nahy“ (1×)"));
    EXPECT_EQ(Find<QLabel>("CellTitle")->text(), QStringLiteral("Oves pluchatý → Oves nahý: 5×"));
    // The keyboard moves on from there: one cell to the right is "Oves pluchatý" itself.
    QTest::keyClick(map, Qt::Key_Right);
    QTest::keyClick(map, Qt::Key_Return);
    // The new cell is the diagonal, where seed 17 was named correctly, so no wrong answers are
    // listed.
    EXPECT_EQ(answers->count(), 0);
    // The selection moved one column in the map's display order, which here takes the given seed
    // from 18 to 17.
    EXPECT_EQ(map->Selected(), (HeatCell{17, 17}));
}

TEST_F(Window, FiltersByModeAndDate)
{
    // The summary and tables follow the combo box at once, with no wait.
    Find<QComboBox>("Mode")->setCurrentIndex(2); // Pokročilý
    EXPECT_EQ(window->Summary().answers, 39);
    EXPECT_EQ(Cell("Students", 1, 1), QStringLiteral("1"));
    // The first student has no advanced run but keeps a row with 0.
    EXPECT_EQ(Cell("Students", 0, 1), QStringLiteral("0"));
    // Index 0 brings back every mode before the date filter is tried.
    Find<QComboBox>("Mode")->setCurrentIndex(0);
    Find<QDateEdit>("FromDate")->setDate(QDate(2026, 11, 5));
    EXPECT_EQ(Cell("Students", 0, 1), QStringLiteral("1")) << "Anna's second run";
    EXPECT_EQ(Cell("Students", 2, 1), QStringLiteral("2")) << "Cyril's practise run and his third";
    // The overview shows the date bound in day-month-year form.
    EXPECT_TRUE(Find<QLabel>("Overview")->text().contains(QStringLiteral("5. 11. 2026")));
    QTest::mouseClick(Find<QPushButton>("WholeTime"), Qt::LeftButton);
    // The whole-time button clears the date filter, giving 2 + 1 + 3 runs.
    EXPECT_EQ(window->Summary().runs, 6);
}

TEST_F(Window, AFolderWithoutAnswersSaysSoAndSavesNothing)
{
    QTemporaryDir empty;
    // A CSV that is not an export is listed as a file but gives no answers.
    WriteBytes(empty.filePath(QStringLiteral("poznámky.csv")), "tohle není export\n");
    // Open is called directly, without the folder dialog.
    window->Open(empty.path());
    // Waiting for exactly one file tells the new folder's data from that read in SetUp.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Data() && window->Data()->files.size() == 1; }, 20000));
    EXPECT_TRUE(Find<QLabel>("Overview")->text().startsWith(QStringLiteral("Žáci: 0, běhy: 0, odpovědi: 0")));
    // With no answers there is nothing to report or to bound by date, but the folder can still be
    // read again.
    EXPECT_FALSE(Find<QPushButton>("SaveReport")->isEnabled());
    EXPECT_FALSE(Find<QDateEdit>("FromDate")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("Reload")->isEnabled());
    EXPECT_EQ(Find<QTableWidget>("Students")->rowCount(), 0);
}

TEST_F(Window, SavesTheReportAndTheCsvOrSaysWhyNot)
{
    QTemporaryDir out;
    answer = out.filePath(QStringLiteral("zpráva.pdf"));
    // SaveReport writes to the name the save dialog returns, here answer.
    ASSERT_TRUE(window->SaveReport());
    // More than 10000 bytes shows that a report with content was written.
    EXPECT_GT(QFile(answer).size(), 10000);
    EXPECT_TRUE(Find<QLabel>("Message")->text().contains(QStringLiteral("Zpráva uložena")));
    answer = out.filePath(QStringLiteral("třída.csv"));
    // Ctrl+E saves the merged CSV through the same save dialog.
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(QFile(answer).exists());
    answer = out.filePath(QStringLiteral("chybí/zpráva.pdf"));
    // The parent folder doesn't exist, so saving fails and returns false.
    EXPECT_FALSE(window->SaveReport());
    const QLabel* message = Find<QLabel>("Message");
    // The failure is shown, with its reason and the file's name.
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().contains(QStringLiteral("nelze zapsat"))) << message->text().toStdString();
    EXPECT_TRUE(message->text().contains(QStringLiteral("zpráva.pdf")));
}

} // namespace
