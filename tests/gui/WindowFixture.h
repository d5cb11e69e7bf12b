// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "core/QuizRun.h"
#include "core/SeedCatalogue.h"
#include "gui/Controls.h"
#include "gui/ErrorReport.h"
#include "gui/KeyTable.h"
#include "gui/ProgressWindow.h"
#include "gui/QuizWindow.h"
#include "gui/StartPage.h"
#include "gui/Startup.h"
#include "tests/gui/ErrorRecorder.h"
#include "tests/gui/WindowControls.h"
#include "tests/support/TestPictureFolder.h"

// What a screen reader cannot name in a window: every control on view that
// takes the keyboard focus, each cell and item included, says what it is.
// The path of each that does not, by object names or roles; empty when all do.
inline std::string FocusableWithoutName(QAccessibleInterface* node, const QString& path = {})
{
    if (!node || node->state().invisible)
        return {};
    const QObject* object = node->object();
    const QString here = path + QLatin1Char('/')
        + (object && !object->objectName().isEmpty() ? object->objectName()
                                                     : QStringLiteral("role %1").arg(node->role()));
    std::string nameless;
    if (node->state().focusable && node->text(QAccessible::Name).trimmed().isEmpty())
        nameless += here.toStdString() + " ";
    for (int i = 0; i < node->childCount(); ++i)
        nameless += FocusableWithoutName(node->child(i), here);
    return nameless;
}

inline std::string FocusableWithoutName(QWidget* window)
{
    return FocusableWithoutName(QAccessible::queryAccessibleInterface(window));
}

// Starts the whole program in a temporary folder, with or without a picture
// folder, and the error report swapped for a recorder.
// "Pokrok" over the window, once shown with its data read (they come from a
// worker thread); nullptr when it does not come.
inline ProgressWindow* ShownProgress(QWidget& over)
{
    ProgressWindow* progress = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            progress = over.findChild<ProgressWindow*>();
            return progress && !progress->Loading() && progress->isVisible();
        },
        10000));
    return progress;
}

class ProgramFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    ErrorRecorder reporter;
    std::unique_ptr<Startup> program;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
    }

    void TearDown() override
    {
        program.reset();
        QApplication::processEvents();
        QDir::setCurrent(previousDir);
    }

    void Start(bool withPictures = true, int pictureWidth = 64, int pictureHeight = 48)
    {
        if (withPictures)
            MakeTestPictureFolder(dir.path().toStdString(), pictureWidth, pictureHeight);
        StartProgram({});
    }

    void StartProgram(const StartupOptions& options)
    {
        program = std::make_unique<Startup>(options);
        QApplication::processEvents();
    }

    QuizWindow& F1() { return program->Quiz(); }
    StartPage& F2() { return program->Page(); }
    QuizWindowControls Quiz() { return QuizWindowControls(F1()); }
    StartPageControls Page() { return StartPageControls(F2()); }
    const QuizState& State() const { return program->State(); }

    std::string ExpectedName() const { return std::string(SeedNames[static_cast<std::size_t>(State().CurrentSeed)]); }
    QString Q(const std::string& s) const { return QString::fromUtf8(s.c_str()); }

    // Start page OK, then "Start" if the intro panel is up.
    void EnterQuiz()
    {
        Page().Button1->click();
        if (Quiz().GroupBox1->isVisible())
            Quiz().Button1->click();
    }

    void Answer(const std::string& name)
    {
        if (State().AdvancedMode == 0) {
            Quiz().ComboBox1->setCurrentIndex(Quiz().ComboBox1->findText(Q(name)));
        } else {
            Quiz().Edit1->setText(Q(name));
        }
        Quiz().BitBtn1->click();
    }
    void AnswerRight() { Answer(ExpectedName()); }

    // A window's keys (its actions) work while it is the active window, as
    // the keyboard reaches only that one: a test presses them once it is.
    // (QTest::qWaitForWindowActive takes a dialog whose parent is active for
    // active.)
    static void UntilActive(const QWidget* window)
    {
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }
    void AnswerWrong() { Answer(State().CurrentSeed == 0 ? "Lupina" : "Bob koňský"); }
};
