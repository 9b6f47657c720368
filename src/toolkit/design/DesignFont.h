#pragma once
#include "graphics/TFont.h"
#include "toolkit/design/TDesignValue.h"

#include <string_view>

// The sub-properties of a font as designs write them (Font.Name = '宋体'), in streaming order.
inline constexpr std::string_view kFontSubProperties[] = {"Charset", "Color", "Height", "Name", "Style"};

// Applies one sub-property to `font`. Charset takes a number or ANSI_CHARSET, DEFAULT_CHARSET,
// GB2312_CHARSET; Height is in pixels (the classic negative form means the same); Style is a set
// of fsBold, fsItalic, fsUnderline, fsStrikeOut.
void SetFontProperty(TFont& font, std::string_view subProperty, const TDesignValue& value);
