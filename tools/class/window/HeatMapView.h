// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QWidget>

#include "classroom/ClassSummary.h"
#include "tools/class/HeatMap.h"

// The confusion matrix on screen: hovering a cell says what it counts, a
// click or Enter on a cell chooses it; the arrow keys move between cells.
class HeatMapView : public QWidget {
    Q_OBJECT

public:
    explicit HeatMapView(QWidget* parent = nullptr);

    // The summary it draws; it must live as long as it is shown.
    void SetSummary(const ClassSummary* summary);
    void Select(std::optional<HeatCell> cell);
    std::optional<HeatCell> Selected() const { return selected_; }
    HeatMapGeometry Geometry() const;

    QSize sizeHint() const override { return {720, 720}; }

signals:
    void CellChosen(HeatCell cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QFont LabelFont() const;

    const ClassSummary* summary_ = nullptr;
    std::optional<HeatCell> selected_;
};
