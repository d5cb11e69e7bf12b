// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "core/MistakeRecord.h"

class QApplication;
class TForm1;
class TForm2;

// The program's two windows, created once at start-up and destroyed at exit.
struct Program {
    // The runs' wrong answers: recorded by the quiz window, reviewed from the start page.
    MistakeRecord mistakes;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    ~Program();
};

// Application-wide settings: title, icon, and quitting only on request.
void SetUpApplication(QApplication& app);

// Start-up: the quiz window first (hidden; its creation sets up the quiz and
// reports any error before anything is on screen), then the start page, shown
// centred as the first window the user meets.
std::unique_ptr<Program> StartProgram();
