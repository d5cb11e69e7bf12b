// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "gui/Controls.h"
#include "gui/PictureControl.h"

// A window's control found by its designed name, as a screen reader finds
// it; a missing one fails the test.
template <class Control>
Control* Named(const QWidget& window, const char* name)
{
    // findChild searches every descendant by object name, not only direct children.
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    // A nonfatal failure, since ASSERT cannot be used in a function that returns a value; the
    // pointer is returned either way and is null when the control is absent.
    EXPECT_TRUE(control) << "no control " << name << " in " << window.objectName().toStdString();
    return control;
}

// The quiz window's controls, by their designed names.
struct QuizWindowControls {
    // Every control is looked up once, here, and the struct keeps plain pointers to the window's
    // children, so it must not outlive the window. Each missing name adds its own failure.
    explicit QuizWindowControls(const QWidget& window)
        : Image1(Named<PictureControl>(window, "Image1")), Image2(Named<PictureControl>(window, "Image2")),
          Image3(Named<PictureControl>(window, "Image3")), Image4(Named<PictureControl>(window, "Image4")),
          Image5(Named<PictureControl>(window, "Image5")), Image6(Named<PictureControl>(window, "Image6")),
          Image7(Named<PictureControl>(window, "Image7")), Label1(Named<AutoSizeLabel>(window, "Label1")),
          Label3(Named<AutoSizeLabel>(window, "Label3")), Label6(Named<AutoSizeLabel>(window, "Label6")),
          Label7(Named<AutoSizeLabel>(window, "Label7")), GroupBox1(Named<GroupFrame>(window, "GroupBox1")),
          GroupBox3(Named<GroupFrame>(window, "GroupBox3")), Edit1(Named<QLineEdit>(window, "Edit1")),
          ComboBox1(Named<QComboBox>(window, "ComboBox1")), BitBtn1(Named<QPushButton>(window, "BitBtn1")),
          Button1(Named<QPushButton>(window, "Button1"))
    {
    }

    // The names are the window's object names, so a renamed control fails the lookup rather than
    // compiling differently.
    PictureControl* Image1;
    PictureControl* Image2;
    PictureControl* Image3;
    PictureControl* Image4;
    PictureControl* Image5;
    PictureControl* Image6;
    PictureControl* Image7;
    AutoSizeLabel* Label1;
    AutoSizeLabel* Label3;
    AutoSizeLabel* Label6;
    AutoSizeLabel* Label7;
    GroupFrame* GroupBox1;
    GroupFrame* GroupBox3;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QPushButton* BitBtn1;
    QPushButton* Button1;
};

// The start page's controls, by their designed names.
struct StartPageControls {
    // Built the same way as QuizWindowControls, but over the start page; some names, such as
    // GroupBox1 and Button1, are the same in both windows and refer to different controls.
    explicit StartPageControls(const QWidget& window)
        : GroupBox1(Named<GroupFrame>(window, "GroupBox1")), GroupBox2(Named<GroupFrame>(window, "GroupBox2")),
          RadioButton1(Named<QRadioButton>(window, "RadioButton1")),
          RadioButton2(Named<QRadioButton>(window, "RadioButton2")), Button1(Named<QPushButton>(window, "Button1")),
          Button2(Named<QPushButton>(window, "Button2")), Button3(Named<QPushButton>(window, "Button3")),
          Label1(Named<AutoSizeLabel>(window, "Label1")), Image6(Named<PictureControl>(window, "Image6"))
    {
    }

    // Like the fields above, these point to widgets the start page owns.
    GroupFrame* GroupBox1;
    GroupFrame* GroupBox2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    AutoSizeLabel* Label1;
    PictureControl* Image6;
};
