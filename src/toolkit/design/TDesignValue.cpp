/*
 * Builds design values through one factory per kind and converts them back. Each conversion checks
 * the kind first and throws EDesignValue naming both the expected form and what was found. A
 * factory sets only its own kind's field, and the rest keep their defaults. Colours take either an
 * integer within 24 bits or a name from a fixed table.
 */
#include "toolkit/design/TDesignValue.h"

#include <limits>

namespace {

// Built on first use and kept for the program's life; Find scans the entries in order and matches
// them by SameName.
const TDesignNames<TColor>& ColorNames() {
    static const TDesignNames<TColor> names{
        {"clBlack", clBlack},
        {"clMaroon", RGB(128, 0, 0)},
        {"clGreen", RGB(0, 128, 0)},
        {"clOlive", RGB(128, 128, 0)},
        {"clNavy", clNavy},
        {"clPurple", RGB(128, 0, 128)},
        {"clTeal", RGB(0, 128, 128)},
        {"clGray", clGray},
        {"clSilver", clSilver},
        {"clRed", clRed},
        {"clLime", RGB(0, 255, 0)},
        {"clYellow", RGB(255, 255, 0)},
        {"clBlue", clBlue},
        {"clFuchsia", RGB(255, 0, 255)},
        {"clAqua", RGB(0, 255, 255)},
        {"clWhite", clWhite},
        {"clBtnFace", clBtnFace},
        {"clBtnHighlight", clBtnHighlight},
        {"cl3DLight", cl3DLight},
        {"clBtnShadow", clBtnShadow},
        {"cl3DDkShadow", cl3DDkShadow},
        {"clBtnText", clBtnText},
        {"clWindow", clWindow},
        {"clWindowText", clWindowText},
        {"clGrayText", clGrayText},
        {"clHighlight", clHighlight},
        {"clHighlightText", clHighlightText},
        {"clActiveCaption", clActiveCaption},
        {"clGradientActiveCaption", clGradientActiveCaption},
        {"clCaptionText", clCaptionText},
        {"clInfoBk", clInfoBk},
    };
    return names;
}

}

TDesignValue TDesignValue::Integer(std::int64_t value) {
    TDesignValue v(TKind::Integer);
    v.m_integer = value;
    return v;
}

TDesignValue TDesignValue::Identifier(std::string name) {
    TDesignValue v(TKind::Identifier);
    v.m_identifier = std::move(name);
    return v;
}

TDesignValue TDesignValue::String(AnsiString text) {
    TDesignValue v(TKind::String);
    v.m_string = std::move(text);
    return v;
}

TDesignValue TDesignValue::Set(std::vector<std::string> members) {
    TDesignValue v(TKind::Set);
    v.m_set = std::move(members);
    return v;
}

TDesignValue TDesignValue::List(std::vector<AnsiString> items) {
    TDesignValue v(TKind::List);
    v.m_list = std::move(items);
    return v;
}

int TDesignValue::AsInteger() const {
    if (m_kind != TKind::Integer)
        Expected("an integer");
    // The value is held as 64 bits, so a design's 3000000000 fails here rather than wrapping to a
    // negative int.
    if (m_integer < std::numeric_limits<int>::min() || m_integer > std::numeric_limits<int>::max())
        throw EDesignValue("integer " + std::to_string(m_integer) + " out of range");
    return int(m_integer);
}

bool TDesignValue::AsBoolean() const {
    // Only identifiers qualify: an integer 1 or a string 'True' falls through to Expected.
    if (m_kind == TKind::Identifier) {
        if (SameName(m_identifier, "True"))
            return true;
        if (SameName(m_identifier, "False"))
            return false;
    }
    // Expected never returns, so no return statement follows.
    Expected("True or False");
}

const AnsiString& TDesignValue::AsString() const {
    if (m_kind != TKind::String)
        Expected("a string");
    return m_string;
}

const std::string& TDesignValue::AsIdentifier() const {
    if (m_kind != TKind::Identifier)
        Expected("an identifier");
    return m_identifier;
}

const std::vector<std::string>& TDesignValue::AsSet() const {
    if (m_kind != TKind::Set)
        Expected("a set [...]");
    return m_set;
}

const std::vector<AnsiString>& TDesignValue::AsList() const {
    if (m_kind != TKind::List)
        Expected("a list of strings ( ... )");
    return m_list;
}

TColor TDesignValue::AsColor() const {
    if (m_kind == TKind::Integer) {
        // Integers run from 0 to 0xFFFFFF; 0x1000000 or any negative value is rejected here, not
        // masked.
        if (m_integer < 0 || m_integer > 0xFFFFFF)
            throw EDesignValue("colour " + std::to_string(m_integer) + " out of range");
        return TColor(m_integer);
    }
    // An unknown name gets its own message naming it.
    if (m_kind == TKind::Identifier) {
        if (const TColor* color = ColorNames().Find(m_identifier))
            return *color;
        throw EDesignValue("unknown colour \"" + m_identifier + "\"");
    }
    // Strings, sets and lists reach here.
    Expected("a colour");
}

std::string TDesignValue::Describe() const {
    // Strings, sets and lists are described without their contents, which keeps messages short.
    switch (m_kind) {
    case TKind::Integer: return "integer " + std::to_string(m_integer);
    case TKind::Identifier: return "identifier " + m_identifier;
    case TKind::String: return "a string";
    case TKind::Set: return "a set";
    case TKind::List: return "a list";
    }
    return {};
}

// For example, AsInteger on identifier Foo throws "an integer expected, found identifier Foo".
void TDesignValue::Expected(const char* what) const {
    throw EDesignValue(std::string(what) + " expected, found " + Describe());
}
