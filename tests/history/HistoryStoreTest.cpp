// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <csignal>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "history/HistoryProgress.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "history/HistoryWriter.h"
#include "history/ScheduleHistory.h"
#include "tests/history/HistoryTestSupport.h"

namespace {

// Reads the whole file so tests can compare bytes before and after. A file that cannot be opened
// yields a fixed marker rather than an empty array, so an absent file never equals an empty one.
// Two absent files do compare equal, which lets a missing -wal count as unchanged.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Replaces the file's contents with exactly these bytes, truncating whatever was longer. A failed
// open ends only this helper, so the caller carries on after the recorded failure.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A plain SQLite connection of the test's own, beside the program's.
class Direct {
public:
    // Each instance takes its own connection name from a counter shared by all instances, giving
    // "direct-1", "direct-2" and so on. QSqlDatabase keys connections by name, so two instances
    // alive at once, such as a holder and a reader on one file, would otherwise replace each
    // other.
    explicit Direct(const QString& path) : name_(QStringLiteral("direct-%1").arg(++count_))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        // A statement meeting another connection's lock waits at most 100 ms before failing, so
        // the tests that hold a lock do not stall on their own checks.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
        ok_ = db.open();
    }
    // The handle is fetched with open set to false so it is never reopened just to be closed. It
    // is a temporary that is gone before removeDatabase runs, so no copy of the connection is left
    // in use.
    ~Direct()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // A failing statement becomes a non-fatal test failure carrying the statement and SQLite's
    // error text. The returned flag lets a caller stop the test with ASSERT_TRUE where the
    // statement is essential, as with BEGIN EXCLUSIVE.
    bool Exec(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        const bool done = query.exec(statement);
        if (!done)
            ADD_FAILURE() << statement.toStdString() << ": " << query.lastError().text().toStdString();
        return done;
    }
    // Returns the first column of the first row. A failed statement or one with no rows gives a
    // null QVariant and records no failure, so such a case shows only in the caller's comparison,
    // for instance toInt() giving 0.
    QVariant Value(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        return query.exec(statement) && query.next() ? query.value(0) : QVariant();
    }
    // Whether the connection opened. It is read only where the test builds a file from nothing
    // through this connection.
    bool ok_ = false;

private:
    QString name_;
    static inline int count_ = 0;
};

// Puts the history two folder levels below a fresh temporary folder, so each test starts with
// neither the file nor its folders present.
class HistoryStore : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The folders "data/sorvita" are not created here: whether reading or writing creates them
        // is part of what the tests check.
        path = dir.filePath(QStringLiteral("data/sorvita/history.sqlite"));
    }

    // A sound history file with the given answers, closed again.
    void MakeHistory(const std::vector<AnswerRow>& rows)
    {
        // Rows go through the program's own writer, so the file gets the current schema and
        // settings, as the round-trip test checks.
        HistoryWriter writer(path, 1000);
        for (const AnswerRow& row : rows)
            writer.Add(row);
        // The problem is checked only once the writer is idle, so a failure while storing any of
        // the rows is caught here.
        ASSERT_TRUE(writer.WaitIdle(10000));
        ASSERT_EQ(writer.Problem(), HistoryProblem::None) << writer.ProblemText().toStdString();
    }
};

