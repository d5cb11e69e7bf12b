// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Přehled chyb": after a run, F2 on the start page lists the run's wrong
// answers with the letters that differ marked; Escape returns to the start
// page as it was.
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>

#include "core/AnswerDifference.h"
#include "gui/MistakeReview.h"
#include "gui/SeedThumbnail.h"
#include "tests/gui/WindowFixture.h"

namespace {

class Review : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        Start(true, 120, 90);
    }

    // Keys go where the focus is, as they would from the keyboard.
    static void KeyToFocus(QWidget* window, Qt::Key key)
    {
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(focus, key);
    }
    // QTest::keyClicks takes ASCII only; Czech letters go in as key events with their text.
    static void Type(QWidget* target, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }

    MistakeReview* OpenReview() { return F2().findChild<MistakeReview*>(); }

    MistakeReview* PressF2()
    {
        UntilActive(&F2());
        KeyToFocus(&F2(), Qt::Key_F2);
        QApplication::processEvents();
        MistakeReview* review = OpenReview();
        if (review) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(review));
        }
        return review;
    }

    static QString Text(QWidget* row, const char* name)
    {
        const auto* label = row->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(none)");
    }
};

struct Given {
    std::int32_t position;
    std::int32_t seed;
    QString answer;
};

// A run in the advanced mode, all by keyboard: near misses on seeds 1, 3 and
// 5 of the run, nothing typed for the 39th, the rest right.
TEST_F(Review, ANearMissRunIsListedWithItsMarks)
{
    Page().RadioButton2->click();
    EnterQuiz();
    Quiz().Edit1->setFocus();
    std::vector<Given> wrong;
    for (std::int32_t k = 1; k <= SeedCount; ++k) {
        const QString name = Q(ExpectedName());
        QString answer = name;
        if (k == 1)
            answer = QStringLiteral("Bob konsky");
        else if (k == 3)
            answer = name + QStringLiteral(" ");
        else if (k == 5)
            answer = name.left(1).toLower() + name.mid(1).replace(QStringLiteral(" "), QStringLiteral("  "));
        else if (k == SeedCount)
            answer.clear();
        if (answer != name)
            wrong.push_back({k, State().CurrentSeed, answer});
        Type(Quiz().Edit1, answer);
        KeyToFocus(&F1(), Qt::Key_Return);
        if (answer != name)
            KeyToFocus(&F1(), Qt::Key_Return); // NEXT, or Start page after the last
    }
    ASSERT_TRUE(Page().GroupBox2->isVisible());
    ASSERT_EQ(Page().Label1->Caption(), "Pokročilý: Skore: 4 / 39");
    EXPECT_EQ(Page().Label1->toolTip(),
              "Klávesa F2 otevře přehled chyb, F4 pokrok, F6 zopakuje semínka, která jsou na řadě.");
    QWidget* focusBefore = F2().focusWidget();

    MistakeReview* review = PressF2();
    ASSERT_TRUE(review);
    EXPECT_EQ(review->windowTitle(), "Přehled chyb");
    EXPECT_EQ(review->findChild<QLabel*>("Score")->text(), Page().Label1->Caption());
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        SCOPED_TRACE(i);
        auto* row = review->findChild<QWidget*>(QStringLiteral("Mistake%1").arg(i + 1));
        ASSERT_TRUE(row);
        const Given& g = wrong[i];
        const QString name = Q(std::string(SeedNames[static_cast<std::size_t>(g.seed)]));
        EXPECT_EQ(Text(row, "Position"), QStringLiteral("%1.").arg(g.position));
        EXPECT_EQ(Text(row, "Name"), name);
        const auto* answer = row->findChild<QLabel*>("Answer");
        if (g.answer.isEmpty()) {
            EXPECT_EQ(answer->text(), "(bez odpovědi)");
        } else {
            EXPECT_EQ(answer->accessibleName(), g.answer);
            EXPECT_EQ(answer->text(), MarkedAnswerHtml(MarkDifferences(name.toStdString(), g.answer.toStdString())));
        }
        // Its small picture is the seed's view 3.
        const SeedThumbnail* thumbnail = row->findChild<SeedThumbnail*>("Picture");
        row->grab();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !thumbnail->Image().isNull(); }));
        const QImage picture = thumbnail->Image();
        const QRgb centre = picture.pixel(picture.width() / 2, picture.height() / 2);
        EXPECT_EQ(SeedOfRed(qRed(centre)), g.seed);
    }
    EXPECT_FALSE(review->findChild<QWidget*>(QStringLiteral("Mistake%1").arg(wrong.size() + 1)));
    // The first near miss reads as typed, with its two letters marked.
    EXPECT_EQ(review->findChild<QWidget*>("Mistake1")->findChild<QLabel*>("Answer")->accessibleDescription(),
              "Rozdíly: „n“ místo „ň“, „y“ místo „ý“");

    KeyToFocus(review, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !OpenReview(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return F2().isActiveWindow(); }));
    EXPECT_EQ(F2().focusWidget(), focusBefore);
    EXPECT_TRUE(Page().GroupBox2->isVisible());
    EXPECT_EQ(Page().Label1->Caption(), "Pokročilý: Skore: 4 / 39");
    KeyToFocus(&F2(), Qt::Key_Return); // "Znovu", as before
    EXPECT_TRUE(Page().GroupBox1->isVisible());
}

