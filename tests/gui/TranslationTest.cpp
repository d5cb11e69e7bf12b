// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include "gui/StartPage.h"
#include "gui/Translation.h"
#include "tests/gui/WindowControls.h"

namespace {

// The program carries its Czech catalogue and installs it whatever the
// locale says; its texts stay as written.
TEST(Translation, TheCzechCatalogueIsEmbeddedAndTheTextsStayCzechInAnyLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(InstallCzechCatalogue(*qApp));
    const StartPage page;
    const StartPageControls controls(page);
    EXPECT_EQ(page.windowTitle(), "Start page");
    EXPECT_EQ(controls.RadioButton1->text(), "Začátečník");
    EXPECT_EQ(controls.Button3->text(), "Znovu");
    EXPECT_EQ(controls.Label1->toolTip(),
              "Klávesa F2 otevře přehled chyb, F4 pokrok, F6 zopakuje semínka, která jsou na řadě.");
    QLocale::setDefault(before);
}

} // namespace
