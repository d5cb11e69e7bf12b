// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Startup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include "gui/ProgressWindow.h"
#include "gui/QuizWindow.h"
#include "gui/StartPage.h"
#include "history/HistoryRecorder.h"
#include "resources/ArtworkPaths.h"

Program::~Program()
{
    // Each window refers to the other: unlink them, then the start page goes first.
    if (form1)
        form1->LinkStartPage(nullptr);
    form2.reset();
    form1.reset();
}

namespace {

void SetProgramIcon()
{
    QIcon icon;
    for (const char* size : IconArtworkSizes)
        icon.addFile(QString::fromLatin1(size));
    QApplication::setWindowIcon(icon);
}

} // namespace

void SetUpApplication(QApplication& app)
{
    // The windows hide and show each other; only "Konec" or closing a window ends the program.
    app.setQuitOnLastWindowClosed(false);
}

std::unique_ptr<Program> StartProgram(const ProgramOptions& options)
{
    auto program = std::make_unique<Program>();
    // The file is opened on the history's own thread: nothing here waits for it.
    if (options.history)
        program->history = std::make_unique<HistoryRecorder>(options.historyPath,
                                                             QDir::current().absoluteFilePath(QStringLiteral("obr")));
    program->progress = std::make_unique<ProgressOpener>(options.historyPath, program->history.get());
    program->form1 = std::make_unique<TForm1>();
    Form1 = program->form1.get();
    Form1->RecordMistakesIn(&program->mistakes);
    Form1->RecordAnswersIn(program->history.get());
    Form1->FormCreate();

    program->form2 = std::make_unique<TForm2>();
    Form2 = program->form2.get();
    // The one place where the two windows meet.
    Form1->LinkStartPage(Form2);
    Form2->LinkQuizWindow(Form1);
    Form2->LinkMistakes(&program->mistakes);
    Form2->LinkPractise(Form1);
    Form2->LinkProgress(program->progress.get());
    Form2->FormCreate();
    // The icon's four sizes are decoded and sent to the X server with every
    // window that has one: the start page is drawn first, the icon a moment
    // later (queued behind the start page's first paint).
    QTimer::singleShot(0, qApp, SetProgramIcon);
    return program;
}
