// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <QDialog>
#include <QString>
#include <QThreadPool>
#include <QWidget>

#include "gui/WindowLinks.h"
#include "history/HistoryProgress.h"
#include "history/ScheduleOverview.h"

class HistoryRecorder;
class QBoxLayout;
class QPushButton;

// What the progress window shows: what the history file says, summed up by
// the file itself, and the one sentence about what is wrong with it, if
// anything.
struct ProgressData {
    ProgressSummary summary;
    ScheduleOverview schedule; ///< the seeds' schedule, read with the summary
    QString path;              ///< the history file, which "Odevzdat učiteli…" reads again
    QString problem;           ///< empty when the file is sound (or not there yet)
    bool off = false;          ///< the program was started with --no-history
    bool loading = false;      ///< still being read: the window fills in when it comes
};

// The history's counts kept from one reading to the next, for whichever
// thread reads next.
struct KeptProgress {
    std::mutex mutex;
    ProgressTally tally;
};

// Reads the file on the calling thread, waiting at most a short moment for
// another program's lock; the recorder's own problem, if any, comes first.
// With `kept`, only what was answered since its last reading is read.
// Meant for a worker thread: the GUI thread waits on no file.
ProgressData ReadProgress(const QString& path, HistoryRecorder* recorder, KeptProgress* kept = nullptr);
// The schedule at this moment, with the exam date the student set; empty
// (no time) when the file cannot be read. Meant for a worker thread.
ScheduleOverview ReadProgressSchedule(const QString& path);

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
// each was taken for ("Zaměňuje se s"), and "Odevzdat učiteli…". Without history a
// sentence says so. Modal to the window it was opened over; Escape closes it.
class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    // Over the window; deleted when closed.
    ProgressWindow(QWidget* over, ProgressData data);

    // Writes the whole history as CSV to the file, the student's name in
    // every row, off the GUI thread; ExportDone says how it went, and a
    // failure is said in the window.
    void ExportCsvTo(const QString& path, const QString& student);
    // Shown centred, active, modal to the window it was opened over.
    void OpenCentred();
    // The data, once read, for a window opened before they came.
    void Fill(ProgressData data);
    // The seeds' schedule, read after the rest: shown below the chart.
    void FillSchedule(ScheduleOverview schedule);
    bool Loading() const { return data_.loading; }

signals:
    // Empty when the file was written, else the sentence the window shows.
    void ExportDone(const QString& problem);
    // "Opakovat": the due seeds, in the due run's order.
    void dueRunRequested(const std::vector<std::int32_t>& seeds);
    // "Rozlišovat" beside a pair the student confuses.
    void drillRequested(std::int32_t first, std::int32_t second);

private:
    QWidget* BuildContent();
    // "Odevzdat učiteli…": the student's name (HandInDialog), then the file
    // (a QFileDialog named "HandInFile"), then the write.
    QPushButton* MakeHandInButton(QWidget* content);
    void AskStudentName();
    void AskHandInFile(const QString& student);
    // The schedule's part: the due run, the exam date and forecast, the pairs.
    void AddSchedule(QWidget* content, QBoxLayout* layout, int at);
    void ShowExportProblem(const QString& problem);

    ProgressData data_;
    QWidget* content_ = nullptr;
};

// The progress window of the program: the history file and its recorder,
// none of either with --no-history.
// The data are read on a worker thread; the window opens when they come (or,
// when they take longer than a tenth of a second, at once with "Načítá se").
// The counts are kept from one opening to the next, so that an opening reads
// only what was answered since the last one.
class ProgressOpener : public ProgressLink {
public:
    ProgressOpener(QString path, HistoryRecorder* recorder);
    void OpenProgress(QWidget* over) override;
    // What "Opakovat" in the window starts; none (nullptr) starts nothing.
    void LinkDueRun(DueRunLink* dueRun) { dueRun_ = dueRun; }
    // Reads the whole history once, ahead of the first opening, on a thread
    // that runs only when nothing else wants the processor.
    void ReadAhead();

private:
    QString path_;
    HistoryRecorder* recorder_;
    DueRunLink* dueRun_ = nullptr;
    std::shared_ptr<struct ProgressOpening> opening_;
    std::shared_ptr<KeptProgress> kept_ = std::make_shared<KeptProgress>();
    QThreadPool ahead_; ///< waits for a reading under way as the program ends
};
