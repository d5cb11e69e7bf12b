// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE
#include <memory>
#include <type_traits>

#include <jpeglib.h>

// The one way the project calls libjpeg, for the decoder, the encoder, the
// test fixtures and the benchmarks alike, in the form of libjpeg-turbo's
// example.c: an outer function owns the libjpeg object and its error manager;
// an inner one calls setjmp, creates the object and does the work, so nothing
// local to the function that calls setjmp is changed below it and read after
// the jump. A fatal error records libjpeg's msg_code and its text and jumps
// back; warnings are counted (cinfo->err->num_warnings) but never printed; the
// object is destroyed on every path.
//
//     JpegHeader header;
//     const JpegRun run = RunJpegDecompress(data, size, [&](j_decompress_ptr cinfo) {
//         jpeg_read_header(cinfo, TRUE); // an error jumps from here to the end of the run
//         header.width = static_cast<int>(cinfo->image_width);
//     });
//     if (!run.completed) ...run.code...
//
// longjmp skips destructors: the work keeps to plain data, so that nothing
// with a destructor is alive in a frame the jump leaves (the work's own
// locals included; what it writes to lives in its caller).

struct JpegRun {
    bool completed = false;          ///< the work returned
    int code = 0;                    ///< msg_code of the fatal error; 0 when none (completed, or StopJpegWork)
    char text[JMSG_LENGTH_MAX] = {}; ///< libjpeg's text of the fatal error
};

using JpegDecompressWork = void (*)(j_decompress_ptr cinfo, void* context);
using JpegCompressWork = void (*)(j_compress_ptr cinfo, void* context);

// Runs `work` on a decompressor reading the `size` bytes at `data`.
JpegRun RunJpegDecompress(const std::uint8_t* data, std::size_t size, JpegDecompressWork work, void* context);

// Runs `work` on a compressor writing to memory, `*bytes` and `*size` given
// as nullptr and 0. `*bytes` then holds what it wrote, malloc'd, also after
// an error; the caller frees it.
JpegRun RunJpegCompress(JpegCompressWork work, void* context, unsigned char** bytes, unsigned long* size);

// Ends the work from inside a libjpeg call (a progress monitor) as an error
// would, with no error code: the run comes back not completed, code 0.
[[noreturn]] void StopJpegWork(j_common_ptr cinfo);

// The same with a callable, `work(cinfo)`; it should capture by reference.
template <typename Work>
JpegRun RunJpegDecompress(const std::uint8_t* data, std::size_t size, Work&& work)
{
    using Callable = std::remove_reference_t<Work>;
    return RunJpegDecompress(
        data, size, [](j_decompress_ptr cinfo, void* context) { (*static_cast<Callable*>(context))(cinfo); },
        static_cast<void*>(std::addressof(work)));
}

template <typename Work>
JpegRun RunJpegCompress(Work&& work, unsigned char** bytes, unsigned long* size)
{
    using Callable = std::remove_reference_t<Work>;
    return RunJpegCompress([](j_compress_ptr cinfo, void* context) { (*static_cast<Callable*>(context))(cinfo); },
                           static_cast<void*>(std::addressof(work)), bytes, size);
}
