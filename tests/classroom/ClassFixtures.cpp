// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/classroom/ClassFixtures.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/SeedCatalogue.h"
#include "history/HistoryStore.h"
#include "history/HistorySummary.h"
#include "text/Utf8Text.h"

// Builds one row per seed, 0..answered-1, in order, with position seed + 1. A right answer is the
// seed's catalogue name; a wrong one is the text from mistakes.
std::vector<AnswerRow> RowsOf(const PlayedRun& run)
{
    std::vector<AnswerRow> rows;
    // The start time is parsed with milliseconds. Answer n (from 0) is stamped (n + 1) × 3 s
    // later, so a 39-answer run ends 117 s after its start.
    const QDateTime started = QDateTime::fromString(FromUtf8(run.started), Qt::ISODateWithMs);
    for (int seed = 0; seed < run.answered; ++seed) {
        AnswerRow row;
        row.runId = run.id;
        row.runStarted = run.started;
        row.mode = run.advanced ? ModeAdvanced : ModeBeginner;
        row.kind = run.full ? KindFull : KindPractise;
        row.position = seed + 1;
        row.seed = seed;
        // Mistakes are keyed by seed. A key at or above `answered` never reaches a row.
        const auto mistake = run.mistakes.find(seed);
        row.correct = mistake == run.mistakes.end();
        // SeedNames is indexed by seed, so `answered` must not exceed the catalogue's size.
        row.answer = row.correct ? std::string(SeedNames[static_cast<std::size_t>(seed)]) : mistake->second;
        // Every row gets the same time taken and picture folder. The folder lies under the home
        // path that CurrentExport passes to HistoryCsv.
        row.millis = 2500;
        row.pictureFolder = "/home/student/obr";
        row.answeredAt = ToUtf8(started.addSecs(qint64{3} * (seed + 1)).toString(Qt::ISODateWithMs));
        rows.push_back(row);
    }
    return rows;
}

// Rows are joined in run order with nothing merged. A run listed twice gives its rows twice, which
// the merge tests rely on.
std::vector<AnswerRow> RowsOf(const std::vector<PlayedRun>& runs)
{
    std::vector<AnswerRow> rows;
    for (const PlayedRun& run : runs) {
        const std::vector<AnswerRow> more = RowsOf(run);
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

// The first ten rows (or fewer, for a shorter run) get an awkward answer and are marked wrong. The
// rest keep what RowsOf gave them.
std::vector<AnswerRow> AwkwardRows(const PlayedRun& run)
{
    std::vector<AnswerRow> rows = RowsOf(run);
    const char* answers[] = {"=HYPERLINK(\"http://example.org\";\"Bob\")",
                             "+420 123",
                             "-1",
                             "@SUM(A1)",
                             "Čočka; jedlá",
                             "Cizrna, \"beraní\"",
                             "Řepka\r\nolejná",
                             "\tŽito",
                             "'=1",
                             "'apostrof"};
    for (std::size_t i = 0; i < std::size(answers) && i < rows.size(); ++i) {
        rows[i].answer = answers[i];
        rows[i].correct = false;
    }
    return rows;
}

std::string CurrentExport(const std::vector<AnswerRow>& rows, const std::string& student)
{
    // The home folder matches the start of RowsOf's picture folder.
    return HistoryCsv(rows, student, "/home/student");
}

// The header has no name column; fields are comma-separated and rows end in CRLF.
std::string OldExport(const std::vector<AnswerRow>& rows)
{
    // The format before the name column, field by field as it was written.
    std::string csv = "run_id,run_started,mode,kind,position,seed,seed_name,answer,correct,millis,picture_folder,"
                      "answered_at\r\n";
    for (const AnswerRow& r : rows) {
        std::string answer;
        // Quotes are doubled, but the field is wrapped in quotes only when it holds a comma,
        // quote, CR or LF. So `Cizrna, "beraní"` becomes `"Cizrna, ""beraní"""`, while a leading
        // tab, minus or apostrophe is written bare. All other fields are written unquoted.
        for (const char c : r.answer)
            answer += c == '"' ? std::string("\"\"") : std::string(1, c);
        const bool quote = r.answer.find_first_of(",\"\r\n") != std::string::npos;
        csv += r.runId + "," + r.runStarted + "," + r.mode + "," + r.kind + "," + std::to_string(r.position) + ","
            + std::to_string(r.seed) + "," + std::string(SeedNames[static_cast<std::size_t>(r.seed)]) + ","
            + (quote ? "\"" + answer + "\"" : r.answer) + "," + (r.correct ? "1" : "0") + "," + std::to_string(r.millis)
            + "," + r.pictureFolder + "," + r.answeredAt + "\r\n";
    }
    return csv;
}

// Truncate replaces an existing file's contents rather than appending to them.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void WriteText(const QString& path, const std::string& text)
{
    WriteBytes(path, QByteArray::fromStdString(text));
}

void WriteHistory(const QString& path, const std::vector<AnswerRow>& rows)
{
    // The rows are inserted only when the connection opens with no problem; otherwise no rows are
    // written.
    HistoryConnection connection(path, 1000);
    if (connection.OpenForWriting() == HistoryProblem::None)
        connection.Insert(rows);
}

// Maps each file path to "size mtime " followed by the file's bytes. Hidden and system files are
// included, and subfolders are searched too.
std::map<QString, QByteArray> FolderSnapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray state =
            QByteArray::number(info.size()) + ' ' + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ';
        QFile file(info.filePath());
        // Files of 1 MiB or more are compared by size and time only.
        if (info.isFile() && info.size() < (1 << 20) && file.open(QIODevice::ReadOnly))
            state += file.readAll();
        files[info.filePath()] = state;
    }
    return files;
}