TEST_F(HistoryStore, RunRoundTripsAndTheFileIsTheOwnersOnly)
{
    std::vector<AnswerRow> rows;
    // Because 7 and 39 share no factor, (k * 7) % 39 visits every seed 0 to 38 exactly once for k
    // from 1 to 39: k=1 gives 7, k=6 gives 3, k=39 gives 0. Every fourth answer is wrong, and the
    // fifth carries a quote, a comma, a newline and a trailing space, which must come back byte
    // for byte.
    for (int k = 1; k <= 39; ++k)
        rows.push_back(MakeRow("run-a", k, (k * 7) % 39, k == 5 ? "Oves, \"nahý\"\n " : "x", k % 4 != 0));
    // One row with the practise kind and one with the beginner mode, so the comparison covers
    // values other than the other rows' defaults.
    rows[3].kind = KindPractise;
    rows[4].mode = ModeBeginner;
    MakeHistory(rows);

    std::vector<AnswerRow> read;
    ASSERT_EQ(ReadHistory(path, read), HistoryProblem::None);
    EXPECT_EQ(read, rows);
    struct stat info {};
    ASSERT_EQ(stat(path.toLocal8Bit().constData(), &info), 0);
    // Only the owner's read and write bits may be set on the file; any group or other bit fails
    // the test.
    EXPECT_EQ(info.st_mode & 0777, 0600U);
    Direct direct(path);
    EXPECT_EQ(direct.Value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(direct.Value(QStringLiteral("PRAGMA user_version")).toInt(), HistorySchemaVersion);
}

// The first two answers share a run, and RunEnded makes the third start a new one. The third
// differs from the others in its last two fields, and the test expects beginner mode and the
// practise kind from them. The answer shown before them is not stored as a row, since three rows
// are expected.
TEST_F(HistoryStore, RecorderKeepsEachAnswerWithItsRunAndMode)
{
    HistoryRecorder recorder(path, QStringLiteral("/class/obr"));
    recorder.SeedShown(1, 0);
    recorder.AnswerGiven({1, 0, "Bob koňský", true, 1, false});
    recorder.AnswerGiven({2, 17, "Oves nahý", false, 1, false});
    recorder.RunEnded();
    recorder.AnswerGiven({1, 17, "Oves pluchatý", true, 0, true});
    ASSERT_TRUE(recorder.Writer().WaitIdle(10000));

    std::vector<AnswerRow> rows;
    ASSERT_EQ(ReadHistory(path, rows), HistoryProblem::None);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].runId, rows[1].runId);
    EXPECT_NE(rows[1].runId, rows[2].runId);
    EXPECT_EQ(rows[1].answer, "Oves nahý");
    EXPECT_FALSE(rows[1].correct);
    EXPECT_EQ(rows[1].mode, ModeAdvanced);
    EXPECT_EQ(rows[1].kind, KindFull);
    EXPECT_EQ(rows[2].mode, ModeBeginner);
    EXPECT_EQ(rows[2].kind, KindPractise);
    EXPECT_EQ(rows[2].pictureFolder, "/class/obr");
    EXPECT_LE(rows[0].runStarted, rows[0].answeredAt);
    EXPECT_GE(rows[0].millis, 0);
}

// Reading a history that does not exist is not a problem and gives no rows. It must not even
// create the file's folder.
TEST_F(HistoryStore, ReadingAMissingFileCreatesNothing)
{
    std::vector<AnswerRow> rows;
    EXPECT_EQ(ReadHistory(path, rows), HistoryProblem::None);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));
}

// A file the program must not write to, and what it says about it.
struct UnfitFile {
    // Picks how MakeFile builds the file and names the test instance.
    const char* name;
    // Both the writer and the reader must report this problem for the file.
    HistoryProblem problem;
};

class UnfitHistory : public HistoryStore, public ::testing::WithParamInterface<UnfitFile> {
protected:
    // "garbage" is 200 copies of a text line, long enough for several pages but with no SQLite
    // header. Every other kind starts from a sound two-answer history switched to journal mode
    // DELETE, so what follows lands in the main file and no -wal is left beside it. "newer" sets
    // user_version one past the current schema, and "foreign" leaves a notes table in place of
    // answers. "damaged" is made sound here and spoiled by the test.
    void MakeFile(const std::string& kind)
    {
        if (kind == "garbage") {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            WriteBytes(path, QByteArray("These are not the answers you are looking for.\n").repeated(200));
            return;
        }
        MakeHistory({MakeRow("old", 1, 4, "Žito", false), MakeRow("old", 2, 5, "Pšenice", true)});
        Direct direct(path);
        direct.Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        if (kind == "newer")
            direct.Exec(QStringLiteral("PRAGMA user_version = %1").arg(HistorySchemaVersion + 1));
        if (kind == "foreign")
            direct.Exec(QStringLiteral("CREATE TABLE notes (text TEXT)"));
        if (kind == "foreign")
            direct.Exec(QStringLiteral("DROP TABLE answers"));
    }
};

