// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/manager/PictureManagerWindow.h"

#include <exception>
#include <filesystem>
#include <mutex>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThreadPool>
#include <QUrl>
#include <QVBoxLayout>

#include "core/SeedCatalogue.h"
#include "picture/SeedSlots.h"
#include "text/Utf8Text.h"
#include "tools/pictures/AtomicFile.h"
#include "tools/pictures/manager/PictureGridModel.h"

namespace {

// The QSettings key under which ChooseFolder stores the picture folder.
const QString FolderKey = QStringLiteral("folder");

// The unplaced photographs, dragged out as files onto a cell.
class PhotoList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override { return {QStringLiteral("text/uri-list")}; }
    // Each selected item becomes a file URL built from the full path that ImportDone stored in
    // UserRole. Several selected items give several URLs, which the grid refuses.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        QList<QUrl> urls;
        for (const QListWidgetItem* item : items)
            urls << QUrl::fromLocalFile(item->data(Qt::UserRole).toString());
        auto* data = new QMimeData;
        data->setUrls(urls);
        return data;
    }
};

// A cell: its picture centred on the cell's background, a frame when selected.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Background first (grey for cells the quiz does not show), then the thumbnail unscaled and
    // centred. save and restore keep the pen from leaking into the next cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        if (const QVariant background = index.data(Qt::BackgroundRole); background.isValid())
            painter->fillRect(option.rect, background.value<QColor>());
        const QImage image = index.data(Qt::DecorationRole).value<QImage>();
        if (!image.isNull()) {
            QRect place(QPoint(0, 0), image.size());
            place.moveCenter(option.rect.center());
            painter->drawImage(place.topLeft(), image);
        }
        if (option.state.testFlag(QStyle::State_Selected)) {
            painter->setPen(QPen(option.palette.highlight(), 3));
            // The rectangle is inset so the 3-pixel pen stays inside the cell.
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The 12-pixel margin matches the row height and column widths set in BuildControls.
        return ThumbnailSize(index.column()) + QSize(12, 12);
    }
};

// Runs a handler so that no exception leaves it into Qt: what goes wrong is said in the window.
template <typename Handler>
void Safely(PictureManagerWindow* window, Handler handler)
{
    // FolderWriteError is caught before std::exception so its Text is shown. Exceptions of any
    // other type are not caught.
    try {
        handler();
    } catch (const FolderWriteError& e) {
        window->ShowMessage(e.Text());
    } catch (const std::exception& e) {
        window->ShowMessage(FromUtf8(e.what()));
    }
}

