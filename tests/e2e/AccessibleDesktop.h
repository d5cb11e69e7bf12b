// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/e2e/XDesktop.h"

// Openbox and the accessibility bus for a whole test program:
//   const auto* const Desktop = ::testing::AddGlobalTestEnvironment(new AccessibleDesktop);
// The test program runs inside dbus-run-session, whose session bus the bus
// launcher joins; the programs it starts need QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
class AccessibleDesktop : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(StartOpenbox(openbox_));
        accessibilityBus_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        accessibilityBus_.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {"--launch-immediately"});
        ASSERT_TRUE(accessibilityBus_.waitForStarted()) << "no at-spi-bus-launcher (package at-spi2-core)";
    }

    void TearDown() override
    {
        for (QProcess* p : {&accessibilityBus_, &openbox_}) {
            p->terminate();
            if (!p->waitForFinished(WaitMs))
                p->kill();
        }
    }

private:
    QProcess openbox_;
    QProcess accessibilityBus_;
};

// An application's objects as a screen reader reads them over AT-SPI, each
// "role<TAB>name<TAB>description", in the tree's order (accessible-tree.py,
// named by the test target's ACCESSIBLE_TREE_SCRIPT).
inline QStringList AccessibleObjects(const QString& application)
{
    QStringList objects;
    for (const QString& line :
         RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ACCESSIBLE_TREE_SCRIPT), application}).split('\n'))
        objects << line.mid(line.indexOf(QRegularExpression(QStringLiteral("[^.]"))));
    return objects;
}
