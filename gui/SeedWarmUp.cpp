// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/SeedWarmUp.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "core/QuizRun.h"
#include "gui/ErrorReport.h"
#include "gui/PictureControl.h"
#include "picture/PictureWorkers.h"

namespace {

// Every seed's photographs at the slots' sizes, RGB32: about 43 MB at one
// device pixel a logical one. A screen of a higher ratio gets no more.
constexpr std::int64_t MaxWarmBytes = std::int64_t{48} << 20;

// Sums each view's box in device pixels, each side rounded up, at 4 bytes a pixel, then multiplies
// by SeedCount; e.g. a 200×150 box at ratio 1.5 is 300×225×4 = 270000 bytes per seed. A ratio of
// zero or less counts as 1.
std::int64_t AllSeedsBytes(const std::array<DisplayBox, ViewCount>& boxes)
{
    std::int64_t bytes = 0;
    for (const DisplayBox& box : boxes) {
        const double ratio = box.pixelRatio > 0 ? box.pixelRatio : 1.0;
        bytes += static_cast<std::int64_t>(std::ceil(box.width * ratio) * std::ceil(box.height * ratio)) * 4;
    }
    return bytes * SeedCount;
}

// Keys, mouse buttons, wheel, touch and input-method events count as input; mouse moves and touch
// ends do not, so hovering never pauses warming.
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::InputMethod:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

} // namespace

// The quiet timer is single-shot, and each input restarts it, so warming resumes only after
// QuietMs without input.
SeedWarmUp::SeedWarmUp(QWidget* window, const std::array<PictureControl*, ViewCount>& seedSlots, const QuizState& state)
    : QObject(window), window_(window), slots_(seedSlots), state_(state)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(QuietMs);
    connect(&quiet_, &QTimer::timeout, this, [this] {
        // Checked when the timer fires, since warming may have been turned off or the window
        // hidden during the wait.
        if (pixels_ && enabled_ && window_->isVisible())
            pixels_->Resume();
    });
    // The program's every event passes here first: input to any window, and
    // the quiz window's showing and hiding.
    QCoreApplication::instance()->installEventFilter(this);
}

// At exit the application object may already be gone; then there is no filter left to remove.
SeedWarmUp::~SeedWarmUp()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

std::vector<WarmPixels::Request> SeedWarmUp::Requests(const QuizState& state,
                                                      const std::array<DisplayBox, ViewCount>& boxes)
{
    // The count is clamped to [0, AskedSeedsSlots], so a count out of range never reads past
    // AskedSeeds.
    const auto asked = state.AskedSeeds.begin();
    const auto askedEnd = asked + std::clamp<std::int32_t>(state.AskedCount, 0, AskedSeedsSlots);
    std::vector<WarmPixels::Request> requests;
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        if (std::find(asked, askedEnd, seed) != askedEnd)
            continue;
        const PicturePaths paths = SeedPicturePaths(seed);
        for (std::size_t view = 0; view < paths.size(); ++view) {
            // A placeholder stands in for many seeds: once for each box it is shown in.
            const WarmPixels::Request request{paths[view], boxes[view]};
            // A linear scan over the requests so far: the same path and box is requested once,
            // e.g. a placeholder shared by seeds 5 and 9 in view 1.
            const bool known = std::any_of(requests.begin(), requests.end(), [&](const WarmPixels::Request& r) {
                return r.path == request.path && r.box == request.box;
            });
            if (!known)
                requests.push_back(request);
        }
    }
    return requests;
}

std::array<DisplayBox, ViewCount> SeedWarmUp::Boxes() const
{
    // Read from the slots on every call, so each request uses the slot's current box.
    std::array<DisplayBox, ViewCount> boxes;
    for (std::size_t view = 0; view < boxes.size(); ++view)
        boxes[view] = slots_[view]->Box();
    return boxes;
}

void SeedWarmUp::SetEnabled(bool on)
{
    enabled_ = on;
    // Turning warming on while the window is hidden starts nothing; the next showing starts the
    // timer.
    if (!on && pixels_)
        pixels_->Pause();
    else if (on && window_->isVisible())
        quiet_.start();
}

void SeedWarmUp::SeedShown()
{
    if (pixels_)
        pixels_->Warm(Requests(state_, Boxes()));
}

void SeedWarmUp::FirstShown()
{
    // Without picture workers pixels_ stays null, every other handler returns early, and the next
    // showing tries again.
    PictureWorkers* workers = PictureWorkers::Instance();
    if (!workers)
        return;
    // The budget is the estimate for all seeds, capped at MaxWarmBytes; the same WarmPixels is
    // shared with every slot.
    pixels_ = std::make_shared<WarmPixels>(*workers, std::min(MaxWarmBytes, AllSeedsBytes(Boxes())));
    for (PictureControl* slot : slots_)
        slot->UseWarmPixels(pixels_);
}

void SeedWarmUp::Shown()
{
    if (!pixels_)
        FirstShown();
    // The requests are queued first; the work only resumes once the quiet timer fires.
    SeedShown();
    quiet_.start();
}

void SeedWarmUp::Hidden()
{
    // The timer is stopped so that a pending timeout cannot resume warming after the hide.
    quiet_.stop();
    if (pixels_)
        pixels_->Pause();
}

void SeedWarmUp::Input()
{
    if (!pixels_)
        return;
    // Warming pauses at once; the timer restarts only if the window is visible.
    pixels_->Pause();
    if (window_->isVisible())
        quiet_.start();
}

bool SeedWarmUp::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Input from any object pauses warming; Show and Hide count only for the quiz window itself,
    // not for its children.
    if (IsInput(type))
        Guarded([this] { Input(); });
    else if (watched == window_ && type == QEvent::Show)
        Guarded([this] { Shown(); });
    else if (watched == window_ && type == QEvent::Hide)
        Guarded([this] { Hidden(); });
    // The base filter's result is returned, so no event is held back from its receiver.
    return QObject::eventFilter(watched, event);
}
