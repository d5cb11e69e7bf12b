// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MistakeReview.h"

#include <algorithm>

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/Controls.h"
#include "gui/ErrorReport.h"
#include "gui/KeyTable.h"
#include "gui/ScreenReaderNames.h"
#include "gui/SeedThumbnail.h"
#include "text/Utf8Text.h"

namespace {

// Fixed width of the position column; the heading's spacer uses it too, so the headings line up
// over the rows.
constexpr int PositionWidth = 40;

QString NoAnswer()
{
    return MistakeReview::tr("(bez odpovědi)");
}

// Shown for a space that is marked wrong, and for a missing space.
const QString VisibleSpace = QStringLiteral("␣");
// Stands in for a missing letter that is not a space.
const QString MissingLetter = QStringLiteral("‸");

// Escaped for rich text; spaces shown as "␣" when marked, kept as they are otherwise.
QString Visible(const QString& text, bool marked)
{
    // Each character is escaped on its own. Unmarked spaces become &nbsp; so that rich text does
    // not collapse runs of them.
    QString out;
    for (const QChar c : text) {
        if (c.isSpace())
            out += marked ? VisibleSpace : QStringLiteral("&nbsp;");
        else
            out += QString(c).toHtmlEscaped();
    }
    return out;
}

// Changed letters are red and underlined, extra ones red and struck through, missing ones blue;
// MakeLegend shows the same spans.
constexpr const char* ChangedStyle = "background-color:#ffc8c8; color:#b00000; text-decoration:underline;";
constexpr const char* ExtraStyle = "background-color:#ffc8c8; color:#b00000; text-decoration:line-through;";
constexpr const char* MissingStyle = "background-color:#c8dcff; color:#0030b0;";

QString Span(const char* style, const QString& html)
{
    // The style goes inside a double-quoted attribute; the three styles above contain no quotes.
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(QLatin1String(style), html);
}

// A letter in quotes, a space in words.
QString Spoken(const std::string& letter)
{
    const QString text = FromUtf8(letter);
    // A letter made only of whitespace is spoken as the word "mezera", not as an empty pair of
    // quotes.
    if (text.trimmed().isEmpty())
        return MistakeReview::tr("mezera");
    return MistakeReview::tr("„%1“", "a letter of the answer, quoted").arg(text);
}

} // namespace

QString MarkedAnswerHtml(const std::vector<MarkedSegment>& segments)
{
    QString html;
    // A Missing segment shows a marker instead of the expected text: "␣" when that text is
    // whitespace, "‸" otherwise. Changed and Extra show what was typed.
    for (const MarkedSegment& s : segments) {
        switch (s.mark) {
        case Mark::Same:
            html += Visible(FromUtf8(s.given), false);
            break;
        case Mark::Changed:
            html += Span(ChangedStyle, Visible(FromUtf8(s.given), true));
            break;
        case Mark::Extra:
            html += Span(ExtraStyle, Visible(FromUtf8(s.given), true));
            break;
        case Mark::Missing:
            html += Span(MissingStyle, FromUtf8(s.expected).trimmed().isEmpty() ? VisibleSpace : MissingLetter);
            break;
        }
    }
    return html;
}

QString MarkedAnswerSpoken(const std::vector<MarkedSegment>& segments)
{
    QStringList parts;
    for (const MarkedSegment& s : segments) {
        // Same segments are skipped, so an answer with no differences yields an empty string. For
        // example, given "e" where "é" is expected gives "„e“ místo „é“".
        if (s.mark == Mark::Changed)
            parts << MistakeReview::tr("%1 místo %2", "given letter, expected letter")
                         .arg(Spoken(s.given), Spoken(s.expected));
        else if (s.mark == Mark::Extra)
            parts << MistakeReview::tr("navíc %1").arg(Spoken(s.given));
        else if (s.mark == Mark::Missing)
            parts << MistakeReview::tr("chybí %1").arg(Spoken(s.expected));
    }
    return parts.isEmpty()
        ? QString()
        : MistakeReview::tr("Rozdíly: %1").arg(parts.join(MistakeReview::tr(", ", "between differences")));
}

