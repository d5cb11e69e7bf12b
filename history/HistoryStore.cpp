// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryStore.h"
#include "text/Utf8Text.h"

#include <atomic>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

namespace {

// SQLite's primary result codes that say what is wrong with the file.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADatabase = 26;

// Qt gives SQLite's extended result code, and the low byte is its primary code: 261 & 0xff = 5, so
// a busy file in recovery reads as Locked. A code Qt could not parse arrives as 0 and, like any
// code not listed, gives Other.
HistoryProblem ProblemOfCode(int code)
{
    switch (code & 0xff) {
    case SqliteBusy:
    case SqliteLocked:
        return HistoryProblem::Locked;
    case SqliteReadOnly:
        return HistoryProblem::ReadOnly;
    case SqliteCorrupt:
    case SqliteNotADatabase:
        return HistoryProblem::Corrupt;
    case SqliteFull:
        return HistoryProblem::DiskFull;
    case SqliteCantOpen:
        return HistoryProblem::CannotCreate;
    default:
        return HistoryProblem::Other;
    }
}

// A null or non-text column value becomes an empty string.
std::string Std(const QVariant& value)
{
    return value.toString().toStdString();
}

// The answers table as version 1 created it; every later column is added by a step and never
// written here.
const char* const Version1Schema = "CREATE TABLE answers ("
                                   " id INTEGER PRIMARY KEY,"
                                   " run_id TEXT NOT NULL,"
                                   " run_started TEXT NOT NULL,"
                                   " mode TEXT NOT NULL,"
                                   " seed INTEGER NOT NULL,"
                                   " answer TEXT NOT NULL,"
                                   " correct INTEGER NOT NULL,"
                                   " millis INTEGER NOT NULL,"
                                   " picture_folder TEXT NOT NULL)";

// Each step takes the file from version i to i + 1; Steps[0] makes version 1.
const std::vector<std::vector<const char*>>& Steps()
{
    // BringUpToDate takes entry v for a file at version v, for every v below HistorySchemaVersion,
    // so one entry is needed per version. A file past a step never runs it again, so a new version
    // goes at the end and earlier entries stay as they are. Step 2 copies run_started into
    // answered_at, since rows written before it have no time of their own.
    static const std::vector<std::vector<const char*>> steps{
        {Version1Schema},
        // 2: practise runs, the seed's place in its run, when each answer was given.
        {"ALTER TABLE answers ADD COLUMN kind TEXT NOT NULL DEFAULT 'full'",
         "ALTER TABLE answers ADD COLUMN position INTEGER NOT NULL DEFAULT 0",
         "ALTER TABLE answers ADD COLUMN answered_at TEXT NOT NULL DEFAULT ''",
         "UPDATE answers SET answered_at = run_started", "CREATE INDEX answers_by_seed ON answers(seed)"},
        // 3: the pair drills' trials, apart from the quiz answers.
        {DrillTrialsTable},
    };
    return steps;
}

// What the progress window asks of every answer, each answered from an index
// alone: per seed, the wrong answers, and per full run.
constexpr const char* ReadingIndexes[] = {
    "CREATE INDEX IF NOT EXISTS answers_seed_seen ON answers(seed, correct, answered_at)",
    "CREATE INDEX IF NOT EXISTS answers_wrong ON answers(correct, seed, answer)",
    "CREATE INDEX IF NOT EXISTS answers_run ON answers(kind, run_id, correct)",
    "CREATE INDEX IF NOT EXISTS answers_run_start ON answers(kind, position, run_id, run_started, mode)",
};

} // namespace

// Latin-1 is enough for the schema text, which is all ASCII.
QString HistorySchemaVersion1()
{
    return QString::fromLatin1(Version1Schema);
}

