// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the teacher's tools (sorvita-pictures, sorvita-class) start Qt: with
// their window where one can be shown, else drawing their pictures and
// reports without any screen.

// Whether a window could be shown: on X11 and Wayland only with a display
// named (a terminal over ssh has none, and Qt would abort).
bool CanShowWindow();

// Before the QGuiApplication of a tool's terminal form: Qt's offscreen
// platform (on Windows, which has none, the minimal one with the system's
// fonts) unless QT_QPA_PLATFORM names another, and no warning about the
// runtime folder that form never uses.
void DrawWithoutScreen();
