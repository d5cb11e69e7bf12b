// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/class/window/ClassWindow.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "classroom/ClassCsv.h"
#include "classroom/ClassFolder.h"
#include "classroom/ClassLoader.h"
#include "classroom/SaveFile.h"
#include "tools/class/ClassReport.h"
#include "tools/class/ClassTables.h"
#include "tools/class/ErrorsLine.h"
#include "tools/class/SeedThumbnails.h"
#include "tools/class/window/HeatMapView.h"

namespace {

// The same key main reads at start-up to reopen the last folder.
const QString FolderKey = QStringLiteral("folder");
// The seeds' pictures at twice the table's size: sharp on a dense screen and in the report.
const QSize ThumbnailBox(52, 92);
// The pictures carry a device pixel ratio of 2, so the table lays them out at 26×46 logical units.
constexpr int ThumbnailScale = 2;
// How long reading may take before its progress shows.
constexpr int ProgressDelayMs = 300;

// The column of the students' table that shows the errors of their full runs.
constexpr int ErrorsColumn = 6;

// That column's cells: the line of the student's errors, then the numbers.
class ErrorsLineDelegate : public QStyledItemDelegate {
public:
    // The delegate holds a reference to the window's summary_. ApplyFilter assigns into that
    // object, so the delegate always paints the current filter's results.
    ErrorsLineDelegate(const ClassSummary& summary, QObject* parent) : QStyledItemDelegate(parent), summary_(summary) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // FillStudents stores each row's index here. An index past the students falls back to
        // plain painting.
        const auto student = static_cast<std::size_t>(index.data(Qt::UserRole).toInt());
        if (student >= summary_.students.size()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The line takes 90 units at the cell's left, inset 2 from the left and 3 from the top and
        // bottom.
        const QRectF line(option.rect.left() + 2, option.rect.top() + 3, LineWidth, option.rect.height() - 6);
        QStyleOptionViewItem text = option;
        // The numbers are drawn right of the line plus an 8-unit gap, so the two never overlap.
        text.rect.setLeft(option.rect.left() + LineWidth + 8);
        QStyledItemDelegate::paint(painter, text, index);
        // Every row is scaled against the class's MostErrors, so the rows' heights compare.
        PaintErrorsLine(*painter, line, summary_.students[student].errors, summary_.MostErrors());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The size hint grows by the line and its gap, so resizeColumnsToContents leaves room for
        // both.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(LineWidth + 8, 0);
    }

private:
    static constexpr int LineWidth = 90;
    const ClassSummary& summary_;
};

QTableWidget* MakeTable(QWidget* parent, const char* name, const QString& accessible)
{
    // The tables are read-only, select whole rows and show no row numbers.
    auto* table = new QTableWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->setAccessibleName(accessible);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
    return table;
}

// The table's text from `first` on; the columns before it are the caller's.
void FillTable(QTableWidget* table, const TextTable& text, int first = 0)
{
    // Rows are emptied first, so the old items go before the columns change.
    table->setRowCount(0);
    table->setColumnCount(first + static_cast<int>(text.headers.size()));
    QStringList headers;
    // Columns before `first` get empty headers; the caller fills their cells.
    for (int c = 0; c < first; ++c)
        headers << QString();
    table->setHorizontalHeaderLabels(headers + text.headers);
    table->setRowCount(static_cast<int>(text.rows.size()));
    for (int r = 0; r < static_cast<int>(text.rows.size()); ++r) {
        const QStringList& row = text.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(row[c]);
            // `numeric` is indexed by the text's column, not by the table column shifted by
            // `first`.
            if (text.numeric[static_cast<std::size_t>(c)])
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Word wrap is off, so a cut-off text stays readable in its tooltip.
            item->setToolTip(row[c]);
            table->setItem(r, first + c, item);
        }
    }
}

QPushButton* ActionButton(QAction* action, QWidget* parent)
{
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(action->objectName());
    button->setToolTip(action->toolTip());
    // A click runs the action. The button's enabled state follows the action through `changed`, so
    // disabling the action in BuildActions also disables its button.
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

} // namespace