TEST_P(UnfitHistory, IsLeftByteForByteAsItWas)
{
    const std::string kind = GetParam().name;
    ASSERT_NO_FATAL_FAILURE(MakeFile(kind));
    if (kind == "damaged") {
        // The file's pages overwritten in the middle: the header still says SQLite.
        QByteArray bytes = Bytes(path);
        // The file must be longer than one page of 4096 bytes, or there would be nothing past the
        // header to overwrite.
        ASSERT_GT(bytes.size(), 4096);
        // Every byte after the first 4096 is set to one fixed value, leaving the first page, and
        // so the file's header, intact.
        for (qsizetype i = 4096; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0xA5);
        WriteBytes(path, bytes);
    }
    // Taken after any damage, so the comparisons that follow cover only what the writer and the
    // reader do.
    const QByteArray before = Bytes(path);
    {
        HistoryWriter writer(path, 100);
        for (int k = 1; k <= 3; ++k)
            writer.Add(MakeRow("new", k, k, "Hořčice", false));
        // WaitIdle may time out when the writer stops on a problem. Either outcome is accepted
        // here, and the problem itself is checked on the next line.
        ASSERT_TRUE(writer.WaitIdle(10000) || writer.Problem() != HistoryProblem::None);
        EXPECT_EQ(writer.Problem(), GetParam().problem) << writer.ProblemText().toStdString();
        EXPECT_EQ(writer.Written(), 0);
        // The problem text must name the file so the user can find it.
        EXPECT_TRUE(writer.ProblemText().contains(path)) << writer.ProblemText().toStdString();
    }
    EXPECT_EQ(Bytes(path), before);
    std::vector<AnswerRow> rows;
    EXPECT_EQ(ReadHistory(path, rows), GetParam().problem);
    EXPECT_EQ(Bytes(path), before);
    // Neither the writer nor the reader may leave pending changes in a -wal beside the file.
    EXPECT_FALSE(QFileInfo::exists(path + "-wal") && QFileInfo(path + "-wal").size() > 0);
}

