// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QDateTime>
#include <QImage>
#include <QString>

#include "classroom/ClassData.h"
#include "classroom/ClassSummary.h"

class QPagedPaintDevice;

// The class's results on A4 paper, a PDF through Qt's own writer: the
// overview, the seeds worst first with their small pictures, the heat map of
// confusions with the largest ones, each student with the line of their
// errors, and the files that could not be read.
struct ReportContent {
    const ClassData& data;
    const ClassSummary& summary;
    ClassFilter filter;
    std::vector<QImage> thumbnails; ///< by seed; empty or null ones are left out
    QDateTime made = QDateTime::currentDateTime();
};

// Paints the report onto a paged device (a QPdfWriter set up for A4).
void PaintClassReport(QPagedPaintDevice& device, const ReportContent& content);

// Writes the report as a PDF file, atomically; what went wrong, or empty.
QString WriteClassReport(const QString& path, const ReportContent& content);
