// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// "Odevzdat učiteli": the student's name, which goes into every row of the
// file handed in, so that the teacher's class view tells the files apart.
// OK stays disabled while the name is empty. Opened window-modal with open();
// NameGiven comes once it is closed, after accepted().
class HandInDialog : public QDialog {
    Q_OBJECT

public:
    HandInDialog(QWidget* parent, const QString& name);

    // The name as typed, without spaces around it.
    QString StudentName() const;

    void accept() override;

signals:
    void NameGiven(const QString& student);

private:
    QLineEdit* name_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The file name offered for a hand-in: "Sorvita – Anna Nováková –
// 2026-12-13.csv". Characters a Windows file name cannot hold (and control
// characters) become "_"; the name's spaces are collapsed.
QString HandInFileName(const QString& student, QDate day);

// The name handed in last time on this account, else the account's full name
// (empty where it has none).
QString RememberedStudentName();
// The folder the last hand-in went to, while it exists; else the documents
// folder, else the home folder.
QString HandInFolder();
// Remembered for the next hand-in: the name once given, the folder once a
// file is chosen in it.
void RememberStudentName(const QString& student);
void RememberHandInFolder(const QString& filePath);