// The lambda names each instance after its kind, for example
// UnfitHistory.IsLeftByteForByteAsItWas/garbage. A foreign schema counts as Corrupt, like bytes
// that are no database at all.
INSTANTIATE_TEST_SUITE_P(Files, UnfitHistory,
                         ::testing::Values(UnfitFile{"garbage", HistoryProblem::Corrupt},
                                           UnfitFile{"damaged", HistoryProblem::Corrupt},
                                           UnfitFile{"newer", HistoryProblem::Newer},
                                           UnfitFile{"foreign", HistoryProblem::Corrupt}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of the program killed while its last transaction was still in the
// -wal beside the file (no checkpoint yet): that transaction made the file
// one this program must not use. Examining it changes neither the file nor
// the -wal; a connection opened for writing would have checkpointed the -wal
// into the file at its close and removed it.
class UnfitInWal : public HistoryStore, public ::testing::WithParamInterface<UnfitFile> {
protected:
    // The file and its -wal as a killed writer leaves them: copied while the
    // writing connection still holds them open.
    void MakeKilledWriterFiles(const std::string& kind)
    {
        // MakeHistory writes to path, so path is pointed at the live file while it runs and
        // restored straight after.
        const QString live = dir.filePath(QStringLiteral("live.sqlite"));
        {
            const QString kept = path;
            path = live;
            MakeHistory({MakeRow("old", 1, 4, "Žito", false), MakeRow("old", 2, 5, "Pšenice", true)});
            path = kept;
        }
        Direct writer(live);
        // With automatic checkpoints off, the changes below stay in live.sqlite-wal instead of
        // being copied into the main file.
        writer.Exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        if (kind == "newer")
            writer.Exec(QStringLiteral("PRAGMA user_version = %1").arg(HistorySchemaVersion + 1));
        if (kind == "foreign") {
            writer.Exec(QStringLiteral("CREATE TABLE notes (text TEXT)"));
            writer.Exec(QStringLiteral("DROP TABLE answers"));
        }
        // Without content in the -wal, the copy would not hold the unfit change only in the -wal.
        ASSERT_GT(QFileInfo(live + "-wal").size(), 0);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The copies are taken while the connection named writer still has the files open (it
        // closes at the end of this function), so they hold what a process killed at that point
        // leaves behind.
        ASSERT_TRUE(QFile::copy(live, path));
        ASSERT_TRUE(QFile::copy(live + "-wal", path + "-wal"));
    }
};

TEST_P(UnfitInWal, FileAndWalAreLeftByteForByte)
{
    ASSERT_NO_FATAL_FAILURE(MakeKilledWriterFiles(GetParam().name));
    // Both files are read before the program touches them, so any checkpoint or removal of the
    // -wal shows as a difference.
    const QByteArray before = Bytes(path);
    const QByteArray walBefore = Bytes(path + "-wal");
    {
        HistoryWriter writer(path, 100);
        writer.Add(MakeRow("new", 1, 7, "Len", true));
        ASSERT_TRUE(writer.WaitIdle(10000) || writer.Problem() != HistoryProblem::None);
        EXPECT_EQ(writer.Problem(), GetParam().problem) << writer.ProblemText().toStdString();
        EXPECT_EQ(writer.Written(), 0);
    }
    std::vector<AnswerRow> rows;
    EXPECT_EQ(ReadHistory(path, rows), GetParam().problem);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(Bytes(path + "-wal"), walBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, UnfitInWal,
                         ::testing::Values(UnfitFile{"newer", HistoryProblem::Newer},
                                           UnfitFile{"foreign", HistoryProblem::Corrupt}),
                         [](const auto& info) { return std::string(info.param.name); });

// A newer copy of the program migrates the file while an older one runs: the
// older one finds it out inside its next write transaction and writes nothing
// more; the answers it still had stay in memory.
TEST_F(HistoryStore, NewerSchemaMigratedMeanwhileStopsTheWriting)
{
    // One old answer, then one more written by a writer that stays alive, so it has already worked
    // on the file before the schema changes.
    MakeHistory({MakeRow("old", 1, 4, "Žito", false)});
    HistoryWriter writer(path, 100);
    writer.Add(MakeRow("older", 1, 7, "Len", true));
    ASSERT_TRUE(writer.WaitIdle(10000));
    ASSERT_EQ(writer.Written(), 1);
    {
        Direct newer(path);
        // A separate connection raises user_version past the current schema between the writer's
        // two transactions.
        newer.Exec(QStringLiteral("PRAGMA user_version = %1").arg(HistorySchemaVersion + 1));
    }
    writer.Add(MakeRow("older", 2, 8, "Mák", true));
    // The second answer stays with the writer, so it never becomes idle within the wait.
    EXPECT_FALSE(writer.WaitIdle(10000)); // kept, not written
    EXPECT_EQ(writer.Problem(), HistoryProblem::Newer);
    EXPECT_EQ(writer.Written(), 1);
    Direct direct(path);
    // Two rows: the old answer and the first one the writer stored before the change.
    EXPECT_EQ(direct.Value(QStringLiteral("SELECT count(*) FROM answers")).toInt(), 2);
}

TEST_F(HistoryStore, LockedFileIsLeftAloneAndWrittenOnceFree)
{
    MakeHistory({MakeRow("old", 1, 4, "Žito", false)});
    const QByteArray before = Bytes(path);
    auto holder = std::make_unique<Direct>(path);
    // An exclusive transaction blocks every other connection from reading or writing the file
    // until the ROLLBACK below.
    ASSERT_TRUE(holder->Exec(QStringLiteral("BEGIN EXCLUSIVE")));
    {
        HistoryWriter writer(path, 100);
        writer.Add(MakeRow("new", 1, 7, "Len", true));
        writer.Add(MakeRow("new", 2, 8, "Mák", true));
        // Both answers wait in the writer, so it never becomes idle while the lock holds.
        EXPECT_FALSE(writer.WaitIdle(10000)); // waiting, not written
        EXPECT_EQ(writer.Problem(), HistoryProblem::Locked);
        EXPECT_EQ(writer.Written(), 0);
        // The problem text must contain this word.
        EXPECT_TRUE(writer.ProblemText().contains(QStringLiteral("zamčený")));
        EXPECT_EQ(Bytes(path), before);
        // The lock goes: the next answer takes the waiting ones with it.
        holder->Exec(QStringLiteral("ROLLBACK"));
        // A new answer after the lock is gone triggers the write, and the writer's count reaches
        // 3: the two waiting answers plus this one.
        writer.Add(MakeRow("new", 3, 9, "Řepka", true));
        EXPECT_TRUE(writer.WaitIdle(10000));
        EXPECT_EQ(writer.Problem(), HistoryProblem::None);
        EXPECT_EQ(writer.Written(), 3);
    }
    // The holder's connection is closed before the final read. The file then has four rows: the
    // old one and the three new ones.
    holder.reset();
    std::vector<AnswerRow> rows;
    ASSERT_EQ(ReadHistory(path, rows), HistoryProblem::None);
    EXPECT_EQ(rows.size(), 4U);
}

TEST_F(HistoryStore, LockedUntilTheEndLeavesTheFileUntouched)
{
    MakeHistory({MakeRow("old", 1, 4, "Žito", false)});
    Direct holder(path);
    ASSERT_TRUE(holder.Exec(QStringLiteral("BEGIN EXCLUSIVE")));
    // The lock is taken before the bytes are read, so the snapshot is what the writer faces for
    // its whole life.
    const QByteArray before = Bytes(path);
    const QByteArray walBefore = Bytes(path + "-wal");
    {
        HistoryWriter writer(path, 100);
        writer.Add(MakeRow("new", 1, 7, "Len", true));
    } // gives up after one last attempt
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(Bytes(path + "-wal"), walBefore);
}

TEST_F(HistoryStore, MigratesTheFirstVersion)
{
    // The folder is created by hand, as this test builds the file through its own connection
    // rather than the program's writer.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        Direct direct(path);
        ASSERT_TRUE(direct.ok_);
        // The first schema version's statements, followed by two answers from one beginner run.
        // The only time in them is run_started, and user_version is set to 1.
        direct.Exec(HistorySchemaVersion1());
        direct.Exec(QStringLiteral("INSERT INTO answers (run_id, run_started, mode, seed, answer, correct, millis, "
                                   "picture_folder) VALUES ('r1', '2026-01-01T08:00:00.000Z', 'beginner', 17, "
                                   "'Oves nahý', 0, 4200, '/obr'), ('r1', '2026-01-01T08:00:00.000Z', 'beginner', "
                                   "0, 'Bob koňský', 1, 900, '/obr')"));
        direct.Exec(QStringLiteral("PRAGMA user_version = 1"));
    }
    std::vector<AnswerRow> rows;
    // Reading fills the kind the first version lacks with KindFull and leaves the file at version
    // 1, as the final user_version check shows only after a write.
    ASSERT_EQ(ReadHistory(path, rows), HistoryProblem::None); // read as it is, not migrated
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].kind, KindFull);
    {
        HistoryConnection reader(path, 1000);
        ProgressSummary summary;
        ASSERT_EQ(reader.OpenForReading(), HistoryProblem::None);
        ASSERT_EQ(SummariseProgress(reader, summary), HistoryProblem::None) << reader.Detail().toStdString();
        EXPECT_EQ(summary.answers, 2);
        EXPECT_EQ(summary.seeds.front().seed, 17);
        EXPECT_EQ(summary.seeds.front().lastSeen, "2026-01-01T08:00:00.000Z");
        // The progress summary works on the first version's file too. The seed with the wrong
        // answer is listed first, its last sighting is the run's start, and its one wrong answer
        // is counted as taken for seed 18.
        EXPECT_EQ(summary.seeds.front().takenFor, (std::vector<Confusion>{{18, 1}}));
    }

    // Writing through the program migrates the file. The two old rows keep their values, their
    // answer time comes from run_started, and the new row comes back exactly as written.
    MakeHistory({MakeRow("r2", 1, 3, "Žito", true)});
    ASSERT_EQ(ReadHistory(path, rows), HistoryProblem::None);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].seed, 17);
    EXPECT_EQ(rows[0].answer, "Oves nahý");
    EXPECT_EQ(rows[0].kind, KindFull);
    EXPECT_EQ(rows[0].answeredAt, "2026-01-01T08:00:00.000Z");
    EXPECT_EQ(rows[1].millis, 900);
    EXPECT_EQ(rows[2], MakeRow("r2", 1, 3, "Žito", true));
    Direct direct(path);
    EXPECT_EQ(direct.Value(QStringLiteral("PRAGMA user_version")).toInt(), HistorySchemaVersion);
}

