// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "core/SeedCatalogue.h"
#include "gui/ViewerZoom.h"

class Picture;
class PictureControl;

// "Fotografie": one of the seed's photographs as large as the screen allows,
// to study it up close. Opened from the quiz window by a double-click on a
// photograph or by its key (KeyCommand::Photograph); the quiz window takes no
// input while it is open (it is modal to it). Mouse wheel and the zoom keys
// zoom about the pointer, one key fits and another shows the photograph's
// pixels 1:1, a drag pans, two keys show the seed's other photographs
// (KeyTable), Escape closes.

struct ViewerPhotograph {
    int view = 0; ///< 0..3
    std::shared_ptr<const Picture> picture;
};

// The photographs that the quiz window's slots hold, in view order: a slot
// that is empty, holds a picture of no pixels or a "no photograph"
// placeholder is left out. The slots are by view: Image1 to Image4.
std::vector<ViewerPhotograph> PhotographsInSlots(const std::array<PictureControl*, ViewCount>& seedSlots);

// The picture control whose picture is drawn at the point of the window's
// client area. The window's children are searched from the top of the
// stacking order: a picture control that draws nothing there lets what lies
// beneath show; any other control there (a label, an input, a panel) covers
// the pictures beneath. nullptr when no picture control's picture shows there.
PictureControl* PictureDrawnAt(const QWidget* window, QPoint at);

// The photograph itself: the viewer's whole client area.
class PhotoView : public QWidget {
    Q_OBJECT

public:
    explicit PhotoView(QWidget* parent);

    void Show(const ViewerPhotograph& photograph);
    const ViewerPhotograph& Shown() const { return shown_; }
    const QImage& Image() const { return image_; }
    const ViewerZoom& Zoom() const { return zoom_; }

    void Fit();
    void ScaleAboutPointer(double scale);
    void ZoomAboutPointer(double factor) { ScaleAboutPointer(zoom_.scale * factor); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetZoom(const ViewerZoom& zoom, bool fitted);
    void Describe();
    QPointF PointerOrCentre() const;

    ViewerPhotograph shown_;
    QImage image_;
    QImage smoothed_; ///< image_ scaled down smoothly to the current scale, when below 1
    ViewerZoom zoom_;
    bool fitted_ = true; ///< follows the view's size until the user zooms or pans
    bool dragging_ = false;
    QPointF dragFrom_;
};

// The viewer's window. finished() says it has closed, its hold on the quiz
// window released.
class PhotoViewer : public QDialog {
    Q_OBJECT

public:
    // Over the quiz window, on photographs[first]; deleted when closed.
    PhotoViewer(QWidget* quizWindow, std::vector<ViewerPhotograph> photographs, std::size_t first);

    // Shown maximised, active, modal to the quiz window.
    void OpenMaximised();

    PhotoView* View() const { return view_; }

private:
    void AddKeys();
    void ShowNext(int step);

    std::vector<ViewerPhotograph> photographs_;
    std::size_t current_;
    PhotoView* view_;
};
