// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureDisplay.h"

#include <utility>

#include "core/SorvitaError.h"
#include "picture/DecodeAhead.h"
#include "picture/PictureFile.h"
#include "picture/WarmPixels.h"

PictureDisplay::PictureDisplay() = default;

PictureDisplay::~PictureDisplay()
{
    // Cancels any decode ahead still running when the display goes away, in the same way Replace
    // does for a replaced picture.
    DropDecodeAhead();
}

void PictureDisplay::DropDecodeAhead()
{
    // Cancel is asked before this display's reference is released, because DecodeAhead::Start was
    // given the same shared job and other holders may keep it alive after the reset.
    if (ahead_)
        ahead_->Cancel();
    ahead_.reset();
}

int PictureDisplay::Width() const
{
    return picture_ ? picture_->Width() : 0;
}

int PictureDisplay::Height() const
{
    return picture_ ? picture_->Height() : 0;
}

PictureRect PictureDisplay::DrawRect() const
{
    return PictureDrawRect(Width(), Height(), box_);
}

void PictureDisplay::Replace(std::shared_ptr<const Picture> picture, bool decodeAhead)
{
    DropDecodeAhead();
    // The previous JPEG's pixels are kept as spare_ only when both the old and the new picture are
    // JPEGs and the old one has pixels. Any other change clears spare_. Reading picture_->Type()
    // is sound because a state other than Empty means picture_ is set.
    const bool nextIsJpeg = picture && picture->Type() == PictureType::Jpeg;
    if (!nextIsJpeg)
        spare_ = QImage();
    else if (state_ != PictureState::Empty && picture_->Type() == PictureType::Jpeg && !decoded_.isNull())
        spare_ = std::move(decoded_);
    picture_ = std::move(picture);
    // Everything decoded or shown for the old picture is cleared before the new picture's state is
    // chosen.
    decoded_ = QImage();
    shown_ = {};
    shownAs_ = {};
    if (!picture_) {
        state_ = PictureState::Empty;
    } else if (picture_->Type() == PictureType::Jpeg) {
        // The JPEG is not decoded here: only its header is known, and DecodeOnce decodes it at the
        // first draw unless a decode ahead delivers first.
        state_ = PictureState::HeaderRead;
        if (decodeAhead)
            StartDecodeAhead();
    } else {
        decoded_ = picture_->Bitmap();
        // A bitmap gets a full-size sampling, so Covers and SampleNearest treat its own pixels
        // like any decoded window.
        decodedAs_ = FullSizeSampling(decoded_.width(), decoded_.height());
        state_ = PictureState::Decoded;
    }
}

void PictureDisplay::StartDecodeAhead()
{
    // aheadAs_ is recorded so Decode can tell whether the job's result fits the plan of the first
    // draw, since the box may change in between.
    aheadAs_ = picture_->Plan(box_).sampling;
    // Without warm pixels, or when the picture refuses to decode ahead, Picture::StartDecodeAhead
    // decides, returning nullptr if nothing starts. In that case spare_ is left in place for a
    // later decode.
    if (!warm_ || !picture_->DecodableAhead(aheadAs_)) {
        ahead_ = picture_->StartDecodeAhead(aheadAs_, &spare_);
        return;
    }
    // The digest of the bytes loaded, and the decode when they are not warm,
    // both on the workers.
    ahead_ = std::make_shared<DecodeAhead>(
        [warm = warm_, picture = picture_, sampling = aheadAs_,
         reuse = std::exchange(spare_, QImage())](const std::atomic<bool>* stop) mutable {
            // spare_ was moved into the job by std::exchange, so spare_ is null from here on.
            return warm->WarmOrDecode(*picture, sampling, std::move(reuse), stop);
        },
        WindowBytes(aheadAs_));
    DecodeAhead::Start(ahead_);
}

