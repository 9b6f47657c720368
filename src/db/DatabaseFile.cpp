/*
 * Classifies a database file before anything opens it. A status check turns each case other than a
 * regular file into an EDatabaseError, and then the file's first bytes are compared with two known
 * headers.
 */
#include "db/DatabaseFile.h"

#include "db/EDatabaseError.h"
#include "text/FileSystem.h"

namespace {

// The explicit length is needed because the literal begins with NUL bytes, at which a length-less
// string_view would stop. Both headers are 19 bytes long, so one read serves both comparisons.
constexpr std::string_view JetSignature("\x00\x01\x00\x00Standard Jet DB", 19);
constexpr std::string_view AceSignature("\x00\x01\x00\x00Standard ACE DB", 19);

}  // namespace

AnsiString QuotedFileName(const AnsiString& fileName) {
    return "\"" + fileName + "\"";
}

TDatabaseFileKind CheckDatabaseFile(const AnsiString& fileName) {
    // The file system gets a UTF-8 path, while every message keeps the quoted GBK name the caller
    // gave.
    const std::string path = GbkToUtf8(fileName);
    const AnsiString quoted = QuotedFileName(fileName);
    const TFileStatus status = FileStatus(path);
    switch (status.type) {
    case TFileType::Unreadable:
        throw EDatabaseError(GBK("无法读取数据库文件 ") + quoted + GBK("：") + Utf8ToGbk(status.reason));
    case TFileType::Missing:
        throw EDatabaseError(GBK("数据库文件 ") + quoted + GBK(" 不存在"));
    case TFileType::Folder:
        throw EDatabaseError(GBK("数据库文件 ") + quoted + GBK(" 是一个文件夹"));
    case TFileType::Other:
        throw EDatabaseError(GBK("数据库文件 ") + quoted + GBK(" 不是普通文件"));
    case TFileType::Regular:
        break;
    }

    std::string signature, reason;
    if (!ReadFileStart(path, JetSignature.size(), signature, reason))
        throw EDatabaseError(GBK("无法读取数据库文件 ") + quoted + GBK("：") + Utf8ToGbk(reason));
    return signature == JetSignature || signature == AceSignature ? TDatabaseFileKind::Jet
                                                                   : TDatabaseFileKind::Other;
}
