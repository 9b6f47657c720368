#include "skin/StyleFile.h"

#include "graphics/GraphicFiles.h"
#include "text/AnsiString.h"
#include "text/Exception.h"
#include "text/FileSystem.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string_view>

namespace {

// A style name is a folder name; anything near this long is a hostile or broken file.
constexpr std::size_t kMaxStyleLength = 4096;
constexpr int kMaxEntityDepth = 16;
constexpr std::size_t kMaxFileSize = 1 << 20;

struct TDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct TContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

[[noreturn]] void ThrowStyleError(const std::string& path, const std::string& reason) {
    throw Exception(Utf8ToGbk("The style file \"" + AbsolutePath(path) + "\" cannot be read: " + reason));
}

std::string ParserReason(xmlParserCtxt* context) {
    const xmlError* error = xmlCtxtGetLastError(context);
    if (!error || !error->message)
        return "it is not well-formed XML";
    std::string message = error->message;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message + " (line " + std::to_string(error->line) + ")";
}

// Appends the text of an attribute's value nodes, resolving entity references through their
// declarations, with a bound on depth and length so that nested entities cannot blow up.
void AppendValue(const xmlDoc* doc, const xmlNode* node, int depth, std::string& out, const std::string& path) {
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE && node->content) {
            out += reinterpret_cast<const char*>(node->content);
        } else if (node->type == XML_ENTITY_REF_NODE) {
            const xmlEntity* entity = xmlGetDocEntity(doc, node->name);
            if (!entity)
                ThrowStyleError(path, "undeclared entity in selectstyle");
            if (depth >= kMaxEntityDepth)
                ThrowStyleError(path, "entities in selectstyle nest too deeply");
            AppendValue(doc, entity->children, depth + 1, out, path);
        }
        if (out.size() > kMaxStyleLength)
            ThrowStyleError(path, "the value of selectstyle is too long");
    }
}

// The encoding named by the XML declaration at the start of the file, lower-cased; empty when
// there is none.
std::string DeclaredEncoding(std::string_view xml) {
    if (!xml.starts_with("<?xml"))
        return {};
    const std::string_view declaration = xml.substr(0, xml.find("?>"));
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at = declaration.find_first_not_of(" \t\r\n", at + 8);
    if (at == std::string_view::npos || declaration[at] != '=')
        return {};
    at = declaration.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const std::size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos)
        return {};
    return LowerCaseAscii(declaration.substr(at + 1, end - at - 1));
}

// Code page 936 under its usual names. libxml2 would convert it through iconv, which the Windows
// build lacks; the text layer converts it the same way on every system instead.
bool IsGbk(const std::string& encoding) {
    return encoding == "gbk" || encoding == "gb2312" || encoding == "cp936" || encoding == "ms936" ||
           encoding == "windows-936";
}

}

std::string ReadSelectStyle(const std::string& path) {
    auto read = ReadRegularFile(path, kMaxFileSize);
    if (!read)
        ThrowStyleError(path, "the file is larger than 1 MiB");
    std::vector<unsigned char> bytes = std::move(*read);
    if (bytes.empty())
        ThrowStyleError(path, "the file is empty");
    xmlInitParser();
    std::unique_ptr<xmlParserCtxt, TContextFree> context(xmlNewParserCtxt());
    if (!context)
        ThrowStyleError(path, "out of memory");
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: entities stay references with
    // the parser's own amplification limits, and nothing outside this file is opened.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::string text(bytes.begin(), bytes.end());
    const char* encoding = nullptr;
    if (IsGbk(DeclaredEncoding(text))) {
        text = GbkToUtf8(text);
        encoding = "UTF-8";
    }
    std::unique_ptr<xmlDoc, TDocFree> doc(xmlCtxtReadMemory(context.get(), text.data(), int(text.size()), nullptr,
                                                            encoding, encoding ? options | XML_PARSE_IGNORE_ENC : options));
    if (!doc || !context->wellFormed)
        ThrowStyleError(path, ParserReason(context.get()));
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root)
        ThrowStyleError(path, "it has no element");

    for (const xmlAttr* attribute = root->properties; attribute; attribute = attribute->next) {
        if (!attribute->ns && xmlStrcasecmp(attribute->name, BAD_CAST "selectstyle") == 0) {
            std::string style;
            AppendValue(doc.get(), attribute->children, 0, style, path);
            return style;
        }
    }
    return {};
}
