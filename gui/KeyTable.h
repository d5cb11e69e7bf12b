// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QKeyEvent;
class QWidget;

// The program's keys, in one table: each window builds its key actions from
// it, and every tooltip and description that names a key reads it here.

// What a key does, and where.
enum class KeyCommand {
    PressDefault,  ///< quiz window, start page: the focused push button, else the default one
    Review,        ///< start page, results shown: "Přehled chyb"
    Photograph,    ///< quiz window: "Fotografie", on the seed's first photograph
    Progress,      ///< start page and "Přehled chyb": "Pokrok"
    Practise,      ///< "Přehled chyb": "Procvičit chyby"
    DueRun,        ///< start page: the due seeds in one run ("Opakování")
    DrillFirst,    ///< "Rozlišování": the name on the left
    DrillSecond,   ///< "Rozlišování": the name on the right
    ZoomIn,        ///< "Fotografie": closer, about the pointer
    ZoomOut,       ///< "Fotografie": farther, about the pointer
    FitPhoto,      ///< "Fotografie": the whole photograph in view
    ActualSize,    ///< "Fotografie": one photograph pixel to a screen pixel
    PreviousPhoto, ///< "Fotografie": the seed's previous photograph
    NextPhoto,     ///< "Fotografie": the seed's next photograph
};

struct KeyBinding {
    KeyCommand command;
    Qt::Key key;
    Qt::Key alternative = Qt::Key_unknown; ///< a second key for the same command, if any
};

// One row a command. Escape, which closes the secondary windows, is
// QDialog's own.
inline constexpr KeyBinding KeyTable[] = {
    {KeyCommand::PressDefault, Qt::Key_Return, Qt::Key_Enter},
    {KeyCommand::Review, Qt::Key_F2},
    {KeyCommand::Photograph, Qt::Key_F3},
    {KeyCommand::Progress, Qt::Key_F4},
    {KeyCommand::Practise, Qt::Key_F5},
    {KeyCommand::DueRun, Qt::Key_F6},
    {KeyCommand::DrillFirst, Qt::Key_1, Qt::Key_Left},
    {KeyCommand::DrillSecond, Qt::Key_2, Qt::Key_Right},
    {KeyCommand::ZoomIn, Qt::Key_Plus, Qt::Key_Equal},
    {KeyCommand::ZoomOut, Qt::Key_Minus},
    {KeyCommand::FitPhoto, Qt::Key_0},
    {KeyCommand::ActualSize, Qt::Key_1},
    {KeyCommand::PreviousPhoto, Qt::Key_Left},
    {KeyCommand::NextPhoto, Qt::Key_Right},
};

// The command's first key.
constexpr Qt::Key KeyOf(KeyCommand command)
{
    for (const KeyBinding& binding : KeyTable) {
        if (binding.command == command)
            return binding.key;
    }
    return Qt::Key_unknown;
}

// Every key of the command, as shortcuts.
QList<QKeySequence> KeysOf(KeyCommand command);

// The command's first key as the user reads it on the keyboard: "F2".
QString KeyName(KeyCommand command);

// The event is one of the command's keys, whatever the modifiers.
bool IsKeyOf(const QKeyEvent& event, KeyCommand command);

// An action of the window for the command: its keys, while the window is
// the active one. The window owns it.
QAction* AddKeyAction(QWidget* window, KeyCommand command);
