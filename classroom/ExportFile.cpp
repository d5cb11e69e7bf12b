// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/ExportFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "history/HistorySummary.h"
#include "text/Utf8Text.h"

namespace {

// The columns by their place in HistoryCsvColumns.
enum Column : std::size_t {
    // Each value is an index into HistoryCsvColumns and must follow its order; the static_assert
    // below checks only that the counts match.
    Student,
    RunId,
    RunStarted,
    Mode,
    Kind,
    Position,
    Seed,
    SeedName,
    Answer,
    Correct,
    Millis,
    Folder,
    AnsweredAt,
    ColumnCount,
};
static_assert(std::size(HistoryCsvColumns) == ColumnCount);

// Marks a column the header does not have.
constexpr std::size_t Missing = static_cast<std::size_t>(-1);
// A header lacking any of these is refused; the other columns may be missing.
constexpr Column Required[] = {RunId, RunStarted, Mode, Kind, Seed, Answer, Correct, AnsweredAt};

// Fields are views into the file's bytes or, for fields with doubled quotes, into unescaped; a
// deque never moves its strings as it grows, so views taken earlier in the record stay valid.
struct Record {
    // The line the record starts on, under which its problems are reported.
    std::int64_t line = 0;
    const char* begin = nullptr;
    const char* end = nullptr;
    std::vector<std::string_view> fields;
    std::deque<std::string> unescaped; ///< fields with doubled quotes; a deque keeps them in place
};

// RFC 4180 records over the whole file, one at a time.
class CsvReader {
public:
    enum class Read {
        Record,
        End,
        // Also used when a record passes MaxLineBytes counted from its first byte.
        TooLong,  ///< skipped to the next line end
        Unclosed, ///< a quote runs to the end of the file
    };

    CsvReader(std::string_view bytes, char separator)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()), separator_(separator)
    {
    }

    Read Next(Record& record);

private:
    bool TooLong(const char* start) const { return static_cast<std::size_t>(p_ - start) > MaxLineBytes; }
    Read SkipLine();
    std::optional<Read> QuotedField(Record& record, const char* start);
    void CountLines(const char* from, const char* to) { line_ += std::count(from, to, '\n'); }

    const char* p_;
    const char* end_;
    char separator_;
    std::int64_t line_ = 1;
};

// Drops the rest of an over-long record up to and including the next newline; line_ advances once
// for that newline, line breaks passed inside quotes having been counted already.
CsvReader::Read CsvReader::SkipLine()
{
    const char* newline = static_cast<const char*>(std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_)));
    p_ = newline ? newline + 1 : end_;
    ++line_;
    return Read::TooLong;
}

std::optional<CsvReader::Read> CsvReader::QuotedField(Record& record, const char* start)
{
    // from is just past the opening quote; start is the record's first byte, against which the
    // length limit is measured.
    const char* from = ++p_;
    bool doubled = false;
    for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(p_, '"', static_cast<std::size_t>(end_ - p_)));
        if (!quote) {
            CountLines(p_, end_);
            p_ = end_;
            return Read::Unclosed;
        }
        // Line breaks inside the quoted field are counted so later records get their right line
        // numbers.
        CountLines(p_, quote);
        p_ = quote + 1;
        if (TooLong(start))
            return SkipLine();
        // A doubled quote is an escaped quote inside the field, not its end, so the search goes on
        // after it.
        if (p_ < end_ && *p_ == '"') {
            doubled = true;
            ++p_;
            continue;
        }
        // Without doubled quotes the view points straight into the file's bytes.
        if (!doubled) {
            record.fields.emplace_back(from, static_cast<std::size_t>(quote - from));
        } else {
            std::string& text = record.unescaped.emplace_back();
            // Each character is copied and the second quote of each pair skipped: a""b becomes
            // a"b.
            for (const char* c = from; c < quote; ++c) {
                text += *c;
                c += *c == '"' ? 1 : 0;
            }
            record.fields.emplace_back(text);
        }
        // Anything between the closing quote and the separator is dropped.
        while (p_ < end_ && *p_ != separator_ && *p_ != '\r' && *p_ != '\n' && !TooLong(start))
            ++p_;
        return std::nullopt;
    }
}

