/*
 * Maps the font sub-property names a design writes to TFont setters, with name tables for the
 * charset and style identifiers allowed there.
 */
#include "toolkit/design/DesignFont.h"

namespace {

// Function-local statics build each table once, on first use.
const TDesignNames<int>& CharsetNames() {
    static const TDesignNames<int> names{
        {"ANSI_CHARSET", 0},
        {"DEFAULT_CHARSET", DEFAULT_CHARSET},
        {"GB2312_CHARSET", GB2312_CHARSET},
    };
    return names;
}

const TDesignNames<TFontStyle>& FontStyleNames() {
    static const TDesignNames<TFontStyle> names{
        {"fsBold", TFontStyle::fsBold},
        {"fsItalic", TFontStyle::fsItalic},
        {"fsUnderline", TFontStyle::fsUnderline},
        {"fsStrikeOut", TFontStyle::fsStrikeOut},
    };
    return names;
}

}

void SetFontProperty(TFont& font, std::string_view subProperty, const TDesignValue& value) {
    if (subProperty == "Charset")
        font.SetCharset(value.Kind() == TDesignValue::TKind::Integer ? value.AsInteger() : value.AsEnum(CharsetNames()));
    else if (subProperty == "Color")
        font.SetColor(value.AsColor());
    else if (subProperty == "Height")
        font.SetHeight(value.AsInteger());
    else if (subProperty == "Name")
        font.SetName(value.AsString());
    else if (subProperty == "Style")
        font.SetStyle(value.AsSetOf<TFontStyles>(FontStyleNames()));
    else
        throw EDesignValue("a font has no property \"" + std::string(subProperty) + "\"");
}
