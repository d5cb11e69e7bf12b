// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ErrorReport.h"

#include <memory>

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "gui/ErrorBox.h"
#include "text/Utf8Text.h"

namespace {

// Holds the reporter that SetErrorReporter installed; while it is null, ReportError falls back to
// the default message box.
ErrorReporter* currentReporter = nullptr;

class MessageBoxReporter final : public ErrorReporter {
public:
    // Reports by showing the box modally, then gives activation back to the window that was active
    // before it, since a box without a parent window gets no such return from Qt.
    void Report(const std::string& message) override
    {
        // The box has no parent window, so Qt does not hand activation back by
        // itself: remember where the user was.
        QPointer<QWidget> activeWindow = QApplication::activeWindow();
        // QPointer turns null if the widget is deleted while the box is open, so the checks below
        // never touch a destroyed window or widget.
        QPointer<QWidget> focusWidget = QApplication::focusWidget();

        std::unique_ptr<QMessageBox> box = MakeErrorBox(message);
        box->exec();
        box.reset();

        // A window that was closed or hidden while the box was open is not brought back.
        if (activeWindow && activeWindow->isVisible()) {
            activeWindow->activateWindow();
            // Focus returns only to a widget that still lives in that same window, so a widget
            // moved elsewhere or belonging to another window is left alone.
            if (focusWidget && focusWidget->window() == activeWindow)
                focusWidget->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
};

// Function-local static: built on the first report and shared by all later ones.
MessageBoxReporter& DefaultReporter()
{
    static MessageBoxReporter reporter;
    return reporter;
}

} // namespace

ErrorReporter::~ErrorReporter() = default;

// Returning the previous reporter lets a caller install its own and later put the old one back;
// passing nullptr returns to the default box.
ErrorReporter* SetErrorReporter(ErrorReporter* reporter)
{
    ErrorReporter* previous = currentReporter;
    currentReporter = reporter;
    return previous;
}

void ReportError(const std::string& message)
{
    if (currentReporter)
        currentReporter->Report(message);
    else
        DefaultReporter().Report(message);
}

// Without an application object there is no event loop to queue into, so the report is shown at
// once instead.
void ReportErrorDeferred(const std::string& message)
{
    if (!qApp) {
        ReportError(message);
        return;
    }
    // The message is captured by value because the caller's string may be gone when the queued
    // call runs.
    QMetaObject::invokeMethod(
        qApp, [message] { ReportError(message); }, Qt::QueuedConnection);
}

std::string UnknownErrorText()
{
    // Translated at each call, so the translator installed at that moment applies.
    return ToUtf8(QCoreApplication::translate("ErrorReport", UnknownErrorMessage));
}

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // The cast makes UTF-8 bytes compare as 128 to 255 rather than as negative values. For
    // example, "Disk full" gets a period and "Done." keeps one, since "." is not above itself.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

std::string ApplicationTitle(std::string_view programPath)
{
#ifdef _WIN32
    // On Windows the folder may end at either slash or backslash.
    const auto folderEnd = programPath.find_last_of("/\\");
#else
    const auto folderEnd = programPath.rfind('/');
#endif
    std::string_view name = folderEnd == std::string_view::npos ? programPath : programPath.substr(folderEnd + 1);
    // Cut at the first ".", so "SORVITA.EXE" becomes "SORVITA" and then "Sorvita"; a name that
    // starts with "." leaves nothing.
    name = name.substr(0, name.find('.'));

    const QString title = FromUtf8(name);
    if (title.isEmpty())
        return {};
    // When the first character is a surrogate pair, both of its UTF-16 units stay uncut and keep
    // their case.
    const qsizetype firstLength = title.front().isHighSurrogate() && title.size() > 1 ? 2 : 1;
    return ToUtf8(title.left(firstLength) + title.mid(firstLength).toLower());
}

std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& message)
{
    // The caller owns the box, which has no parent; setting PlainText below shows a message
    // containing "<" literally, not as markup.
    auto box = std::make_unique<QMessageBox>();
    box->setObjectName(QStringLiteral("ErrorBox"));
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(FromUtf8(ApplicationTitle(ToUtf8(QCoreApplication::applicationFilePath()))));
    box->setText(FromUtf8(ErrorBoxText(message)));
    box->setTextFormat(Qt::PlainText);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}