// A file of the second version, as that version's program left it: its
// answers kept, then the drills' table beside them, and the drill's trials
// leave every answer, and so the schedule, as it was.
TEST_F(HistoryStore, MigratesTheSecondVersionAndKeepsDrillsApartFromTheAnswers)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        Direct direct(path);
        ASSERT_TRUE(direct.ok_);
        direct.Exec(HistorySchemaVersion1());
        // The second version is the first plus these three columns and an index, each with a
        // default so the existing rows stay valid.
        for (const char* step : {"ALTER TABLE answers ADD COLUMN kind TEXT NOT NULL DEFAULT 'full'",
                                 "ALTER TABLE answers ADD COLUMN position INTEGER NOT NULL DEFAULT 0",
                                 "ALTER TABLE answers ADD COLUMN answered_at TEXT NOT NULL DEFAULT ''",
                                 "CREATE INDEX answers_by_seed ON answers(seed)"})
            direct.Exec(QString::fromLatin1(step));
        // Two answers from one run, for seeds 10 and 11, both with the same typed answer. The
        // first is wrong and the second right.
        direct.Exec(QStringLiteral("INSERT INTO answers (run_id, run_started, mode, kind, position, seed, answer, "
                                   "correct, millis, picture_folder, answered_at) VALUES ('r1', "
                                   "'2026-12-01T08:00:00.000Z', 'beginner', 'full', 1, 10, 'Ječmen dvouřadý', 0, "
                                   "4200, '/obr', '2026-12-01T08:00:03.000Z'), ('r1', '2026-12-01T08:00:00.000Z', "
                                   "'beginner', 'full', 2, 11, 'Ječmen dvouřadý', 1, 900, '/obr', "
                                   "'2026-12-01T08:00:05.000Z')"));
        direct.Exec(QStringLiteral("PRAGMA user_version = 2"));
    }
    // The schedule history is read before migration so it can be compared after the drills are
    // written.
    ScheduleHistory before;
    QString detail;
    ASSERT_EQ(ReadScheduleHistory(path, before, detail), HistoryProblem::None) << detail.toStdString();
    ASSERT_EQ(before.answers.size(), 2U);

    HistoryConnection connection(path, 1000);
    // Opening for writing is what migrates a second-version file; the user_version check at the
    // end confirms it.
    ASSERT_EQ(connection.OpenForWriting(), HistoryProblem::None) << connection.Detail().toStdString();
    std::vector<DrillTrialRow> trials;
    for (int position = 1; position <= DrillTrialCount; ++position) {
        // Odd positions drill seed 10 and even ones seed 11, and every trial is marked right.
        const int seed = position % 2 ? 10 : 11;
        trials.push_back({"d1", "2026-12-02T09:00:00.000Z", 10, 11, position, seed, 3, seed, true, 700, "/obr",
                          "2026-12-02T09:00:1" + std::to_string(position) + ".000Z"});
    }
    ASSERT_EQ(connection.InsertDrillTrials(trials), HistoryProblem::None) << connection.Detail().toStdString();

    std::vector<AnswerRow> rows;
    ASSERT_EQ(ReadHistory(path, rows), HistoryProblem::None);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].answer, "Ječmen dvouřadý");
    EXPECT_EQ(rows[1].answeredAt, "2026-12-01T08:00:05.000Z");
    ScheduleHistory after;
    ASSERT_EQ(ReadScheduleHistory(path, after, detail), HistoryProblem::None) << detail.toStdString();
    // The answers read back, and the schedule replayed from them, must be the same as before the
    // drill. Drill trials go to their own table and never count as answers.
    EXPECT_EQ(after.answers, before.answers);
    EXPECT_EQ(ReplayAnswers(after.answers).seeds, ReplayAnswers(before.answers).seeds);
    ASSERT_EQ(after.drills.size(), 1U);
    EXPECT_EQ(after.drills[0].trials, DrillTrialCount);
    EXPECT_EQ(after.drills[0].right, DrillTrialCount);
    Direct direct(path);
    EXPECT_EQ(direct.Value(QStringLiteral("PRAGMA user_version")).toInt(), HistorySchemaVersion);
    EXPECT_EQ(direct.Value(QStringLiteral("SELECT count(*) FROM drill_trials")).toInt(), DrillTrialCount);
}

