// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/ClassFolder.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include "classroom/BoundedRead.h"
#include "classroom/ExportFile.h"
#include "classroom/HistoryFile.h"
#include "core/SeedCatalogue.h"
#include "history/HistorySummary.h"
#include "text/Utf8Text.h"

namespace {

// Only the suffix decides, in any letter case: "Kid.SQLITE" is taken as a history file, whatever
// its contents.
bool IsHistoryName(const QString& name)
{
    return name.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive);
}

bool IsExportName(const QString& name)
{
    return name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

// Recurses from depth 1, as ClassFolderFiles calls it, and enters a subfolder only while depth is
// below MaxClassFolderDepth. Entries come sorted by name, and each path is stored relative to
// root. The problem text holds only the last message set.
void Walk(const QDir& root, const QString& path, int depth, QStringList& files, QString& problem)
{
    const QDir folder(path);
    // An unreadable folder is skipped with a message, and the walk goes on through its sibling
    // folders.
    if (!folder.isReadable()) {
        problem = ClassFiles::tr("složku %1 nelze přečíst").arg(QDir::toNativeSeparators(path));
        return;
    }
    // System: FIFOs, sockets, devices and broken links are listed, to be
    // refused with their reason rather than passed over in silence.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // A link to a folder counts as a folder here and is never followed. A broken link is not a
        // folder, so it is listed if its name fits, and it is refused later when it is read.
        if (entry.isDir()) {
            if (!entry.isSymLink() && depth < MaxClassFolderDepth)
                Walk(root, entry.filePath(), depth + 1, files, problem);
            continue;
        }
        if (!IsExportName(entry.fileName()) && !IsHistoryName(entry.fileName()))
            continue;
        // Returning leaves only this level, but each outer level hits this same check at its next
        // matching file, so the list never grows past MaxClassFiles.
        if (files.size() >= MaxClassFiles) {
            problem = ClassFiles::tr("ve složce je víc než %1 souborů: další se nečetly").arg(MaxClassFiles);
            return;
        }
        files << root.relativeFilePath(entry.filePath());
    }
}

QString ReadFailureText(ReadFailure failure)
{
    switch (failure) {
    case ReadFailure::NotRegular:
        return ClassFiles::tr("není to obyčejný soubor (složka, roura nebo zařízení)");
    case ReadFailure::TooLarge:
        // The bound is shown in whole MB: 64 << 20 shifted back by 20 gives 64.
        return ClassFiles::tr("soubor je větší než %1 MB").arg(MaxClassFileBytes >> 20);
    default:
        return ClassFiles::tr("soubor nelze otevřít ani přečíst");
    }
}

// The name is simplified and then case-folded, so "  Kid  A" and "kid a" share one key.
std::string FoldedName(std::string_view name)
{
    return ToUtf8(FromUtf8(name).simplified().toCaseFolded());
}

} // namespace

QStringList ClassFolderFiles(const QString& folder, QString& problem)
{
    QStringList files;
    const QDir root(folder);
    if (!QFileInfo(folder).isDir()) {
        problem = ClassFiles::tr("složka %1 neexistuje").arg(QDir::toNativeSeparators(folder));
        return files;
    }
    Walk(root, root.path(), 1, files, problem);
    return files;
}