// None gives an empty text; any other problem gives one sentence with the native path and the
// reason, then the detail in parentheses when there is one, then a note that the quiz goes on
// without the history.
QString HistoryProblemText(HistoryProblem problem, const QString& path, const QString& detail)
{
    QString what;
    switch (problem) {
    case HistoryProblem::None:
        return {};
    case HistoryProblem::Corrupt:
        what = QCoreApplication::translate("HistoryProblem", "je poškozený nebo to není soubor historie");
        break;
    case HistoryProblem::ReadOnly:
        what = QCoreApplication::translate("HistoryProblem", "nelze zapisovat (jen pro čtení)");
        break;
    case HistoryProblem::Locked:
        what = QCoreApplication::translate("HistoryProblem", "má zamčený jiný běžící program");
        break;
    case HistoryProblem::Newer:
        what = QCoreApplication::translate("HistoryProblem", "zapsala novější verze programu");
        break;
    case HistoryProblem::DiskFull:
        what = QCoreApplication::translate("HistoryProblem", "nelze zapisovat: disk je plný");
        break;
    case HistoryProblem::CannotCreate:
        what = QCoreApplication::translate("HistoryProblem", "nelze vytvořit ani otevřít");
        break;
    case HistoryProblem::Other:
        what = QCoreApplication::translate("HistoryProblem", "nelze použít");
        break;
    }
    QString text = QCoreApplication::translate("HistoryProblem", "Historie se nezapisuje: soubor %1 %2.")
                       .arg(QDir::toNativeSeparators(path), what);
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    return text + QCoreApplication::translate("HistoryProblem", " Kvíz hraje dál bez ní a soubor zůstává, jak je.");
}

QString DefaultHistoryPath()
{
    // An empty SORVITA_HISTORY counts as unset.
    QString chosen = qEnvironmentVariable("SORVITA_HISTORY");
    if (!chosen.isEmpty())
        return chosen;
    // The generic data folder is ~/.local/share on Linux and %LOCALAPPDATA%
    // on Windows, whatever the program file is called.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/sorvita/history.sqlite");
}

// Qt keys its database connections by name, so a process-wide atomic counter gives every
// HistoryConnection, on any thread, a name of its own: sorvita-history-1, sorvita-history-2 and so
// on.
HistoryConnection::HistoryConnection(QString path, int busyMs) : path_(std::move(path)), busyMs_(busyMs)
{
    static std::atomic<int> connections{0};
    name_ = QStringLiteral("sorvita-history-%1").arg(++connections);
}

HistoryConnection::~HistoryConnection()
{
    Disconnect();
}

// The db handle lives only inside the if block, so no handle to the connection is held when
// removeDatabase runs. The contains check also removes a name that Connect registered when the
// open then failed, and makes a second call do nothing.
void HistoryConnection::Disconnect()
{
    if (open_) {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
        open_ = false;
    }
    if (QSqlDatabase::contains(name_))
        QSqlDatabase::removeDatabase(name_);
}

HistoryProblem HistoryConnection::Fail(const QSqlError& error)
{
    // SQLite's own message is preferred, with Qt's text used only when the driver gave none.
    detail_ = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return ProblemOfCode(error.nativeErrorCode().toInt());
}

HistoryProblem HistoryConnection::Exec(const QString& statement)
{
    // The database is looked up with open false: Exec works only on a connection that Connect has
    // already opened.
    QSqlQuery query(QSqlDatabase::database(name_, false));
    if (!query.exec(statement))
        return Fail(query.lastError());
    return HistoryProblem::None;
}

// When the connection is already open, the mode asked for is ignored. A read-only connection of
// 1000 ms gets "QSQLITE_BUSY_TIMEOUT=1000;QSQLITE_OPEN_READONLY", and a writable one only the
// timeout.
HistoryProblem HistoryConnection::Connect(bool readOnly)
{
    if (open_)
        return HistoryProblem::None;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    // The connection is not valid when the QSQLITE driver cannot be loaded.
    if (!db.isValid()) {
        detail_ = QStringLiteral("Qt's SQLite driver (QSQLITE) is missing");
        return HistoryProblem::Other;
    }
    db.setDatabaseName(path_);
    // A read-only connection never checkpoints a -wal into the file, nor
    // removes it, when it closes.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                             .arg(busyMs_)
                             .arg(readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!db.open())
        return Fail(db.lastError());
    open_ = true;
    return HistoryProblem::None;
}

HistoryProblem HistoryConnection::Check(bool pages)
{
    // The version, the integrity check and the table count are all read within one transaction, so
    // they come from one snapshot of the file.
    return InOneReading([&] { return CheckInTransaction(pages); });
}

