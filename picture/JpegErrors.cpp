// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/JpegErrors.h"

#include <csetjmp>

namespace {

struct JpegErrorManager {
    jpeg_error_mgr pub; ///< what libjpeg sees; first, so cinfo->err points at the whole
    std::jmp_buf jump;
    JpegRun* run; ///< where the error goes
};

JpegErrorManager* ManagerOf(j_common_ptr cinfo)
{
    return reinterpret_cast<JpegErrorManager*>(cinfo->err);
}

[[noreturn]] void ExitOnError(j_common_ptr cinfo)
{
    JpegErrorManager* manager = ManagerOf(cinfo);
    manager->run->code = cinfo->err->msg_code;
    (*cinfo->err->format_message)(cinfo, manager->run->text);
    std::longjmp(manager->jump, 1);
}

void SilentOutput(j_common_ptr) {}

// Warnings (a truncated file, corrupt entropy data) are not shown, only
// counted in num_warnings; trace messages are dropped.
void CountWarnings(j_common_ptr cinfo, int level)
{
    if (level < 0)
        ++cinfo->err->num_warnings;
}

void Install(JpegErrorManager* manager, JpegRun* run)
{
    jpeg_error_mgr* errors = jpeg_std_error(&manager->pub);
    errors->error_exit = ExitOnError;
    errors->output_message = SilentOutput;
    errors->emit_message = CountWarnings;
    manager->run = run;
}

void Create(j_decompress_ptr cinfo)
{
    jpeg_create_decompress(cinfo);
}

void Create(j_compress_ptr cinfo)
{
    jpeg_create_compress(cinfo);
}

void Destroy(j_decompress_ptr cinfo)
{
    jpeg_destroy_decompress(cinfo);
}

void Destroy(j_compress_ptr cinfo)
{
    jpeg_destroy_compress(cinfo);
}

// The inner function: below its setjmp it changes none of its own locals,
// only what its pointers point at. `attach` gives the object its source or
// destination in memory.
template <typename Object, typename Attach>
void RunBelowJump(Object* cinfo, JpegErrorManager* manager, JpegRun* run, Attach attach, void (*work)(Object*, void*),
                  void* context)
{
    Install(manager, run);
    cinfo->err = &manager->pub;
    if (setjmp(manager->jump)) {
        Destroy(cinfo);
        return;
    }
    Create(cinfo);
    attach(cinfo);
    work(cinfo, context);
    run->completed = true;
    Destroy(cinfo);
}

} // namespace

JpegRun RunJpegDecompress(const std::uint8_t* data, std::size_t size, JpegDecompressWork work, void* context)
{
    jpeg_decompress_struct cinfo{};
    JpegErrorManager manager{};
    JpegRun run;
    RunBelowJump(
        &cinfo, &manager, &run,
        [data, size](j_decompress_ptr object) { jpeg_mem_src(object, data, static_cast<unsigned long>(size)); }, work,
        context);
    return run;
}

JpegRun RunJpegCompress(JpegCompressWork work, void* context, unsigned char** bytes, unsigned long* size)
{
    jpeg_compress_struct cinfo{};
    JpegErrorManager manager{};
    JpegRun run;
    RunBelowJump(
        &cinfo, &manager, &run, [bytes, size](j_compress_ptr object) { jpeg_mem_dest(object, bytes, size); }, work,
        context);
    return run;
}

void StopJpegWork(j_common_ptr cinfo)
{
    JpegErrorManager* manager = ManagerOf(cinfo);
    manager->run->code = 0;
    std::longjmp(manager->jump, 1);
}
