// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PhotoViewer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "gui/ErrorReport.h"
#include "gui/KeyTable.h"
#include "gui/PictureControl.h"
#include "picture/PictureFile.h"

namespace {

// Fills the whole view on every paint. The view paints opaquely, so any pixel the photograph
// leaves uncovered must still be drawn.
const QColor ViewerBackground(32, 32, 32);

// A "no photograph" placeholder stands in the slot: nothing to study.
bool IsPlaceholder(const Picture& picture)
{
    const std::string& path = picture.Source();
    // The name is whatever follows the last slash or backslash. With neither, find_last_of gives
    // npos, and npos + 1 wraps to 0, so the whole path is compared. Example: "dir/x.jpg" gives
    // "x.jpg".
    const std::string_view name = std::string_view(path).substr(path.find_last_of("/\\") + 1);
    return name == Placeholder01 || name == Placeholder2;
}

} // namespace

// CurrentPicture first builds any picture still waiting in its slot. Each entry keeps its slot's
// view, so the numbering stays true when slots are skipped: with slots 0 and 2 left out, the
// entries are views 1 and 3.
std::vector<ViewerPhotograph> PhotographsInSlots(const std::array<PictureControl*, ViewCount>& seedSlots)
{
    std::vector<ViewerPhotograph> photographs;
    for (int view = 0; view < ViewCount; ++view) {
        PictureControl* slot = seedSlots[static_cast<std::size_t>(view)];
        std::shared_ptr<const Picture> picture = slot ? slot->CurrentPicture() : nullptr;
        if (picture && picture->Width() > 0 && picture->Height() > 0 && !IsPlaceholder(*picture))
            photographs.push_back({view, std::move(picture)});
    }
    return photographs;
}

// Only the window's direct children are searched. at is in the window's coordinates, and at -
// child->pos() moves it into the child's. Any visible control there other than a picture ends the
// search with nullptr; a picture control that draws nothing there is passed over.
PictureControl* PictureDrawnAt(const QWidget* window, QPoint at)
{
    const QObjectList& children = window->children();
    // Children are kept in stacking order, the lowest first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (!child || child->isWindow() || !child->isVisible() || !child->geometry().contains(at))
            continue;
        auto* picture = qobject_cast<PictureControl*>(child);
        if (!picture)
            return nullptr;
        const PictureRect drawn = picture->DrawRect();
        if (picture->HasPicture()
            && QRect(drawn.left, drawn.top, drawn.width, drawn.height).contains(at - child->pos()))
            return picture;
    }
    return nullptr;
}

// Painting is opaque because paintEvent fills every pixel. The open hand shows that a drag pans.
PhotoView::PhotoView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Photograph"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
}

void PhotoView::Show(const ViewerPhotograph& photograph)
{
    shown_ = photograph;
    // At full size: the viewer shows the photograph's pixels 1:1. A damaged
    // JPEG gives the rows decoded before the damage; its slot reported the error.
    const std::shared_ptr<const Picture>& picture = photograph.picture;
    image_ = picture ? picture->PixelsFor({picture->Width(), picture->Height()}).image : QImage();
    // The cached shrink belongs to the old photograph and must go. paintEvent rescales only when
    // the size differs, so a new photograph of the same size would otherwise be drawn as the
    // previous one.
    smoothed_ = QImage();
    setAccessibleName(tr("Pohled %1").arg(photograph.view + 1));
    Fit();
    // Called here as well, because SetZoom skips Describe when the fitted zoom equals the old one,
    // as it does for two photographs of the same size.
    Describe();
    update();
}

void PhotoView::Fit()
{
    SetZoom(FittedZoom(image_.size(), size()), true);
}

void PhotoView::ScaleAboutPointer(double scale)
{
    SetZoom(ScaledAbout(zoom_, scale, PointerOrCentre(), image_.size(), size()), false);
}

void PhotoView::SetZoom(const ViewerZoom& zoom, bool fitted)
{
    // fitted_ is recorded even when the zoom does not change, so a zoom key that changes nothing
    // still stops the view from refitting on resize.
    fitted_ = fitted;
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    Describe();
    update();
}

void PhotoView::Describe()
{
    // Example: view index 1 and a 1600 × 1200 image at scale 0.5 read "pohled 2", "1600 × 1200
    // pixelů", "zvětšení 50 %".
    setAccessibleDescription(tr("Fotografie semínka, pohled %1 ze %2: %3 × %4 pixelů, zvětšení %5 %")
                                 .arg(shown_.view + 1)
                                 .arg(ViewCount)
                                 .arg(image_.width())
                                 .arg(image_.height())
                                 .arg(std::lround(zoom_.scale * 100)));
}

QPointF PhotoView::PointerOrCentre() const
{
    // Keys zoom about the pointer only while it is over the view; otherwise they zoom about the
    // view's centre.
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    return rect().contains(pointer) ? QPointF(pointer) : QRectF(rect()).center();
}

void PhotoView::resizeEvent(QResizeEvent*)
{
    Guarded([this] {
        // A fitted photograph is refitted to the new size. One the user has zoomed or panned keeps
        // its zoom, passed through Confined with the new size.
        if (fitted_)
            Fit();
        else
            SetZoom(Confined(zoom_, image_.size(), size()), false);
    });
}