namespace {

QLabel* MakeLabel(const char* name, QWidget* parent, const QString& text, const QFont& font, const QColor& colour)
{
    // Plain text by default, so a name containing "<" is not read as markup; MakeAnswer switches
    // to rich text itself.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    // WindowText is the colour a QLabel draws its text in.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The heading of the correct names' column.
QString CorrectHeading()
{
    return MistakeReview::tr("Správně");
}

// The widest of the names and the column's heading, so that the columns line up.
int NameColumnWidth(const FinishedRun& run, const QFont& font)
{
    // Measured with the window font the rows use; 16 pixels of padding are added. For example, a
    // heading of 60 and a widest name of 110 give 126.
    const QFontMetrics metrics(font);
    int widest = metrics.horizontalAdvance(CorrectHeading());
    for (const Mistake& m : run.mistakes)
        widest = std::max(widest, metrics.horizontalAdvance(SeedNameText(m.seed)));
    return widest + 16;
}

QLabel* MakeAnswer(QWidget* row, const Mistake& mistake, const QFont& font)
{
    const QString name = SeedNameText(mistake.seed);
    // An empty answer gets a grey placeholder and no difference marks.
    if (mistake.answer.empty()) {
        QLabel* answer = MakeLabel("Answer", row, NoAnswer(), font, Qt::gray);
        answer->setAccessibleName(NoAnswer());
        return answer;
    }
    // The answer is compared with the correct name, both in UTF-8.
    const std::vector<MarkedSegment> segments = MarkDifferences(ToUtf8(name), mistake.answer);
    QLabel* answer = MakeLabel("Answer", row, QString(), font, Look::Navy);
    answer->setTextFormat(Qt::RichText);
    answer->setText(MarkedAnswerHtml(segments));
    // Screen readers get the raw answer as the name and the spoken differences as the description.
    answer->setAccessibleName(FromUtf8(mistake.answer));
    answer->setAccessibleDescription(MarkedAnswerSpoken(segments));
    return answer;
}

// index counts from 1 and only names the row's object; the visible number is mistake.position.
QWidget* MakeRow(QWidget* list, int index, const Mistake& mistake, int nameWidth)
{
    const QFont font = Look::WindowFont();
    const QString name = SeedNameText(mistake.seed);
    auto* row = new QWidget(list);
    row->setObjectName(QStringLiteral("Mistake%1").arg(index));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);

    QLabel* position = MakeLabel("Position", row, QStringLiteral("%1.").arg(mistake.position), font, Look::Navy);
    position->setFixedWidth(PositionWidth);
    position->setAccessibleName(MistakeReview::tr("%1. semínko").arg(mistake.position));
    auto* picture = new SeedThumbnail(row, mistake.seed);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setAccessibleName(MistakeReview::tr("Fotografie semínka %1").arg(name));
    QLabel* correct = MakeLabel("Name", row, name, font, Look::Navy);
    correct->setFixedWidth(nameWidth);
    QLabel* answer = MakeAnswer(row, mistake, font);

    layout->addWidget(position);
    layout->addWidget(picture);
    layout->addSpacing(8);
    layout->addWidget(correct);
    // Stretch 1 gives the answer whatever width is left, while the position and name columns stay
    // fixed.
    layout->addWidget(answer, 1);
    row->setAccessibleName(MistakeReview::tr("%1. semínko: %2").arg(mistake.position).arg(name));
    row->setAccessibleDescription(
        MistakeReview::tr("Odpověď: %1").arg(mistake.answer.empty() ? NoAnswer() : FromUtf8(mistake.answer)));
    return row;
}

QWidget* MakeHeading(QWidget* list, int nameWidth)
{
    QFont font = Look::WindowFont();
    // The headings are upright even when the window font is italic.
    font.setItalic(false);
    auto* heading = new QWidget(list);
    heading->setObjectName(QStringLiteral("Heading"));
    auto* layout = new QHBoxLayout(heading);
    layout->setContentsMargins(0, 0, 0, 4);
    // Leaves the width that a row spends before its name column: the position, the thumbnail, the
    // 8-pixel gap and the layout spacings, so "Správně" sits over the names.
    layout->addSpacing(PositionWidth + SeedThumbnail::BoxSize().width() + 8 + layout->spacing() * 2);
    QLabel* correct = MakeLabel("Correct", heading, CorrectHeading(), font, Look::Grey);
    correct->setFixedWidth(nameWidth);
    layout->addWidget(correct);
    layout->addWidget(MakeLabel("Given", heading, MistakeReview::tr("Odpověď"), font, Look::Grey), 1);
    return heading;
}

QLabel* MakeLegend(QWidget* parent)
{
    QLabel* legend = MakeLabel("Legend", parent, QString(), parent->font(), Look::Grey);
    legend->setTextFormat(Qt::RichText);
    // The sample letter is translatable, so the legend reads naturally in each language. Its spans
    // use the same styles as the answers.
    const QString letter = MistakeReview::tr("a", "the sample letter of the legend");
    legend->setText(
        MistakeReview::tr("%1 jiné písmeno, %2 písmeno navíc, %3 chybí písmeno, %4 chybí mezera; %5 je mezera")
            .arg(Span(ChangedStyle, letter), Span(ExtraStyle, letter), Span(MissingStyle, MissingLetter),
                 Span(MissingStyle, VisibleSpace), VisibleSpace));
    legend->setAccessibleName(MistakeReview::tr("Vysvětlivky"));
    // The coloured samples mean nothing to a screen reader, so the description explains the marks
    // in words.
    legend->setAccessibleDescription(MistakeReview::tr("Podtržené červené písmeno je jiné, přeškrtnuté je navíc; modrá "
                                                       "stříška značí chybějící písmeno, modrý znak mezery chybějící "
                                                       "mezeru."));
    return legend;
}

QWidget* MakeList(QWidget* parent, const FinishedRun& run)
{
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("MistakeList"));
    auto* layout = new QVBoxLayout(list);
    const int nameWidth = NameColumnWidth(run, Look::WindowFont());
    // A run without mistakes shows a single line and no heading.
    if (run.mistakes.empty()) {
        layout->addWidget(MakeLabel("None", list, MistakeReview::tr("Žádná chyba."), Look::WindowFont(), Look::Navy));
    } else {
        layout->addWidget(MakeHeading(list, nameWidth));
        int index = 0;
        for (const Mistake& m : run.mistakes)
            layout->addWidget(MakeRow(list, ++index, m, nameWidth));
    }
    // The stretch keeps the rows at the top when the list is shorter than the scroll area.
    layout->addStretch(1);
    return list;
}

} // namespace

