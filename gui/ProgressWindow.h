// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QDialog>
#include <QString>
#include <QWidget>

#include "gui/WindowLinks.h"
#include "history/HistorySummary.h"

class HistoryRecorder;

// What the progress window shows: the answers read from the history file,
// and the one sentence about what is wrong with it, if anything.
struct ProgressData {
    std::vector<AnswerRow> rows;
    QString problem;  ///< empty when the file is sound (or not there yet)
    bool off = false; ///< the program was started with --no-history
};

// Reads the file on the calling thread, waiting at most a short moment for
// another program's lock; the recorder's own problem, if any, comes first.
ProgressData ReadProgress(const QString& path, HistoryRecorder* recorder);

// The errors of the full runs over time, one line per mode, drawn with QPainter.
class ProgressChart : public QWidget {
    Q_OBJECT

public:
    ProgressChart(QWidget* parent, std::vector<RunPoint> runs);
    const std::vector<RunPoint>& Runs() const { return runs_; }
    QSize sizeHint() const override { return {560, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<RunPoint> runs_;
};

// "Pokrok": the chart, the 39 seeds worst first with a small picture, what
// each was taken for ("Zaměňuje se s"), and "Export CSV…". Without history a
// sentence says so. Modal to the window it was opened over; Escape closes it.
class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    // Over the window; deleted when closed.
    ProgressWindow(QWidget* over, ProgressData data);

    // Writes the CSV to the file; false, and said in the window, when it could not.
    bool ExportCsvTo(const QString& path);
    // Shown centred, active, modal to the window it was opened over.
    void OpenCentred();

private:
    // "Export CSV…": asks for the file, then writes it.
    void ChooseCsvFile();

    ProgressData data_;
};

// The progress window of the program: the history file and its recorder,
// none of either with --no-history.
class ProgressOpener : public ProgressLink {
public:
    ProgressOpener(QString path, HistoryRecorder* recorder) : path_(std::move(path)), recorder_(recorder) {}
    void OpenProgress(QWidget* over) override;

private:
    QString path_;
    HistoryRecorder* recorder_;
};
