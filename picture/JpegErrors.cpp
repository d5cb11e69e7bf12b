// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/JpegErrors.h"

namespace {

[[noreturn]] void ExitOnError(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    manager->code = cinfo->err->msg_code;
    (*cinfo->err->format_message)(cinfo, manager->text);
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

} // namespace

jpeg_error_mgr* InstallJpegErrors(JpegErrorManager& manager)
{
    jpeg_error_mgr* errors = jpeg_std_error(&manager.pub);
    errors->error_exit = ExitOnError;
    errors->output_message = SilentOutput;
    errors->emit_message = CountWarnings;
    manager.code = 0;
    manager.text[0] = '\0';
    return errors;
}
