/*
 * Installs libjpeg's standard handlers, then sends fatal errors and warnings to one handler that
 * formats the message into `reason` and long-jumps.
 */
#include "graphics/JpegErrors.h"

namespace {

void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->reason);
    std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0)
        OnJpegError(info);
}

}

void InstallErrors(JpegErrors& errors) {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
}