HistoryProblem HistoryConnection::CheckInTransaction(bool pages)
{
    QSqlQuery query(QSqlDatabase::database(name_, false));
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Fail(query.lastError());
    fileVersion_ = query.value(0).toInt();
    // A negative version is as foreign as a later one: both come back as Newer, and the file is
    // left unchanged.
    if (fileVersion_ > HistorySchemaVersion || fileVersion_ < 0)
        return HistoryProblem::Newer;
    if (pages && (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()))
        return Fail(query.lastError());
    // quick_check returns the single row "ok" when it finds nothing; otherwise its first row names
    // the first problem, which becomes the detail.
    if (pages && query.value(0).toString() != QLatin1String("ok")) {
        detail_ = query.value(0).toString();
        return HistoryProblem::Corrupt;
    }
    if (!query.exec(QStringLiteral("SELECT count(*), sum(name = 'answers') FROM sqlite_master WHERE type = 'table'"))
        || !query.next())
        return Fail(query.lastError());
    // With no tables, sum() is NULL and reads as 0. A new empty file (version 0, no tables) passes
    // and gets its schema in BringUpToDate. A version-0 file with tables, or a versioned one
    // without exactly one answers table, is rejected.
    const int tables = query.value(0).toInt();
    const int answers = query.value(1).toInt();
    // A database of something else is left alone, as is one that lost its table.
    if ((fileVersion_ == 0 && tables > 0) || (fileVersion_ > 0 && answers != 1)) {
        detail_ = QStringLiteral("unexpected tables");
        return HistoryProblem::Corrupt;
    }
    return HistoryProblem::None;
}

HistoryProblem HistoryConnection::BringUpToDate()
{
    QSqlQuery mode(QSqlDatabase::database(name_, false));
    if (!mode.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return Fail(mode.lastError());
    mode.finish();
    // Every answer on disk at its commit: a power cut keeps what was answered.
    if (const HistoryProblem p = Exec(QStringLiteral("PRAGMA synchronous=FULL")); p != HistoryProblem::None)
        return p;
    while (fileVersion_ < HistorySchemaVersion) {
        // Another copy may be migrating the same file: the step is taken
        // under the write lock, from the version read under it.
        if (const HistoryProblem p = Exec(QStringLiteral("BEGIN IMMEDIATE")); p != HistoryProblem::None)
            return p;
        // The version is read again inside the transaction, since another copy may have committed
        // a step since Check.
        QSqlQuery query(QSqlDatabase::database(name_, false));
        HistoryProblem problem = HistoryProblem::None;
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
            problem = Fail(query.lastError());
        // When the read fails, the old version stands in and the problem set here makes
        // EndTransaction roll back and return it.
        const int version = problem == HistoryProblem::None ? query.value(0).toInt() : fileVersion_;
        query.finish();
        if (problem == HistoryProblem::None && version < HistorySchemaVersion) {
            // After the first failing statement the rest are skipped. user_version is raised in
            // the same transaction, so a step's schema and its version number commit together or
            // not at all.
            for (const char* statement : Steps()[static_cast<std::size_t>(version)]) {
                if (problem == HistoryProblem::None)
                    problem = Exec(QString::fromLatin1(statement));
            }
            if (problem == HistoryProblem::None)
                problem = Exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        }
        if (const HistoryProblem ended = EndTransaction(problem); ended != HistoryProblem::None)
            return ended;
        // When another copy has already taken the file to the target, nothing runs and an empty
        // transaction commits. A file at version 1 needs two passes: one adds the columns and the
        // index, the other makes drill_trials.
        fileVersion_ = version < HistorySchemaVersion ? version + 1 : version;
    }
    return HistoryProblem::None;
}

HistoryProblem HistoryConnection::OpenForWriting()
{
    const QFileInfo file(path_);
    // A file that is only now being made skips the read-only examination, since it has no content
    // yet.
    const bool made = !file.exists();
    if (made) {
        if (!QDir().mkpath(file.absolutePath())) {
            detail_ = QStringLiteral("cannot make the folder");
            return HistoryProblem::CannotCreate;
        }
        // SQLite gives its journal files the database file's permissions.
        QFile make(path_);
        // NewOnly with owner-only permissions makes the file; when the open fails but the file
        // exists all the same (made meanwhile by another copy), opening goes on. make closes when
        // it goes out of scope.
        if (!make.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            && !QFileInfo::exists(path_)) {
            detail_ = make.errorString();
            return HistoryProblem::CannotCreate;
        }
    }
    Disconnect(); // an attempt before may have left one open
    if (!made) {
        // Examined first over a read-only connection: a file found unfit is
        // never opened for writing, which would change it at the close.
        if (const HistoryProblem p = Connect(true); p != HistoryProblem::None)
            return p;
        const HistoryProblem examined = Check(true);
        Disconnect();
        if (examined != HistoryProblem::None)
            return examined;
    }
    // The writable connection is checked again without quick_check, and then the file is migrated
    // and indexed, in that order.
    if (const HistoryProblem p = Connect(false); p != HistoryProblem::None)
        return p;
    if (const HistoryProblem p = Check(false); p != HistoryProblem::None)
        return p;
    if (const HistoryProblem p = BringUpToDate(); p != HistoryProblem::None)
        return p;
    return AddReadingIndexes();
}

// A missing file is not an error and is not created: missing_ makes ReadAll return no rows.
HistoryProblem HistoryConnection::OpenForReading()
{
    if (!QFileInfo::exists(path_)) {
        missing_ = true;
        return HistoryProblem::None;
    }
    if (const HistoryProblem p = Connect(true); p != HistoryProblem::None)
        return p;
    // Damage further in shows when the answers are read.
    return Check(false);
}

// The values are in the order of the statement's columns, with correct as 1 or 0 and millis as a
// 64-bit integer.
HistoryProblem HistoryConnection::Insert(const std::vector<AnswerRow>& rows)
{
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const AnswerRow& row : rows) {
        values.push_back({FromUtf8(row.runId), FromUtf8(row.runStarted), FromUtf8(row.mode), FromUtf8(row.kind),
                          row.position, row.seed, FromUtf8(row.answer), row.correct ? 1 : 0,
                          QVariant::fromValue<qint64>(row.millis), FromUtf8(row.pictureFolder),
                          FromUtf8(row.answeredAt)});
    }
    return InsertAll(QStringLiteral("INSERT INTO answers (run_id, run_started, mode, kind, position, seed, answer, "
                                    "correct, millis, picture_folder, answered_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?)"),
                     values);
}