QString ClassDialogs::ChooseFolder(QWidget* parent, const QString& start)
{
    // Qt's own dialog: the same on every desktop and on Windows.
    return QFileDialog::getExistingDirectory(parent, ClassWindow::tr("Složka s odevzdanými soubory"), start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

QString ClassDialogs::ChooseSaveFile(QWidget* parent, const QString& title, const QString& proposed,
                                     const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, proposed, filter, nullptr, QFileDialog::DontUseNativeDialog);
}

// A caller may pass its own dialogs; without them the Qt dialogs are used. The loader is a child
// of the window.
ClassWindow::ClassWindow(const QString& pictureFolder, std::unique_ptr<ClassDialogs> dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs ? std::move(dialogs) : std::make_unique<ClassDialogs>()),
      pictureFolder_(pictureFolder), loader_(new ClassLoader(this))
{
    setObjectName(QStringLiteral("ClassResults"));
    setWindowTitle(ClassTitle());
    // BuildControls must come first: it creates the top row BuildActions puts buttons into, and
    // the heatMap_ connected below.
    BuildControls();
    BuildActions();
    connect(loader_, &ClassLoader::Progress, this, &ClassWindow::ShowProgress);
    connect(loader_, &ClassLoader::Loaded, this, &ClassWindow::Loaded);
    connect(heatMap_, &HeatMapView::CellChosen, this, &ClassWindow::ChooseCell);
    // One thread, so at most one picture load runs at a time.
    pictures_.setMaxThreadCount(1);
    LoadThumbnails();
    resize(1120, 800);
}

ClassWindow::~ClassWindow()
{
    // Stopping first and then waiting lets the loader break off between pictures. The worker
    // therefore ends before the window's members go.
    stopPictures_ = true;
    pictures_.waitForDone();
}

void ClassWindow::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    folderLabel_ = new QLabel(tr("Žádná složka"), this);
    folderLabel_->setObjectName(QStringLiteral("Folder"));
    folderLabel_->setTextFormat(Qt::PlainText);
    // The folder name takes the spare width; the action buttons are added to this row later.
    top->addWidget(folderLabel_, 1);
    layout->addLayout(top);
    layout->addWidget(BuildFilters());
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ReadProgress"));
    progress_->setAccessibleName(tr("Čtení souborů"));
    // %v and %m are Qt's placeholders for the bar's value and maximum.
    progress_->setFormat(tr("Čtu soubory: %v z %m"));
    // The bar stays hidden until a read has lasted ProgressDelayMs.
    progress_->hide();
    layout->addWidget(progress_);
    overview_ = new QLabel(tr("Otevřete složku s odevzdanými soubory (Ctrl+O)."), this);
    overview_->setObjectName(QStringLiteral("Overview"));
    overview_->setTextFormat(Qt::PlainText);
    overview_->setWordWrap(true);
    layout->addWidget(overview_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(message_);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Tabs"));
    seeds_ = MakeTable(tabs_, "Seeds", tr("Semínka"));
    // Icons and rows are sized in logical units: 26×46 pictures in 50-high rows.
    seeds_->setIconSize(ThumbnailBox / ThumbnailScale);
    seeds_->verticalHeader()->setDefaultSectionSize(ThumbnailBox.height() / ThumbnailScale + 4);
    tabs_->addTab(seeds_, tr("Semínka"));
    tabs_->addTab(BuildConfusionsTab(), tr("Záměny"));
    students_ = MakeTable(tabs_, "Students", tr("Žáci"));
    // The delegate is the table's child and reads summary_, which lives as long as the window.
    students_->setItemDelegateForColumn(ErrorsColumn, new ErrorsLineDelegate(summary_, students_));
    students_->verticalHeader()->setDefaultSectionSize(28);
    tabs_->addTab(students_, tr("Žáci"));
    files_ = MakeTable(tabs_, "Files", tr("Soubory"));
    tabs_->addTab(files_, tr("Soubory"));
    layout->addWidget(tabs_, 1);
}

QWidget* ClassWindow::BuildFilters()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto dateEdit = [row](const char* name, const QString& accessible) {
        auto* edit = new QDateEdit(row);
        edit->setObjectName(QLatin1String(name));
        edit->setAccessibleName(accessible);
        // The date format goes through translation, so a translation can change it.
        edit->setDisplayFormat(ClassWindow::tr("d. M. yyyy", "date format"));
        edit->setCalendarPopup(true);
        // The date edits stay disabled until Loaded finds answers.
        edit->setEnabled(false);
        // Room for the widest date, whatever the system's font.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("28. 12. 2026")) + 48);
        return edit;
    };
    from_ = dateEdit("FromDate", tr("Odpovědi od"));
    to_ = dateEdit("ToDate", tr("Odpovědi do"));
    mode_ = new QComboBox(row);
    mode_->setObjectName(QStringLiteral("Mode"));
    mode_->setAccessibleName(tr("Režim"));
    mode_->addItems({tr("Oba režimy"), tr("Začátečník"), tr("Pokročilý")});
    auto* whole = new QPushButton(tr("Celé období"), row);
    whole->setObjectName(QStringLiteral("WholeTime"));
    auto* fromLabel = new QLabel(tr("&Od:"), row);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(tr("&do:"), row);
    toLabel->setBuddy(to_);
    auto* modeLabel = new QLabel(tr("&Režim:"), row);
    modeLabel->setBuddy(mode_);
    for (QWidget* widget : std::initializer_list<QWidget*>{fromLabel, from_, toLabel, to_, whole, modeLabel, mode_})
        layout->addWidget(widget);
    layout->addStretch(1);
    // Changing any filter recomputes the summary and refills every tab.
    connect(from_, &QDateEdit::dateChanged, this, &ClassWindow::ApplyFilter);
    connect(to_, &QDateEdit::dateChanged, this, &ClassWindow::ApplyFilter);
    connect(mode_, &QComboBox::currentIndexChanged, this, &ClassWindow::ApplyFilter);
    connect(whole, &QPushButton::clicked, this, &ClassWindow::SetDateRange);
    // Loaded enables this button together with the date edits.
    whole->setEnabled(false);
    whole_ = whole;
    return row;
}