QString AskFolder(QWidget* parent, const QString& title, const QString& start)
{
    // Qt's own dialog: the same on every desktop and on Windows.
    return QFileDialog::getExistingDirectory(parent, title, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

bool AskYesNo(QWidget* parent, const QString& title, const QString& text)
{
    // The dialog has only the two buttons added below. Closing it any other way leaves
    // clickedButton different from yes, so the answer is no.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(PictureManagerWindow::tr("Doplnit a spustit"), QMessageBox::AcceptRole);
    box.addButton(PictureManagerWindow::tr("Zrušit"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == yes;
}

QString WindowTitle()
{
    return PictureManagerWindow::tr("Sorvita – fotografie");
}

bool StartDetached(const QString& program, const QString& workingFolder)
{
    // The working folder matters: the quiz plays "obr" in the folder it is started in.
    return QProcess::startDetached(program, {}, workingFolder);
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The window's end of a job on the worker threads: the job's reports reach
// the window only while it is there to take them. Cut before the window
// goes, so a job that outlives it posts into nothing.
class JobLink {
public:
    explicit JobLink(PictureManagerWindow* window) : window_(window) {}

    // The lock is held across the check and the post, so Cut cannot clear window_ in between. Once
    // Cut returns, nothing more is posted.
    template <typename Report>
    void Post(Report report)
    {
        const std::lock_guard lock(mutex_);
        if (window_ != nullptr)
            QMetaObject::invokeMethod(window_, std::move(report), Qt::QueuedConnection);
    }
    void Cut()
    {
        // stop is set before the lock is taken, so the running work can end early even while a
        // post is in progress.
        stop.store(true);
        const std::lock_guard lock(mutex_);
        window_ = nullptr;
    }

    // Handed to the import as ImportOptions::stop, and to ReplaceView. CancelImport sets it too.
    std::atomic<bool> stop{false};

private:
    std::mutex mutex_;
    PictureManagerWindow* window_;
};

// Prefers an executable called sorvita beside this program, then searches PATH. Empty when neither
// is found.
QString QuizProgram()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("sorvita.exe");
#else
    const QString name = QStringLiteral("sorvita");
#endif
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    if (beside.isFile() && beside.isExecutable())
        return beside.filePath();
    return QStandardPaths::findExecutable(QStringLiteral("sorvita"));
}

// chooseFolder_, startQuiz_ and confirm_ are replaceable members. They default to the dialogs and
// QProcess above. An empty quizProgram_ means QuizProgram searches.
PictureManagerWindow::PictureManagerWindow(const QString& folder, QWidget* parent)
    : QWidget(parent), model_(new PictureGridModel(this)), chooseFolder_(AskFolder), startQuiz_(StartDetached),
      confirm_(AskYesNo)
{
    setObjectName(QStringLiteral("PictureManager"));
    setWindowTitle(WindowTitle());
    setAcceptDrops(true);
    BuildControls();
    connect(model_, &PictureGridModel::SummaryChanged, summaryLabel_, &QLabel::setText);
    connect(model_, &PictureGridModel::Failed, this, &PictureManagerWindow::ShowMessage);
    connect(model_, &PictureGridModel::FolderDropped, this, [this](const QString& source) { AddPhotosFrom(source); });
    connect(model_, &PictureGridModel::PhotoDropped, this,
            [this](int seed, int view, const QString& photo) { ReplaceFrom(seed, view, photo); });
    connect(model_, &PictureGridModel::FolderChanged, this, [this](const QString& shown) {
        folderLabel_->setText(tr("Složka s obrázky: %1").arg(QDir::toNativeSeparators(shown)));
    });
    // This runs after the connections, so the first FolderChanged and SummaryChanged reach the
    // labels.
    OpenFolder(folder);
    resize(1180, 820);
}

PictureManagerWindow::~PictureManagerWindow()
{
    // A job still running posts nothing once the window is gone.
    if (job_)
        job_->Cut();
}

void PictureManagerWindow::BuildControls()
{
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setAccessibleName(tr("Semínka a jejich pohledy"));
    grid_->setModel(model_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrows move from cell to cell; Tab goes on to the next control, so
    // the keyboard reaches the buttons without passing all 156 cells.
    grid_->setTabKeyNavigation(false);
    grid_->setDragDropMode(QAbstractItemView::DropOnly);
    grid_->setDropIndicatorShown(true);
    grid_->setItemDelegate(new ThumbnailDelegate(grid_));
    // Every row gets the height of view 3's thumbnail plus the delegate's 12-pixel margin.
    grid_->verticalHeader()->setDefaultSectionSize(ThumbnailSize(3).height() + 12);
    for (int view = 0; view < ViewCount; ++view)
        grid_->setColumnWidth(view, std::max(ThumbnailSize(view).width() + 12, 124));
    // F5: the folder again, after a change made outside the window.
    auto* reload = new QAction(this);
    reload->setShortcut(QKeySequence::Refresh);
    addAction(reload);
    // Reload(true) keeps the shown thumbnails until fresh looks arrive.
    connect(reload, &QAction::triggered, this, [this] { model_->Reload(true); });
    auto* remove = new QAction(grid_);
    remove->setShortcut(QKeySequence::Delete);
    // Delete acts only while the grid has focus, not in the list of unplaced photographs.
    remove->setShortcutContext(Qt::WidgetShortcut);
    grid_->addAction(remove);
    connect(remove, &QAction::triggered, this, [this] { Safely(this, [this] { RemoveCurrent(); }); });

    unplaced_ = new PhotoList(this);
    unplaced_->setObjectName(QStringLiteral("unplaced"));
    unplaced_->setAccessibleName(tr("Nezařazené fotky"));
    unplaced_->setDragEnabled(true);
    unplaced_->setWordWrap(true);
    unplaced_->setMinimumWidth(260);
    auto* side = new QVBoxLayout;
    auto* unplacedTitle = new QLabel(tr("Nezařazené fotky (přetáhněte na políčko):"), this);
    unplacedTitle->setBuddy(unplaced_);
    side->addWidget(unplacedTitle);
    side->addWidget(unplaced_);

    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addLayout(side);

    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(QStringLiteral("summary"));
    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName(QStringLiteral("message"));
    messageLabel_->setAccessibleName(tr("Hlášení"));
    messageLabel_->setWordWrap(true);
    messageLabel_->setStyleSheet(QStringLiteral("color: #b00000"));
    messageLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildTopRow());
    layout->addLayout(middle, 1);
    layout->addWidget(BuildProgressRow());
    layout->addWidget(summaryLabel_);
    layout->addWidget(messageLabel_);
}

QWidget* PictureManagerWindow::BuildTopRow()
{
    auto* row = new QWidget(this);
    folderLabel_ = new QLabel(row);
    folderLabel_->setObjectName(QStringLiteral("folder"));
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chooseButton_ = Button(tr("Změnit složku…"), "chooseFolder", row);
    addButton_ = Button(tr("Přidat fotky…"), "addPhotos", row);
    removeButton_ = Button(tr("Odebrat"), "remove", row);
    tryButton_ = Button(tr("Vyzkoušet"), "tryQuiz", row);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(folderLabel_, 1);
    for (QPushButton* button : {chooseButton_, addButton_, removeButton_, tryButton_})
        layout->addWidget(button);
    // Every button handler runs through Safely. Folder calls such as MissingFolderFiles throw
    // FolderWriteError, and no exception may reach Qt's event loop.
    connect(chooseButton_, &QPushButton::clicked, this, [this] { Safely(this, [this] { ChooseFolder(); }); });
    connect(addButton_, &QPushButton::clicked, this, [this] { Safely(this, [this] { ChooseSource(); }); });
    connect(removeButton_, &QPushButton::clicked, this, [this] { Safely(this, [this] { RemoveCurrent(); }); });
    connect(tryButton_, &QPushButton::clicked, this, [this] { Safely(this, [this] { TryQuiz(); }); });
    return row;
}

QWidget* PictureManagerWindow::BuildProgressRow()
{
    progressRow_ = new QWidget(this);
    progressLabel_ = new QLabel(progressRow_);
    progressLabel_->setObjectName(QStringLiteral("progressText"));
    progressBar_ = new QProgressBar(progressRow_);
    progressBar_->setObjectName(QStringLiteral("progress"));
    progressBar_->setAccessibleName(tr("Průběh přidávání fotek"));
    cancelButton_ = Button(tr("Zrušit"), "cancel", progressRow_);
    auto* layout = new QHBoxLayout(progressRow_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(progressLabel_, 1);
    layout->addWidget(progressBar_, 1);
    layout->addWidget(cancelButton_);
    // Not wrapped, since CancelImport only sets a flag.
    connect(cancelButton_, &QPushButton::clicked, this, &PictureManagerWindow::CancelImport);
    progressRow_->hide();
    return progressRow_;
}

void PictureManagerWindow::ShowMessage(const QString& text)
{
    messageLabel_->setText(text);
}

void PictureManagerWindow::OpenFolder(const QString& folder)
{
    messageLabel_->clear();
    model_->SetFolder(folder);
}

void PictureManagerWindow::ChooseFolder()
{
    // An empty result means the dialog was cancelled. PictureFolderFor turns a chosen "…/class"
    // into "…/class/obr" and keeps "…/obr" as it is.
    const QString chosen = chooseFolder_(this, tr("Složka s obrázky pro kvíz"), model_->Folder());
    if (chosen.isEmpty())
        return;
    const QString folder = PictureFolderFor(chosen);
    QSettings().setValue(FolderKey, folder);
    OpenFolder(folder);
}

void PictureManagerWindow::ChooseSource()
{
    const QString source = chooseFolder_(this, tr("Složka s fotkami"), QDir::homePath());
    if (!source.isEmpty())
        AddPhotosFrom(source);
}

void PictureManagerWindow::RemoveCurrent()
{
    const QModelIndex index = grid_->currentIndex();
    if (!index.isValid()) {
        ShowMessage(tr("Vyberte políčko, které má být bez fotografie."));
        return;
    }
    // A grey cell is one the quiz does not show, so nothing is written there.
    if (!index.data(PictureGridModel::EditableRole).toBool()) {
        ShowMessage(tr("Tento pohled kvíz u tohoto semene neukazuje."));
        return;
    }
    // On failure, Remove has already emitted Failed, and its text stays shown.
    if (model_->Remove(index.row(), index.column()))
        messageLabel_->clear();
}

void PictureManagerWindow::TryQuiz()
{
    const QString program = quizProgram_.isEmpty() ? QuizProgram() : quizProgram_;
    if (program.isEmpty()) {
        ShowMessage(tr("Program sorvita nebyl nalezen vedle tohoto programu ani v PATH."));
        return;
    }
    // Only a folder whose last component equals PictureFolder can be played. The quiz is started
    // in its parent below.
    if (QFileInfo(model_->Folder()).fileName() != FromUtf8(PictureFolder)) {
        ShowMessage(tr("Kvíz hraje jen složku nazvanou obr; tato se jmenuje jinak: %1")
                        .arg(QDir::toNativeSeparators(model_->Folder())));
        return;
    }
    // The quiz plays "obr" in the folder it is started in and stops at the
    // first file missing: it is only filled in when the teacher says so.
    if (!FillBeforeTrying())
        return;
    // The parent of the picture folder: for /home/u/class/obr this is /home/u/class.
    const QString folder = QFileInfo(model_->Folder()).absolutePath();
    // After a successful start, the folder is looked at again, since FillBeforeTrying may have
    // written into it.
    if (!startQuiz_(program, folder))
        ShowMessage(tr("Program %1 se nepodařilo spustit.").arg(QDir::toNativeSeparators(program)));
    else
        model_->Reload(true);
}

bool PictureManagerWindow::FillBeforeTrying()
{
    // Throws FolderWriteError, which Safely shows. Only the first six names are listed: with 9
    // missing files, six names and ", …" are shown, with the count 9.
    const QStringList missing = MissingFolderFiles(model_->Folder());
    if (missing.isEmpty())
        return true;
    constexpr qsizetype Named = 6;
    QString files = missing.mid(0, Named).join(QStringLiteral(", "));
    if (missing.size() > Named)
        files += QStringLiteral(", …");
    const QString question =
        tr("Ve složce %1 chybí soubory, bez kterých by se kvíz zastavil s chybou (celkem %n): %2.\n\n"
           "Doplnit je obrázkem „Bez fotografie“ a kvíz spustit? Mřížka je pak ukáže jako pohledy bez fotografie.",
           nullptr, static_cast<int>(missing.size()))
            .arg(QDir::toNativeSeparators(model_->Folder()), files);
    // On refusal, nothing is written and the quiz is not started.
    if (!confirm_(this, tr("Vyzkoušet"), question)) {
        ShowMessage(tr("Kvíz se nespustil; ve složce se nic nezměnilo."));
        return false;
    }
    // A FolderWriteError here leaves TryQuiz before the quiz starts.
    FillMissingFiles(model_->Folder(), model_->PlaceholderPictures());
    return true;
}

void PictureManagerWindow::RunJob(const QString& what, std::function<AddReport(const ImportOptions&)> work)
{
    // Only one job runs at a time. A request while job_ is set is ignored; SetBusy also turns off
    // the buttons and drops.
    if (job_)
        return;
    messageLabel_->clear();
    unplaced_->clear();
    // The link is shared by job_ and the worker, so it outlives both the window and job_.
    auto link = std::make_shared<JobLink>(this);
    job_ = link;
    // The global pool: it outlives the window, and the application waits for
    // it at its end.
    QThreadPool::globalInstance()->start([this, link, work = std::move(work)] {
        ImportOptions options;
        options.stop = &link->stop;
        // Both callbacks run on the worker thread. The path is turned into text there, and the
        // result is posted.
        options.progress = [this, link](int done, int total, const std::filesystem::path& file) {
            link->Post([this, done, total, file = PathText(file)] { ImportProgress(done, total, file); });
        };
        options.written = [this, link](const ImportDecision& written) {
            // Each written view is looked at again at once, so the grid fills in during the
            // import.
            link->Post([this, slot = written.slot] { model_->Relook(slot.seed, slot.view); });
        };
        AddReport report;
        // A std::exception becomes report.error, so ImportDone still runs, clears job_ and ends
        // the busy state.
        try {
            report = work(options);
        } catch (const std::exception& e) {
            report.error = FromUtf8(e.what());
        }
        link->Post([this, report = std::move(report)] { ImportDone(report); });
    });
    // A range of 0 to 0 shows a busy bar until the first ImportProgress sets the real range.
    progressLabel_->setText(what);
    progressBar_->setRange(0, 0);
    SetBusy(true);
}

void PictureManagerWindow::AddPhotosFrom(const QString& source)
{
    RunJob(tr("Hledají se fotky v %1…").arg(QDir::toNativeSeparators(source)),
           [source, folder = model_->Folder(), placeholders = model_->SharedPlaceholders()](
               const ImportOptions& options) { return AddPhotos(source, folder, *placeholders, options); });
}

void PictureManagerWindow::ReplaceFrom(int seed, int view, const QString& photo)
{
    // A single photograph becomes a report with a total of 1. ReplaceView returns false only when
    // stopped, which marks the report cancelled. An unusable photograph arrives as
    // FolderWriteError and becomes report.error.
    RunJob(tr("Fotka 1 z 1: %1").arg(QDir::toNativeSeparators(photo)),
           [seed, view, photo, folder = model_->Folder(),
            placeholders = model_->SharedPlaceholders()](const ImportOptions& options) {
               AddReport report;
               report.total = 1;
               try {
                   report.added = ReplaceView(folder, seed, view, photo, *placeholders, options.stop) ? 1 : 0;
                   report.cancelled = report.added == 0;
               } catch (const FolderWriteError& e) {
                   report.error = e.Text();
               }
               return report;
           });
}

void PictureManagerWindow::CancelImport()
{
    // Only the flag is set. The job ends at its next check and reports through ImportDone.
    if (job_)
        job_->stop.store(true);
}

void PictureManagerWindow::ImportProgress(int done, int total, const QString& file)
{
    progressBar_->setRange(0, total);
    // done counts the photograph being read from 1, so the bar shows those finished: done 3 of 10
    // shows 2/10.
    progressBar_->setValue(done - 1);
    // In the title too, so that the task bar shows it while the window is hidden.
    setWindowTitle(tr("%1 – přidávání %2/%3").arg(WindowTitle()).arg(done).arg(total));
    progressLabel_->setText(tr("Fotka %1 z %2: %3").arg(done).arg(total).arg(QDir::toNativeSeparators(file)));
}

void PictureManagerWindow::ImportDone(const AddReport& report)
{
    // job_ is cleared first, so another job can start from here on.
    job_.reset();
    SetBusy(false);
    setWindowTitle(WindowTitle());
    // Each item shows the file name and the reason on two lines. The full path is kept in UserRole
    // for PhotoList's drag.
    for (const UnplacedPhoto& photo : report.unplaced) {
        auto* item =
            new QListWidgetItem(QStringLiteral("%1\n%2").arg(QFileInfo(photo.file).fileName(), photo.why), unplaced_);
        item->setData(Qt::UserRole, photo.file);
        item->setToolTip(photo.file);
    }
    // A full look again, since missing files may have been filled with the placeholder.
    model_->Reload(true);
    // An error wins over cancellation. A finished import clears any earlier message.
    if (!report.error.isEmpty()) {
        ShowMessage(report.error);
    } else if (report.cancelled) {
        ShowMessage(tr("Přidávání zrušeno: přidáno %1 z %2 fotek.").arg(report.added).arg(report.total));
    } else {
        messageLabel_->clear();
    }
    emit ImportFinished();
}

void PictureManagerWindow::SetBusy(bool busy)
{
    progressRow_->setVisible(busy);
    for (QPushButton* button : {chooseButton_, addButton_, removeButton_, tryButton_})
        button->setEnabled(!busy);
    // Both the grid and the window refuse drops during a job.
    grid_->setAcceptDrops(!busy);
    setAcceptDrops(!busy);
}

void PictureManagerWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a single local folder is accepted on the window; drops on the grid's cells go to the
    // model.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && QFileInfo(urls.front().toLocalFile()).isDir())
        event->acceptProposedAction();
}

void PictureManagerWindow::dropEvent(QDropEvent* event)
{
    // dragEnterEvent has already required a folder, so only the count and locality are checked
    // again.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString source = urls.front().toLocalFile();
    Safely(this, [this, source] { AddPhotosFrom(source); });
}

void PictureManagerWindow::closeEvent(QCloseEvent* event)
{
    // Whatever a photograph being read does, the window goes at once.
    if (job_)
        job_->Cut();
    // job_ is cleared after the cut, so the destructor does not cut again. The cut job keeps
    // running on the global pool until it notices stop.
    job_.reset();
    event->accept();
}