// The writer program, started and read line by line.
class WriterProcess {
public:
    // Runs the helper program whose path HISTORY_WRITER gives at build time. Its standard output
    // is read by WaitFor.
    QProcess process;

    void Start(const QString& path, int answers, const QString& run, bool hold = false, bool asNobody = false,
               const QString& option = {})
    {
        // Arguments are the history path, the number of answers and the run id. They may be
        // followed by "hold" and by one extra option such as full=.
        QStringList arguments{path, QString::number(answers), run};
        if (hold)
            arguments << QStringLiteral("hold");
        if (!option.isEmpty())
            arguments << option;
        // Under setpriv the helper runs with user and group 65534 and no supplementary groups, so
        // file permissions apply to it even when the test runs as the superuser.
        if (asNobody) {
            arguments.prepend(QStringLiteral(HISTORY_WRITER));
            arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--"} + arguments;
            process.start(QStringLiteral("setpriv"), arguments);
        } else {
            process.start(QStringLiteral(HISTORY_WRITER), arguments);
        }
        ASSERT_TRUE(process.waitForStarted());
    }
    // Waits for the line and returns everything read so far.
    QString WaitFor(const QString& line)
    {
        // The loop reads until the whole line followed by a newline appears, or until the process
        // has ended. A prefix such as "problem" therefore matches only a line that is exactly that
        // word.
        while (!out_.contains(line + "\n") && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(1000);
            out_ += QString::fromUtf8(process.readAllStandardOutput());
        }
        // Reads once more after the loop, so output buffered by a process that has already
        // finished is still returned. That covers callers that wait for the process first, where
        // the loop body never runs.
        out_ += QString::fromUtf8(process.readAllStandardOutput());
        return out_;
    }

private:
    QString out_;
};

