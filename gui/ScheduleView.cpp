// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ScheduleView.h"

#include <cmath>

#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/ErrorReport.h"
#include "gui/KeyTable.h"
#include "gui/QuizSettings.h"
#include "text/Utf8Text.h"

namespace {

// The one settings key that ExamDaySetting reads and SetExamDaySetting writes or removes.
QString ExamKey()
{
    return QStringLiteral("schedule/examDate");
}

// Takes milliseconds since the epoch and formats the local calendar day with the translatable date
// format, so 1 March 2026 shows as "1. 3. 2026".
QString DayText(std::int64_t at)
{
    return QDateTime::fromMSecsSinceEpoch(at).toLocalTime().date().toString(
        ScheduleView::tr("d. M. yyyy", "date format"));
}

// Czech has three plural forms; the program's texts are the Czech sources,
// so the form is chosen here and each is translatable on its own.
QString SeedsToReview(int count)
{
    // A count of 1 takes "semínko", 3 takes "semínka", and 0 or 7 take "semínek".
    if (count == 1)
        return ScheduleView::tr("Opakovat – %n semínko", "one", count);
    if (count >= 2 && count <= 4)
        return ScheduleView::tr("Opakovat – %n semínka", "two to four", count);
    return ScheduleView::tr("Opakovat – %n semínek", "five and more, or none", count);
}

// Plain text keeps seed names from being read as markup. The object name lets the constructor find
// the label again with findChild.
QLabel* MakeText(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QString TrackText(const TrackRecord& track)
{
    // With no answers yet there are no shares to show, so an explanation stands in for the
    // percentages.
    if (track.answers == 0)
        return ScheduleView::tr("Jak přesně odhad platí pro vás, bude vidět, až semínka zopakujete v jiný den.");
    // The shares are fractions rounded to whole percents: a meanPredicted of 0.873 shows as 87.
    return ScheduleView::tr("Přesnost odhadu u posledních %1 odpovědí: čekal %2 % správných, správných bylo %3 %.")
        .arg(track.answers)
        .arg(std::lround(track.meanPredicted * 100))
        .arg(std::lround(track.shareRight * 100));
}

} // namespace

QDate ExamDaySetting()
{
    const QDate day = QuizSettings().value(ExamKey()).toDate();
    // A missing key, or a stored value that does not convert, yields an invalid date, which means
    // no exam.
    return day.isValid() ? day : QDate();
}

void SetExamDaySetting(const QDate& day)
{
    QSettings settings = QuizSettings();
    // An invalid day removes the key, so ExamDaySetting afterwards returns an invalid date.
    if (day.isValid())
        settings.setValue(ExamKey(), day);
    else
        settings.remove(ExamKey());
}

QString DueRunCaption(const ScheduleOverview& overview)
{
    // When seeds are due, the caption counts them. Otherwise it names the day the next seed falls
    // due.
    if (!overview.due.empty())
        return SeedsToReview(static_cast<int>(overview.due.size()));
    return ScheduleView::tr("Další opakování: %1").arg(DayText(overview.next.at));
}

ScheduleView::ScheduleView(QWidget* parent, ScheduleOverview overview)
    : QGroupBox(tr("Opakování"), parent), overview_(std::move(overview))
{
    setObjectName(QStringLiteral("Schedule"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    dueButton_ = new QPushButton(this);
    dueButton_->setObjectName(QStringLiteral("DueRun"));
    dueButton_->setAutoDefault(false);
    dueButton_->setToolTip(tr("Semínka, která nejspíš zapomínáte, nejzapomenutější první. Na úvodní stránce "
                              "totéž spustí klávesa %1.")
                               .arg(KeyName(KeyCommand::DueRun)));
    // The seeds are read from overview_ at click time, so they follow any later ApplyExam.
    connect(dueButton_, &QPushButton::clicked, this,
            [this] { Guarded([this] { emit dueRunRequested(overview_.due); }); });
    top->addWidget(dueButton_);
    top->addStretch(1);
    auto* examLabel = new QLabel(tr("Termín zkoušky:"), this);
    examDay_ = new QDateEdit(this);
    examDay_->setObjectName(QStringLiteral("ExamDate"));
    examDay_->setAccessibleName(tr("Termín zkoušky"));
    examDay_->setCalendarPopup(true);
    examDay_->setDisplayFormat(tr("d. M. yyyy", "date format"));
    // The lowest date, today, stands for no date: an exam today is past planning.
    const QDate today = QDateTime::fromMSecsSinceEpoch(overview_.now).toLocalTime().date();
    examDay_->setMinimumDate(today);
    examDay_->setSpecialValueText(tr("bez termínu"));
    // Without an exam the editor sits on its minimum date, which shows the special text "bez
    // termínu".
    examDay_->setDate(overview_.exam ? QDateTime::fromMSecsSinceEpoch(overview_.exam->day).toLocalTime().date()
                                     : today);
    examLabel->setBuddy(examDay_);
    // Connected only after setDate, so setting the initial date neither writes the settings nor
    // recomputes the forecast.
    connect(examDay_, &QDateEdit::dateChanged, this,
            [this](const QDate& day) { Guarded([this, &day] { ExamDayChosen(day); }); });
    top->addWidget(examLabel);
    top->addWidget(examDay_);
    layout->addLayout(top);

    forecast_ = MakeText("Forecast", this);
    layout->addWidget(forecast_);
    layout->addWidget(MakeText("TrackRecord", this));
    findChild<QLabel*>(QStringLiteral("TrackRecord"))->setText(TrackText(overview_.track));

    AddPairs(layout);
    ShowForecast();
}

// The pairs the student confuses, each with its drill.
void ScheduleView::AddPairs(QVBoxLayout* layout)
{
    // With no confused pairs, neither the title nor the grid is added.
    if (overview_.pairs.empty())
        return;
    layout->addWidget(MakeText("PairsTitle", this));
    findChild<QLabel*>(QStringLiteral("PairsTitle"))->setText(tr("Zaměňujete – rozlište je vedle sebe:"));
    auto* pairs = new QGridLayout;
    int row = 0;
    for (const SeedPair& pair : overview_.pairs) {
        const QString names =
            tr("%1 × %2 (%3×)").arg(SeedNameText(pair.first), SeedNameText(pair.second)).arg(pair.confusions);
        auto* label = new QLabel(names, this);
        auto* drill = new QPushButton(tr("Rozlišovat"), this);
        // The name carries both seeds, for example "Drill_12_30" for seeds 12 and 30, so each
        // drill button is unique per pair.
        drill->setObjectName(QStringLiteral("Drill_%1_%2").arg(pair.first).arg(pair.second));
        drill->setAccessibleName(tr("Rozlišovat %1").arg(names));
        drill->setAutoDefault(false);
        connect(drill, &QPushButton::clicked, this,
                [this, pair] { Guarded([this, &pair] { emit drillRequested(pair.first, pair.second); }); });
        pairs->addWidget(label, row, 0);
        pairs->addWidget(drill, row, 1);
        ++row;
    }
    pairs->setColumnStretch(0, 1);
    layout->addLayout(pairs);
}

void ScheduleView::ExamDayChosen(const QDate& day)
{
    // The minimum date is today, so picking today leaves the exam unset: the setting is removed
    // and the forecast falls back to today.
    const bool none = day <= examDay_->minimumDate();
    SetExamDaySetting(none ? QDate() : day);
    std::optional<ExamDate> exam;
    if (!none)
        exam = ExamOn(day);
    // ApplyExam updates overview_ in place; ShowForecast then redraws the button and the text from
    // it.
    ApplyExam(overview_, exam);
    ShowForecast();
}

void ScheduleView::ShowForecast()
{
    dueButton_->setText(DueRunCaption(overview_));
    // With nothing due, the button stays disabled and only shows when the next seed falls due.
    dueButton_->setEnabled(!overview_.due.empty());
    // The expected count is rounded to a whole seed: 41.6 shows as 42.
    const long expected = std::lround(overview_.expected);
    QString text = overview_.exam ? tr("Na den zkoušky %1 si pravděpodobně vybavíte %2 z %3 semínek.")
                                        .arg(DayText(overview_.forecastAt))
                                        .arg(expected)
                                        .arg(SeedCount)
                                  : tr("Dnes si pravděpodobně vybavíte %1 z %2 semínek.").arg(expected).arg(SeedCount);
    // The after-review figure is added only when a due run is available.
    if (!overview_.due.empty())
        text += QLatin1Char(' ')
            + tr("Po zopakování těch, která jsou na řadě: %1.").arg(std::lround(overview_.expectedAfterDue));
    forecast_->setText(text);
}
