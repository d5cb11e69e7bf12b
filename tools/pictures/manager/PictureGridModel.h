// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QImage>
#include <QThreadPool>

#include "core/SeedCatalogue.h"
#include "tools/pictures/manager/ManagedFolder.h"

// The picture folder as a grid: a row per seed, a column per view. Each cell
// shows what the quiz would show in that slot, drawn by the quiz's picture code
// on worker threads, so a folder of large files fills in cell by cell. A cell
// whose file the quiz could not show is marked, the problem in words as its
// tooltip.
// A cell's picture: the slot of the view, scaled down.
QSize ThumbnailSize(int view);

class PictureGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Roles beyond Qt's own.
    enum Role {
        ProblemRole = Qt::UserRole, ///< int(CellProblem)
        LoadedRole,                 ///< bool: the cell's file has been looked at
        EditableRole,               ///< bool: the quiz shows the seed's own photograph here
        PlaceholderRole,            ///< bool: "Bez fotografie" stands here
    };

    explicit PictureGridModel(QObject* parent = nullptr);
    ~PictureGridModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // The folder shown; looks at it afresh.
    void SetFolder(const QString& folder);
    const QString& Folder() const { return folder_; }
    bool FolderExists() const;
    // Looks at every file again (after a change from outside); the cells keep
    // what they show until their file has been looked at, when asked to.
    void Reload(bool keepShown = false);

    // Looks at one view's file again: an import wrote it.
    void Relook(int seed, int view);

    // A view back to "Bez fotografie", written at once (a small file);
    // false after an error, said by Failed.
    bool Remove(int seed, int view);

    // The summary line: photographs, placeholders, problems.
    QString Summary() const;
    int ProblemCount() const;
    int PhotoCount() const;
    bool AllLoaded() const { return pending_ == 0; }
    const Placeholders& PlaceholderPictures() const { return *placeholders_; }
    // Shared with the work that outlives a closed window.
    std::shared_ptr<const Placeholders> SharedPlaceholders() const { return placeholders_; }

    // Thumbnails are the slot's picture scaled by this factor.
    static constexpr double ThumbnailScale = 0.45;

signals:
    void Failed(const QString& text);
    void SummaryChanged(const QString& text);
    void FolderChanged(const QString& folder);
    // A folder was dropped on the grid: it is to be added as a whole.
    void FolderDropped(const QString& folder);
    // A photograph was dropped on a cell: it is to replace that view.
    void PhotoDropped(int seed, int view, const QString& photo);

private:
    struct FileState {
        std::string file;
        int view = 0;
        bool loaded = false;
        bool waiting = false; ///< a look at the file is under way
        unsigned ticket = 0;  ///< of the latest look: an older one's result is dropped
        FileLook look;
        QImage thumbnail;
    };

    void LookAt(std::size_t index);
    void Looked(unsigned ticket, std::size_t index, FileLook look);
    std::size_t FileIndex(int seed, int view) const;
    const FileState& Cell(const QModelIndex& index) const;
    void CellsChanged(std::size_t index);

    QString folder_;
    std::shared_ptr<const Placeholders> placeholders_;
    std::vector<FileState> files_; ///< each file the quiz reads, once
    std::array<std::array<std::size_t, ViewCount>, SeedCount> cells_{};
    int pending_ = 0;
    QThreadPool pool_;
};
