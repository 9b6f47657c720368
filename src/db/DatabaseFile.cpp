#include "db/DatabaseFile.h"

#include "db/EDatabaseError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::string_view JetSignature("\x00\x01\x00\x00Standard Jet DB", 19);
constexpr std::string_view AceSignature("\x00\x01\x00\x00Standard ACE DB", 19);

}  // namespace

AnsiString QuotedFileName(const AnsiString& fileName) {
    return "\"" + fileName + "\"";
}

TDatabaseFileKind CheckDatabaseFile(const AnsiString& fileName) {
    // Through char8_t, so that the UTF-8 name is read as UTF-8 on Windows too.
    const std::string utf8 = GbkToUtf8(fileName);
    const std::filesystem::path path(std::u8string(utf8.begin(), utf8.end()));
    const AnsiString quoted = QuotedFileName(fileName);
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (error && error != std::errc::no_such_file_or_directory)
        throw EDatabaseError(GBK("无法读取数据库文件 ") + quoted + GBK("：") +
                             Utf8ToGbk(error.message()));
    if (!std::filesystem::exists(status))
        throw EDatabaseError(GBK("数据库文件 ") + quoted + GBK(" 不存在"));
    if (std::filesystem::is_directory(status))
        throw EDatabaseError(GBK("数据库文件 ") + quoted + GBK(" 是一个文件夹"));
    if (!std::filesystem::is_regular_file(status))
        throw EDatabaseError(GBK("数据库文件 ") + quoted + GBK(" 不是普通文件"));

    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw EDatabaseError(GBK("无法读取数据库文件 ") + quoted + GBK("：") +
                             std::strerror(errno));
    char header[19] = {};
    file.read(header, sizeof header);
    std::string_view signature(header, static_cast<std::size_t>(file.gcount()));
    return signature == JetSignature || signature == AceSignature ? TDatabaseFileKind::Jet
                                                                   : TDatabaseFileKind::Other;
}