// With CustomizeWindowHint only the listed hints apply: a title, a system menu and a close button.
MistakeReview::MistakeReview(QWidget* startPage, const FinishedRun& run)
    : QDialog(startPage,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    InstallPictureRoles();
    setObjectName(QStringLiteral("MistakeReview"));
    setWindowTitle(tr("Přehled chyb"));
    // Closing deletes the review, so a review is used once; callers must not keep the pointer past
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Look::White);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel("Score", this, FromUtf8(run.score), Look::ScoreFont(), Look::Red));
    // The legend explains marks that only appear next to mistakes.
    if (!run.mistakes.empty()) {
        layout->addWidget(MakeLegend(this));
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Mistakes"));
    scroll->setAccessibleName(tr("Chyby běhu"));
    // Resizable, so the list stretches to the viewport's width.
    scroll->setWidgetResizable(true);
    // The scroll area takes the initial focus, so arrow and page keys scroll the list right away.
    scroll->setFocusPolicy(Qt::StrongFocus);
    scroll->setWidget(MakeList(scroll, run));
    layout->addWidget(scroll, 1);
    scroll->setFocus(Qt::OtherFocusReason);

    anyMistake_ = !run.mistakes.empty();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    practiseButton_ = new QPushButton(tr("Procvičit chyby"), this);
    practiseButton_->setObjectName(QStringLiteral("Practise"));
    practiseButton_->setToolTip(tr("Nový běh jen přes semínka, která byla v tomto běhu špatně, "
                                   "v náhodném pořadí a ve stejné obtížnosti (klávesa %1).")
                                    .arg(KeyName(KeyCommand::Practise)));
    progressButton_ = new QPushButton(tr("Pokrok"), this);
    progressButton_->setObjectName(QStringLiteral("Progress"));
    progressButton_->setToolTip(
        tr("Chyby ve všech bězích, nejhorší semínka a záměny (klávesa %1).").arg(KeyName(KeyCommand::Progress)));
    // Both buttons start hidden; OfferPractise and OfferProgress show them.
    for (QPushButton* button : {practiseButton_, progressButton_}) {
        button->setFocusPolicy(Qt::StrongFocus);
        // Enter presses no button of the review, as in a window that is no dialog.
        button->setAutoDefault(false);
        button->hide();
        buttons->addWidget(button);
    }
    // The buttons and the F5 and F4 actions all go through Practise and Progress, which check the
    // offered flags; a key whose button is hidden does nothing. Guarded turns any exception into
    // an error report.
    connect(practiseButton_, &QPushButton::clicked, this, [this] { Guarded([this] { Practise(); }); });
    connect(progressButton_, &QPushButton::clicked, this, [this] { Guarded([this] { Progress(); }); });
    connect(AddKeyAction(this, KeyCommand::Practise), &QAction::triggered, this,
            [this] { Guarded([this] { Practise(); }); });
    connect(AddKeyAction(this, KeyCommand::Progress), &QAction::triggered, this,
            [this] { Guarded([this] { Progress(); }); });
    layout->addLayout(buttons);

    // Sized before either button is shown; OpenCentred adds their row when needed.
    FitToContent(scroll);
}

