// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include <QDate>
#include <QGroupBox>
#include <QString>

#include "history/ScheduleOverview.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The exam date the student set ("Termín zkoušky"), kept in the settings;
// invalid when none is set.
QDate ExamDaySetting();
void SetExamDaySetting(const QDate& day);

// The due run's button caption: "Opakovat – 5 semínek", or with nothing due
// when the next seed falls due.
QString DueRunCaption(const ScheduleOverview& overview);

// "Pokrok"'s part about the schedule: the due seeds in one run, the exam
// date and the forecast with its track record, the pairs to tell apart.
class ScheduleView : public QGroupBox {
    Q_OBJECT

public:
    ScheduleView(QWidget* parent, ScheduleOverview overview);
    const ScheduleOverview& Overview() const { return overview_; }

signals:
    // "Opakovat": these seeds, in this order.
    void dueRunRequested(const std::vector<std::int32_t>& seeds);
    // "Rozlišovat" beside a pair.
    void drillRequested(std::int32_t first, std::int32_t second);

private:
    void AddPairs(QVBoxLayout* layout);
    void ExamDayChosen(const QDate& day);
    void ShowForecast();

    ScheduleOverview overview_;
    QPushButton* dueButton_ = nullptr;
    QDateEdit* examDay_ = nullptr;
    QLabel* forecast_ = nullptr;
};
