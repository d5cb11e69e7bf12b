// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

// The one libjpeg error manager of the project, for the decoder, the encoder,
// the test fixtures and the benchmarks alike. As in libjpeg-turbo's example.c:
// a fatal error records libjpeg's msg_code and its text, then longjmps back to
// the caller's setjmp; warnings are counted but never printed.
//
//     JpegErrorManager errors;
//     cinfo.err = InstallJpegErrors(errors);
//     if (setjmp(errors.jump)) { jpeg_destroy_decompress(&cinfo); ...errors.code... }
//     jpeg_create_decompress(&cinfo);
//
// longjmp skips destructors: keep the libjpeg calls in a small function that
// holds nothing with a destructor between the setjmp and the calls.
struct JpegErrorManager {
    jpeg_error_mgr pub;              ///< what libjpeg sees; first, so cinfo->err points at the whole
    std::jmp_buf jump;               ///< set by the caller before its first libjpeg call
    int code = 0;                    ///< msg_code of the fatal error; 0 until one happens
    char text[JMSG_LENGTH_MAX] = {}; ///< libjpeg's text of the fatal error
};

// Fills in the manager and returns the pointer for cinfo.err.
jpeg_error_mgr* InstallJpegErrors(JpegErrorManager& manager);
