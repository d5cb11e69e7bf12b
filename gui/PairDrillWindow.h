// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QDialog>
#include <QElapsedTimer>

#include "core/PairDrill.h"

class HistoryRecorder;
class PictureControl;
class QLabel;
class QPushButton;
class QWidget;

// "Rozlišování": two seeds the student confuses, side by side with their
// names, then one trial after another: a photograph of either seed and the
// two names to choose from, the right answer shown beside the other after
// each. Every trial is kept in the history's drills, never as a quiz answer.
// Modal to the window it was opened over; Escape closes it.
class PairDrillWindow : public QDialog {
    Q_OBJECT

public:
    // Over the window; deleted when closed. No recorder: nothing is kept.
    PairDrillWindow(QWidget* over, std::int32_t first, std::int32_t second, std::vector<DrillTrial> trials,
                    HistoryRecorder* recorder);

    void OpenCentred();
    // The trial on view (from 0), or -1 before the first.
    int TrialOnView() const { return trial_; }
    const std::vector<DrillTrial>& Trials() const { return trials_; }
    int Right() const { return right_; }

signals:
    // A trial answered: the name chosen was the seed's own or not.
    void trialAnswered(std::int32_t seed, bool right);

private:
    QWidget* BuildPair();
    void Begin();
    void ShowTrial();
    // Which name: 0 the first seed's, 1 the second's.
    void Choose(int which);
    void Next();
    void ShowPair(bool shown);

    std::int32_t seeds_[2];
    std::vector<DrillTrial> trials_;
    HistoryRecorder* recorder_;
    std::string drillId_;
    std::string started_;
    int trial_ = -1;
    int right_ = 0;
    bool choosing_ = false;
    QElapsedTimer onView_;

    QWidget* pair_;
    PictureControl* trialPicture_;
    QLabel* verdict_;
    QPushButton* choose_[2];
    QPushButton* begin_;
    QPushButton* next_;
};
