// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ErrorReport.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/SorvitaError.h"
#include "gui/ErrorBox.h"
#include "tests/gui/ErrorRecorder.h"

namespace {

struct TextCase {
    const char* name;
    std::string message;
    std::string shown;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class BoxText : public testing::TestWithParam<TextCase> {};

// Going by the cases below, a full stop is added only when the message's last character has a code
// above that of '.'. So '/' (0x2F), letters, digits and non-ASCII letters get one, while ')'
// (0x29), '-' (0x2D), ',' (0x2C), '!', a space and a newline do not. A message already ending in
// '.' is not given a second one, and an empty message stays empty.
TEST_P(BoxText, AppendsAFullStopAfterCodesAboveIt)
{
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

// The naming lambda turns each case's name into its test name, so a failure reads as
// Messages/BoxText.Path rather than by index.
INSTANTIATE_TEST_SUITE_P(
    Messages, BoxText,
    testing::Values(TextCase{"Empty", "", ""}, TextCase{"Letter", "abc", "abc."}, TextCase{"FullStop", "abc.", "abc."},
                    TextCase{"Exclamation", "abc!", "abc!"}, TextCase{"Space", "abc ", "abc "},
                    TextCase{"Hyphen", "abc-", "abc-"}, TextCase{"Comma", "abc,", "abc,"},
                    TextCase{"NewLine", "abc\n", "abc\n"}, TextCase{"SlashIsAboveFullStop", "obr/", "obr/."},
                    TextCase{"Digit", "JPEG error #55", "JPEG error #55."},
                    TextCase{"Path", "Cannot open file obr/2/7.jpg", "Cannot open file obr/2/7.jpg."},
                    TextCase{"Utf8Letter", "Ječmen dvouřadý", "Ječmen dvouřadý."},
                    TextCase{"ClosingBracketIsBelowIt", "Unknown picture file extension (.png)",
                             "Unknown picture file extension (.png)"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct TitleCase {
    const char* name;
    std::string path;
    std::string title;
};

void PrintTo(const TitleCase& c, std::ostream* out)
{
    *out << c.name;
}

class Title : public testing::TestWithParam<TitleCase> {};

// The cases pin the rule: take the part after the last slash, cut it at its first dot, keep the
// first character as it is and lower the rest. So '/x/Project1.exe.old' gives 'Project1' and
// '/usr/bin/SORVITA' gives 'Sorvita'. A dot in a folder name is ignored, and a name that starts
// with a dot leaves nothing. Lowering works on whole letters, so 'ŘEPKA' becomes 'Řepka'.
TEST_P(Title, FromTheProgramFileName)
{
    EXPECT_EQ(ApplicationTitle(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Paths, Title,
                         testing::Values(TitleCase{"CutAtFirstDot", "/usr/bin/Sorvita.Bin", "Sorvita"},
                                         TitleCase{"LowerAfterFirst", "/usr/bin/SORVITA", "Sorvita"},
                                         TitleCase{"FirstKeptAsIs", "/opt/sorvita/sorvita", "sorvita"},
                                         TitleCase{"SeveralDots", "/x/Project1.exe.old", "Project1"},
                                         TitleCase{"DotInFolderOnly", "/home/a.b/SorVita", "Sorvita"},
                                         TitleCase{"NoFolder", "Sorvita", "Sorvita"},
                                         TitleCase{"RelativeFolder", "./build/Sorvita", "Sorvita"},
                                         TitleCase{"LeadingDot", "/usr/bin/.Sorvita", ""}, TitleCase{"Empty", "", ""},
                                         TitleCase{"NonAsciiLetters", "/x/ŘEPKA.bin", "Řepka"},
                                         TitleCase{"NonAsciiFirstKept", "/x/ÉCOLE", "École"}),
                         [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// Guarded runs the callable and turns what it throws into one report. A SorvitaError and a
// std::runtime_error give their what() text; a thrown int, which is no exception class, gives
// UnknownErrorMessage.
TEST(Guard, HandsEveryKindOfErrorToTheReporter)
{
    ErrorRecorder recorder;
    Guarded([] { throw SorvitaError("Cannot open file obr/2/7.jpg"); });
    Guarded([] { throw std::runtime_error("runtime"); });
    Guarded([] { throw 42; });
    int ran = 0;
    // A callable that throws nothing runs once and reports nothing, so exactly three messages
    // arrive.
    Guarded([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(recorder.messages,
              (std::vector<std::string>{"Cannot open file obr/2/7.jpg", "runtime", std::string(UnknownErrorMessage)}));
}

TEST(Guard, ErrorEndsTheHandlerAtThatPoint)
{
    ErrorRecorder recorder;
    std::vector<int> steps;
    // The second push is never reached: the throw leaves the callable, and Guarded ends it with
    // one report instead of letting the exception out of the test.
    Guarded([&] {
        steps.push_back(1);
        throw SorvitaError("stop");
        steps.push_back(2);
    });
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_EQ(recorder.messages.size(), 1u);
}

// An error raised while painting is not reported at once but queued on the event loop. Queued
// reports arrive in the order they were raised.
TEST(Guard, PaintGuardDefersToTheEventLoopInOrder)
{
    ErrorRecorder recorder;
    GuardedPaint([] { throw SorvitaError("first"); });
    ReportErrorDeferred("second");
    // Nothing has arrived yet, as no event loop has run since the two calls.
    EXPECT_TRUE(recorder.messages.empty());
    // qWaitFor runs the event loop until both queued reports are delivered or two seconds pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.messages.size() == 2; }, 2000));
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"first", "second"}));
}

TEST(Reporter, SwapReturnsThePreviousOne)
{
    // Clears the reporter for this test and keeps the one there before, to be put back at the end.
    ErrorReporter* const outer = SetErrorReporter(nullptr);
    {
        ErrorRecorder first;
        ErrorRecorder second;
        // Making an ErrorRecorder puts it in place as reporter, so the one made last, second, is
        // current and is what this swap returns.
        EXPECT_EQ(SetErrorReporter(&first), &second);
        ReportError("to first");
        EXPECT_EQ(first.messages, std::vector<std::string>{"to first"});
        EXPECT_TRUE(second.messages.empty());
        // Puts second back before both recorders leave the scope in reverse order of making. After
        // that the reporter is the null one set above, as the final swap checks.
        SetErrorReporter(&second);
    }
    EXPECT_EQ(SetErrorReporter(outer), nullptr);
}

TEST(DefaultBox, StopIconOkAloneApplicationModalNoParent)
{
    // The box is built without being shown, so its settings can be read directly. Its text gains
    // its full stop from ErrorBoxText, and its title comes from ApplicationTitle applied to this
    // test program's own path.
    const auto box = MakeErrorBox("JPEG error #55");
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->text().toStdString(), "JPEG error #55.");
    EXPECT_EQ(box->windowTitle().toStdString(),
              ApplicationTitle(QCoreApplication::applicationFilePath().toStdString()));
    // Pins that title for this test program's file name.
    EXPECT_EQ(box->windowTitle(), QStringLiteral("sorvita_report_tests"));
}

// The real box, closed by the test itself once it is up.
TEST(DefaultBox, BlocksTheWindowsAndGivesTheFocusBack)
{
    // With no reporter set, ReportError shows the real modal box this test needs.
    ErrorReporter* const outer = SetErrorReporter(nullptr);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == second; }, 2000));
    // Proves that key clicks reach the field when no box is open, so an empty field later can only
    // mean the box kept the keys away.
    QTest::keyClick(window.windowHandle(), 'a'); // the same keys reach the field without a box
    ASSERT_EQ(second->text(), QStringLiteral("a"));
    second->clear();

    bool sawBox = false;
    QString text;
    QString typed;
    int attempts = 0;
    QTimer poll;
    poll.setInterval(10);
    // The timer keeps firing while ReportError waits on the box, so the box is inspected and
    // closed from here.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // 500 ticks of 10 ms give about five seconds. After that the test closes whatever modal
        // window is up and fails through sawBox.
        if (++attempts > 500) { // give up rather than hang
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            poll.stop();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up or visible yet; try again at the next tick.
        if (!box || !box->isVisible())
            return;
        poll.stop();
        sawBox = true;
        text = box->text();
        // Keys sent to the blocked window must not reach the field.
        for (const char key : {'x', 'y', 'z'})
            QTest::keyClick(window.windowHandle(), key);
        typed = second->text();
        // Closing the box lets ReportError return to the test.
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();

    ReportError("Cannot open file obr/2/7.jpg");
    SetErrorReporter(outer);

    EXPECT_TRUE(sawBox);
    EXPECT_EQ(text, QStringLiteral("Cannot open file obr/2/7.jpg."));
    EXPECT_TRUE(typed.isEmpty()) << "the window took input while the box was open";
    // Once the box is gone, the window is active again and focus is back on the field that had it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), second);
}

} // namespace
