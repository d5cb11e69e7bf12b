// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's results seen from outside, under openbox with the accessibility
// tree read over AT-SPI as a screen reader reads it: a folder of three
// students' files, made by the quiz's own export and history code, and a
// damaged one. The window's tables name the worst seed, the largest
// confusion and each student's runs, and list the damaged file; the report,
// saved through the window's own dialog, names them too.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/classroom/ClassFixtures.h"
#include "tests/e2e/AccessibleDesktop.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"

namespace {

const auto* const Desktop = ::testing::AddGlobalTestEnvironment(new AccessibleDesktop);

const QString Title = QStringLiteral("3.A – Sorvita – výsledky třídy");

// The accessibility tree of sorvita-class: "role<TAB>name" a line.
QStringList ClassObjects()
{
    QStringList objects;
    for (const QString& object : AccessibleObjects(QStringLiteral("sorvita-class")))
        objects << object.section('\t', 0, 1);
    return objects;
}

// The cells of the table with this accessible name, row by row.
std::vector<QStringList> TableRows(const QStringList& objects, const QString& table, int columns)
{
    std::vector<QStringList> rows;
    auto at = objects.indexOf(QStringLiteral("table\t") + table);
    if (at < 0)
        return rows;
    for (++at; at < objects.size() && !objects[at].startsWith(QLatin1String("table\t")); ++at) {
        if (objects[at].startsWith(QLatin1String("table row header")))
            rows.emplace_back();
        else if (objects[at].startsWith(QLatin1String("table cell\t")) && !rows.empty() && rows.back().size() < columns)
            rows.back() << objects[at].section('\t', 1);
    }
    return rows;
}

class ClassResults : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QProcess program;

    void SetUp() override
    {
        WriteClassFolder(dir.filePath(QStringLiteral("3.A")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/.config")));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(
            QStringLiteral(SORVITA_CLASS_BINARY),
            {dir.filePath(QStringLiteral("3.A")), QStringLiteral("--pictures"), QStringLiteral(SORVITA_DEMO_FOLDER)});
        ASSERT_TRUE(program.waitForStarted());
    }

    void TearDown() override
    {
        program.kill();
        program.waitForFinished();
    }

    static std::string Snapshot(const char* what) { return SaveScreen(FAILURE_SHOT_DIR, "class", what); }
};

TEST_F(ClassResults, TheTablesAndTheReportNameTheWorstSeedTheLargestConfusionAndEachStudentsRuns)
{
    ASSERT_TRUE(WaitUntil([] { return WindowVisible(Title); })) << Snapshot("no window with the folder's results");
    QStringList objects;
    ASSERT_TRUE(WaitUntil([&] { return (objects = ClassObjects()).contains(QStringLiteral("table\tŽáci")); }))
        << objects.join('\n').toStdString();

    const std::vector<QStringList> seeds = TableRows(objects, QStringLiteral("Semínka"), 6);
    ASSERT_EQ(seeds.size(), 39U) << objects.join('\n').toStdString();
    EXPECT_EQ(seeds[0].mid(1, 3), (QStringList{"Oves pluchatý", "5", "0 %"}));
    EXPECT_TRUE(objects.contains(QStringLiteral("list item\tOves pluchatý → Oves nahý (5×)")));
    const std::vector<QStringList> students = TableRows(objects, QStringLiteral("Žáci"), 8);
    ASSERT_EQ(students.size(), 3U);
    EXPECT_EQ(students[0].mid(0, 2), (QStringList{"Anna Nováková", "2"}));
    EXPECT_EQ(students[1].mid(0, 2), (QStringList{"Bedřich Šťastný", "1"}));
    EXPECT_EQ(students[2].mid(0, 2), (QStringList{"Cyril Černý", "3"}));
    EXPECT_TRUE(objects.contains(QStringLiteral("page tab\tSoubory (s problémy: 1)")));
    const std::vector<QStringList> files = TableRows(objects, QStringLiteral("Soubory"), 5);
    ASSERT_EQ(files.size(), 4U);
    EXPECT_EQ(files[2][0], QStringLiteral("poškozený.csv"));
    EXPECT_TRUE(files[2][4].contains(QStringLiteral("není to export Sorvity"))) << files[2][4].toStdString();

    // The report, through the window's own dialog.
    const QString report = dir.filePath(QStringLiteral("zprava.pdf"));
    Keys({"ctrl+s"});
    ASSERT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Uložit zprávu")); })) << Snapshot("no dialog");
    Keys({"ctrl+a"});
    Type(report);
    Keys({"Return"});
    ASSERT_TRUE(WaitUntil([&] { return QFile(report).size() > 0 && !WindowVisible(QStringLiteral("Uložit zprávu")); }))
        << Snapshot("no report");
    const QString text = PdfText(report);
    for (const char* expected : {"Oves pluchatý", "Oves nahý", "Anna Nováková (2×), Cyril Černý (2×)",
                                 "Bedřich Šťastný", "Cyril Černý", "poškozený.csv"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The largest confusion's row; the students' rows: name, runs, full runs.
    for (const char* row : {"Oves pluchatý\\s+Oves nahý\\s+5\\s", "Anna Nováková\\s+2\\s+2\\s",
                            "Bedřich Šťastný\\s+1\\s+1\\s", "Cyril Černý\\s+3\\s+2\\s"})
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(row)))) << row << "\n" << text.toStdString();
    // Nothing was written into the class folder.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("3.A")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                  .size(),
              4);
}

} // namespace