void PhotoView::paintEvent(QPaintEvent*)
{
    GuardedPaint([this] {
        QPainter painter(this);
        painter.fillRect(rect(), ViewerBackground);
        if (image_.isNull())
            return;
        // The shrunk size is rounded to whole pixels and never falls below 1, so a tiny scale
        // cannot ask for an empty image. The cache is checked by size, so scales that round to the
        // same size reuse it.
        if (zoom_.scale < 1) {
            // Shrunk smoothly once per scale: dropping pixels would alias the fine detail.
            const QSize size(std::max(1, static_cast<int>(std::lround(image_.width() * zoom_.scale))),
                             std::max(1, static_cast<int>(std::lround(image_.height() * zoom_.scale))));
            if (smoothed_.size() != size)
                smoothed_ = image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(zoom_.origin, smoothed_);
            return;
        }
        // Enlarged smoothly a little, pixel by pixel from three times on, so
        // that each of them can be seen; only the part on view is drawn, in
        // whole photograph pixels.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_.scale < 3);
        // origin is where photograph pixel (0, 0) lands. Example: origin (-200, -100), scale 2 and
        // an 800 × 600 view give the part 100, 50, 400 × 300. toAlignedRect rounds outward, so an
        // edge pixel that is only partly on view is drawn whole and clipped by the widget.
        const QRectF onView(-zoom_.origin / zoom_.scale, QSizeF(size()) / zoom_.scale);
        const QRect source = onView.toAlignedRect().intersected(image_.rect());
        const QRectF target(zoom_.origin + QPointF(source.topLeft()) * zoom_.scale,
                            QSizeF(source.size()) * zoom_.scale);
        painter.drawImage(target, image_, QRectF(source));
    });
}

void PhotoView::wheelEvent(QWheelEvent* event)
{
    Guarded([this, event] {
        // 120 is one notch of a standard wheel; finer wheels give fractions. The scale is
        // multiplied by ZoomStep to that power, so two notches multiply it by ZoomStep squared. A
        // purely sideways scroll gives 0 and is ignored.
        const double notches = event->angleDelta().y() / 120.0;
        if (notches == 0)
            return;
        SetZoom(ScaledAbout(zoom_, zoom_.scale * std::pow(ZoomStep, notches), event->position(), image_.size(), size()),
                false);
    });
}

void PhotoView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void PhotoView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    Guarded([this, event] {
        // Only the movement since the last event is passed on, with dragFrom_ moved on each time;
        // panning also ends fitting.
        const QPointF by = event->position() - dragFrom_;
        dragFrom_ = event->position();
        SetZoom(PannedBy(zoom_, by, image_.size(), size()), false);
    });
}

void PhotoView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        setCursor(Qt::OpenHandCursor);
    }
}

// A first index past the end falls back to 0. With no photographs, the view stays empty and paints
// only its background.
PhotoViewer::PhotoViewer(QWidget* quizWindow, std::vector<ViewerPhotograph> photographs, std::size_t first)
    : QDialog(quizWindow,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      photographs_(std::move(photographs)), current_(first < photographs_.size() ? first : 0)
{
    setObjectName(QStringLiteral("PhotoViewer"));
    setWindowTitle(tr("Fotografie"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new PhotoView(this);
    layout->addWidget(view_);
    AddKeys();
    // Unmaximised, three quarters of the screen.
    if (const QScreen* screen = quizWindow ? quizWindow->screen() : QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 3 / 4);
    if (!photographs_.empty())
        view_->Show(photographs_[current_]);
}

void PhotoViewer::AddKeys()
{
    // Each key's action runs inside Guarded, like the view's own handlers. ActualSize sets scale
    // 1, which shows the photograph's pixels 1:1.
    const auto key = [this](KeyCommand command, auto act) {
        connect(AddKeyAction(this, command), &QAction::triggered, this, [act] { Guarded(act); });
    };
    key(KeyCommand::ZoomIn, [this] { view_->ZoomAboutPointer(ZoomStep); });
    key(KeyCommand::ZoomOut, [this] { view_->ZoomAboutPointer(1 / ZoomStep); });
    key(KeyCommand::FitPhoto, [this] { view_->Fit(); });
    key(KeyCommand::ActualSize, [this] { view_->ScaleAboutPointer(1); });
    key(KeyCommand::PreviousPhoto, [this] { ShowNext(-1); });
    key(KeyCommand::NextPhoto, [this] { ShowNext(1); });
}

void PhotoViewer::OpenMaximised()
{
    // The window is set maximised before open so that it opens maximised. open shows it modal to
    // its parent, and focus then goes to the view.
    setWindowState(windowState() | Qt::WindowMaximized);
    open();
    raise();
    activateWindow();
    view_->setFocus(Qt::OtherFocusReason);
}

void PhotoViewer::ShowNext(int step)
{
    if (photographs_.size() < 2)
        return;
    const auto count = static_cast<std::ptrdiff_t>(photographs_.size());
    // count is added before the remainder so that stepping back from 0 stays non-negative: with 3
    // photographs, (0 - 1 + 3) % 3 = 2.
    current_ = static_cast<std::size_t>((static_cast<std::ptrdiff_t>(current_) + step + count) % count);
    view_->Show(photographs_[current_]);
}