CsvReader::Read CsvReader::Next(Record& record)
{
    // After the last line break no further record is made, so a final newline gives no empty
    // record.
    if (p_ == end_)
        return Read::End;
    record.line = line_;
    record.begin = p_;
    record.fields.clear();
    record.unescaped.clear();
    for (;;) {
        // A field is quoted only when its first byte is a quote; a quote later in an unquoted
        // field stays part of its text.
        if (p_ < end_ && *p_ == '"') {
            if (const std::optional<Read> stopped = QuotedField(record, record.begin))
                return *stopped;
        } else {
            const char* from = p_;
            while (p_ < end_ && *p_ != separator_ && *p_ != '\n' && *p_ != '\r')
                ++p_;
            record.fields.emplace_back(from, static_cast<std::size_t>(p_ - from));
        }
        if (TooLong(record.begin))
            return SkipLine();
        // record.end stops before the line break, so IsText sees only the record's own bytes.
        record.end = p_;
        // The last record of a file needs no line break.
        if (p_ == end_)
            return Read::Record;
        if (*p_ == separator_) {
            ++p_;
            continue;
        }
        // CR LF is one break; a lone CR or LF also ends the record, and the line number advances
        // by one either way.
        p_ += *p_ == '\r' && p_ + 1 < end_ && p_[1] == '\n' ? 2 : 1;
        ++line_;
        return Read::Record;
    }
}

// Whether the bytes are UTF-8 text without control characters other than
// tab and line breaks.
bool IsText(const char* begin, const char* end)
{
    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    while (p < e) {
        const unsigned char c = *p;
        // Printable ASCII passes at once.
        if (c >= 0x20 && c < 0x7f) {
            ++p;
            continue;
        }
        if (c < 0x80) {
            if (c != '\t' && c != '\r' && c != '\n')
                return false;
            ++p;
            continue;
        }
        int more = 0;
        unsigned int code = 0;
        // The lead byte gives how many continuation bytes follow; 0xc0, 0xc1 and bytes above 0xf4,
        // like stray continuation bytes, are refused outright.
        if (c >= 0xc2 && c <= 0xdf) {
            more = 1;
            code = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            more = 2;
            code = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // p[more] must lie before e, so a sequence cut off by the end of the range is refused.
        if (e - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3f);
        }
        // Overlong forms, surrogates and code points beyond Unicode.
        if ((more == 2 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff)))
            || (more == 3 && (code < 0x10000 || code > 0x10ffff)))
            return false;
        p += more + 1;
    }
    return true;
}

std::optional<std::int64_t> Integer(std::string_view text)
{
    // One leading minus is allowed; "+5", " 5", "-" and "" all give nullopt.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // At most 18 digits keeps value below 10^18, so value * 10 + 9 cannot overflow an int64.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// A field as it was before the export kept it as text.
std::string_view Plain(std::string_view field)
{
    // The apostrophe is dropped only before one of the listed characters: "'=1" gives "=1", while
    // "'abc" stays as it is.
    if (field.size() >= 2 && field[0] == '\'' && std::string_view("=+-@\t\r'").find(field[1]) != std::string_view::npos)
        field.remove_prefix(1);
    return field;
}

// Where each column is in a header, or why it is no export's header.
struct Header {
    std::array<std::size_t, ColumnCount> at{};
    std::size_t fields = 0;
    QString problem;
};

Header ReadHeader(const Record& record)
{
    Header header;
    header.at.fill(Missing);
    header.fields = record.fields.size();
    // A column name given twice takes its first place; names not in HistoryCsvColumns are ignored.
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            if (record.fields[i] == HistoryCsvColumns[c] && header.at[c] == Missing)
                header.at[c] = i;
        }
    }
    // Only the first missing column, in Required's order, is named in the problem.
    for (const Column c : Required) {
        if (header.at[c] == Missing) {
            header.problem = ClassFiles::tr("není to export Sorvity: první řádek nemá sloupec %1")
                                 .arg(QLatin1String(HistoryCsvColumns[c]));
            break;
        }
    }
    return header;
}

