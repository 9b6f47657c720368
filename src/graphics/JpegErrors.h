#pragma once
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>

// libjpeg's failures, turned into a long jump back to the caller's setjmp with the reason kept.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char reason[JMSG_LENGTH_MAX] = "";
};

// Errors jump; warnings (corrupt data the library would paper over) jump too; trace messages are
// ignored.
void InstallErrors(JpegErrors& errors);
