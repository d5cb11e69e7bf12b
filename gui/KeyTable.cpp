// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/KeyTable.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Linear search through KeyTable that returns the first row for the command, or null when it has
// none.
const KeyBinding* BindingOf(KeyCommand command)
{
    for (const KeyBinding& binding : KeyTable) {
        if (binding.command == command)
            return &binding;
    }
    return nullptr;
}

} // namespace

QList<QKeySequence> KeysOf(KeyCommand command)
{
    QList<QKeySequence> keys;
    if (const KeyBinding* binding = BindingOf(command)) {
        // For example, PressDefault yields Return and then Enter; rows without a second key give a
        // single sequence.
        keys << QKeySequence(binding->key);
        if (binding->alternative != Qt::Key_unknown)
            keys << QKeySequence(binding->alternative);
    }
    return keys;
}

QString KeyName(KeyCommand command)
{
    return QKeySequence(KeyOf(command)).toString(QKeySequence::NativeText);
}

bool IsKeyOf(const QKeyEvent& event, KeyCommand command)
{
    const KeyBinding* binding = BindingOf(command);
    // Rows with no second key hold Key_unknown there, so an event with that key is refused first;
    // otherwise it would match every such row.
    return binding && event.key() != Qt::Key_unknown
        && (event.key() == binding->key || event.key() == binding->alternative);
}

QAction* AddKeyAction(QWidget* window, KeyCommand command)
{
    auto* action = new QAction(window);
    action->setShortcuts(KeysOf(command));
    // With WindowShortcut the keys act only while this window is active. The action is parented to
    // the window, so it is deleted with it.
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}
