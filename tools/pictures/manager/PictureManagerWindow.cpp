// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/manager/PictureManagerWindow.h"

#include <exception>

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
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include "picture/SeedSlots.h"
#include "tools/pictures/AtomicFile.h"
#include "tools/pictures/manager/PictureGridModel.h"

namespace {

const QString FolderKey = QStringLiteral("folder");

// The unplaced photographs, dragged out as files onto a cell.
class PhotoList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override { return {QStringLiteral("text/uri-list")}; }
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
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return ThumbnailSize(index.column()) + QSize(12, 12);
    }
};

// Runs a handler so that no exception leaves it into Qt: what goes wrong is said in the window.
template <typename Handler>
void Safely(PictureManagerWindow* window, Handler handler)
{
    try {
        handler();
    } catch (const FolderWriteError& e) {
        window->ShowMessage(e.Text());
    } catch (const std::exception& e) {
        window->ShowMessage(QString::fromStdString(e.what()));
    }
}

QString AskFolder(QWidget* parent, const QString& title, const QString& start)
{
    // Qt's own dialog: the same on every desktop and on Windows.
    return QFileDialog::getExistingDirectory(parent, title, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

bool StartDetached(const QString& program, const QString& workingFolder)
{
    return QProcess::startDetached(program, {}, workingFolder);
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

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

PictureManagerWindow::PictureManagerWindow(const QString& folder, QWidget* parent)
    : QWidget(parent), model_(new PictureGridModel(this)), chooseFolder_(AskFolder), startQuiz_(StartDetached)
{
    setObjectName(QStringLiteral("PictureManager"));
    setWindowTitle(QStringLiteral("Sorvita – fotografie"));
    setAcceptDrops(true);
    BuildControls();
    connect(model_, &PictureGridModel::SummaryChanged, summaryLabel_, &QLabel::setText);
    connect(model_, &PictureGridModel::Failed, this, &PictureManagerWindow::ShowMessage);
    connect(model_, &PictureGridModel::FolderDropped, this, [this](const QString& source) { AddPhotosFrom(source); });
    connect(model_, &PictureGridModel::FolderChanged, this, [this](const QString& shown) {
        folderLabel_->setText(QStringLiteral("Složka s obrázky: %1").arg(QDir::toNativeSeparators(shown)));
    });
    OpenFolder(folder);
    resize(1180, 820);
}

PictureManagerWindow::~PictureManagerWindow()
{
    CancelImport();
    if (importer_ != nullptr) {
        importer_->wait();
        delete importer_;
    }
}

void PictureManagerWindow::BuildControls()
{
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setDragDropMode(QAbstractItemView::DropOnly);
    grid_->setDropIndicatorShown(true);
    grid_->setItemDelegate(new ThumbnailDelegate(grid_));
    grid_->verticalHeader()->setDefaultSectionSize(ThumbnailSize(3).height() + 12);
    for (int view = 0; view < ViewCount; ++view)
        grid_->setColumnWidth(view, std::max(ThumbnailSize(view).width() + 12, 124));
    // F5: the folder again, after a change made outside the window.
    auto* reload = new QAction(this);
    reload->setShortcut(QKeySequence::Refresh);
    addAction(reload);
    connect(reload, &QAction::triggered, this, [this] { model_->Reload(true); });
    auto* remove = new QAction(grid_);
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    grid_->addAction(remove);
    connect(remove, &QAction::triggered, this, [this] { Safely(this, [this] { RemoveCurrent(); }); });

    unplaced_ = new PhotoList(this);
    unplaced_->setObjectName(QStringLiteral("unplaced"));
    unplaced_->setDragEnabled(true);
    unplaced_->setWordWrap(true);
    unplaced_->setMinimumWidth(260);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Nezařazené fotky (přetáhněte na políčko):"), this));
    side->addWidget(unplaced_);

    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addLayout(side);

    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(QStringLiteral("summary"));
    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName(QStringLiteral("message"));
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
    chooseButton_ = Button(QStringLiteral("Změnit složku…"), "chooseFolder", row);
    addButton_ = Button(QStringLiteral("Přidat fotky…"), "addPhotos", row);
    removeButton_ = Button(QStringLiteral("Odebrat"), "remove", row);
    tryButton_ = Button(QStringLiteral("Vyzkoušet"), "tryQuiz", row);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(folderLabel_, 1);
    for (QPushButton* button : {chooseButton_, addButton_, removeButton_, tryButton_})
        layout->addWidget(button);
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
    cancelButton_ = Button(QStringLiteral("Zrušit"), "cancel", progressRow_);
    auto* layout = new QHBoxLayout(progressRow_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(progressLabel_, 1);
    layout->addWidget(progressBar_, 1);
    layout->addWidget(cancelButton_);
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
    const QString chosen = chooseFolder_(this, QStringLiteral("Složka s obrázky pro kvíz"), model_->Folder());
    if (chosen.isEmpty())
        return;
    const QString folder = PictureFolderFor(chosen);
    QSettings().setValue(FolderKey, folder);
    OpenFolder(folder);
}

void PictureManagerWindow::ChooseSource()
{
    const QString source = chooseFolder_(this, QStringLiteral("Složka s fotkami"), QDir::homePath());
    if (!source.isEmpty())
        AddPhotosFrom(source);
}

void PictureManagerWindow::RemoveCurrent()
{
    const QModelIndex index = grid_->currentIndex();
    if (!index.isValid()) {
        ShowMessage(QStringLiteral("Vyberte políčko, které má být bez fotografie."));
        return;
    }
    if (!index.data(PictureGridModel::EditableRole).toBool()) {
        ShowMessage(QStringLiteral("Tento pohled kvíz u tohoto semene neukazuje."));
        return;
    }
    if (model_->Remove(index.row(), index.column()))
        messageLabel_->clear();
}

void PictureManagerWindow::TryQuiz()
{
    const QString program = quizProgram_.isEmpty() ? QuizProgram() : quizProgram_;
    if (program.isEmpty()) {
        ShowMessage(QStringLiteral("Program sorvita nebyl nalezen vedle tohoto programu ani v PATH."));
        return;
    }
    if (QFileInfo(model_->Folder()).fileName() != QLatin1String("obr")) {
        ShowMessage(QStringLiteral("Kvíz hraje jen složku nazvanou obr; tato se jmenuje jinak: %1")
                        .arg(QDir::toNativeSeparators(model_->Folder())));
        return;
    }
    // The quiz plays "obr" in the folder it is started in, and stops at the
    // first file missing: a folder not yet made is made whole first.
    CompleteFolder(model_->Folder(), model_->PlaceholderPictures());
    const QString folder = QFileInfo(model_->Folder()).absolutePath();
    if (!startQuiz_(program, folder))
        ShowMessage(QStringLiteral("Program %1 se nepodařilo spustit.").arg(QDir::toNativeSeparators(program)));
    else
        model_->Reload(true);
}

void PictureManagerWindow::AddPhotosFrom(const QString& source)
{
    if (importer_ != nullptr)
        return;
    messageLabel_->clear();
    unplaced_->clear();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const QString folder = model_->Folder();
    const Placeholders* placeholders = &model_->PlaceholderPictures();
    auto cancel = cancel_;
    auto report = std::make_shared<AddReport>();
    importer_ = QThread::create([this, source, folder, placeholders, cancel, report] {
        *report = AddPhotos(
            source, folder, *placeholders,
            [this, cancel](int done, int total, const QString& file) {
                QMetaObject::invokeMethod(this, [this, done, total, file] { ImportProgress(done, total, file); });
                return !cancel->load();
            },
            [this](int seed, int view) {
                QMetaObject::invokeMethod(this, [this, seed, view] { model_->Relook(seed, view); });
            });
    });
    connect(importer_, &QThread::finished, this, [this, report] {
        importer_->deleteLater();
        importer_ = nullptr;
        ImportDone(*report);
    });
    progressLabel_->setText(QStringLiteral("Hledají se fotky v %1…").arg(QDir::toNativeSeparators(source)));
    progressBar_->setRange(0, 0);
    SetBusy(true);
    importer_->start();
}

void PictureManagerWindow::CancelImport()
{
    if (cancel_)
        cancel_->store(true);
}

void PictureManagerWindow::ImportProgress(int done, int total, const QString& file)
{
    progressBar_->setRange(0, total);
    progressBar_->setValue(done - 1);
    // In the title too, so that the task bar shows it while the window is hidden.
    setWindowTitle(QStringLiteral("Sorvita – fotografie – přidávání %1/%2").arg(done).arg(total));
    progressLabel_->setText(
        QStringLiteral("Fotka %1 z %2: %3").arg(done).arg(total).arg(QDir::toNativeSeparators(file)));
}

void PictureManagerWindow::ImportDone(const AddReport& report)
{
    SetBusy(false);
    setWindowTitle(QStringLiteral("Sorvita – fotografie"));
    for (const UnplacedPhoto& photo : report.unplaced) {
        auto* item =
            new QListWidgetItem(QStringLiteral("%1\n%2").arg(QFileInfo(photo.file).fileName(), photo.why), unplaced_);
        item->setData(Qt::UserRole, photo.file);
        item->setToolTip(photo.file);
    }
    model_->Reload(true);
    if (!report.error.isEmpty()) {
        ShowMessage(report.error);
    } else if (report.cancelled) {
        ShowMessage(QStringLiteral("Přidávání zrušeno: přidáno %1 z %2 fotek.").arg(report.added).arg(report.total));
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
    grid_->setAcceptDrops(!busy);
    setAcceptDrops(!busy);
}

void PictureManagerWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && QFileInfo(urls.front().toLocalFile()).isDir())
        event->acceptProposedAction();
}

void PictureManagerWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString source = urls.front().toLocalFile();
    Safely(this, [this, source] { AddPhotosFrom(source); });
}

void PictureManagerWindow::closeEvent(QCloseEvent* event)
{
    CancelImport();
    if (importer_ != nullptr)
        importer_->wait();
    event->accept();
}
