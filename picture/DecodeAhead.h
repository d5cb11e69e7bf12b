// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "picture/PictureDecode.h"

// Pixels made ahead of their first draw, on a worker thread (PictureWorkers),
// so that the repaint after a load finds them ready (Picture::DecodeAhead
// makes the job). Only pixels are made off the GUI thread: what the result
// means (an error to report, the state) is left to the display that takes it
// at the first draw. The thread that needs a job not yet begun decodes it
// itself rather than wait, and while it waits for one that has begun it
// decodes those still queued. Without the program's workers nothing begins
// ahead: each job is decoded by the thread that takes it.
class DecodeAhead {
public:
    // `work` makes the pixels, `bytes` of them at most; it ends early, with
    // any result, once the stop flag it is given becomes true.
    using Work = std::function<DisplayImage(const std::atomic<bool>* stop)>;
    DecodeAhead(Work work, std::int64_t bytes);
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // Queues `job` for the program's workers (PictureWorkers::Instance).
    static void Start(const std::shared_ptr<DecodeAhead>& job);

    // The picture was replaced: a worker drops the job, or stops it at its next row.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }

    // The decoded pixels: waited for while a worker decodes them, decoded here
    // when no worker has begun. Once only.
    DisplayImage Take();

private:
    static bool RunLastQueued();
    bool Waiting();
    void RunIfUnclaimed();
    bool Claim();
    bool Finished();
    void Run();

    enum class Phase {
        Queued,
        Running,
        Finished
    };

    Work work_;
    const std::int64_t bytes_;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    Phase phase_ = Phase::Queued;
    DisplayImage result_;
};