void MistakeReview::OfferPractise()
{
    practiseOffered_ = true;
    practiseButton_->setVisible(true);
    // Offered but disabled when the run had no mistakes, so the button is visible but cannot be
    // pressed.
    practiseButton_->setEnabled(anyMistake_);
}

void MistakeReview::OfferProgress()
{
    progressOffered_ = true;
    progressButton_->setVisible(true);
}

void MistakeReview::Practise()
{
    // Also guards the key, which stays bound even while the button is hidden or disabled.
    if (!practiseOffered_ || !anyMistake_)
        return;
    // The review goes first: the start page then hands over to the quiz window.
    close();
    emit practiseRequested();
}

void MistakeReview::Progress()
{
    if (progressOffered_)
        emit progressRequested();
}

void MistakeReview::FitToContent(const QScrollArea* scroll)
{
    // As wide as the rows and as high as the list, within most of the screen.
    const QWidget* list = scroll->widget();
    const QMargins margins = layout()->contentsMargins();
    // The start page's screen is used so the review fits the monitor it opens on; without any
    // screen, 1024×768 is assumed.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    const int frame = 2 * scroll->frameWidth();
    // The list's width plus the frame on both sides, room for a vertical scroll bar, and the
    // layout margins.
    const int width = list->sizeHint().width() + frame + scroll->verticalScrollBar()->sizeHint().width()
        + margins.left() + margins.right();
    // The dialog's own hint with the scroll area's hint swapped for the list's full height.
    const int height = sizeHint().height() - scroll->sizeHint().height() + list->sizeHint().height() + frame;
    // Kept between 480 and nine tenths of the screen's width, and between 200 and eight tenths of
    // its height. On a 1920×1040 area that is at most 1728×832; a taller list scrolls.
    resize(std::clamp(width, 480, available.width() * 9 / 10), std::clamp(height, 200, available.height() * 8 / 10));
}

void MistakeReview::OpenCentred()
{
    // The list was measured without the buttons: their row comes on top of it.
    if (practiseButton_->isVisibleTo(this) || progressButton_->isVisibleTo(this))
        resize(width(), height() + progressButton_->sizeHint().height() + layout()->spacing());
    Windows::OpenCentredFirstTime(this);
}
