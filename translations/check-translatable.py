#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails on a string literal of the given folders that holds a letter and is
neither translated (tr, translate, QT_TRANSLATE_NOOP...) nor one of the kinds
of text a user never reads: object names, style sheets, SQL, font, file and
variable names (NAME_CALLS, NAMED_ARGUMENT), or a literal listed below with
its reason (NOT_SHOWN). Everything else would reach the user untranslated.

    check-translatable.py <source root> <folder>...
    check-translatable.py --self-test       the checker against its own cases
"""
import pathlib
import re
import sys

TRANSLATING = {"tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TR_N_NOOP", "QT_TRANSLATE_N_NOOP",
               "qtTrId", "QT_TRID_NOOP"}
# Calls that only carry a literal on to the call around them.
WRAPPERS = {"QStringLiteral", "QLatin1String", "QLatin1StringView", "QString", "fromLatin1", "fromUtf8",
            "QByteArrayLiteral", "arg"}
# Calls whose string arguments are never shown to the user.
NAME_CALLS = {
    "setObjectName", "findChild", "findChildren", "setProperty", "property",  # object and property names
    "setStyleSheet",  # style sheets
    "QFont",  # font families, matched by name
    "exec", "prepare", "Exec", "Select", "InsertAll", "addDatabase", "isDriverAvailable", "setConnectOptions",  # SQL and its driver
    "qEnvironmentVariable", "qgetenv", "qputenv",  # environment variables
    "absoluteFilePath", "load",  # file names
    "addFile",  # resource paths
}
# Helpers of the widget layer whose first argument is the control's object name.
NAMED_ARGUMENT = {"MakePicture", "MakeButton", "MakeRadio", "MakeLabel", "MakeText", "AutoSizeLabel", "GroupFrame"}
# Literals a user never reads that stand outside such calls, file by file.
NOT_SHOWN = {
    # The terminal's English texts (--help, --version, refusals), printed
    # before Qt exists, so no translator could be installed for them.
    "gui/CommandLine.h": None,
    "gui/CommandLine.cpp": None,
    "gui/main.cpp": None,
    # The property that marks a window placed once.
    "gui/Controls.cpp": {"sorvitaPlaced"},
    # X11 atom names.
    "gui/WindowFrame.cpp": {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"},
    # Rich text's style of the marked letters, and a no-break space.
    "gui/MistakeReview.cpp": {"background-color:#ffc8c8; color:#b00000; text-decoration:underline;",
                              "background-color:#ffc8c8; color:#b00000; text-decoration:line-through;",
                              "background-color:#c8dcff; color:#0030b0;", "&nbsp;",
                              "<span style=\"%1\">%2</span>"},
    # Class names the accessibility factory recognises.
    "gui/ScreenReaderNames.cpp": {"PictureControl", "PhotoView", "SeedThumbnail"},
    # The file's schema and its migration (SQL), its folder and file name, its
    # connections' names, and SQLite's and the program's technical detail
    # shown in brackets after the sentence, in SQLite's own English.
    "history/HistoryStore.cpp": {"CREATE TABLE answers (", " id INTEGER PRIMARY KEY,", " run_id TEXT NOT NULL,",
                                 " run_started TEXT NOT NULL,", " mode TEXT NOT NULL,", " seed INTEGER NOT NULL,",
                                 " answer TEXT NOT NULL,", " correct INTEGER NOT NULL,", " millis INTEGER NOT NULL,",
                                 " picture_folder TEXT NOT NULL)",
                                 "ALTER TABLE answers ADD COLUMN kind TEXT NOT NULL DEFAULT 'full'",
                                 "ALTER TABLE answers ADD COLUMN position INTEGER NOT NULL DEFAULT 0",
                                 "ALTER TABLE answers ADD COLUMN answered_at TEXT NOT NULL DEFAULT ''",
                                 "UPDATE answers SET answered_at = run_started",
                                 "CREATE INDEX answers_by_seed ON answers(seed)", "/sorvita/history.sqlite",
                                 "sorvita-history-%1", "ok", "kind, position, answered_at", "'full', 0, run_started",
                                 "Qt's SQLite driver (QSQLITE) is missing", "unexpected tables",
                                 "cannot make the folder", "version %1",
                                 "CREATE INDEX IF NOT EXISTS answers_seed_seen ON answers(seed, correct, answered_at)",
                                 "CREATE INDEX IF NOT EXISTS answers_wrong ON answers(correct, seed, answer)",
                                 "CREATE INDEX IF NOT EXISTS answers_run ON answers(kind, run_id, correct)",
                                 "CREATE INDEX IF NOT EXISTS answers_run_start ON answers(kind, position, run_id, "
                                 "run_started, mode)"},
    # The keys of the quiz's settings and the hand-in's file suffix.
    "gui/HandInDialog.cpp": {"handIn/student", "handIn/folder"},
    "gui/ProgressWindow.cpp": {"csv"},
    # The columns the progress sums read, by the file's version.
    "history/ProgressTally.cpp": {"answered_at", "run_started", "kind, position", "'full', 0"},
    # The CSV file's column names: a format for other programs; and the
    # folders that hold users' homes.
    "history/HistorySummary.h": {"student", "run_id", "run_started", "mode", "kind", "position", "seed", "seed_name",
                                 "answer", "correct", "millis", "picture_folder", "answered_at"},
    "history/HistorySummary.cpp": {"/home/", "/Users/", "/root"},
    # The schedule's reading: SQL, its connection's name and a CPU feature's.
    "history/ScheduleHistory.h": None,
    "history/ScheduleHistory.cpp": None,
    # The picture tool's terminal texts (help, summaries, reasons), English as
    # the quiz's own command line, printed where no translator is installed.
    "tools/pictures/main.cpp": None,
    "tools/pictures/PicturesTool.cpp": None,
    "tools/pictures/FolderCheck.cpp": None,
    "tools/pictures/PictureImport.cpp": None,
    "tools/pictures/PictureSet.cpp": None,
    "tools/pictures/DemoFolder.cpp": None,
    "tools/pictures/DemoPictures.cpp": None,
    # The manager's folder below the data location, drag-and-drop's MIME type,
    # its settings key, the quiz's program names and the buttons' object names.
    "tools/pictures/manager/ManagedFolder.cpp": {"/sorvita/obr"},
    "tools/pictures/manager/PictureGridModel.cpp": {"text/uri-list"},
    "tools/pictures/manager/PictureManagerWindow.cpp": {"folder", "text/uri-list", "sorvita.exe", "sorvita",
                                                        "chooseFolder", "addPhotos", "remove", "tryQuiz", "cancel"},
    # The class tool's terminal texts (help, options, refusals), English as the
    # other tools' command lines.
    "tools/class/main.cpp": None,
    "tools/class/ClassTool.cpp": None,
    # The PDF's creator, the picture manager's settings, the window's settings
    # key, object names and the suffixes of the files it proposes.
    "tools/class/ClassReport.cpp": {"sorvita-class"},
    "tools/class/SeedThumbnails.cpp": {"Sorvita", "sorvita-pictures", "folder"},
    "tools/class/window/ClassWindow.cpp": {"folder", "Seeds", "Students", "Files", "FromDate", "ToDate", "OpenFolder",
                                           "Reload", "SaveReport", "SaveCsv", "pdf", "csv"},
    # The students' files by their suffixes and names, a history file's copy
    # and SQLite's files beside it, and the times as the files store them.
    "classroom/ClassFolder.cpp": {".sqlite", ".csv", "^(sorvita[-_ ]historie|history)",
                                  "^Sorvita\\s+[–-]\\s+(.+)\\s+[–-]\\s+\\d{4}-\\d{2}-\\d{2}$", "\\s*\\(\\d+\\)$", "-wal"},
    "classroom/HistoryFile.cpp": {"history-%1.sqlite", "-wal", "-shm", "-journal"},
    "classroom/IsoTime.cpp": {"Z", "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ"},
    # The modes and kinds as the file stores them, and the drills' table (SQL).
    "history/HistoryRows.h": {"beginner", "advanced", "full", "practise",
                              "CREATE TABLE drill_trials (",
                              " id INTEGER PRIMARY KEY,",
                              " drill_id TEXT NOT NULL,",
                              " drill_started TEXT NOT NULL,",
                              " seed_a INTEGER NOT NULL,",
                              " seed_b INTEGER NOT NULL,",
                              " position INTEGER NOT NULL,",
                              " seed INTEGER NOT NULL,",
                              " view INTEGER NOT NULL,",
                              " chosen INTEGER NOT NULL,",
                              " correct INTEGER NOT NULL,",
                              " millis INTEGER NOT NULL,",
                              " picture_folder TEXT NOT NULL,",
                              " answered_at TEXT NOT NULL)",
                              },
    # The key of the exam date in the quiz's settings, and the settings' own names.
    "gui/ScheduleView.cpp": {"schedule/examDate"},
    "gui/QuizSettings.h": {"Sorvita", "sorvita"},
}

LITERAL = re.compile(r'(?:u8|[uUL])?R"([^(\s]*)\((.*?)\)\1"|(?:u8|[uUL])?"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'',
                     re.S)
# The called name before "(": a function, a function template, or a
# variable declared with its constructor's arguments (its type then counts).
CALLEE = re.compile(r"(?:([A-Za-z_][A-Za-z0-9_]*)(?:\s+|\s*[*&]+\s*))?([A-Za-z_][A-Za-z0-9_:]*)\s*(?:<[^<>()]*>)?\s*$")
ESCAPE = re.compile(r"\\(?:x[0-9A-Fa-f]+|[0-7]{1,3}|.)", re.S)


def code_without_comments(text):
    """The text with comments and preprocessor lines blanked, literals kept, offsets unchanged."""
    out = list(text)
    i = 0
    while i < len(text):
        if text.startswith("//", i) or (text[i] == "#" and text[:i].rstrip(" \t").endswith(("\n", ""))
                                        and (i == 0 or text[text.rfind("\n", 0, i) + 1:i].strip() == "")):
            end = text.find("\n", i)
            end = len(text) if end < 0 else end
            # A preprocessor line may go on after a backslash.
            while text[i] == "#" and end < len(text) and text[end - 1] == "\\":
                end = text.find("\n", end + 1)
                end = len(text) if end < 0 else end
            for k in range(i, end):
                out[k] = " "
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = len(text) if end < 0 else end + 2
            for k in range(i, end):
                if out[k] != "\n":
                    out[k] = " "
            i = end
        else:
            match = LITERAL.match(text, i)
            i = match.end() if match else i + 1
    return "".join(out)


def enclosing_calls(code, position):
    """The calls around a position, innermost first: (name, argument index)."""
    calls = []
    depth = 0
    argument = 0
    i = position - 1
    while i >= 0:
        c = code[i]
        if c in ")]}":
            depth += 1
        elif c in "([{":
            if depth == 0:
                if c == "(":
                    callee = CALLEE.search(code[:i])
                    names = {n.split("::")[-1] for n in callee.groups() if n} if callee else set()
                    calls.append((names, argument))
                argument = 0
            else:
                depth -= 1
        elif c == "," and depth == 0:
            argument += 1
        elif c == ";" and depth == 0:
            break
        elif c == '"' or c == "'":
            # Skip back over a literal.
            start = code.rfind(c, 0, i)
            while start > 0 and code[start - 1] == "\\":
                start = code.rfind(c, 0, start - 1)
            i = start
        i -= 1
    return calls


def unescaped(literal):
    return ESCAPE.sub(lambda m: {"\\\"": "\"", "\\\\": "\\"}.get(m.group(0), " "), literal)


def shown_untranslated(code, literal, position, not_shown):
    text = unescaped(literal)
    if not any(ch.isalpha() for ch in text) or text in not_shown or literal in not_shown:
        return False
    calls = enclosing_calls(code, position)
    if any(names & TRANSLATING for names, _ in calls):
        return False
    for names, argument in calls:
        if names <= WRAPPERS and names:
            continue
        return not (names & NAME_CALLS or (names & NAMED_ARGUMENT and argument == 0))
    return True


def untranslated(text, not_shown):
    """(line, literal) of each literal of the source text shown untranslated."""
    code = code_without_comments(text)
    found = []
    for match in LITERAL.finditer(code):
        if match.group(0).startswith("'"):
            continue
        literal = match.group(2) if match.group(2) is not None else match.group(3)
        if shown_untranslated(code, literal, match.start(), not_shown):
            found.append((code.count("\n", 0, match.start()) + 1, literal))
    return found


def main(root, folders):
    root = pathlib.Path(root)
    found = []
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            relative = path.relative_to(root).as_posix()
            if relative in NOT_SHOWN and NOT_SHOWN[relative] is None:
                continue
            for line, literal in untranslated(path.read_text(encoding="utf-8"), NOT_SHOWN.get(relative, set())):
                found.append(f"{relative}:{line}: \"{literal}\" is shown untranslated: tr() it, or say why not")
    for line in found:
        print(line)
    return 1 if found else 0


# The checker's own cases: a line of code, and whether it shows a text untranslated.
SELF_TEST = [
    ('button->setText(tr("Konec"));', False),
    ('button->setText(QStringLiteral("Konec"));', True),
    ('const QString none = QStringLiteral("(bez odpovědi)");', True),
    ('what = QStringLiteral("nelze použít");', True),
    ('label->setText(QStringLiteral("%1. semínko").arg(position));', True),
    ('label->setText(MistakeReview::tr("%1. semínko").arg(position));', False),
    ('QCoreApplication::translate("HistoryProblem", "nelze použít");', False),
    ('static const char* const d[] = {QT_TRANSLATE_NOOP("Names", "Pohled")};', False),
    ('button->setObjectName(QStringLiteral("Button1"));', False),
    ('row->setObjectName(QStringLiteral("Mistake%1").arg(index));', False),
    ('auto* b = MakeButton("Button1", tr("OK"), parent, {1, 2, 3, 4});', False),
    ('auto* b = MakeButton("Button1", QStringLiteral("OK"), parent, {1, 2, 3, 4});', True),
    ('QFont font(QStringLiteral("Times New Roman"));', False),
    ('auto* label = window.findChild<QLabel*>(QStringLiteral("Name"));', False),
    ('query.exec(QStringLiteral("PRAGMA user_version"));', False),
    ('label->setText(R"(Raw text)");', True),
    ('// label->setText("a comment");', False),
    ('/* label->setText("a comment"); */', False),
    ('label->setText(QStringLiteral("%1 (%2×)"));', False),
    ('csv += "\\r\\n";', False),
]


def self_test():
    failures = [f"{code} should {'' if shown else 'not '}be reported"
                for code, shown in SELF_TEST if bool(untranslated(code + "\n", set())) != shown]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    sys.exit(main(sys.argv[1], sys.argv[2:]))