// The row's values, or why they cannot be read.
QString RowOf(const Record& record, const Header& header, RowValues& row)
{
    // Every row must have exactly as many fields as the header.
    if (record.fields.size() != header.fields)
        return ClassFiles::tr("má %1 polí, záhlaví %2").arg(record.fields.size()).arg(header.fields);
    // Checked over the raw record, quotes and separators included.
    if (!IsText(record.begin, record.end))
        return ClassFiles::tr("není text v UTF-8");
    auto field = [&](Column c) {
        return header.at[c] == Missing ? std::string_view() : Plain(record.fields[header.at[c]]);
    };
    row.student = field(Student);
    row.runId = field(RunId);
    row.runStarted = field(RunStarted);
    row.mode = field(Mode);
    row.kind = field(Kind);
    row.answer = field(Answer);
    row.folder = field(Folder);
    row.answeredAt = field(AnsweredAt);
    const std::optional<std::int64_t> seed = Integer(field(Seed));
    // Position and Millis read as 0 only when their column is absent; a present but empty field
    // fails Integer and rejects the row.
    const std::optional<std::int64_t> position = header.at[Position] == Missing ? 0 : Integer(field(Position));
    const std::optional<std::int64_t> millis = header.at[Millis] == Missing ? 0 : Integer(field(Millis));
    const std::string_view correct = field(Correct);
    // Correct must be exactly "0" or "1"; the seed's range is not checked here.
    if (!seed || !position || !millis || (correct != "0" && correct != "1"))
        return ClassFiles::tr("číslo nelze přečíst");
    row.seed = *seed;
    row.position = *position;
    row.millis = *millis;
    row.correct = correct == "1";
    // An empty string means the row was read.
    return {};
}

// The separator the header is written with: the one right after its first name.
char SeparatorOf(std::string_view bytes)
{
    // Decided by the header's first separator or line break: a comma there picks comma, while a
    // semicolon, a line break or none at all picks HistoryCsvSeparator.
    const std::size_t end = bytes.find_first_of(",;\r\n");
    return end != std::string_view::npos && bytes[end] == ',' ? ',' : HistoryCsvSeparator;
}

} // namespace

void ReadExport(std::string_view bytes, FileAnswers& into, const std::atomic<bool>* stop)
{
    FileAnswersBuilder builder(into);
    // HistoryCsvMark is stripped first, so the separator choice and the header start at the first
    // column name.
    if (bytes.substr(0, HistoryCsvMark.size()) == HistoryCsvMark)
        bytes.remove_prefix(HistoryCsvMark.size());
    CsvReader reader(bytes, SeparatorOf(bytes));
    Record record;
    if (reader.Next(record) != CsvReader::Read::Record) {
        builder.Problem(0, bytes.empty() ? ClassFiles::tr("prázdný soubor") : ClassFiles::tr("není to export Sorvity"));
        return;
    }
    const Header header = ReadHeader(record);
    if (!header.problem.isEmpty()) {
        builder.Problem(0, header.problem);
        return;
    }
    // Rows carry names only when the header has the Student column.
    into.namedRows = header.at[Student] != Missing;
    RowValues row;
    for (std::int64_t count = 1;; ++count) {
        // The flag is read only every 4096th record; a stopped read returns with what the builder
        // holds so far and adds no problem.
        if (stop && count % 4096 == 0 && stop->load(std::memory_order_relaxed))
            return;
        const CsvReader::Read read = reader.Next(record);
        if (read == CsvReader::Read::End)
            break;
        if (read == CsvReader::Read::TooLong) {
            // Reported at the line the record began on; reading goes on after its line break.
            builder.Problem(record.line, ClassFiles::tr("řádek je delší než %1 KiB").arg(MaxLineBytes / 1024));
            continue;
        }
        if (read == CsvReader::Read::Unclosed) {
            builder.Problem(record.line, ClassFiles::tr("uvozovky se do konce souboru neuzavřou"));
            // The unclosed quote consumed the rest of the file, so nothing is left to read.
            break;
        }
        // An empty line reads as one empty field and is skipped without a problem.
        if (record.fields.size() == 1 && record.fields.front().empty())
            continue; // an empty line
        QString problem = RowOf(record, header, row);
        // builder.Add runs only for a row that was read; a problem it returns goes under the same
        // line.
        if (problem.isEmpty())
            problem = builder.Add(row);
        if (!problem.isEmpty())
            builder.Problem(record.line, problem);
    }
}
