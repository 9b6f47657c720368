/*
 * Resolves the /proc/self/exe link to the running program's path, and throws Exception with the
 * system's error text when the link cannot be read.
 */
#include "toolkit/ProgramFile.h"

#include "text/AnsiString.h"
#include "text/Exception.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string ProgramFile() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            throw Exception(Utf8ToGbk(std::string("Cannot find the program's folder: ") + std::strerror(errno)));
        // readlink cuts a name that does not fit without saying so.
        if (std::size_t(length) < buffer.size()) {
            buffer.resize(std::size_t(length));
            return buffer;
        }
        // The buffer doubles, for example from 256 to 512 bytes, until the name fits with at least
        // one byte to spare.
        buffer.resize(buffer.size() * 2);
    }
}
