// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ProgressWindow.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <tuple>
#include <utility>

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QPushButton>
#include <QTableWidget>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include "core/PairDrill.h"
#include "core/QuizRun.h"
#include "core/SeedCatalogue.h"
#include "gui/CommandLine.h"
#include "gui/Controls.h"
#include "gui/ErrorReport.h"
#include "gui/HandInDialog.h"
#include "gui/PairDrillWindow.h"
#include "gui/ScheduleView.h"
#include "gui/SeedThumbnail.h"
#include "history/AccountExport.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "text/Utf8Text.h"

namespace {

// How long the window waits for another program's lock before it says so.
constexpr int ReadBusyMs = 250;
// How long it waits for the answers this program is still writing.
constexpr int PendingWriteMs = 250;

// Colour of the beginner mode's line, dots and legend swatch in the chart.
const QColor BeginnerColour(0, 0, 160);
// Room a run's dot needs along the time axis, in pixels.
constexpr int RunDotWidth = 8;
// Colour of the advanced mode's line, dots and legend swatch.
const QColor AdvancedColour(200, 0, 0);

// An answer's time as the user's clock shows it.
QString LocalTime(const std::string& iso)
{
    // An empty time is shown as a dash.
    if (iso.empty())
        return QStringLiteral("–");
    // The time is parsed as ISO 8601 with milliseconds; a string that does not parse is shown as
    // it stands rather than hidden.
    const QDateTime time = QDateTime::fromString(FromUtf8(iso), Qt::ISODateWithMs);
    return time.isValid() ? time.toLocalTime().toString(ProgressWindow::tr("d. M. yyyy H:mm", "date and time format"))
                          : FromUtf8(iso);
}

// Plain text format keeps a problem sentence or file path from being read as rich text. The object
// name lets later code find the label, as ShowExportProblem does with "ExportProblem".
QLabel* MakeText(const char* name, QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Joins the confusions in the vector's order; for example, two confusions give "A (3×), B (1×)",
// and none gives an empty string.
QString TakenForText(const std::vector<Confusion>& takenFor)
{
    QStringList parts;
    for (const Confusion& c : takenFor)
        parts << QStringLiteral("%1 (%2×)").arg(SeedNameText(c.other)).arg(c.count);
    return parts.join(QStringLiteral(", "));
}

// Columns: 0 the seed's picture, 1 name, 2 times shown, 3 times right, 4 last seen, 5 confusions.
// Rows follow the order of `records`, one per record.
QTableWidget* MakeSeedTable(QWidget* parent, const std::vector<SeedRecord>& records)
{
    auto* table = new QTableWidget(static_cast<int>(records.size()), 6, parent);
    table->setObjectName(QStringLiteral("Seeds"));
    table->setAccessibleName(ProgressWindow::tr("Semínka od nejhoršího"));
    table->setHorizontalHeaderLabels({QString(), ProgressWindow::tr("Semínko"), ProgressWindow::tr("Zobrazeno"),
                                      ProgressWindow::tr("Správně"), ProgressWindow::tr("Naposledy"),
                                      ProgressWindow::tr("Zaměňuje se s")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    int row = 0;
    for (const SeedRecord& r : records) {
        const QStringList cells{QString(),
                                SeedNameText(r.seed),
                                QString::number(r.shown),
                                QString::number(r.right),
                                r.shown == 0 ? QStringLiteral("–") : LocalTime(r.lastSeen),
                                TakenForText(r.takenFor)};
        // Column 0 is skipped here: it holds a thumbnail widget, and its item is set below. Every
        // text cell carries the seed in Qt::UserRole, so a row's seed can be read from any of its
        // text cells.
        for (int column = 1; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Columns 2 and 3 are counts and are right-aligned.
            if (column >= 2 && column <= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setData(Qt::UserRole, r.seed);
            table->setItem(row, column, item);
        }
        // A screen reader names a cell by its item: the picture's cell, and
        // the confusions' cell when the seed was taken for no other.
        if (r.takenFor.empty())
            table->item(row, 5)->setData(Qt::AccessibleTextRole, ProgressWindow::tr("žádná záměna"));
        // The picture's cell gets both an item with an accessible name and the thumbnail widget,
        // which carries the same name.
        const QString pictureName = ProgressWindow::tr("Fotografie semínka %1").arg(SeedNameText(r.seed));
        auto* pictureCell = new QTableWidgetItem;
        pictureCell->setData(Qt::AccessibleTextRole, pictureName);
        table->setItem(row, 0, pictureCell);
        auto* picture = new SeedThumbnail(table, r.seed);
        picture->setAccessibleName(pictureName);
        table->setCellWidget(row, 0, picture);
        // The row height of 68 gives room for the thumbnail.
        table->setRowHeight(row, 68);
        ++row;
    }
    // Column 0 is set to 40 again after resizeColumnsToContents, which sizes every column, the
    // picture's included, by its contents.
    table->setColumnWidth(0, 40);
    table->resizeColumnsToContents();
    table->setColumnWidth(0, 40);
    // The confusions take the width that is left, without a scroll bar for it.
    table->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    return table;
}

// Runs `work` on a worker thread and hands its result to `done` on the GUI
// thread, unless `receiver` is gone by then.
template <typename Work, typename Done>
void InBackground(QObject* receiver, Work work, Done done)
{
    // The QPointer becomes null when `receiver` is deleted. It is checked only when the result
    // arrives, so the work still runs to its end after the receiver is gone.
    QPointer<QObject> guard(receiver);
    QThreadPool::globalInstance()->start([guard, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        // Queued onto qApp, `done` runs on the GUI thread's event loop, never on the worker
        // thread.
        QMetaObject::invokeMethod(
            qApp,
            [guard, done = std::move(done), result = std::move(result)]() mutable {
                if (guard)
                    done(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

// With `off` the sentence names the option that turned history off; otherwise it explains that the
// history starts with the first answer.
QString NoHistoryText(bool off)
{
    if (off)
        return ProgressWindow::tr("Historie je vypnutá: program běží s volbou %1, odpovědi se nikam nezapisují.")
            .arg(FromUtf8(NoHistoryOption));
    return ProgressWindow::tr("Zatím tu není žádná historie. Po každé odpovědi se zapíše, jak to dopadlo; "
                              "tady pak uvidíte chyby v každém běhu, semínka od nejhoršího a s čím se zaměňují.");
}

} // namespace

// Without a recorder and without a path, history is off and nothing is read. With a recorder, the
// function first waits up to PendingWriteMs for the answers still being written, so they are
// counted. The writer's own problem is taken first, and a reading problem fills `problem` only
// when it is still empty.
ProgressData ReadProgress(const QString& path, HistoryRecorder* recorder, KeptProgress* kept)
{
    ProgressData data;
    if (!recorder && path.isEmpty()) {
        data.off = true;
        return data;
    }
    if (recorder) {
        recorder->Writer().WaitIdle(PendingWriteMs);
        data.problem = recorder->Writer().ProblemText();
    }
    data.path = path;
    HistoryConnection connection(path, ReadBusyMs);
    HistoryProblem problem = connection.OpenForReading();
    if (problem == HistoryProblem::None && kept) {
        // The tally is shared between the read-ahead thread and each opening's thread. The lock
        // keeps their updates apart, and Update reads only what was added since the tally's last
        // reading.
        const std::lock_guard lock(kept->mutex);
        problem = kept->tally.Update(connection);
        if (problem == HistoryProblem::None)
            data.summary = kept->tally.Summary();
    } else if (problem == HistoryProblem::None) {
        // Without kept counts, the whole file is summed up.
        problem = SummariseProgress(connection, data.summary);
    }
    if (problem != HistoryProblem::None && data.problem.isEmpty())
        data.problem = HistoryProblemText(problem, path, connection.Detail());
    return data;
}

// On any reading problem this returns an empty overview. AddSchedule adds no view for an overview
// whose `now` is 0.
ScheduleOverview ReadProgressSchedule(const QString& path)
{
    ScheduleOverview overview;
    QString detail;
    if (ReadScheduleOverview(path, QDateTime::currentMSecsSinceEpoch(), ExamDaySetting(), overview, detail)
        != HistoryProblem::None)
        return {};
    return overview;
}

ProgressChart::ProgressChart(QWidget* parent, std::vector<RunPoint> runs) : QWidget(parent), runs_(std::move(runs))
{
    setObjectName(QStringLiteral("Chart"));
    setMinimumSize(420, 200);
    setAccessibleName(tr("Chyby v každém celém běhu"));
}

namespace {

// The axes, with the error count at the left and the first and last run's time along the bottom.
void DrawAxes(QPainter& p, const QRect& plot, int most, const std::vector<RunPoint>& runs, int width)
{
    // Grid and labels sit at 0, most/2 and most, using integer division: with a plot 142 px high
    // and most = 10, the label 5 lands 71 px above the bottom. A most of 5 gives a middle label of
    // 2.
    p.setPen(Qt::darkGray);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    for (const int value : {0, most / 2, most}) {
        const int y = plot.bottom() - plot.height() * value / most;
        p.drawText(QRect(0, y - 10, plot.left() - 6, 20), Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
        // No grey line is drawn at 0, where it would cover the axis.
        if (value > 0) {
            p.setPen(QColor(230, 230, 230));
            p.drawLine(plot.left() + 1, y, plot.right(), y);
            p.setPen(Qt::darkGray);
        }
    }
    p.drawText(QRect(0, 4, width, 20), Qt::AlignLeft,
               ProgressChart::tr("  Chyby v celých bězích (z %1)").arg(SeedCount));
    if (runs.empty())
        return;
    p.drawText(QRect(plot.left(), plot.bottom() + 6, plot.width() / 2, 20), Qt::AlignLeft,
               LocalTime(runs.front().started));
    // With a single run only its time is shown, at the left.
    if (runs.size() > 1)
        p.drawText(QRect(plot.center().x(), plot.bottom() + 6, plot.width() / 2, 20), Qt::AlignRight,
                   LocalTime(runs.back().started));
}

// One mode's runs as points joined by a line, the runs in time order across both modes.
void DrawModeLine(QPainter& p, const QRect& plot, int most, const std::vector<RunPoint>& runs, const char* mode,
                  const QColor& colour)
{
    // `count` covers the runs of both modes, so each run's x comes from its place in the shared
    // time order. The two lines therefore interleave along one axis.
    const int count = static_cast<int>(runs.size());
    // A dot for each run while there is room for one; a year of runs is a
    // line alone, drawn without smoothing: thousands of smoothed dots took
    // the window's first paint a quarter of a second.
    const bool dots = count * RunDotWidth <= plot.width();
    p.setRenderHint(QPainter::Antialiasing, dots);
    QPolygonF line;
    p.setPen(QPen(colour, dots ? 2 : 1));
    p.setBrush(colour);
    for (int i = 0; i < count; ++i) {
        const RunPoint& run = runs[static_cast<std::size_t>(i)];
        if (run.mode != mode)
            continue;
        // For example, with the plot 500 px wide starting at x = 44 and 11 runs, run 5 lands at 44
        // + 8 + 484 * 5 / 10 = 294. A single run goes to the centre. The 8 px inset keeps the end
        // dots inside the plot.
        const double x = count <= 1 ? plot.center().x() : plot.left() + 8 + (plot.width() - 16.0) * i / (count - 1);
        // The height is the run's share of `most`: 3 errors with most = 6 reach half the plot's
        // height.
        const QPointF at(x, plot.bottom() - double(plot.height()) * run.errors / most);
        line << at;
        if (dots)
            p.drawEllipse(at, 4, 4);
    }
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    // Antialiasing is switched back on, as paintEvent set it, for the legend and the next mode's
    // line.
    p.setRenderHint(QPainter::Antialiasing);
}

} // namespace

void ProgressChart::paintEvent(QPaintEvent*)
{
    GuardedPaint([this] {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        // Margins: 44 px on the left for the error labels, 28 px at the top for the title and
        // legend, 30 px at the bottom for the run times.
        const QRect plot = rect().adjusted(44, 28, -16, -30);
        // `most` starts at 5, so the scale has a height even when every run has fewer errors, and
        // DrawAxes and DrawModeLine never divide by zero.
        int most = 5;
        for (const RunPoint& run : runs_)
            most = std::max(most, run.errors);
        DrawAxes(p, plot, most, runs_, width());
        // The legend starts 220 px left of the plot's right edge, with 110 px per mode.
        int legendX = plot.right() - 220;
        for (const auto& [mode, colour, label] : {std::tuple{ModeBeginner, BeginnerColour, tr("Začátečník")},
                                                  std::tuple{ModeAdvanced, AdvancedColour, tr("Pokročilý")}}) {
            DrawModeLine(p, plot, most, runs_, mode, colour);
            p.fillRect(legendX, 10, 14, 4, colour);
            p.setPen(Qt::black);
            p.drawText(legendX + 18, 16, label);
            legendX += 110;
        }
    });
}

// The window flags give only a title bar, a system menu and a close button.
ProgressWindow::ProgressWindow(QWidget* over, ProgressData data)
    : QDialog(over,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      data_(std::move(data))
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(tr("Pokrok"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    content_ = BuildContent();
    layout->addWidget(content_);
    // A window still loading is made large, since a history is likely to come. One without answers
    // is small.
    if (data_.loading || data_.summary.answers > 0)
        resize(760, 720);
    else
        resize(560, 200);
}

QWidget* ProgressWindow::BuildContent()
{
    // Everything goes into one widget, so Fill can swap the whole content at once.
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0); // the window's own margins hold it
    if (!data_.problem.isEmpty()) {
        QLabel* problem = MakeText("Problem", content, data_.problem);
        QPalette palette = problem->palette();
        palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
        problem->setPalette(palette);
        layout->addWidget(problem);
    }
    if (data_.loading) {
        layout->addWidget(MakeText("Loading", content, tr("Načítá se historie…")), 1, Qt::AlignTop);
    } else if (data_.summary.answers == 0) {
        // A file that cannot be read may hold a history: the problem says so instead.
        if (data_.problem.isEmpty())
            layout->addWidget(MakeText("NoHistory", content, NoHistoryText(data_.off)), 1, Qt::AlignTop);
        else
            layout->addStretch(1);
    } else {
        layout->addWidget(new ProgressChart(content, data_.summary.runs));
        // Inserted at the layout's current count, which puts the schedule directly after the
        // chart.
        AddSchedule(content, layout, layout->count());
        layout->addWidget(MakeSeedTable(content, data_.summary.seeds), 1);
    }
    // The hand-in button is added in every case, at the bottom.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeHandInButton(content));
    layout->addLayout(buttons);
    return content;
}

void ProgressWindow::FillSchedule(ScheduleOverview schedule)
{
    // The schedule is stored even when no view can be added now. A view is added only when the
    // chart exists, meaning the history has answers, and no schedule view is there yet. It goes
    // directly below the chart.
    data_.schedule = std::move(schedule);
    auto* chart = content_->findChild<ProgressChart*>();
    if (!chart || content_->findChild<ScheduleView*>())
        return;
    auto* layout = static_cast<QBoxLayout*>(content_->layout());
    AddSchedule(content_, layout, layout->indexOf(chart) + 1);
}

void ProgressWindow::AddSchedule(QWidget* content, QBoxLayout* layout, int at)
{
    // A `now` of 0 means no schedule was read, so no view is added.
    if (data_.schedule.now == 0)
        return;
    auto* schedule = new ScheduleView(content, data_.schedule);
    // The view's requests are passed on as the window's own signals, which ProgressOpener
    // connects.
    connect(schedule, &ScheduleView::dueRunRequested, this, &ProgressWindow::dueRunRequested);
    connect(schedule, &ScheduleView::drillRequested, this, &ProgressWindow::drillRequested);
    layout->insertWidget(at, schedule);
}

void ProgressWindow::Fill(ProgressData data)
{
    // Fill replaces all the data, including a schedule stored by FillSchedule.
    data_ = std::move(data);
    QWidget* content = BuildContent();
    // replaceWidget returns the layout item that held the old content. Both that item and the old
    // content widget are deleted.
    delete layout()->replaceWidget(content_, content); // the layout's item for the old content
    delete content_;
    content_ = content;
    // Fill only ever shrinks the window, for an empty history. A loading window already has the
    // large size.
    if (data_.summary.answers == 0)
        resize(560, 200);
}

QPushButton* ProgressWindow::MakeHandInButton(QWidget* content)
{
    auto* button = new QPushButton(tr("Odevzdat učiteli…"), content);
    button->setObjectName(QStringLiteral("ExportCsv"));
    button->setToolTip(tr("Celá historie jako soubor CSV pro učitele, s vaším jménem v každém řádku."));
    // The button stays disabled while loading or when there is nothing to hand in.
    button->setEnabled(!data_.loading && data_.summary.answers > 0);
    // Enter presses no button of the window, as in a window that is no dialog.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this] { Guarded([this] { AskStudentName(); }); });
    return button;
}

void ProgressWindow::AskStudentName()
{
    // open() shows the name dialog window-modal and returns at once. The file dialog follows only
    // when a name is given.
    auto* dialog = new HandInDialog(this, RememberedStudentName());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &HandInDialog::NameGiven, this,
            [this](const QString& student) { Guarded([&] { AskHandInFile(student); }); });
    dialog->open();
}

void ProgressWindow::AskHandInFile(const QString& student)
{
    RememberStudentName(student);
    // The proposed file is the remembered hand-in folder plus a file name built from the student's
    // name and today's date.
    const QString proposed = QDir(HandInFolder()).filePath(HandInFileName(student, QDate::currentDate()));
    auto* dialog = new QFileDialog(this, tr("Uložit soubor pro učitele"), proposed, tr("CSV (*.csv)"));
    dialog->setObjectName(QStringLiteral("HandInFile"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->selectFile(proposed);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this, student](const QString& path) {
        Guarded([&] {
            // The folder is remembered before writing, so the next hand-in proposes it even when
            // this write fails.
            RememberHandInFolder(path);
            ExportCsvTo(path, student);
        });
    });
    dialog->open();
}

void ProgressWindow::ExportCsvTo(const QString& path, const QString& student)
{
    // The history path is copied into the worker lambda, so the worker never touches `data_`. An
    // empty returned problem means the file was written.
    InBackground(
        this, [history = data_.path, path, student] { return ExportHistoryCsv(history, path, student); },
        [this](const QString& problem) {
            ShowExportProblem(problem);
            emit ExportDone(problem);
        });
}

void ProgressWindow::ShowExportProblem(const QString& problem)
{
    auto* label = findChild<QLabel*>(QStringLiteral("ExportProblem"));
    // An empty problem removes an earlier problem label, if any; deleting a null pointer does
    // nothing.
    if (problem.isEmpty()) {
        delete label;
        return;
    }
    if (!label) {
        label = MakeText("ExportProblem", content_, {});
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
        label->setPalette(palette);
        // A new problem label goes at the top of the current content. Fill's rebuild deletes the
        // label along with the old content.
        static_cast<QVBoxLayout*>(content_->layout())->insertWidget(0, label);
    }
    label->setText(problem);
}

void ProgressWindow::OpenCentred()
{
    Windows::OpenCentredFirstTime(this);
}

// One opening of "Pokrok" while its data are read on a worker thread. The
// GUI thread goes on meanwhile, making the window (hidden) on its own core:
// the window shows when the data come, filled, or after ShowLoadingAfter
// with "Načítá se", and is filled when they come.
struct ProgressOpening {
    // Becomes null when the window is closed, because it deletes itself on close.
    QPointer<ProgressWindow> window;
    // Set when the data arrive, including after the window was closed. Until then, OpenProgress
    // ignores further requests.
    bool done = false;
};

namespace {

// Under a tenth of a second a window seems to open at once: a file read
// within it opens the window once, filled; a slower one shows it is coming.
constexpr std::chrono::milliseconds ShowLoadingAfter{100};

// A drill of the pair's eight trials over the window.
void OpenPairDrill(QWidget* over, std::int32_t first, std::int32_t second, HistoryRecorder* recorder)
{
    // The drill's trial order comes from a random source seeded from the clock.
    ClockSeededRandom random;
    random.SeedFromClock();
    auto* drill = new PairDrillWindow(over, first, second, PlanDrill(first, second, random), recorder);
    drill->OpenCentred();
}

} // namespace

namespace {

void ReadScheduleLater(const std::shared_ptr<ProgressOpening>& opening, const QString& path)
{
    // This runs on the global pool. The result is handed over through the event loop and dropped
    // if the window was closed meanwhile.
    QThreadPool::globalInstance()->start([opening, path] {
        ScheduleOverview overview = ReadProgressSchedule(path);
        QMetaObject::invokeMethod(
            qApp,
            [opening, overview = std::move(overview)]() mutable {
                if (opening->window)
                    opening->window->FillSchedule(std::move(overview));
            },
            Qt::QueuedConnection);
    });
}

} // namespace

ProgressOpener::ProgressOpener(QString path, HistoryRecorder* recorder) : path_(std::move(path)), recorder_(recorder)
{
    // One thread at idle priority, so the read-ahead takes the processor only when nothing else
    // wants it.
    ahead_.setMaxThreadCount(1);
    ahead_.setThreadPriority(QThread::IdlePriority);
}

void ProgressOpener::ReadAhead()
{
    if (!recorder_)
        return;
    // Only the kept tally is filled; the returned data are discarded.
    ahead_.start([kept = kept_, path = path_] { ReadProgress(path, nullptr, kept.get()); });
}

void ProgressOpener::OpenProgress(QWidget* over)
{
    if (opening_ && !opening_->done)
        return; // F4 again while the first one's data are read
    auto opening = std::make_shared<ProgressOpening>();
    opening_ = opening;
    QThreadPool::globalInstance()->start(
        [opening, path = recorder_ ? path_ : QString(), recorder = recorder_, kept = kept_] {
            ProgressData data = ReadProgress(path, recorder, kept.get());
            // The delivery is queued to the GUI thread, which is still running OpenProgress. It
            // therefore always runs after `opening->window` has been set below.
            QMetaObject::invokeMethod(
                qApp,
                [opening, path, data = std::move(data)]() mutable {
                    opening->done = true;
                    if (!opening->window)
                        return; // closed meanwhile
                    // Whether there are answers is checked before `data` is moved into the window.
                    const bool answers = data.summary.answers > 0;
                    opening->window->Fill(std::move(data));
                    // The window may already be showing "Načítá se" from the timer.
                    if (!opening->window->isVisible())
                        opening->window->OpenCentred();
                    // The schedule replays every answer: it comes after the first paint.
                    if (answers)
                        ReadScheduleLater(opening, path);
                },
                Qt::QueuedConnection);
        });
    ProgressData loading;
    loading.loading = true;
    // The window is built hidden in its loading state while the worker reads.
    opening->window = new ProgressWindow(over, std::move(loading));
    QObject::connect(opening->window, &ProgressWindow::drillRequested, opening->window,
                     [window = opening->window.data(), recorder = recorder_](std::int32_t first, std::int32_t second) {
                         // The drill opens over the progress window, recording through the same
                         // recorder.
                         Guarded([&] { OpenPairDrill(window, first, second, recorder); });
                     });
    if (dueRun_) {
        QObject::connect(opening->window, &ProgressWindow::dueRunRequested, opening->window,
                         [dueRun = dueRun_](const std::vector<std::int32_t>& seeds) {
                             Guarded([&] { dueRun->PlayDueSeeds(seeds); });
                         });
    }
    // winId() creates the native window now, so showing it later costs less.
    opening->window->winId(); // its native window, made while the data are read
    // The timer is tied to the window, so it does not fire once the window is gone. It shows the
    // loading window only if the data have not come by then.
    QTimer::singleShot(ShowLoadingAfter, opening->window, [opening] {
        if (!opening->done && opening->window)
            opening->window->OpenCentred();
    });
}
