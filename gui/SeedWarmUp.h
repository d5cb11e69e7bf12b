// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QObject>
#include <QTimer>

#include "core/SeedCatalogue.h"
#include "picture/WarmPixels.h"

class PictureControl;
class QWidget;
struct QuizState;

// While the quiz window waits for an answer, the photographs of every seed
// the run has not shown yet (the next is drawn at random, so any may come)
// are decoded for the seed slots' boxes (WarmPixels). Only while the window
// is shown, never before its first showing; any key, click or wheel turn in
// the program stops it at once, and it goes on once input has been quiet for
// a moment. The loads themselves are unchanged: each still reads its file
// and header, and takes warm pixels only for the very bytes it read.
class SeedWarmUp : public QObject {
public:
    SeedWarmUp(QWidget* window, const std::array<PictureControl*, ViewCount>& seedSlots, const QuizState& state);
    ~SeedWarmUp() override;

    // The seeds shown so far have changed: warms the rest.
    void SeedShown();

    // Off: nothing is warmed from now on (what is warm stays usable). On by
    // default; for comparing with loads that find nothing warm.
    void SetEnabled(bool on);

    // Made at the window's first showing; nullptr before.
    const std::shared_ptr<WarmPixels>& Pixels() const { return pixels_; }

    // How long input must be quiet before warming goes on.
    static constexpr int QuietMs = 250;

    // The files to warm: every view of every seed not shown yet in the run,
    // for the slot of its view; a file once for each box it is shown in.
    static std::vector<WarmPixels::Request> Requests(const QuizState& state,
                                                     const std::array<DisplayBox, ViewCount>& boxes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FirstShown();
    void Shown();
    void Hidden();
    void Input();
    std::array<DisplayBox, ViewCount> Boxes() const;

    QWidget* window_;
    std::array<PictureControl*, ViewCount> slots_;
    const QuizState& state_;
    std::shared_ptr<WarmPixels> pixels_;
    QTimer quiet_;
    bool enabled_ = true;
};