QWidget* ClassWindow::BuildConfusionsTab()
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    heatMap_ = new HeatMapView(splitter);
    auto* side = new QWidget(splitter);
    auto* layout = new QVBoxLayout(side);
    auto* largestTitle = new QLabel(ConfusionsTitle(), side);
    largest_ = new QListWidget(side);
    largest_->setObjectName(QStringLiteral("LargestCells"));
    largest_->setAccessibleName(ConfusionsTitle());
    largestTitle->setBuddy(largest_);
    cellTitle_ = new QLabel(tr("Zvolte políčko mapy nebo řádek seznamu."), side);
    cellTitle_->setObjectName(QStringLiteral("CellTitle"));
    cellTitle_->setTextFormat(Qt::PlainText);
    cellTitle_->setWordWrap(true);
    cellAnswers_ = new QListWidget(side);
    cellAnswers_->setObjectName(QStringLiteral("CellAnswers"));
    cellAnswers_->setAccessibleName(tr("Kdo a jak odpověděl"));
    layout->addWidget(largestTitle);
    layout->addWidget(largest_, 1);
    layout->addWidget(cellTitle_);
    layout->addWidget(cellAnswers_, 1);
    splitter->addWidget(heatMap_);
    splitter->addWidget(side);
    for (QListWidget* list : {largest_, cellAnswers_})
        list->setWordWrap(true);
    // The map gets three parts of spare width and the side lists one.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({760, 320});
    // Rows follow summary_.cells, in the order FillConfusions adds them. A cleared list reports
    // -1, which the check skips. A chosen row frames its cell on the map and lists its answers.
    connect(largest_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && static_cast<std::size_t>(row) < summary_.cells.size()) {
            const ConfusionCell& cell = summary_.cells[static_cast<std::size_t>(row)];
            heatMap_->Select(HeatCell{cell.shown, cell.given});
            ChooseCell({cell.shown, cell.given});
        }
    });
    return splitter;
}