TEST_F(Review, ARunWithoutMistakesSaysSo)
{
    EnterQuiz();
    while (F1().isVisible())
        AnswerRight();
    MistakeReview* review = PressF2();
    ASSERT_TRUE(review);
    EXPECT_EQ(review->findChild<QLabel*>("Score")->text(), "Začátečník: Skore: 0 / 39");
    EXPECT_EQ(review->findChild<QLabel*>("None")->text(), "Žádná chyba.");
    // The program ends with the review open: the windows go whatever is over them.
    program.reset();
    QApplication::processEvents();
}

TEST_F(Review, F2DoesNothingBeforeARunHasEndedOrWhileTheDifficultyShows)
{
    UntilActive(&F2());
    KeyToFocus(&F2(), Qt::Key_F2);
    F1().ShowResults("Začátečník: Skore: 0 / 39"); // the results group without a run behind it
    UntilActive(&F2());
    KeyToFocus(&F2(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(OpenReview());

    Page().Button3->click();
    EnterQuiz();
    while (F1().isVisible())
        AnswerWrong();
    Page().Button3->click(); // "Znovu": the difficulty group
    UntilActive(&F2());
    KeyToFocus(&F2(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(OpenReview());
}

struct HtmlCase {
    const char* what;
    std::string expected;
    std::string given;
    QString html;
};

const QString Changed =
    QStringLiteral("<span style=\"background-color:#ffc8c8; color:#b00000; text-decoration:underline;\">%1</span>");
const QString Extra =
    QStringLiteral("<span style=\"background-color:#ffc8c8; color:#b00000; text-decoration:line-through;\">%1</span>");
const QString Missing = QStringLiteral("<span style=\"background-color:#c8dcff; color:#0030b0;\">%1</span>");

const HtmlCase HtmlCases[] = {
    {"diacritic", "Len setý", "Len sety", "Len&nbsp;set" + Changed.arg("y")},
    {"doubled space made visible", "Len setý", "Len  setý", "Len&nbsp;" + Extra.arg("␣") + "setý"},
    {"missing space", "Len setý", "Lensetý", "Len" + Missing.arg("␣") + "setý"},
    {"missing letter", "Len", "Le", "Le" + Missing.arg("‸")},
    {"a space in place of a letter", "Len", "L n", "L" + Changed.arg("␣") + "n"},
    {"markup typed is shown as typed", "Len", "<b>Len", Extra.arg("&lt;") + Extra.arg("b") + Extra.arg("&gt;") + "Len"},
};

TEST(MarkedAnswer, Html)
{
    for (const HtmlCase& c : HtmlCases)
        EXPECT_EQ(MarkedAnswerHtml(MarkDifferences(c.expected, c.given)), c.html) << c.what;
}

} // namespace
