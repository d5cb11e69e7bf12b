// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/PicturesTool.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <ostream>

#include <QImage>
#include <QString>

#include "core/SystemText.h"
#include "tools/pictures/DemoFolder.h"
#include "tools/pictures/FolderCheck.h"
#include "tools/pictures/PictureImport.h"
#include "tools/pictures/PictureSet.h"

namespace fs = std::filesystem;

namespace {

// Exit statuses as the help text promises them. 0 means all is well. 1 means problems were found;
// this includes a refused import and any exception caught in RunPicturesTool. 2 means a command
// line was not understood.
constexpr int ExitOk = 0;
constexpr int ExitProblems = 1;
constexpr int ExitUsage = 2;

// The folders the help names, each system's own.
#ifdef _WIN32
#define MenuName "Start menu"
#define MenuEntry "Start menu entry"
#define UserFolder "%LOCALAPPDATA%\\Sorvita\\obr"
// Lists the searched folders one per line, in the order the help presents them as tried. It is
// spliced into HelpText, so each of these macros must expand to a string literal.
#define SearchedFolders                                                                                                \
    "  obr in the folder it is started in (from the Start menu: your home folder)\n"                                   \
    "  %LOCALAPPDATA%\\Sorvita\\obr, your own\n"                                                                       \
    "  %PROGRAMDATA%\\Sorvita\\obr, for every user of the computer\n"                                                  \
    "  obr beside sorvita.exe (the demo)"
#else
#define MenuName "desktop menu"
#define MenuEntry "menu entry"
#define UserFolder "~/.local/share/sorvita/obr"
#define SearchedFolders                                                                                                \
    "  obr in the folder it is started in (from the menu: your home folder)\n"                                         \
    "  $XDG_DATA_HOME/sorvita/obr, by default ~/.local/share/sorvita/obr\n"                                            \
    "  sorvita/obr in each folder of $XDG_DATA_DIRS, by default\n"                                                     \
    "    /usr/local/share/sorvita/obr, then /usr/share/sorvita/obr (the demo)"
#endif

// Raw-string pieces are joined with the macros above by the concatenation of adjacent literals.
// Each R"( ... )" piece ends exactly where a macro is spliced in, so the text prints as one block.
constexpr const char* HelpText = R"(Usage: sorvita-pictures COMMAND [ARGUMENTS]
       sorvita-pictures            (no command: opens the picture manager window)

Makes, checks and fills the picture folder "obr" from which Sorvita reads its
seed photographs. Started plainly, the quiz plays "obr" in the folder it is
started in. Started from the )" MenuName R"( (sorvita --find-pictures), it plays
the first of these folders that exists:
)" SearchedFolders R"(

Commands:
  demo DIR        Write a complete demo picture folder into DIR. DIR is the
                  "obr" folder itself, e.g.: sorvita-pictures demo build/demo/obr
                  Drawn pictures of all 39 seeds, the same on every run.
  check [DIR]     Check a picture folder the way the quiz will read it: all
                  126 files present, each a JPEG the quiz can load and draw.
                  Without DIR, the folder that sorvita --find-pictures
                  plays when started here; the )" MenuEntry R"( starts it in
                  your home folder.
                  Exit status 0 only when all is well.
  import SRC [DIR]
                  Fill the picture folder DIR from your own photographs in
                  SRC. Without DIR, your own picture folder
                  )" UserFolder R"(, which the )" MenuEntry R"( plays.
                  Which files of DIR are replaced: a view's file, only by
                  a photograph of SRC that was read and written whole.
                  Which are written new: the files the quiz needs that are
                  missing, with the "Bez fotografie" placeholder. Every
                  other file stays as it is. SRC must not lie inside DIR,
                  nor DIR inside SRC.
  seeds           List the seeds with their numbers and the views each shows.
  --help          Show this text.
  --version       Show the version.

Naming your photographs for import, inside SRC:
  <view>/<seed>.jpg    the quiz's own layout, e.g. 3/17.jpg
  <seed>-<view>.jpg    directly in SRC, e.g. 17-3.jpg or "Oves pluchatý-3.jpg"
<seed> is the seed number (0-38) or its name as in the quiz, in any case,
diacritics optional, "_" for a space (oves_pluchaty-3.jpg). <view> is 0-3:
  0, 1  the two square pictures (233 x 233); only some seeds show them
  2     the wide picture at the lower left (460 x 260): the square pictures
        cover all of it but the left 136 and the bottom 100 pixels
  3     the upright picture at the right (161 x 289); every seed needs one
JPEG (.jpg, .jpeg), PNG and BMP files are read, each only when it is a plain
file inside SRC: a FIFO, a device or a symbolic link that leads out of SRC is
listed and never opened. Each photograph is shrunk to fit its slot (never
enlarged) and written as JPEG into a temporary file, then renamed over the
view's file; a symbolic link there is replaced, never the file it points to.
A view without a photograph keeps its file. On a terminal, import shows which
photograph it is reading.

Exit status: 0 all well (import: every photograph could be used), 1 problems
found (import: also when SRC and DIR lie inside one another, and nothing is
written), 2 a command line not understood.
)";