void PictureDisplay::Decode(const DisplayPlan& plan, std::string* error)
{
    // Each first draw counts once. It also counts as a scale when its plan is not the picture at
    // its own size.
    ++decodeCount_;
    if (!plan.Unscaled(Width(), Height()) && !plan.sampling.Empty())
        ++scaleCount_;
    // Decoded ahead for this box, or else now; the box may have changed since the load.
    DisplayImage display;
    // The ahead result is used only for the same sampling. Otherwise the decode runs now on this
    // thread, with a null stop flag so it runs to the end.
    if (ahead_ && aheadAs_ == plan.sampling)
        display = ahead_->Take();
    else if (warm_)
        display = warm_->WarmOrDecode(*picture_, plan.sampling, std::move(spare_), nullptr);
    else
        display = picture_->Decode(plan.sampling, std::move(spare_));
    if (display.warm)
        ++warmCount_;
    // The job is dropped once taken or passed over. spare_ is cleared because it was handed to one
    // of the decodes, or is stale.
    DropDecodeAhead();
    spare_ = QImage();
    decoded_ = std::move(display.image);
    decodedAs_ = plan.sampling;
    // Setting shownAs_ together with shown_ lets Pixels return these pixels unchanged until the
    // box's sampling changes.
    shown_ = {decoded_, plan.target};
    shownAs_ = plan.sampling;
    *error = std::move(display.error);
}

void PictureDisplay::DecodeOnce()
{
    // Only a header-only JPEG is decoded. Decoded and Failed pictures return here, so the error is
    // thrown once per picture.
    if (state_ != PictureState::HeaderRead)
        return;
    std::string error;
    Decode(picture_->Plan(box_), &error);
    if (error.empty()) {
        state_ = PictureState::Decoded;
        return;
    }
    // decoded_ keeps the rows decoded before the error, and Pixels still draws them in the Failed
    // state.
    state_ = PictureState::Failed;
    throw SorvitaError(error);
}

bool PictureDisplay::Covers(const DisplayPlan& plan) const
{
    const JpegSampling& want = plan.sampling;
    const JpegSampling& have = decodedAs_;
    // The grid must match and the wanted window must lie inside the decoded one. Example: decoded
    // left 0, width 100 and wanted left 10, width 50 gives 60 <= 100, so it is covered.
    return want.gridWidth == have.gridWidth && want.gridHeight == have.gridHeight && want.left >= have.left
        && want.top >= have.top && want.left + want.width <= have.left + have.width
        && want.top + want.height <= have.top + have.height;
}

const DisplayPixels& PictureDisplay::Pixels()
{
    static const DisplayPixels none;
    // A header-only JPEG has no pixels yet, and an Empty display has none either.
    if (decoded_.isNull() || state_ == PictureState::HeaderRead)
        return none;
    const DisplayPlan plan = picture_->Plan(box_);
    if (plan.sampling.Empty())
        return none;
    // Same sampling as last time: the cached pixels are returned without work.
    if (plan.sampling == shownAs_ && !shown_.image.isNull())
        return shown_;

    shownAs_ = plan.sampling;
    if (Covers(plan)) {
        // The same grid: the decoded pixels serve as they are, cut by the box.
        shown_ = {decoded_, SamplingTarget(plan.rect, decodedAs_, box_.pixelRatio)};
        return shown_;
    }
    // A JPEG decoded for a coarser grid would lose sharpness: decode it again
    // for this box. Its error, if any, was reported at the first draw.
    const bool jpeg = picture_->Type() == PictureType::Jpeg;
    QImage resampled;
    // Nearest sampling serves bitmaps, and JPEGs whose new grid is no finer than the decoded one.
    // Example: decoded at 400x300 and wanted at 800x600 means the JPEG is decoded again.
    if (!jpeg || (plan.sampling.gridWidth <= decodedAs_.gridWidth && plan.sampling.gridHeight <= decodedAs_.gridHeight))
        resampled = SampleNearest(decoded_, decodedAs_, plan.sampling);
    if (!resampled.isNull()) {
        ++scaleCount_;
        shown_ = {std::move(resampled), plan.target};
    } else if (jpeg) {
        std::string ignored;
        // This decode counts in decodeCount_ and leaves state_ unchanged. Its error is dropped.
        Decode(plan, &ignored);
    } else {
        // A bitmap that cannot be resampled shows nothing.
        shown_ = {};
    }
    return shown_;
}