HistoryProblem HistoryConnection::InsertDrillTrials(const std::vector<DrillTrialRow>& rows)
{
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const DrillTrialRow& row : rows) {
        values.push_back({FromUtf8(row.drillId), FromUtf8(row.drillStarted), row.seedA, row.seedB, row.position,
                          row.seed, row.view, row.chosen, row.correct ? 1 : 0, QVariant::fromValue<qint64>(row.millis),
                          FromUtf8(row.pictureFolder), FromUtf8(row.answeredAt)});
    }
    return InsertAll(QStringLiteral("INSERT INTO drill_trials (drill_id, drill_started, seed_a, seed_b, position, "
                                    "seed, view, chosen, correct, millis, picture_folder, answered_at) VALUES (?, ?, "
                                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
}

// All the rows go in under one write lock and one transaction: after the first failure the
// remaining rows are skipped and the whole batch rolls back. An empty batch still checks the
// version and commits nothing.
HistoryProblem HistoryConnection::InsertAll(const QString& statement, const std::vector<QVariantList>& rows)
{
    if (const HistoryProblem p = Exec(QStringLiteral("BEGIN IMMEDIATE")); p != HistoryProblem::None)
        return p;
    // Under the write lock: a newer copy of the program may have migrated the
    // file since it was opened, and its schema is not this one's to write.
    HistoryProblem problem = CheckVersion();
    QSqlQuery insert(QSqlDatabase::database(name_, false));
    if (problem == HistoryProblem::None && !insert.prepare(statement))
        problem = Fail(insert.lastError());
    for (const QVariantList& values : rows) {
        if (problem != HistoryProblem::None)
            break;
        // Values are bound by position, so each list must match the statement's placeholders one
        // for one.
        for (qsizetype i = 0; i < values.size(); ++i)
            insert.bindValue(static_cast<int>(i), values[i]);
        if (!insert.exec())
            problem = Fail(insert.lastError());
    }
    // The prepared statement is reset before the transaction ends.
    insert.finish();
    return EndTransaction(problem);
}

HistoryProblem HistoryConnection::CheckVersion()
{
    QSqlQuery query(QSqlDatabase::database(name_, false));
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Fail(query.lastError());
    // Only a later version blocks writing; an earlier one was migrated when the file was opened.
    if (query.value(0).toInt() > HistorySchemaVersion) {
        detail_ = QStringLiteral("version %1").arg(query.value(0).toInt());
        return HistoryProblem::Newer;
    }
    return HistoryProblem::None;
}

HistoryProblem HistoryConnection::AddReadingIndexes()
{
    // In a transaction of their own, and the version stays: an older copy of
    // the program goes on writing, and SQLite keeps every index up to date
    // whoever writes.
    if (const HistoryProblem p = Exec(QStringLiteral("BEGIN IMMEDIATE")); p != HistoryProblem::None)
        return p;
    HistoryProblem problem = HistoryProblem::None;
    // IF NOT EXISTS turns this into a no-op on every opening after the first.
    for (const char* statement : ReadingIndexes) {
        if (problem == HistoryProblem::None)
            problem = Exec(QString::fromLatin1(statement));
    }
    return EndTransaction(problem);
}

// A failed commit is rolled back as well. The rollback's own result is ignored, and the detail is
// kept from the first failure.
HistoryProblem HistoryConnection::EndTransaction(HistoryProblem problem)
{
    if (problem == HistoryProblem::None)
        problem = Exec(QStringLiteral("COMMIT"));
    if (problem != HistoryProblem::None) {
        // The problem's own words, not the rollback's.
        const QString detail = detail_;
        Exec(QStringLiteral("ROLLBACK"));
        detail_ = detail;
    }
    return problem;
}

// A plain BEGIN is deferred: the read lock is taken at the first read and held until
// EndTransaction, so every read sees one state of the file.
HistoryProblem HistoryConnection::InOneReading(const std::function<HistoryProblem()>& read)
{
    if (const HistoryProblem p = Exec(QStringLiteral("BEGIN")); p != HistoryProblem::None)
        return p;
    return EndTransaction(read());
}

// Forward-only, rows are handed to take one at a time without being cached. An error met partway
// through, such as damage found in a later page, shows in lastError only after the loop ends.
HistoryProblem HistoryConnection::Select(const QString& statement,
                                         const std::function<void(const QSqlQuery& row)>& take)
{
    QSqlQuery query(QSqlDatabase::database(name_, false));
    query.setForwardOnly(true);
    if (!query.exec(statement))
        return Fail(query.lastError());
    while (query.next())
        take(query);
    if (query.lastError().isValid())
        return Fail(query.lastError());
    return HistoryProblem::None;
}

HistoryProblem HistoryConnection::ReadAll(std::vector<AnswerRow>& rows)
{
    rows.clear();
    // fileVersion_ is set by Check; at version 0 there is no answers table to read.
    if (missing_ || fileVersion_ == 0)
        return HistoryProblem::None;
    // A file of the first version has no kinds, places or answer times yet.
    const QString columns =
        fileVersion_ >= 2 ? QStringLiteral("kind, position, answered_at") : QStringLiteral("'full', 0, run_started");
    // The substituted columns take places 8 to 10. For a version-1 file they stand in as 'full', 0
    // and run_started, the same values step 2 gives to older rows.
    return Select(QStringLiteral("SELECT run_id, run_started, mode, seed, answer, correct, millis, picture_folder, "
                                 "%1 FROM answers ORDER BY id")
                      .arg(columns),
                  [&rows](const QSqlQuery& query) {
                      AnswerRow row;
                      row.runId = Std(query.value(0));
                      row.runStarted = Std(query.value(1));
                      row.mode = Std(query.value(2));
                      row.seed = query.value(3).toInt();
                      row.answer = Std(query.value(4));
                      row.correct = query.value(5).toInt() != 0;
                      row.millis = query.value(6).toLongLong();
                      row.pictureFolder = Std(query.value(7));
                      row.kind = Std(query.value(8));
                      row.position = query.value(9).toInt();
                      row.answeredAt = Std(query.value(10));
                      rows.push_back(std::move(row));
                  });
}
