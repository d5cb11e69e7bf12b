// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/HandInDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "gui/QuizSettings.h"
#include "history/AccountExport.h"

namespace {

// Settings keys under which the name and the folder of the last hand-in are kept between sessions.
const QString NameKey = QStringLiteral("handIn/student");
const QString FolderKey = QStringLiteral("handIn/folder");

// Longer than any name, short enough for a file name within Windows' 260 characters.
constexpr int LongestName = 100;

bool UnfitInFileName(QChar c)
{
    // Control characters below 0x20, DEL and the nine characters that Windows forbids in file
    // names.
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("<>:\"/\\|?*").contains(c);
}

} // namespace

HandInDialog::HandInDialog(QWidget* parent, const QString& name) : QDialog(parent)
{
    setObjectName(QStringLiteral("HandInDialog"));
    setWindowTitle(tr("Odevzdat učiteli"));
    auto* layout = new QVBoxLayout(this);
    auto* explanation =
        new QLabel(tr("Učitel dostane celou vaši historii jako soubor CSV. Vaše jméno bude v každém řádku, aby poznal, "
                      "čí odpovědi to jsou."),
                   this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* label = new QLabel(tr("&Jméno a příjmení:"), this);
    // The name given is trimmed and capped at LongestName characters by the line edit.
    name_ = new QLineEdit(name.trimmed(), this);
    name_->setObjectName(QStringLiteral("StudentName"));
    name_->setMaxLength(LongestName);
    name_->setAccessibleName(tr("Jméno a příjmení"));
    // The buddy lets the label's "&J" mnemonic move focus into the name field.
    label->setBuddy(name_);
    layout->addWidget(label);
    layout->addWidget(name_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("HandInOk"));
    ok_->setText(tr("Uložit soubor…"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Zrušit"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("HandInCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &HandInDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &HandInDialog::reject);
    // Checked again on each edit; a name made only of spaces counts as empty, because StudentName
    // simplifies it.
    connect(name_, &QLineEdit::textChanged, this, [this] { ok_->setEnabled(!StudentName().isEmpty()); });
    ok_->setEnabled(!StudentName().isEmpty());
    // Selecting the whole name means typing replaces a remembered name instead of adding to it.
    name_->selectAll();
    // The width is fixed at 440 pixels and the height follows the layout.
    resize(440, sizeHint().height());
}

QString HandInDialog::StudentName() const
{
    // simplified() also collapses runs of inner whitespace, so "Anna   Nováková" becomes "Anna
    // Nováková".
    return name_->text().simplified();
}

void HandInDialog::accept()
{
    // Enter in the name field presses OK, enabled or not.
    if (StudentName().isEmpty())
        return;
    // The name is read before the dialog closes, and NameGiven comes after QDialog::accept, so
    // accepted() and finished() are emitted first.
    const QString student = StudentName();
    QDialog::accept();
    emit NameGiven(student);
}

QString HandInFileName(const QString& student, QDate day)
{
    QString name = student.simplified();
    // Each unfit character is replaced in place, so the length does not change: "Anna/Nováková"
    // becomes "Anna_Nováková".
    for (QChar& c : name) {
        if (UnfitInFileName(c))
            c = QLatin1Char('_');
    }
    // The day is written as ISO yyyy-MM-dd. The pattern is translatable, so a translation may
    // reorder or reword it.
    return HandInDialog::tr("Sorvita – %1 – %2.csv", "the file name offered: the student's name, the day")
        .arg(name, day.toString(Qt::ISODate));
}

QString RememberedStudentName()
{
    // A remembered name made only of whitespace simplifies to empty, and the account's name is
    // used instead.
    const QString remembered = QuizSettings().value(NameKey).toString().simplified();
    return remembered.isEmpty() ? AccountFullName() : remembered;
}

QString HandInFolder()
{
    QString remembered = QuizSettings().value(FolderKey).toString();
    // A remembered folder is used only while it still exists as a directory.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    // writableLocation may return an empty string, hence the fallback to the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberStudentName(const QString& student)
{
    // Stored simplified, so that it matches what StudentName returns.
    QuizSettings().setValue(NameKey, student.simplified());
}

void RememberHandInFolder(const QString& filePath)
{
    // The folder that holds the chosen file is kept, not the file itself.
    QuizSettings().setValue(FolderKey, QFileInfo(filePath).absolutePath());
}