TEST_F(HistoryStore, TwoProcessesWritingAtOnceBothKeepEveryAnswer)
{
    // An empty but sound history, so both helpers meet an existing file rather than racing to
    // create it.
    MakeHistory({});
    WriterProcess first;
    WriterProcess second;
    first.Start(path, 60, QStringLiteral("first"));
    second.Start(path, 60, QStringLiteral("second"));
    ASSERT_TRUE(first.process.waitForFinished(120000));
    ASSERT_TRUE(second.process.waitForFinished(120000));
    const QString firstSaid = first.WaitFor(QStringLiteral("problem 0"));
    const QString secondSaid = second.WaitFor(QStringLiteral("problem 0"));
    // Each helper must report all 60 answers written, and the file must hold 60 rows under each
    // run id. The two processes' transactions contend for the one file, and neither may lose
    // answers to the other.
    EXPECT_TRUE(firstSaid.contains(QStringLiteral("written 60\n"))) << firstSaid.toStdString();
    EXPECT_TRUE(secondSaid.contains(QStringLiteral("written 60\n"))) << secondSaid.toStdString();
    std::vector<AnswerRow> rows;
    ASSERT_EQ(ReadHistory(path, rows), HistoryProblem::None);
    int firsts = 0;
    int seconds = 0;
    for (const AnswerRow& row : rows) {
        firsts += row.runId == "first" ? 1 : 0;
        seconds += row.runId == "second" ? 1 : 0;
    }
    EXPECT_EQ(firsts, 60);
    EXPECT_EQ(seconds, 60);
}