// Reports the line on err with a pointer to --help and returns ExitUsage, so a caller can simply
// write return Usage(...).
int Usage(std::ostream& err, const std::string& message)
{
    err << "sorvita-pictures: " << message << "\nTry 'sorvita-pictures --help'.\n";
    return ExitUsage;
}

// Uses the steady clock, so a change of the system clock during the run cannot distort the
// measured seconds.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Prints nothing, not even the title, when there are no findings, so an all-well report stays
// short.
void PrintFindings(std::ostream& out, const char* title, const std::vector<Finding>& findings)
{
    if (findings.empty())
        return;
    out << title << ":\n";
    for (const Finding& finding : findings)
        out << "  " << finding.path << ": " << finding.text << "\n";
}

// Plural(1, "hint", "hints") gives "1 hint". A count of 0 or 2 takes the many form: "0 hints", "2
// hints".
std::string Plural(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Reports the size of ExpectedPictures as the number written. An exception from WriteDemoFolder
// reaches the handler in RunPicturesTool.
int Demo(const fs::path& folder, std::ostream& out)
{
    const auto start = std::chrono::steady_clock::now();
    out << "Writing the demo picture folder " << PathToUtf8(folder) << " ...\n";
    WriteDemoFolder(folder);
    // std::fixed and setprecision stay set on out after this line; a time of 2.345 s prints as
    // "2.3 s".
    out << "Wrote " << ExpectedPictures().size() << " pictures in " << std::fixed << std::setprecision(1)
        << SecondsSince(start) << " s.\n";
    return ExitOk;
}

// Prints problems, then hints, then the summary. The exit status follows report.Ok() alone.
int Check(const fs::path& folder, std::ostream& out)
{
    out << "Checking the picture folder " << PathToUtf8(folder) << " ...\n";
    const FolderReport report = CheckPictureFolder(folder);
    PrintFindings(out, "Problems (the quiz would show an error)", report.problems);
    PrintFindings(out, "Hints", report.hints);
    out << "Summary: " << report.expected << " files expected, " << report.good << " fine, "
        << Plural(report.problems.size(), "problem", "problems") << ", " << Plural(report.hints.size(), "hint", "hints")
        << ".\n";
    if (report.Ok())
        out << "All is well: the quiz can show every picture.\n";
    return report.Ok() ? ExitOk : ExitProblems;
}

// One line on a terminal, rewritten for each photograph; cleared before any
// other output so the report reads as if it had never been there.
class TerminalProgress {
public:
    TerminalProgress(std::ostream& out, bool shown) : out_(out), shown_(shown) {}
    // Clearing in the destructor removes a pending progress line even when ImportPhotos ends by an
    // exception.
    ~TerminalProgress() { Clear(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void Show(int done, int total, const std::string& file)
    {
        if (!shown_)
            return;
        constexpr std::size_t Room = 60; // the rest of an 80-column line
        // Keeps the end of a long name, where the file's own name is. A 100-byte path becomes
        // "..." plus its last 57 bytes, 60 in all.
        const std::string name = file.size() > Room ? "..." + file.substr(file.size() - Room + 3) : file;
        // \r returns to the start of the line and ESC [K erases to its end, so a longer previous
        // name leaves no tail. The flush is needed because no newline follows.
        out_ << "\r\033[K  reading " << done << "/" << total << ": " << name << std::flush;
        pending_ = true;
    }

    void Clear()
    {
        // Erases only when Show left a line, so a run without progress output, or a second Clear,
        // writes nothing.
        if (pending_)
            out_ << "\r\033[K" << std::flush;
        pending_ = false;
    }

private:
    std::ostream& out_;
    bool shown_;
    bool pending_ = false;
};

// Prints one line per seed, e.g. "  seed 17 (Oves pluchatý): views 0, 2", or "view 3" when only
// one is listed. Nothing is printed when the list is empty.
void PrintLacking(std::ostream& out, const std::vector<std::pair<int, std::vector<int>>>& lacking)
{
    if (lacking.empty())
        return;
    out << "Still without a photograph (\"Bez fotografie\" is shown instead):\n";
    for (const auto& [seed, views] : lacking) {
        out << "  " << SeedLabel(seed) << ": " << (views.size() == 1 ? "view" : "views");
        for (std::size_t i = 0; i < views.size(); ++i)
            out << (i == 0 ? " " : ", ") << views[i];
        out << "\n";
    }
}

// Names the folders in UTF-8. None yields an empty string, but Import calls this only for an
// actual refusal.
std::string RefusalText(FolderRefusal refusal, const fs::path& source, const fs::path& folder)
{
    const std::string from = PathToUtf8(source);
    const std::string to = PathToUtf8(folder);
    switch (refusal) {
    case FolderRefusal::None:
        break;
    case FolderRefusal::NoSource:
        return "no photograph folder " + from;
    case FolderRefusal::SameFolder:
        return "the photograph folder and the picture folder must be different folders";
    case FolderRefusal::SourceInsideTarget:
        return "the photograph folder " + from + " lies inside the picture folder " + to
            + ": import would read back what it writes. Nothing was written.";
    case FolderRefusal::TargetInsideSource:
        return "the picture folder " + to + " lies inside the photograph folder " + from
            + ": import would read back what it writes. Nothing was written.";
    }
    return {};
}

// Why a file was not used, for the terminal; empty for one written. Errors
// are what the teacher should fix; the rest are only worth knowing.
std::string DecisionText(const ImportDecision& decision, bool& error)
{
    const PhotoSlot slot = decision.slot;
    // error starts true, so every reason not marked below as only worth knowing counts as one to
    // fix. Only NotNamed and ViewNotShown are marked that way. Written and NotReached return empty
    // text and are not reported at all.
    error = true;
    switch (decision.reason) {
    case ImportReason::Written:
    case ImportReason::NotReached:
        return {};
    case ImportReason::NotNamed:
        error = false;
        return "not used: the name does not follow the naming rule";
    case ImportReason::NotPhotoType:
        return "not used: only JPEG, PNG and BMP photographs are read";
    case ImportReason::ViewNotShown:
        error = false;
        return "not used: the quiz never shows view " + std::to_string(slot.view) + " of " + SeedLabel(slot.seed);
    case ImportReason::NotRegular:
        return "not used: not a regular file (a folder, FIFO, socket or device), never opened";
    case ImportReason::LinkOutside:
        return "not used: a symbolic link that leads out of the photograph folder, not followed";
    case ImportReason::Rivals:
        // The detail holds the rivals' file names, so the teacher sees which files compete for the
        // view.
        return "not used: more than one photograph for view " + std::to_string(slot.view) + " of "
            + SeedLabel(slot.seed) + " (" + decision.detail + ")";
    case ImportReason::Unusable:
        // Names the view's file that stayed, e.g. "not used: <loader message>; 3/17.jpg is left as
        // it was".
        return "not used: " + decision.detail + "; " + ViewFile(slot.seed, slot.view) + " is left as it was";
    }
    return {};
}

std::string WrittenLine(const ImportDecision& written)
{
    // Example: "3/17.jpg <- 17-3.jpg (161 x 289)". The "shrunk to" part is added only when the
    // size in the folder differs from the photograph's own.
    std::string line = ViewFile(written.slot.seed, written.slot.view) + " <- " + PathToUtf8(written.relative) + " ("
        + std::to_string(written.width) + " x " + std::to_string(written.height);
    if (written.fitWidth != written.width || written.fitHeight != written.height)
        line += ", shrunk to " + std::to_string(written.fitWidth) + " x " + std::to_string(written.fitHeight);
    return line + ")";
}

int Import(const fs::path& source, const fs::path& folder, bool progress, std::ostream& out, std::ostream& err)
{
    // Runs ImportPhotos, showing progress and printing a line per written view. It then sorts the
    // decisions into errors and warnings, lists the views still lacking a photograph and sums up.
    // The status is 1 for a refusal or any error, otherwise 0.
    out << "Filling the picture folder " << PathToUtf8(folder) << " from the photographs in " << PathToUtf8(source)
        << " ...\n";
    // Drawn before any file is touched; Placeholders needs a QGuiApplication on this thread.
    const Placeholders placeholders;
    ImportResult result;
    {
        TerminalProgress line(out, progress);
        ImportOptions options;
        options.progress = [&](int done, int total, const fs::path& file) { line.Show(done, total, PathToUtf8(file)); };
        options.written = [&](const ImportDecision& written) {
            // Erases the progress line first; otherwise the written line would continue after its
            // text on the same line.
            line.Clear();
            out << "  " << WrittenLine(written) << "\n";
        };
        result = ImportPhotos(source, folder, placeholders, options);
    }
    // The folders were refused: nothing was read or written, so no report follows.
    if (result.refusal != FolderRefusal::None) {
        err << "sorvita-pictures: " << RefusalText(result.refusal, source, folder) << "\n";
        return ExitProblems;
    }
    std::vector<Finding> errors;
    std::vector<Finding> warnings;
    for (const ImportDecision& decision : result.decisions) {
        bool error = false;
        const std::string text = DecisionText(decision, error);
        if (!text.empty())
            (error ? errors : warnings).push_back({PathToUtf8(source / decision.relative), text});
    }
    PrintFindings(out, "Not used (please fix)", errors);
    PrintFindings(out, "Warnings", warnings);
    // Read back from the folder after the import, so views filled by an earlier run also count as
    // having a photograph.
    const auto lacking = ViewsWithoutPhotograph(folder, placeholders);
    PrintLacking(out, lacking);
    // Files written in all: the photographs plus the placeholders given to missing files.
    const int written = result.written + result.placeholders;
    out << "Summary: wrote " << written << " files, " << result.written << " of them from your photographs; "
        << Plural(lacking.size(), "seed still lacks", "seeds still lack") << " a photograph, "
        << Plural(errors.size(), "file", "files") << " could not be used.\n";
    // Every expected file not written in this run was already present. For example, with 126
    // expected, 10 photographs and 5 placeholders written, 111 were kept.
    const auto kept = ExpectedPictures().size() - static_cast<std::size_t>(written);
    if (kept > 0)
        out << "Kept " << Plural(kept, "file", "files") << " already in the folder as they were.\n";
    // Warnings, such as names outside the rule or views never shown, leave the status at 0.
    return errors.empty() ? ExitOk : ExitProblems;
}

// The folder the menu entry plays, when it starts in the home folder as menus do.
std::optional<fs::path> MenuFolder(const PictureSearchEnvironment& environment)
{
    // An unset home gives an empty path. home / candidate is then the candidate itself, relative
    // to the current folder.
    const fs::path home = environment.home ? PathFromUtf8(*environment.home) : fs::path();
    // Relative candidates are tested and returned as if joined to the home folder, where menus
    // start the quiz; absolute ones stay as they are.
    const auto inHome = [&home](const fs::path& candidate) {
        return candidate.is_relative() ? home / candidate : candidate;
    };
    const std::optional<fs::path> found =
        FindPictureFolder(environment, [&](const fs::path& candidate) { return IsFolder(inHome(candidate)); });
    if (!found)
        return std::nullopt;
    return inHome(*found);
}

// import SRC: into the user's own picture folder, where the menu entry finds it.
int ImportForMenu(const fs::path& source, const ToolSettings& settings, std::ostream& out, std::ostream& err)
{
    const fs::path folder = UserPictureFolder(settings.environment);
    // UserPictureFolder gives an empty path when the environment names no place to write. That is
    // reported as a usage error asking for DIR.
    if (folder.empty())
        return Usage(err,
                     "import: neither XDG_DATA_HOME nor HOME names a folder to write to; name one: import SRC DIR");
    const int status = Import(source, folder, settings.progress, out, err);
    // Looks which folder the menu entry would play after the import. When that is another folder,
    // it is found before this one, and the note tells the teacher to move it away.
    const std::optional<fs::path> played = MenuFolder(settings.environment);
    if (played && *played != folder)
        out << "Note: the menu entry plays " << PathToUtf8(*played) << " before this folder; move that one away to "
            << "play your photographs.\n";
    else
        out << "The menu entry (sorvita --find-pictures) plays this folder: " << PathToUtf8(folder) << "\n";
    return status;
}

// check without a folder: the one that `sorvita --find-pictures` would play from here.
int CheckFound(const ToolSettings& settings, std::ostream& out)
{
    // Searches from the current folder, as a plain start here would. Candidates are printed as
    // absolute paths so the teacher sees where each one was looked for.
    const std::optional<fs::path> found = FindPictureFolder(settings.environment);
    if (!found) {
        out << "No picture folder found. sorvita --find-pictures, started here, looks in:\n";
        for (const fs::path& candidate : PictureFolderCandidates(settings.environment))
            out << "  " << PathToUtf8(fs::absolute(candidate)) << "\n";
        out << "Without one the quiz reports that it cannot open obr/0/0.jpg.\n";
        return ExitProblems;
    }
    out << "sorvita --find-pictures, started here, plays " << PathToUtf8(fs::absolute(*found)) << "\n";
    return Check(*found, out);
}

// Prints one row per seed. HasViews01 and HasView2 equal to 1 mark the optional views, and view 3
// is listed for every seed. Missing views are padded with spaces so the names line up.
int Seeds(std::ostream& out)
{
    out << "seed  views    name\n";
    for (int seed = 0; seed < SeedCount; ++seed) {
        const auto s = static_cast<std::size_t>(seed);
        std::string views = HasViews01[s] == 1 ? "0 1 " : "    ";
        views += HasView2[s] == 1 ? "2 " : "  ";
        views += "3";
        char number[8];
        // %4d right-aligns the seed number in four columns.
        std::snprintf(number, sizeof number, "%4d", seed);
        out << number << "  " << views << "  " << SeedNames[s] << "\n";
    }
    return ExitOk;
}

// Not in --help: a sheet of the demo pictures for looking them over.
int ContactSheet(const std::vector<std::string>& args, std::ostream& out)
{
    // args[1] is the output image, args[2] the first seed and args[3] the count. std::stoi throws
    // on text that is not a number, and RunPicturesTool's handler reports it.
    const int first = args.size() > 2 ? std::stoi(args[2]) : 0;
    // Without a count, the sheet runs from first to the last seed.
    const int count = args.size() > 3 ? std::stoi(args[3]) : SeedCount - first;
    // Rejects a negative first seed, an empty sheet, or one reaching past SeedCount.
    if (first < 0 || count < 1 || first + count > SeedCount)
        throw std::runtime_error("seeds out of range");
    // QImage::save picks the format from the file name's extension and returns false when it
    // cannot write.
    if (!DrawContactSheet(first, count).save(QString::fromStdString(args[1])))
        throw std::runtime_error("cannot write " + args[1]);
    out << "Wrote " << args[1] << "\n";
    return ExitOk;
}

} // namespace

int RunPicturesTool(const std::vector<std::string>& args, const ToolSettings& settings, std::ostream& out,
                    std::ostream& err)
{
    if (args.empty())
        return Usage(err, "no command given");
    const std::string& command = args[0];
    // Counts the arguments after the command; each branch checks this count before doing any work,
    // so a wrong count never touches a folder.
    const std::size_t operands = args.size() - 1;
    // Any std::exception from a command ends as a message on err and status 1, rather than
    // propagating to the caller.
    try {
        if (command == "--help" || command == "-h" || command == "help") {
            out << HelpText;
            return ExitOk;
        }
        if (command == "demo") {
            if (operands != 1)
                return Usage(err, "demo takes one folder: the picture folder to write, e.g. demo/obr");
            return Demo(PathFromUtf8(args[1]), out);
        }
        if (command == "check") {
            if (operands > 1)
                return Usage(err, "check takes at most one folder");
            return operands == 1 ? Check(PathFromUtf8(args[1]), out) : CheckFound(settings, out);
        }
        if (command == "import") {
            if (operands < 1 || operands > 2)
                return Usage(err,
                             "import takes your photographs' folder and, if you like, the picture folder to write");
            // With two operands the second names DIR. With one, the user's own picture folder is
            // filled, and the tool says which folder the menu entry plays.
            return operands == 2 ? Import(PathFromUtf8(args[1]), PathFromUtf8(args[2]), settings.progress, out, err)
                                 : ImportForMenu(PathFromUtf8(args[1]), settings, out, err);
        }
        if (command == "seeds") {
            if (operands != 0)
                return Usage(err, "seeds takes no arguments");
            return Seeds(out);
        }
        if (command == "contact-sheet") {
            if (operands < 1 || operands > 3)
                return Usage(err, "contact-sheet OUT.png [FIRST [COUNT]]");
            return ContactSheet(args, out);
        }
    } catch (const std::exception& e) {
        err << "sorvita-pictures: " << e.what() << "\n";
        return ExitProblems;
    }
    // Reached only by a command that none of the branches above accepts.
    return Usage(err, "unknown command '" + command + "'");
}
