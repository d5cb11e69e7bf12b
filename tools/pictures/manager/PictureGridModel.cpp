// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/manager/PictureGridModel.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include "picture/PictureFile.h"
#include "picture/SeedSlots.h"
#include "text/Utf8Text.h"
#include "tools/pictures/AtomicFile.h"
#include "tools/pictures/PictureSet.h"
#include "tools/pictures/manager/SlotPicture.h"

namespace {

const QColor ProblemColour(0xd0, 0x10, 0x10);

// What the quiz would show, small; a file it could not show gets a red frame
// and a cross where nothing could be drawn.
QImage Thumbnail(const FileLook& look, int view)
{
    // The slot picture is stretched over the whole thumbnail. For a slot 200×100, ThumbnailSize
    // gives 90×45 at the 0.45 scale.
    const QSize size = ThumbnailSize(view);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!look.slot.isNull())
        painter.drawImage(QRect(QPoint(0, 0), size), look.slot);
    // A file with a problem always gets the frame. The cross is drawn only when no slot picture
    // exists. The frame is inset by 2 so the 4-pixel pen stays inside the image.
    if (look.problem != CellProblem::None) {
        painter.setPen(QPen(ProblemColour, 4));
        if (look.slot.isNull()) {
            painter.drawLine(8, 8, size.width() - 8, size.height() - 8);
            painter.drawLine(size.width() - 8, 8, 8, size.height() - 8);
        }
        painter.drawRect(QRectF(2, 2, size.width() - 4, size.height() - 4));
    }
    return image;
}

// The local files of a drop, in order.
QStringList DroppedFiles(const QMimeData* data)
{
    // Null data, or data without URLs, gives an empty list. URLs that are not local files are
    // skipped, so a drop of one local and one remote URL yields one file.
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

QSize ThumbnailSize(int view)
{
    // The view indexes SeedSlots unchecked, so it must be a valid slot index. Both sides are
    // rounded after scaling by ThumbnailScale.
    const PictureBox& box = SeedSlots[static_cast<std::size_t>(view)];
    return {qRound(box.width * PictureGridModel::ThumbnailScale),
            qRound(box.height * PictureGridModel::ThumbnailScale)};
}

PictureGridModel::PictureGridModel(QObject* parent)
    : QAbstractTableModel(parent), placeholders_(std::make_shared<const Placeholders>())
{
    // Several (seed, view) cells can name the same file through ViewFile. files_ keeps each file
    // once, found by a linear search over the entries so far. cells_ maps every cell to its entry,
    // so one look serves all cells sharing a file.
    for (int seed = 0; seed < SeedCount; ++seed) {
        for (int view = 0; view < ViewCount; ++view) {
            const std::string file = ViewFile(seed, view);
            auto it = std::find_if(files_.begin(), files_.end(), [&](const FileState& f) { return f.file == file; });
            if (it == files_.end()) {
                FileState state;
                state.file = file;
                state.view = view;
                files_.push_back(std::move(state));
                it = files_.end() - 1;
            }
            cells_[static_cast<std::size_t>(seed)][static_cast<std::size_t>(view)] =
                static_cast<std::size_t>(it - files_.begin());
        }
    }
}

PictureGridModel::~PictureGridModel()
{
    // Looks not yet started are dropped, and the destructor waits for running ones before any
    // member goes. Running looks read placeholders_ through a raw pointer and call this.
    pool_.clear();
    pool_.waitForDone();
}

int PictureGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SeedCount;
}

int PictureGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ViewCount;
}

std::size_t PictureGridModel::FileIndex(int seed, int view) const
{
    return cells_[static_cast<std::size_t>(seed)][static_cast<std::size_t>(view)];
}

const PictureGridModel::FileState& PictureGridModel::Cell(const QModelIndex& index) const
{
    return files_[FileIndex(index.row(), index.column())];
}