void WriteClassFolder(const QString& folder)
{
    // The student's folder must exist before WriteHistory creates the history file inside it.
    QDir().mkpath(folder + QStringLiteral("/Cyril Černý"));
    WriteText(folder + QStringLiteral("/Anna Nováková.csv"),
              CurrentExport(RowsOf({{"anna-1",
                                     "2026-11-02T08:00:00.000Z",
                                     false,
                                     {{17, "Oves nahý"}, {3, "Čočka loupaná"}, {20, "Proso šedé"}}},
                                    {"anna-2", "2026-11-09T08:00:00.000Z", false, {{17, "Oves nahý"}}}}),
                            "Anna Nováková"));
    // Rows in the old format carry no name, so the file name is the only place the student's name
    // appears.
    WriteText(folder + QStringLiteral("/sorvita-historie_Bedřich_Šťastný.csv"),
              OldExport(RowsOf(PlayedRun{"bedrich-1",
                                         "2026-11-03T09:30:00.000Z",
                                         true,
                                         {{17, "Oves nahy"}, {7, "Hrách setý polní žlutosemenný"}, {5, "fazole"}}})));
    WriteHistory(folder + QStringLiteral("/Cyril Černý/history.sqlite"),
                 RowsOf({{"cyril-1", "2026-11-04T10:00:00.000Z", false, {{17, "Oves nahý"}, {3, "Čočka loupaná"}}},
                         {"cyril-2", "2026-11-05T10:00:00.000Z", false, {{3, "Čočka loupaná"}}, false, 5},
                         {"cyril-3", "2026-11-11T10:00:00.000Z", false, {{17, "Oves nahý"}}}}));
    // Sixteen bytes, including zero bytes, repeated 64 times (1024 bytes), placed under a .csv
    // name so the reader meets binary content.
    WriteBytes(folder + QStringLiteral("/poškozený.csv"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16).repeated(64));
}

// pdftotext writes to standard output because of "-". After 30 s, or on a non-zero exit, its error
// output is returned as text, so a test's comparison fails and shows the reason.
QString PdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QStringLiteral("(pdftotext failed: %1)").arg(QString::fromUtf8(pdftotext.readAllStandardError()));
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
