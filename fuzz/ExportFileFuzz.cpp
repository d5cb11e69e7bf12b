// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A file a student hands in, as the class's results read it: either export
// format, any bytes. What is read merges and sums up, and the merged CSV of it
// reads back as the same answers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "classroom/ClassCsv.h"
#include "classroom/ClassFolder.h"
#include "classroom/ClassSummary.h"
#include "classroom/ExportFile.h"

namespace {

ClassData Merged(std::string_view bytes)
{
    FileAnswers file;
    file.file.path = QStringLiteral("x.csv");
    file.file.student = QStringLiteral("x");
    ReadExport(bytes, file);
    ClassMerger merger;
    merger.Add(std::move(file));
    return merger.Take();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ClassData data1 = Merged(std::string_view(reinterpret_cast<const char*>(data), size));
    const ClassSummary summary = SummariseClass(data1, {});
    if (summary.answers != static_cast<std::int32_t>(data1.answers.size()))
        std::abort();
    const std::string csv = ClassCsv(data1, {});
    const ClassData data2 = Merged(csv);
    if (data2.answers.size() != data1.answers.size() || ClassCsv(data2, {}) != csv)
        std::abort();
    return 0;
}
