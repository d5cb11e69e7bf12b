// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/WindowFixture.h"

namespace {

// The demo pictures the build makes are what a new user first plays on: a
// whole run over them must load and draw every picture without an error.
TEST(DemoFolder, PlaysAWholeRunWithoutAnError)
{
    const QString previousDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(SORVITA_DEMO_DIR)));
    ErrorRecorder reporter;
    {
        const Startup program({});
        const QuizWindowControls f1(program.Quiz());
        StartPageControls(program.Page()).Button1->click();
        f1.Button1->click();
        for (int k = 0; k < SeedCount; ++k) {
            program.Quiz().grab(); // paints, and so decodes, every slot
            const std::string name(SeedNames[static_cast<std::size_t>(program.State().CurrentSeed)]);
            f1.ComboBox1->setCurrentIndex(f1.ComboBox1->findText(QString::fromUtf8(name.c_str())));
            f1.BitBtn1->click();
        }
        QApplication::processEvents(); // deferred paint errors, if any
        EXPECT_EQ(StartPageControls(program.Page()).Label1->text(), "Začátečník: Skore: 0 / 39");
    }
    EXPECT_EQ(reporter.messages, std::vector<std::string>{});
    QDir::setCurrent(previousDir);
}

} // namespace