// For example, "history_Kid A (2).sqlite" loses " (2)", then "history", and its underscore becomes
// a blank, giving "Kid A". A hand-in name of the form "Sorvita – <name> – <day>" yields <name>
// directly.
QString StudentFromFileName(const QString& relativePath)
{
    const QFileInfo file(relativePath);
    QString name = file.completeBaseName();
    // The names the quiz proposes, and a copy's " (2)".
    static const QRegularExpression proposed(QStringLiteral("^(sorvita[-_ ]historie|history)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression copy(QStringLiteral("\\s*\\(\\d+\\)$"));
    // The hand-in's "Sorvita – <name> – <day>".
    static const QRegularExpression handedIn(
        QStringLiteral("^Sorvita\\s+[–-]\\s+(.+)\\s+[–-]\\s+\\d{4}-\\d{2}-\\d{2}$"),
        QRegularExpression::CaseInsensitiveOption);
    name.remove(copy);
    if (const QRegularExpressionMatch match = handedIn.match(name); match.hasMatch())
        return match.captured(1).simplified();
    name.remove(proposed);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    name = name.simplified();
    // Leading dashes and dots left over once the proposed prefix is gone, as in "history-.Kid",
    // are stripped one at a time.
    while (!name.isEmpty() && QStringLiteral("-.").contains(name.front()))
        name = name.mid(1).trimmed();
    const QString parent = QFileInfo(file.path()).fileName();
    // A name left empty falls back to the folder holding the file, for example "group1" for
    // "group1/history.sqlite". Failing that, the raw base name is used.
    if (name.isEmpty() && file.path() != QLatin1String("."))
        name = parent;
    return name.isEmpty() ? file.completeBaseName() : name;
}

FileAnswers ReadClassFile(const QString& folder, const QString& relativePath, const QString& scratch,
                          const std::atomic<bool>* stop)
{
    FileAnswers result;
    result.file.path = relativePath;
    result.file.student = StudentFromFileName(relativePath);
    result.file.history = IsHistoryName(relativePath);
    const QString path = QDir(folder).filePath(relativePath);
    QByteArray bytes;
    if (const ReadFailure failure = ReadBoundedFile(path, MaxClassFileBytes, bytes); failure != ReadFailure::None) {
        FileAnswersBuilder(result).Problem(0, ReadFailureText(failure));
        return result;
    }
    if (!result.file.history) {
        ReadExport(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), result, stop);
        return result;
    }
    // A "-wal" left beside it holds the answers not yet in the file itself.
    QByteArray wal;
    // A "-wal" file that is missing or refused for any reason is treated as absent.
    const bool hasWal = ReadBoundedFile(path + QStringLiteral("-wal"), MaxClassFileBytes, wal) == ReadFailure::None;
    ReadHistoryFile(bytes, hasWal ? &wal : nullptr, scratch, result);
    return result;
}

// Names are matched by their folded key. The first spelling met, simplified but not folded, is the
// one kept.
std::int32_t ClassMerger::StudentFor(std::string_view name)
{
    std::string key = FoldedName(name);
    if (const auto found = studentKeys_.find(key); found != studentKeys_.end())
        return found->second;
    const auto index = static_cast<std::int32_t>(data_.students.size());
    data_.students.push_back(ToUtf8(FromUtf8(name).simplified()));
    studentKeys_.emplace(std::move(key), index);
    return index;
}

// Returns the student of the first of this file's runs already merged, or -1 if none is known yet.
std::int32_t ClassMerger::OwnerOfKnownRun(const FileAnswers& file) const
{
    for (const FileRun& run : file.runs) {
        if (const auto found = runIds_.find(run.id); found != runIds_.end())
            return data_.runs[static_cast<std::size_t>(found->second)].student;
    }
    return -1;
}

// Returns the merged run index for each of the file's runs, in the file's order. A run id seen
// before keeps the run and student it first got, so a later file never reassigns it. A new run is
// given, in order of preference, the name in its row, the owner of a known run in an unnamed file,
// or the name taken from the file name.
std::vector<std::int32_t> ClassMerger::MapRuns(const FileAnswers& file)
{
    const std::int32_t owner = file.namedRows ? -1 : OwnerOfKnownRun(file);
    const std::string fileStudent = ToUtf8(file.file.student);
    std::vector<std::int32_t> runs;
    runs.reserve(file.runs.size());
    for (const FileRun& run : file.runs) {
        if (const auto found = runIds_.find(run.id); found != runIds_.end()) {
            runs.push_back(found->second);
            continue;
        }
        // A name of blanks alone is no name: the file's owner stands for it.
        const bool named = !FromUtf8(run.student).simplified().isEmpty();
        const std::int32_t student = named ? StudentFor(run.student) : owner >= 0 ? owner : StudentFor(fileStudent);
        const auto index = static_cast<std::int32_t>(data_.runs.size());
        data_.runs.push_back({run.id, student, run.started, run.advanced, run.full});
        // answered_ runs parallel to data_.runs and holds one answered-seed mask per run.
        answered_.push_back(0);
        runIds_.emplace(run.id, index);
        runs.push_back(index);
    }
    return runs;
}

// Text index 5 with seed 3 gives the key 0x503 (1283). The seed takes the low 8 bits.
std::int8_t ClassMerger::TakenFor(std::uint8_t seed, std::int32_t text)
{
    // Most wrong answers are one of a few names: each pair is worked out once.
    const std::uint64_t key = (static_cast<std::uint64_t>(text) << 8) | seed;
    if (const auto found = taken_.find(key); found != taken_.end())
        return found->second;
    const auto taken = static_cast<std::int8_t>(TakenForSeed(seed, data_.texts[static_cast<std::size_t>(text)]));
    taken_.emplace(key, taken);
    return taken;
}

// The file's local text, folder and run indices are turned into merged ones before its answers are
// added.
void ClassMerger::Add(FileAnswers&& file)
{
    const std::vector<std::int32_t> runs = MapRuns(file);
    std::vector<std::int32_t> texts(file.texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = Intern(texts_, data_.texts, file.texts[i]);
    std::vector<std::int32_t> folders(file.folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i)
        folders[i] = Intern(folders_, data_.folders, ExportedPictureFolder(file.folders[i], {}));
    for (ClassAnswer answer : file.answers) {
        // Once the bound is reached, the rest of this file is dropped with a problem noted. Files
        // merged afterwards meet the same bound at their first answer.
        if (static_cast<std::int64_t>(data_.answers.size()) >= maxAnswers_) {
            file.file.problems.push_back(
                {0, ClassFiles::tr("ve složce je víc než %1 odpovědí: zbytek souboru se nečetl").arg(maxAnswers_)});
            break;
        }
        answer.run = runs[static_cast<std::size_t>(answer.run)];
        // A second answer to the same seed in the same run, from this file or any earlier one,
        // counts as repeated and is dropped. The first one merged is kept.
        const std::uint64_t bit = std::uint64_t{1} << answer.seed;
        std::uint64_t& answered = answered_[static_cast<std::size_t>(answer.run)];
        if (answered & bit) {
            ++file.file.repeated;
            continue;
        }
        answered |= bit;
        answer.text = texts[static_cast<std::size_t>(answer.text)];
        answer.folder = folders[static_cast<std::size_t>(answer.folder)];
        answer.takenFor = answer.correct ? std::int8_t{-1} : TakenFor(answer.seed, answer.text);
        data_.answers.push_back(answer);
        ++file.file.answers;
    }
    // The file's record is kept even when it gave no answers, so its problems are still shown.
    data_.files.push_back(std::move(file.file));
}

ClassData ClassMerger::Take()
{
    std::sort(data_.files.begin(), data_.files.end(),
              [](const ClassFile& a, const ClassFile& b) { return a.path < b.path; });
    // The merger is reset with the same limit, so it can be used again after Take.
    ClassData data = std::move(data_);
    *this = ClassMerger(maxAnswers_);
    return data;
}

// Files are read in parallel, with one slot per path, so each task writes only its own slot.
// Merging then runs on this thread in path order, after every task has finished.
ClassData ReadClassFolder(const QString& folder, const std::atomic<bool>* stop, const ClassReadProgress& progress)
{
    QString problem;
    const QStringList paths = ClassFolderFiles(folder, problem);
    std::vector<FileAnswers> files(static_cast<std::size_t>(paths.size()));
    std::unique_ptr<QTemporaryDir> scratch;
    // A scratch folder is made only when some history file is listed. If it cannot be created, the
    // path is passed as empty.
    if (std::any_of(paths.begin(), paths.end(), IsHistoryName))
        scratch = std::make_unique<QTemporaryDir>();
    const QString scratchPath = scratch && scratch->isValid() ? scratch->path() : QString();
    std::atomic<int> done{0};
    // Files wait whole for the merge: reading stops at the bound the merge
    // keeps, give or take the files under way, so memory stays bounded.
    std::atomic<std::int64_t> answers{0};
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        pool.start([&, i] {
            FileAnswers& file = files[static_cast<std::size_t>(i)];
            if (stop && stop->load())
                return;
            try {
                // The count is checked before reading, so files already being read can carry the
                // total past MaxClassAnswers, by up to their own size.
                if (answers.load() < MaxClassAnswers) {
                    file = ReadClassFile(folder, paths[i], scratchPath, stop);
                    answers += static_cast<std::int64_t>(file.answers.size());
                } else {
                    file.file.path = paths[i];
                    file.file.problems.push_back(
                        {0, ClassFiles::tr("ve složce je víc než %1 odpovědí: soubor se nečetl").arg(MaxClassAnswers)});
                }
            } catch (const std::exception&) {
                // An exception leaves the slot half filled, so it is reset before the problem is
                // recorded.
                file = FileAnswers();
                file.file.path = paths[i];
                file.file.problems.push_back({0, ClassFiles::tr("soubor se nevešel do paměti")});
            }
            if (progress)
                progress(++done, static_cast<int>(paths.size()));
        });
    }
    pool.waitForDone();
    // Names given in rows come before names taken from file names.
    std::stable_partition(files.begin(), files.end(), [](const FileAnswers& f) { return f.namedRows; });
    ClassMerger merger;
    for (FileAnswers& file : files) {
        // A slot skipped after a stop has no path and is left out of the merge.
        if (!file.file.path.isEmpty())
            merger.Add(std::move(file));
        // Each file's memory is freed as soon as it is merged.
        file = FileAnswers();
    }
    ClassData data = merger.Take();
    data.folder = folder;
    data.folderProblem = problem;
    data.stopped = stop && stop->load();
    return data;
}
