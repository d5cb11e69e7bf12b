// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "gui/WindowLinks.h"

class HistoryRecorder;

// The program's due run: the schedule read from the history file on a
// worker thread, the due seeds then played in the quiz window as the start
// page's "OK" would hand over to it.
class DueRunStarter : public DueRunLink {
public:
    DueRunStarter(QString path, HistoryRecorder* recorder) : path_(std::move(path)), recorder_(recorder) {}
    ~DueRunStarter() override;
    DueRunStarter(const DueRunStarter&) = delete;
    DueRunStarter& operator=(const DueRunStarter&) = delete;

    void Link(PractiseLink* run, QuizWindowLink* quiz, StartPageLink* page, ProgressLink* progress);

    void StartDueRun(QWidget* over) override;
    void PlayDueSeeds(const std::vector<std::int32_t>& seeds) override;

private:
    QString path_;
    HistoryRecorder* recorder_;
    PractiseLink* run_ = nullptr;
    QuizWindowLink* quiz_ = nullptr;
    StartPageLink* page_ = nullptr;
    ProgressLink* progress_ = nullptr;
    std::shared_ptr<struct DueReading> reading_;
};