void ClassWindow::BuildActions()
{
    // One table entry drives each action's name, text, shortcut, tooltip, button and whether it
    // needs loaded answers.
    struct Key {
        const char* name;
        QString text;
        QKeySequence key;
        std::function<void()> run;
        bool needsData;
    };
    const Key keys[] = {
        {"OpenFolder", tr("Otevřít složku…"), QKeySequence::Open, [this] { ChooseFolder(); }, false},
        {"Reload", tr("Načíst znovu"), QKeySequence::Refresh, [this] { Open(folder_); }, false},
        {"SaveReport", tr("Uložit zprávu (PDF)…"), QKeySequence::Save, [this] { SaveReport(); }, true},
        {"SaveCsv", tr("Uložit sloučené CSV…"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { SaveCsv(); }, true},
    };
    // Item 0 of the window's layout is the top row made in BuildControls; the cast relies on that
    // order.
    auto* buttons = static_cast<QHBoxLayout*>(layout()->itemAt(0)->layout());
    for (const Key& key : keys) {
        auto* action = new QAction(key.text, this);
        action->setObjectName(QLatin1String(key.name) + QStringLiteral("Action"));
        action->setShortcut(key.key);
        // The tooltip names the key, from the same table.
        action->setToolTip(tr("%1 (%2)").arg(QString(key.text).remove(QStringLiteral("…")),
                                             key.key.toString(QKeySequence::NativeText)));
        connect(action, &QAction::triggered, this, key.run);
        // The action is added to the window so its shortcut works anywhere in it.
        addAction(action);
        QPushButton* button = ActionButton(action, this);
        button->setObjectName(QLatin1String(key.name));
        buttons->addWidget(button);
        // Actions that need data start disabled, and Loaded switches them by whether there are
        // answers.
        if (key.needsData) {
            action->setEnabled(false);
            needData_.push_back(action);
        }
    }
}

void ClassWindow::ChooseFolder()
{
    // The dialog starts in the open folder, else the last one saved, else the home folder.
    const QString start = folder_.isEmpty() ? QSettings().value(FolderKey, QDir::homePath()).toString() : folder_;
    const QString chosen = dialogs_->ChooseFolder(this, start);
    if (!chosen.isEmpty())
        Open(chosen);
}

void ClassWindow::Open(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // The path is kept absolute, so Reload and the saved setting do not depend on the working
    // directory.
    folder_ = QDir(folder).absolutePath();
    folderLabel_->setText(tr("Složka: %1").arg(QDir::toNativeSeparators(folder_)));
    QSettings().setValue(FolderKey, folder_);
    message_->hide();
    // A 0–0 range shows a busy bar until the first Progress gives real numbers.
    progress_->setRange(0, 0);
    loader_->Read(folder_);
    // After the delay the bar shows only if reading still goes on, so quick reads never flash it.
    // Loaded hides it again.
    QTimer::singleShot(ProgressDelayMs, this, [this] { progress_->setVisible(loader_->Reading()); });
}

void ClassWindow::ShowProgress(int done, int total)
{
    progress_->setRange(0, total);
    progress_->setValue(done);
}

void ClassWindow::Loaded(std::shared_ptr<const ClassData> data)
{
    progress_->hide();
    data_ = std::move(data);
    // A folder problem is shown, but whatever the loader delivered is still applied.
    if (!data_->folderProblem.isEmpty())
        Say(data_->folderProblem, true);
    // Saving and the date filter need at least one answer.
    const bool answers = !data_->answers.empty();
    for (QAction* action : needData_)
        action->setEnabled(answers);
    whole_->setEnabled(answers);
    from_->setEnabled(answers);
    to_->setEnabled(answers);
    // The dates are reset to the whole span of the new data. SetDateRange then fills every tab
    // through ApplyFilter.
    SetDateRange();
    // A folder without a problem file opens on its seeds; one with, says so on its tab.
    const auto unread = std::count_if(data_->files.begin(), data_->files.end(),
                                      [](const ClassFile& f) { return !f.problems.empty() || f.unlisted > 0; });
    // Tab 3 is the files table, the fourth tab added in BuildControls.
    tabs_->setTabText(3, unread > 0 ? tr("Soubory (s problémy: %1)").arg(unread) : tr("Soubory"));
    // The title names the folder whose results are on view.
    setWindowTitle(tr("%1 – %2").arg(QFileInfo(data_->folder).fileName(), ClassTitle()));
}

void ClassWindow::SetDateRange()
{
    if (!data_)
        return;
    const TimeSpan span = AnswerTimeSpan(*data_);
    const QDate first = QDateTime::fromMSecsSinceEpoch(span.first).date();
    const QDate last = QDateTime::fromMSecsSinceEpoch(span.last).date();
    // Signals are blocked, so narrowing the range cannot start a recompute with half-set dates.
    for (QDateEdit* edit : {from_, to_}) {
        const QSignalBlocker quiet(edit);
        edit->setDateRange(first, last);
    }
    {
        const QSignalBlocker quietFrom(from_);
        const QSignalBlocker quietTo(to_);
        from_->setDate(first);
        to_->setDate(last);
    }
    ApplyFilter();
}

void ClassWindow::ApplyFilter()
{
    if (!data_)
        return;
    // The whole span chosen is no date filter at all: the report says "all answers".
    filter_ = ClassFilter();
    // A date at the end of its range sets no bound. "From" starts at that day's midnight.
    if (from_->date() > from_->minimumDate())
        filter_.from = QDateTime(from_->date(), QTime(0, 0)).toMSecsSinceEpoch();
    // "To" is exclusive at the next midnight: a chosen 5th gives a bound of midnight starting the
    // 6th.
    if (to_->date() < to_->maximumDate())
        filter_.to = QDateTime(to_->date().addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    // The combo's index is cast straight to the mode, with -1 (no item) raised to 0.
    filter_.mode = static_cast<ClassFilter::Mode>(std::max(0, mode_->currentIndex()));
    // The summary is assigned in place, so the pointer held by the heat map and the delegate's
    // reference stay valid.
    summary_ = SummariseClass(*data_, filter_);
    overview_->setText(OverviewText(*data_, summary_) + QStringLiteral("\n") + FilterText(filter_));
    FillSeeds();
    FillConfusions();
    FillStudents();
    FillFiles();
    // Emitted only after every tab shows the new results.
    emit ResultsShown();
}

void ClassWindow::FillSeeds()
{
    // Column 0 is kept free for the seeds' pictures.
    FillTable(seeds_, SeedsTable(summary_), 1);
    // Pictures go in before the columns are sized, so column 0 is measured with them.
    ShowThumbnails();
    seeds_->setColumnWidth(0, ThumbnailBox.width() / ThumbnailScale + 8);
    seeds_->resizeColumnsToContents();
}

void ClassWindow::FillConfusions()
{
    // The heat map keeps a pointer to summary_. The old selection is dropped because its cell may
    // no longer be meaningful.
    heatMap_->SetSummary(&summary_);
    heatMap_->Select(std::nullopt);
    largest_->clear();
    for (const ConfusionCell& cell : summary_.cells)
        largest_->addItem(tr("%1 (%2×)").arg(CellText(cell.shown, cell.given)).arg(cell.count));
    cellAnswers_->clear();
    cellTitle_->setText(summary_.cells.empty() ? tr("Třída si žádná semínka nepletla.")
                                               : tr("Zvolte políčko mapy nebo řádek seznamu."));
}

void ClassWindow::FillStudents()
{
    FillTable(students_, StudentsTable(*data_, summary_));
    // The row index lets the delegate find the student in summary_.students, so the table's rows
    // are taken in that list's order.
    for (int r = 0; r < students_->rowCount(); ++r)
        students_->item(r, ErrorsColumn)->setData(Qt::UserRole, r);
    students_->resizeColumnsToContents();
}

void ClassWindow::FillFiles()
{
    FillTable(files_, FilesTable(*data_));
    files_->resizeColumnsToContents();
}

void ClassWindow::ChooseCell(const HeatCell& cell)
{
    if (!data_)
        return;
    // The count comes from the summary. The list shows the answers behind it under the same
    // filter.
    cellTitle_->setText(tr("%1: %2×").arg(CellText(cell.shown, cell.given)).arg(summary_.Cell(cell.shown, cell.given)));
    cellAnswers_->clear();
    cellAnswers_->addItems(CellAnswersText(*data_, AnswersBehindCell(*data_, filter_, cell.shown, cell.given)));
}

void ClassWindow::LoadThumbnails()
{
    // The folder is copied into the task. The pictures come back to the window's thread by a
    // queued call, and ShowThumbnails runs there.
    pictures_.start([this, folder = pictureFolder_] {
        std::vector<QImage> thumbnails = LoadSeedThumbnails(folder, ThumbnailBox, &stopPictures_);
        QMetaObject::invokeMethod(
            this,
            [this, thumbnails = std::move(thumbnails)]() mutable {
                thumbnails_ = std::move(thumbnails);
                ShowThumbnails();
            },
            Qt::QueuedConnection);
    });
}

void ClassWindow::ShowThumbnails()
{
    // The pictures may arrive before or after the table is filled, and both sides call this
    // method. Nothing happens until pictures exist and the table's rows match the summary's seeds.
    if (thumbnails_.empty() || seeds_->rowCount() != static_cast<int>(summary_.seeds.size()))
        return;
    for (int r = 0; r < seeds_->rowCount(); ++r) {
        // Pictures are indexed by seed number, not by table row.
        const QImage& image = thumbnails_[static_cast<std::size_t>(summary_.seeds[static_cast<std::size_t>(r)].seed)];
        auto* item = new QTableWidgetItem;
        // Each row gets an accessible text, even when its picture could not be loaded.
        item->setData(Qt::AccessibleTextRole, tr("obrázek semínka"));
        if (!image.isNull()) {
            QPixmap pixmap = QPixmap::fromImage(image);
            // A 52×92 image at ratio 2 shows at 26×46 logical units, sharp on a dense screen.
            pixmap.setDevicePixelRatio(ThumbnailScale);
            item->setData(Qt::DecorationRole, pixmap);
        }
        seeds_->setItem(r, 0, item);
    }
}

void ClassWindow::Say(const QString& text, bool problem)
{
    message_->setText(text);
    // Problems show in red, success in green.
    message_->setStyleSheet(problem ? QStringLiteral("color: #b00000;") : QStringLiteral("color: #006000;"));
    message_->show();
}

QString ClassWindow::ProposedName(const QString& extension) const
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The name is built from the folder's last component and today's ISO date, in Documents or
    // else the home folder.
    const QString name = tr("Výsledky třídy %1 %2.%3")
                             .arg(QFileInfo(folder_).fileName(), QDate::currentDate().toString(Qt::ISODate), extension);
    return QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(name);
}

bool ClassWindow::SaveReport()
{
    if (!data_)
        return false;
    const QString path =
        dialogs_->ChooseSaveFile(this, tr("Uložit zprávu"), ProposedName(QStringLiteral("pdf")), tr("PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    // The report takes the current filter and whatever pictures have arrived; the list is empty if
    // loading has not finished.
    const QString problem = WriteClassReport(path, ReportContent{*data_, summary_, filter_, thumbnails_});
    // An empty problem means the save succeeded.
    Say(problem.isEmpty() ? tr("Zpráva uložena: %1").arg(QDir::toNativeSeparators(path)) : problem, !problem.isEmpty());
    return problem.isEmpty();
}

bool ClassWindow::SaveCsv()
{
    if (!data_)
        return false;
    const QString path = dialogs_->ChooseSaveFile(this, tr("Uložit sloučené CSV"), ProposedName(QStringLiteral("csv")),
                                                  tr("CSV (*.csv)"));
    if (path.isEmpty())
        return false;
    // The CSV is built whole under the current filter. The callback succeeds only when every byte
    // is written.
    const std::string csv = ClassCsv(*data_, filter_);
    const QString problem = SaveFileAtomically(path, [&](QIODevice& file) {
        return file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size());
    });
    Say(problem.isEmpty() ? tr("Sloučené CSV uloženo: %1").arg(QDir::toNativeSeparators(path)) : problem,
        !problem.isEmpty());
    return problem.isEmpty();
}

void ClassWindow::closeEvent(QCloseEvent* event)
{
    // Closing asks the picture loader to stop at its next picture. The destructor then waits for
    // it.
    stopPictures_ = true;
    QWidget::closeEvent(event);
}
