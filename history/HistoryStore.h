// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QVariant>

class QSqlQuery;

#include "history/HistoryRows.h"

// The history file: an SQLite database, one row per answer, in WAL mode.
// Its schema version is PRAGMA user_version; older versions are migrated
// forward, one transaction per step, and a file that is not a history of
// this or an older version is never written to.

inline constexpr int HistorySchemaVersion = 3;

// What keeps the history from being read or written.
enum class HistoryProblem {
    None,
    Corrupt,      ///< not an SQLite database, damaged, or a database of something else
    ReadOnly,     ///< the file or its folder cannot be written
    Locked,       ///< another program holds it for longer than the busy timeout
    Newer,        ///< written by a newer version of the program
    DiskFull,     ///< no room left on the disk
    CannotCreate, ///< the file or its folder could not be made
    Other,        ///< anything else SQLite reports
};

// The words for a problem and the file, said once where the user looks for
// the history. Empty for None.
QString HistoryProblemText(HistoryProblem problem, const QString& path, const QString& detail);

// The file's place: $SORVITA_HISTORY when set, otherwise "sorvita/history.sqlite"
// in the user's data folder (~/.local/share, or $XDG_DATA_HOME, on Linux;
// %LOCALAPPDATA% on Windows).
QString DefaultHistoryPath();

// One connection to the history file, used on one thread only.
class HistoryConnection {
public:
    // busyMs: how long a statement waits for another program's lock.
    HistoryConnection(QString path, int busyMs);
    ~HistoryConnection();
    HistoryConnection(const HistoryConnection&) = delete;
    HistoryConnection& operator=(const HistoryConnection&) = delete;

    // For writing: creates the file (readable and writable by its owner only)
    // and its folder when missing, checks an existing file over a read-only
    // connection first, and only a file found fit is opened for writing and
    // migrated to the current version. A file found unfit is left exactly as
    // it is, a left-over -wal of a killed writer included.
    HistoryProblem OpenForWriting();
    // For reading, over a read-only connection: a missing file is an empty
    // history and is not created; nothing is written, nothing checkpointed.
    HistoryProblem OpenForReading();
    // The version the file says it has; after a successful open.
    int FileVersion() const { return fileVersion_; }
    // Opened for reading, the file was not there.
    bool Missing() const { return missing_; }
    // Another connection to the same file, for another thread: a connection
    // serves only the thread that opens it.
    HistoryConnection Another() const { return HistoryConnection(path_, busyMs_); }

    // All rows in one transaction, which first reads the schema version again:
    // when a newer copy of the program has migrated the file meanwhile, nothing
    // is written (Newer).
    HistoryProblem Insert(const std::vector<AnswerRow>& rows);
    // The trials of pair drills, the same way.
    HistoryProblem InsertDrillTrials(const std::vector<DrillTrialRow>& rows);
    // Every answer, oldest first.
    HistoryProblem ReadAll(std::vector<AnswerRow>& rows);
    // Runs a query that only reads and hands each row of its result over.
    HistoryProblem Select(const QString& statement, const std::function<void(const QSqlQuery& row)>& take);
    // Runs `read` in one read transaction: all it selects sees the file as it
    // was at one moment, whatever other connections commit meanwhile.
    HistoryProblem InOneReading(const std::function<HistoryProblem()>& read);

    // SQLite's words for the last problem.
    const QString& Detail() const { return detail_; }

private:
    HistoryProblem Connect(bool readOnly);
    void Disconnect();
    // `pages`: also every page of the file, before writing to it. The
    // version and the tables are read in one transaction, so another copy
    // making the file at the same moment is seen before or after, never half.
    HistoryProblem Check(bool pages);
    HistoryProblem CheckInTransaction(bool pages);
    HistoryProblem BringUpToDate();
    HistoryProblem AddReadingIndexes();
    // Commits when nothing went wrong, else rolls back; the problem either way.
    HistoryProblem EndTransaction(HistoryProblem problem);
    // Newer when the file's version is beyond this program's.
    HistoryProblem CheckVersion();
    // Each row's values bound to the statement, all in one transaction after
    // the version's check.
    HistoryProblem InsertAll(const QString& statement, const std::vector<QVariantList>& rows);
    HistoryProblem Exec(const QString& statement);
    HistoryProblem Fail(const class QSqlError& error);

    QString path_;
    QString name_;
    int busyMs_;
    int fileVersion_ = 0;
    bool open_ = false;
    bool missing_ = false;
    QString detail_;
};

// The first version's table, kept to test the migration from it.
QString HistorySchemaVersion1();
