// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>

#include <gtest/gtest.h>

#include "tests/e2e/XDesktop.h"

// Openbox for a whole test program, up before its first test:
//   const auto* const Openbox = ::testing::AddGlobalTestEnvironment(new OpenboxSession);
class OpenboxSession : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(StartOpenbox(openbox_)) << "openbox does not frame windows"; }

    void TearDown() override
    {
        openbox_.terminate();
        if (!openbox_.waitForFinished(WaitMs))
            openbox_.kill();
    }

private:
    QProcess openbox_;
};