QVariant PictureGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const FileState& cell = Cell(index);
    // own is false where the quiz does not show this seed's photograph in this view. Such cells
    // are grey, refuse drops and are not counted as photographs.
    const bool own = QuizShowsView(index.row(), index.column());
    switch (role) {
    case Qt::DecorationRole:
        return cell.loaded ? QVariant(cell.thumbnail) : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // Tooltip order: loading first, then the file's problem, then a view the quiz does not
        // show, then placeholder or photograph.
        if (!cell.loaded)
            return tr("Načítá se…");
        if (cell.look.problem != CellProblem::None)
            return cell.look.text;
        if (!own)
            return tr("Kvíz u tohoto semene tento pohled neukazuje (%1).").arg(FromUtf8(cell.file));
        return cell.look.placeholder ? tr("Bez fotografie (%1): přetáhněte sem fotografii.").arg(FromUtf8(cell.file))
                                     : tr("Fotografie %1").arg(FromUtf8(cell.file));
    case Qt::BackgroundRole:
        return own ? QVariant() : QVariant(QColor(0xc8, 0xc8, 0xc8));
    case Qt::AccessibleTextRole:
        return tr("%1, pohled %2").arg(SeedNameText(index.row())).arg(index.column());
    case ProblemRole:
        return static_cast<int>(cell.look.problem);
    case LoadedRole:
        return cell.loaded;
    case EditableRole:
        return own;
    case PlaceholderRole:
        return cell.look.placeholder;
    default:
        return {};
    }
}

