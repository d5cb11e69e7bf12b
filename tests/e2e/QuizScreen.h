// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include <QPoint>

class QProcess;
class QString;

// Where the quiz's controls are in its two windows' client areas, and what
// the screen shows of a test picture folder (tests/support/TestPictureFolder).

// The start page: OK in the difficulty group and Konec in the results group
// share a place; the advanced mode's radio button.
inline constexpr QPoint StartPageOkAt{24 + 248 + 37, 24 + 72 + 12};
inline constexpr QPoint StartPageKonecAt = StartPageOkAt;
inline constexpr QPoint StartPageAdvancedAt{24 + 16 + 8, 24 + 72 + 8};

// The quiz window: the action button and the answer input.
inline constexpr QPoint QuizActionAt{672 + 37, 72 + 12};
inline constexpr QPoint QuizAnswerAt{576 + 80, 32 + 12};

// Whether the intro panel covers the quiz window at `quiz`, its client origin.
bool IntroPanelShown(QPoint quiz);

// The seed in the view 3 slot of the quiz window at `quiz`, or -1 while none
// is recognisable.
std::int32_t ShownSeed(QPoint quiz);

// Whether the feedback box (yellow, over the left background) is on view.
bool FeedbackBoxShown(QPoint quiz);

// Waits for a seed other than `previous` in the view 3 slot; -1 when none comes.
std::int32_t WaitForNewSeed(QPoint quiz, std::int32_t previous);

// Keeps the screen for a failure message: `folder`/`prefix`-`what`.png, spaces
// in `what` made dashes. Gives the file's path.
std::string SaveScreen(const char* folder, const char* prefix, const char* what);

// Starts the quiz in `folder` (the one that holds its "obr"), its output on
// the test's own; false when it does not start.
bool StartQuizIn(QProcess& program, const QString& folder);

// The same in `folder` after a test picture folder of the default size is made
// there and the seed names' letters are bound to keys.
bool StartQuizOnTestPictures(QProcess& program, const QString& folder);
