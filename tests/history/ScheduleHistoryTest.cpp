// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "history/ScheduleHistory.h"
#include "tests/history/HistoryTestSupport.h"

namespace {

// These are milliseconds since the epoch for an ISO time with milliseconds. The strings here end
// in Z, so they are UTC instants whatever the local zone is.
std::int64_t Ms(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// Statements run on a plain connection of the test's own.
void Execute(const QString& path, const QStringList& statements)
{
    // Every call reuses this connection name, so it has to be removed before the next call adds it
    // again.
    const QString name = QStringLiteral("schedule-test");
    {
        // The handle and its queries live in this inner block, so none of them still uses the
        // connection when removeDatabase runs after it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            // Each statement runs on its own. A failure is reported with SQLite's error text, and
            // the remaining statements still run.
            EXPECT_TRUE(query.exec(statement))
                << statement.toStdString() << ": " << query.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// Every test gets a fresh temporary folder. SetUp only names the history file and does not create
// it, so a test starts with no file.
class ScheduleHistoryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("history.sqlite"));
    }

    // Rows are written through the store's own connection, opened and closed within this call, so
    // a later Read meets the file as the program leaves it.
    void Write(const std::vector<AnswerRow>& rows)
    {
        HistoryConnection connection(path, 1000);
        ASSERT_EQ(connection.OpenForWriting(), HistoryProblem::None);
        ASSERT_EQ(connection.Insert(rows), HistoryProblem::None);
    }

    // The history is returned even when a problem is expected, so a test can check that it came
    // back empty. The detail text is printed only on a mismatch.
    ScheduleHistory Read(HistoryProblem expected = HistoryProblem::None)
    {
        ScheduleHistory history;
        QString detail;
        EXPECT_EQ(ReadScheduleHistory(path, history, detail), expected) << detail.toStdString();
        return history;
    }

    // MakeRow derives answeredAt from the position; this sets any text instead, including one that
    // is not a time.
    static AnswerRow At(AnswerRow row, const char* answeredAt)
    {
        row.answeredAt = answeredAt;
        return row;
    }
};

TEST_F(ScheduleHistoryTest, ReadsEachAnswersSeedTimeResultAndTheSeedItNames)
{
    // The second row's answer names seed 11, whose own row below carries a typo of it. "Čočka
    // jedla" is one letter from seed 3's "Čočka jedlá" and so names seed 3.
    Write({
        At(MakeRow("r1", 1, 3, "Čočka jedlá", true), "2026-12-01T10:00:01.250Z"),
        At(MakeRow("r1", 2, 10, "Ječmen víceřadý", false), "2026-12-01T10:00:05.000Z"), // another seed's name
        At(MakeRow("r1", 3, 11, "Ječmen víceřady", false), "2026-12-01T10:00:09.000Z"), // a typo of its own
        At(MakeRow("r1", 4, 4, "Čočka jedla", false), "2026-12-01T10:00:12.000Z"),      // one letter off seed 3's
        At(MakeRow("r1", 5, 6, "", false), "2026-12-01T10:00:15.000Z"),
        At(MakeRow("r1", 6, 7, "x", true), "not a time"),
        At(MakeRow("r2", 1, 11, "Ječmen dvouřadý", false), "2026-12-03T23:30:00.000Z"),
        At(MakeRow("r2", 2, 0, "Bob koňský", true), "2026-12-02T08:00:00.000Z"), // the clock was set back
    });
    // The fields are: seed, time in ms, local day of that time, right, seed taken for (-1 for
    // none), and whether the answer lies in the last run.
    const auto answer = [](std::int32_t seed, const char* iso, bool right, std::int32_t takenFor, bool last) {
        return SeedAnswer{seed, Ms(iso), LocalDay(Ms(iso)), right, takenFor, last};
    };
    // The row whose time does not parse is dropped. The rest keep the order they were written in,
    // even where r2's clock went back, and only r2's answers are marked as in the last run.
    const ScheduleHistory history = Read();
    EXPECT_EQ(history.answers,
              (std::vector<SeedAnswer>{
                  answer(3, "2026-12-01T10:00:01.250Z", true, -1, false),
                  answer(10, "2026-12-01T10:00:05.000Z", false, 11, false),
                  answer(11, "2026-12-01T10:00:09.000Z", false, -1, false),
                  answer(4, "2026-12-01T10:00:12.000Z", false, 3, false),
                  answer(6, "2026-12-01T10:00:15.000Z", false, -1, false),
                  answer(11, "2026-12-03T23:30:00.000Z", false, 10, true),
                  answer(0, "2026-12-02T08:00:00.000Z", true, -1, true),
              }));
    // No drill trials were written, so there are no drills.
    EXPECT_TRUE(history.drills.empty());
}

// The student's day is the local date: in Prague, 23:30 UTC in December is
// already the next day, and the day of the change to summer time is 23 hours long.
TEST_F(ScheduleHistoryTest, DaysAndExamDatesAreLocal)
{
    // The old TZ is kept and put back at the end, so later tests run in the machine's zone again.
    const QByteArray zone = qgetenv("TZ");
    // This POSIX rule is one hour east of UTC, with summer time from the last Sunday of March to
    // the last Sunday of October at 03:00. tzset makes the C library read it.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    // This counts days since the epoch day as a difference of Julian days, the unit LocalDay
    // returns.
    const auto day = [](int y, int m, int d) {
        return static_cast<std::int32_t>(QDate(y, m, d).toJulianDay() - QDate(1970, 1, 1).toJulianDay());
    };
    // In winter local midnight is 23:00 UTC the evening before, so times one millisecond apart
    // fall on different local days. In summer that step comes at 22:00 UTC.
    EXPECT_EQ(LocalDay(Ms("2026-12-13T22:59:59.999Z")), day(2026, 12, 13));
    EXPECT_EQ(LocalDay(Ms("2026-12-13T23:00:00.000Z")), day(2026, 12, 14));
    EXPECT_EQ(LocalDay(Ms("2026-07-01T21:59:59.000Z")), day(2026, 7, 1));
    EXPECT_EQ(LocalDay(Ms("2026-07-01T22:00:00.000Z")), day(2026, 7, 2));
    // ExamOn gives the instants of the local midnights that start the exam day and the day before
    // it. For this winter exam both are at 23:00 UTC, 24 hours apart.
    const ExamDate december = ExamOn(QDate(2026, 12, 14));
    EXPECT_EQ(december.dayBefore, Ms("2026-12-12T23:00:00.000Z"));
    EXPECT_EQ(december.day, Ms("2026-12-13T23:00:00.000Z"));
    // This exam falls the day after the change to summer time. Its day starts at 22:00 UTC and the
    // day before at 23:00 UTC, only 23 hours earlier.
    const ExamDate spring = ExamOn(QDate(2026, 3, 30));
    EXPECT_EQ(spring.dayBefore, Ms("2026-03-28T23:00:00.000Z"));
    EXPECT_EQ(spring.day, Ms("2026-03-29T22:00:00.000Z"));
    // qgetenv gives a null array when TZ was unset, so TZ is unset again rather than set to an
    // empty value.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST_F(ScheduleHistoryTest, AFileOfTheFirstVersionGivesTheRunsStart)
{
    // This first-version file is built by hand, and its row sets no answered_at, so the answer's
    // time has to come from run_started.
    Execute(path,
            {HistorySchemaVersion1(),
             QStringLiteral("INSERT INTO answers (run_id, run_started, mode, seed, answer, correct, millis, "
                            "picture_folder) VALUES ('r1', '2026-01-01T08:00:00.000Z', 'beginner', 17, "
                            "'Oves nahý', 0, 4200, '/obr')"),
             QStringLiteral("PRAGMA user_version = 1")});
    const ScheduleHistory history = Read();
    ASSERT_EQ(history.answers.size(), 1U);
    // The file's only run is also its last run.
    EXPECT_EQ(history.answers[0].at, Ms("2026-01-01T08:00:00.000Z"));
    EXPECT_TRUE(history.answers[0].inLastRun);
}

TEST_F(ScheduleHistoryTest, UnfitFilesAreReportedAndLeftAsTheyAre)
{
    // A missing file reads as an empty history with no problem, and reading does not create it.
    EXPECT_TRUE(Read().answers.empty()); // missing: an empty history
    EXPECT_FALSE(QFileInfo::exists(path));

    // A user_version one above the newest this build knows is reported as Newer, and nothing is
    // read.
    Execute(path,
            {QStringLiteral("CREATE TABLE answers (x)"),
             QStringLiteral("PRAGMA user_version = %1").arg(HistorySchemaVersion + 1)});
    EXPECT_TRUE(Read(HistoryProblem::Newer).answers.empty());

    // 4096 bytes that are no SQLite database are reported as Corrupt. The unchanged size shows
    // that the reader neither rewrote nor truncated the file.
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    EXPECT_TRUE(Read(HistoryProblem::Corrupt).answers.empty());
    EXPECT_EQ(QFileInfo(path).size(), 4096);
}

// Drill trials live in their own table: they are read as drills and leave the
// answers, and so every seed's state, as they were.
TEST_F(ScheduleHistoryTest, DrillsAreReadApartFromTheAnswers)
{
    // These are two wrong answers in the pair the drills practise, seeds 10 and 11, read once
    // before any trial is added.
    Write({At(MakeRow("r1", 1, 10, "Ječmen víceřadý", false), "2026-12-01T10:00:05.000Z"),
           At(MakeRow("r1", 2, 11, "Ječmen dvouřadý", false), "2026-12-01T10:00:09.000Z")});
    const ScheduleHistory before = Read();
    QStringList statements; // the store made the table with the file
    // Each trial drills seed_a 10 against seed_b 11. chosen is the seed itself when correct and 21
    // - seed otherwise, which turns 10 into 11 and 11 into 10, the other seed of the pair.
    const auto trial = [](const char* drill, int position, int seed, bool correct, const char* at) {
        return QStringLiteral("INSERT INTO drill_trials (drill_id, drill_started, seed_a, seed_b, position, seed, "
                              "view, chosen, correct, millis, picture_folder, answered_at) VALUES ('%1', "
                              "'2026-12-02T09:00:00.000Z', 10, 11, %2, %3, 3, %4, %5, 800, '/obr', '%6')")
            .arg(QString::fromLatin1(drill))
            .arg(position)
            .arg(seed)
            .arg(correct ? seed : 21 - seed)
            .arg(correct ? 1 : 0)
            .arg(QString::fromLatin1(at));
    };
    // d1 has DrillTrialCount trials alternating between the two seeds, all right and all at one
    // time; the checks below expect 8.
    for (int i = 1; i <= DrillTrialCount; ++i)
        statements << trial("d1", i, i % 2 ? 10 : 11, true, "2026-12-02T09:00:10.000Z");
    // d2 has three trials, and its second is wrong.
    statements << trial("d2", 1, 11, true, "2026-12-03T09:00:01.000Z")
               << trial("d2", 2, 10, false, "2026-12-03T09:00:02.000Z")
               << trial("d2", 3, 10, true, "2026-12-03T09:00:03.000Z");
    Execute(path, statements);

    const ScheduleHistory after = Read();
    EXPECT_EQ(after.answers, before.answers);
    ASSERT_EQ(after.drills.size(), 2U);
    // first and second are the pair's seeds, at is the time of the drill's last trial, and right
    // counts its correct trials, so d2 gives 3 trials and 2 right.
    EXPECT_EQ(after.drills[0].first, 10);
    EXPECT_EQ(after.drills[0].second, 11);
    EXPECT_EQ(after.drills[0].at, Ms("2026-12-02T09:00:10.000Z"));
    EXPECT_EQ(after.drills[0].trials, 8);
    EXPECT_EQ(after.drills[0].right, 8);
    EXPECT_EQ(after.drills[1].at, Ms("2026-12-03T09:00:03.000Z"));
    EXPECT_EQ(after.drills[1].trials, 3);
    EXPECT_EQ(after.drills[1].right, 2);
    // Replaying the answers gives the same seed states with the drill trials present as without
    // them.
    EXPECT_EQ(ReplayAnswers(after.answers).seeds, ReplayAnswers(before.answers).seeds);
}

} // namespace