QVariant PictureGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QStringLiteral("%1  %2").arg(section, 2).arg(SeedNameText(section));
    // QT_TR_NOOP only marks the names for translation; tr translates them when asked. section must
    // be 0 to ViewCount-1.
    static const std::array<const char*, ViewCount> names = {
        QT_TR_NOOP("Pohled 0 (čtverec)"), QT_TR_NOOP("Pohled 1 (čtverec)"), QT_TR_NOOP("Pohled 2 (široký)"),
        QT_TR_NOOP("Pohled 3 (na výšku)")};
    return tr(names[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags PictureGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (QuizShowsView(index.row(), index.column()))
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

QStringList PictureGridModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

Qt::DropActions PictureGridModel::supportedDropActions() const
{
    // Copy, move and link are all accepted, so the file manager's chosen action never blocks a
    // drop.
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

bool PictureGridModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex& parent) const
{
    // Exactly one local file or folder is accepted. A folder may land anywhere; a file only on a
    // cell the quiz shows. Two dropped photographs are refused.
    const QStringList files = DroppedFiles(data);
    if (files.size() != 1)
        return false;
    if (QFileInfo(files.front()).isDir())
        return true;
    return parent.isValid() && QuizShowsView(parent.row(), parent.column());
}

bool PictureGridModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                    const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // The check is repeated here, so front() exists.
    const QString file = DroppedFiles(data).front();
    if (QFileInfo(file).isDir()) {
        emit FolderDropped(file);
        return true;
    }
    // The file manager keeps its file: whatever the action, it is only read.
    emit PhotoDropped(parent.row(), parent.column(), file);
    return true;
}

void PictureGridModel::SetFolder(const QString& folder)
{
    folder_ = folder;
    emit FolderChanged(folder_);
    Reload();
}

bool PictureGridModel::FolderExists() const
{
    return QFileInfo(folder_).isDir();
}

void PictureGridModel::Reload(bool keepShown)
{
    // Queued looks are dropped. A running look still posts its result, but LookAt bumps every
    // ticket below, so Looked ignores that result. With keepShown, old thumbnails stay until the
    // new ones arrive.
    pool_.clear();
    if (!keepShown) {
        for (FileState& file : files_) {
            file.loaded = false;
            file.look = {};
            file.thumbnail = {};
        }
        emit dataChanged(index(0, 0), index(SeedCount - 1, ViewCount - 1));
    }
    // pending_ is counted afresh. Stale results never decrement it, so without this reset the old
    // count would linger.
    pending_ = 0;
    for (FileState& file : files_)
        file.waiting = false;
    for (std::size_t i = 0; i < files_.size(); ++i)
        LookAt(i);
    emit SummaryChanged(Summary());
}

void PictureGridModel::LookAt(std::size_t index)
{
    // Only the result carrying the latest ticket is taken. waiting keeps a file looked at again
    // before its result from being counted twice in pending_.
    const unsigned ticket = ++files_[index].ticket;
    if (!files_[index].waiting) {
        files_[index].waiting = true;
        ++pending_;
    }
    // Values are copied on the GUI thread, so the worker never reads members that Reload or
    // SetFolder change.
    const QString folder = folder_;
    const bool exists = FolderExists();
    const std::string file = files_[index].file;
    const int view = files_[index].view;
    const Placeholders* placeholders = placeholders_.get();
    pool_.start([=, this] {
        FileLook look;
        if (exists) {
            look = LookAtFile(folder, file, view, *placeholders);
        } else {
            // Not made yet: the first change writes "Bez fotografie" everywhere.
            look.slot = DrawInSlot(Picture::FromJpegData(placeholders->For(view)), view, nullptr);
            look.placeholder = true;
        }
        // The slot is replaced by its thumbnail before crossing threads. Looked moves it into
        // FileState::thumbnail.
        look.slot = Thumbnail(look, view);
        // The result is queued to the model's thread, so files_ and pending_ are only changed
        // there.
        QMetaObject::invokeMethod(
            this, [this, ticket, index, look] { Looked(ticket, index, look); }, Qt::QueuedConnection);
    });
}

void PictureGridModel::Looked(unsigned ticket, std::size_t index, FileLook look)
{
    FileState& file = files_[index];
    // This is a stale result. pending_ is not decremented, because the newer look still counts.
    if (ticket != file.ticket)
        return;
    file.waiting = false;
    file.thumbnail = std::move(look.slot);
    file.look = std::move(look);
    file.look.slot = {};
    file.loaded = true;
    --pending_;
    // Every cell that shares this file is repainted.
    CellsChanged(index);
    emit SummaryChanged(Summary());
}

void PictureGridModel::CellsChanged(std::size_t index)
{
    for (int seed = 0; seed < SeedCount; ++seed) {
        for (int view = 0; view < ViewCount; ++view) {
            if (FileIndex(seed, view) == index)
                emit dataChanged(this->index(seed, view), this->index(seed, view));
        }
    }
}

void PictureGridModel::Relook(int seed, int view)
{
    LookAt(FileIndex(seed, view));
    emit SummaryChanged(Summary());
}

bool PictureGridModel::Remove(int seed, int view)
{
    // Whether the folder existed is read before RemoveView. If the folder is made now, every file
    // has changed, so all are looked at again; otherwise only the one file is.
    const bool existed = FolderExists();
    try {
        RemoveView(folder_, seed, view, *placeholders_);
    } catch (const FolderWriteError& e) {
        emit Failed(e.Text());
        return false;
    }
    if (existed)
        Relook(seed, view);
    else
        Reload(true);
    return true;
}

int PictureGridModel::ProblemCount() const
{
    // Counts files, not cells, so a file shared by several cells counts once. Files still loading
    // are not counted.
    return static_cast<int>(std::count_if(files_.begin(), files_.end(), [](const FileState& f) {
        return f.loaded && f.look.problem != CellProblem::None;
    }));
}

int PictureGridModel::PhotoCount() const
{
    // Counts cells the quiz shows, so a photograph file shared by two shown cells counts twice.
    int photos = 0;
    for (int seed = 0; seed < SeedCount; ++seed) {
        for (int view = 0; view < ViewCount; ++view) {
            const FileState& file = files_[FileIndex(seed, view)];
            if (QuizShowsView(seed, view) && file.loaded && file.look.problem == CellProblem::None
                && !file.look.placeholder)
                ++photos;
        }
    }
    return photos;
}

QString PictureGridModel::Summary() const
{
    // views is the denominator of the summary: the number of cells the quiz shows.
    int views = 0;
    for (int seed = 0; seed < SeedCount; ++seed) {
        for (int view = 0; view < ViewCount; ++view)
            views += QuizShowsView(seed, view) ? 1 : 0;
    }
    QString text = tr("Fotografie: %1 z %2 pohledů · chyby: %3").arg(PhotoCount()).arg(views).arg(ProblemCount());
    if (!FolderExists())
        text += tr(" · složka zatím neexistuje, vytvoří se při první změně");
    // %n selects the plural form for pending_.
    if (pending_ > 0)
        text += tr(" · načítá se (souborů: %n)", nullptr, pending_);
    return text;
}
