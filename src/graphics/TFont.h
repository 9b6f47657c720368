#pragma once
#include "graphics/Color.h"
#include "text/AnsiString.h"

#include <functional>

enum class TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;   // bit set of TFontStyle
constexpr TFontStyles operator|(TFontStyle a, TFontStyle b) { return unsigned(a) | unsigned(b); }
constexpr bool HasStyle(TFontStyles s, TFontStyle f) { return (s & unsigned(f)) != 0; }

constexpr int DEFAULT_CHARSET = 1;
constexpr int GB2312_CHARSET = 134;

// A font description. Height is in pixels; Size in points at 96 dpi (Height 14 -> Size 11).
class TFont {
public:
    TFont();
    TFont(const TFont& other);
    TFont& operator=(const TFont& other) { Assign(other); return *this; }

    const AnsiString& Name() const { return m_name; }     // GBK face name, e.g. "宋体"
    void SetName(const AnsiString& name);
    int Height() const { return m_height; }
    // Either sign means the same pixel height (stored designs write it negative); 0 is the default
    // 12 and heights beyond 1000 are 1000.
    void SetHeight(int pixels);
    int Size() const;                                        // round(Height * 72 / 96), half away from zero
    void SetSize(int points);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    int Charset() const { return m_charset; }
    void SetCharset(int charset);

    // Text (GBK) measured with the glyphs that draw it: the advance width of one line, the same
    // after "&" accelerator processing, and the height of a line.
    int TextWidth(const AnsiString& text) const;
    int TextWidthAccel(const AnsiString& text) const;
    int TextHeight() const;

    // Copies every attribute and fires OnChange once when something differed. OnChange itself is not copied.
    void Assign(const TFont& other);
    bool SameAs(const TFont& other) const;

    std::function<void(TFont&)> OnChange;

private:
    void Changed();
    AnsiString m_name;
    int m_height = 12;
    TFontStyles m_style = 0;
    TColor m_color = clWindowText;
    int m_charset = DEFAULT_CHARSET;
};
