#pragma once
#include "toolkit/TGraphicControl.h"

#include <vector>

// Static text. "&" marks an accelerator (underlined) unless ShowAccelChar is off. With AutoSize
// the label takes the size of its caption: the widest line by the number of lines, lines split
// at CR LF, CR or LF (and at the width, with WordWrap).
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    const char* ClassName() const override { return "TLabel"; }

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool value);

    bool CanAutoSize(int& newWidth, int& newHeight) override;
    void DescribeAccessible(TAccessibleInfo& info) const override;

protected:
    void Paint(TCanvas& canvas) override;
    void TextChanged() override;

private:
    // The caption as drawn: hard lines, broken at `width` when word-wrapping.
    std::vector<AnsiString> Lines(int width) const;
    int LineWidth(const AnsiString& line) const;
    int LineHeight() const;

    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    bool m_wordWrap = false;
    bool m_transparent = false;
    bool m_showAccelChar = true;
};
