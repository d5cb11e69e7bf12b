// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "gui/ErrorReport.h"

// Takes the place of the message box for its lifetime, as the reporter of
// every test that may report: each report is kept, with whether the test
// said it was painting and whether the program's start page was on screen.
class ErrorRecorder : public ErrorReporter {
public:
    ErrorRecorder() : previous_(SetErrorReporter(this)) {}
    ~ErrorRecorder() override { SetErrorReporter(previous_); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    void Report(const std::string& message) override
    {
        messages.push_back(message);
        reportedWhilePainting.push_back(painting);
        startPageVisible.push_back(StartPageVisible());
    }

    void Clear()
    {
        messages.clear();
        reportedWhilePainting.clear();
        startPageVisible.clear();
    }

    std::vector<std::string> messages;
    std::vector<bool> reportedWhilePainting;
    std::vector<bool> startPageVisible;
    bool painting = false; ///< set by a test around a synchronous repaint

private:
    static bool StartPageVisible()
    {
        if (!qApp)
            return false;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("Form2") && window->isVisible())
                return true;
        }
        return false;
    }

    ErrorReporter* previous_;
};