TEST_F(HistoryStore, KilledAfterItsKthAnswerLeavesExactlyKAnswers)
{
    for (const int k : {1, 5, 13}) {
        // The -wal and -shm are removed with the file, so nothing left by the previous kill
        // carries into the next count.
        QFile::remove(path);
        QFile::remove(path + "-wal");
        QFile::remove(path + "-shm");
        WriterProcess writer;
        writer.Start(path, k, QStringLiteral("killed"), true);
        // Waits for the helper's report that its answers are done before killing it with SIGKILL,
        // which leaves it no chance to shut down cleanly.
        writer.WaitFor(QStringLiteral("problem 0"));
        ::kill(static_cast<pid_t>(writer.process.processId()), SIGKILL);
        ASSERT_TRUE(writer.process.waitForFinished(10000));
        std::vector<AnswerRow> rows;
        ASSERT_EQ(ReadHistory(path, rows), HistoryProblem::None);
        // Exactly k rows: every reported answer survives the kill and nothing extra appears. For k
        // = 5, five rows.
        EXPECT_EQ(static_cast<int>(rows.size()), k);
        Direct direct(path);
        EXPECT_EQ(direct.Value(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    }
}

TEST_F(HistoryStore, ReadOnlyFileIsLeftAsItWas)
{
    MakeHistory({MakeRow("old", 1, 4, "Žito", false)});
    {
        Direct direct(path);
        // Journal mode DELETE leaves no -wal, so the only file a writer could change is the one
        // made read-only below.
        direct.Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // The superuser writes whatever the file's mode says: the writer then runs as nobody.
    const bool asNobody = geteuid() == 0;
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Each folder on the way gets read and traverse rights for everyone, so a helper running as
    // another user can reach the read-only file.
    for (const QString& folder : {dir.path(), dir.filePath("data"), dir.filePath("data/sorvita")})
        ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), 0755), 0);
    const QByteArray before = Bytes(path);
    WriterProcess writer;
    writer.Start(path, 3, QStringLiteral("new"), false, asNobody);
    ASSERT_TRUE(writer.process.waitForFinished(60000));
    const QString out = writer.WaitFor(QStringLiteral("problem"));
    EXPECT_TRUE(out.contains(QStringLiteral("written 0\n"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("problem 0\n"))) << out.toStdString();
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(HistoryStore, FullDiskLeavesTheFileAndItsAnswersAsTheyWere)
{
    MakeHistory({MakeRow("old", 1, 4, "Žito", false), MakeRow("old", 2, 5, "Pšenice", true)});
    const QByteArray before = Bytes(path);
    WriterProcess writer;
    // The full= option gives the helper a size 8192 bytes beyond the file's current one. With it
    // no answer may be stored, a problem must be reported, the file must keep its bytes and the
    // two old answers must still read back.
    writer.Start(path, 2, QStringLiteral("new"), false, false, QStringLiteral("full=%1").arg(before.size() + 8192));
    ASSERT_TRUE(writer.process.waitForFinished(60000));
    const QString out = writer.WaitFor(QStringLiteral("problem"));
    EXPECT_TRUE(out.contains(QStringLiteral("written 0\n"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("problem 0\n"))) << out.toStdString();
    EXPECT_EQ(Bytes(path), before);
    std::vector<AnswerRow> rows;
    ASSERT_EQ(ReadHistory(path, rows), HistoryProblem::None);
    EXPECT_EQ(rows.size(), 2U);
}

TEST(HistoryProblemText, NamesTheFileAndSaysTheQuizGoesOn)
{
    // A problem's text must contain the file's path and this word, while no problem gives no text
    // at all.
    const QString text = HistoryProblemText(HistoryProblem::Corrupt, QStringLiteral("/home/a/h.sqlite"), {});
    EXPECT_TRUE(text.contains(QStringLiteral("/home/a/h.sqlite")));
    EXPECT_TRUE(text.contains(QStringLiteral("poškozený")));
    EXPECT_TRUE(HistoryProblemText(HistoryProblem::None, QStringLiteral("x"), {}).isEmpty());
}

TEST(HistoryPath, EnvironmentChoosesTheFileElseTheUsersDataFolder)
{
    // Both variables are saved first, since the test changes process-wide settings that later
    // tests could see.
    const QByteArray saved = qgetenv("SORVITA_HISTORY");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("SORVITA_HISTORY", "/tmp/elsewhere.sqlite");
    EXPECT_EQ(DefaultHistoryPath(), QStringLiteral("/tmp/elsewhere.sqlite"));
    qunsetenv("SORVITA_HISTORY");
    qputenv("XDG_DATA_HOME", "/home/student/.local/share");
    EXPECT_EQ(DefaultHistoryPath(), QStringLiteral("/home/student/.local/share/sorvita/history.sqlite"));
    // qgetenv cannot tell an unset variable from an empty one. A variable that was empty is
    // therefore unset again after being restored.
    qputenv("SORVITA_HISTORY", saved);
    if (saved.isEmpty())
        qunsetenv("SORVITA_HISTORY");
    qputenv("XDG_DATA_HOME", savedData);
    if (savedData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
}

} // namespace

int main(int argc, char** argv)
{
    // The application object exists before any test runs, because QSqlDatabase needs one to load
    // its SQLite driver.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
