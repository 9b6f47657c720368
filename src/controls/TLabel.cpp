/*
 * Draws a caption as lines. HardLines splits it at line breaks, and Lines also wraps it to a width
 * when WordWrap is set. CanAutoSize and Paint both measure through Lines, so the auto size and the
 * painted text agree. The setters repaint, and those that change the measured size also call
 * AdjustSize.
 */
#include "controls/TLabel.h"

#include "controls/TextAlign.h"
#include "graphics/TCanvas.h"
#include "text/GbkChar.h"

namespace {

// CR, LF and CRLF each end a line. A final break adds no empty line, and empty text gives one
// empty line: "a\r\nb\n" gives "a" and "b".
std::vector<AnsiString> HardLines(const AnsiString& text) {
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == AnsiString::npos) {
            if (start < text.size() || lines.empty())
                lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

void TLabel::SetAlignment(TAlignment value) {
    if (value == m_alignment)
        return;
    m_alignment = value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
    if (value == m_layout)
        return;
    m_layout = value;
    Invalidate();
}

void TLabel::SetWordWrap(bool value) {
    if (value == m_wordWrap)
        return;
    m_wordWrap = value;
    AdjustSize();
    Invalidate();
}

void TLabel::SetTransparent(bool value) {
    if (value == m_transparent)
        return;
    m_transparent = value;
    Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
    if (value == m_showAccelChar)
        return;
    m_showAccelChar = value;
    AdjustSize();
    Invalidate();
}

void TLabel::TextChanged() {
    AdjustSize();
    Invalidate();
}

int TLabel::LineWidth(const AnsiString& line) const {
    return m_showAccelChar ? Font().TextWidthAccel(line) : Font().TextWidth(line);
}

int TLabel::LineHeight() const {
    return Font().TextHeight();
}

std::vector<AnsiString> TLabel::Lines(int width) const {
    // An empty caption measures as one blank, so an auto-sized label keeps a line's height.
    const AnsiString text = Caption().empty() ? AnsiString(" ") : Caption();
    std::vector<AnsiString> lines = HardLines(text);
    if (!m_wordWrap)
        return lines;
    std::vector<AnsiString> wrapped;
    for (const AnsiString& line : lines) {
        AnsiString current;
        std::size_t lastSpace = AnsiString::npos;
        for (std::size_t i = 0; i < line.size();) {
            const std::size_t n = GbkCharLength(line, i);
            const AnsiString candidate = current + line.substr(i, n);
            // When a character would push a non-empty line past the width, the line breaks at its
            // last space, dropping that space, or before the character when there is none. The
            // same character is then tried on the new line. An empty line always takes its
            // character, so one wider than the width stands alone.
            if (!current.empty() && LineWidth(candidate) > width) {
                if (lastSpace != AnsiString::npos) {
                    wrapped.push_back(current.substr(0, lastSpace));
                    current = current.substr(lastSpace + 1);
                } else {
                    wrapped.push_back(current);
                    current.clear();
                }
                lastSpace = AnsiString::npos;
                continue;
            }
            if (line[i] == ' ')
                lastSpace = current.size();
            current = candidate;
            i += n;
        }
        wrapped.push_back(current);
    }
    return wrapped;
}

bool TLabel::CanAutoSize(int& newWidth, int& newHeight) {
    // Wrapped lines are measured against the proposed width.
    const std::vector<AnsiString> lines = Lines(newWidth);
    // Width follows the widest line only when neither wrapping nor a top, bottom or client
    // alignment fixes it.
    if (!m_wordWrap && Align() != alTop && Align() != alBottom && Align() != alClient) {
        int widest = 0;
        for (const AnsiString& line : lines)
            widest = std::max(widest, LineWidth(line));
        newWidth = widest;
    }
    if (Align() != alLeft && Align() != alRight && Align() != alClient)
        newHeight = int(lines.size()) * LineHeight();
    return true;
}

void TLabel::Paint(TCanvas& canvas) {
    const TRect client = ClientRect();
    if (!m_transparent) {
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = Color();
        canvas.FillRect(client);
    }
    canvas.Brush.Style = TBrushStyle::bsClear;
    const std::vector<AnsiString> lines = Lines(client.Width());
    const int lineHeight = LineHeight();
    const int textHeight = int(lines.size()) * lineHeight;
    int y = 0;
    // A text block taller than the client gets a negative offset when centred or bottom-aligned.
    if (m_layout == tlCenter)
        y = (client.Height() - textHeight) / 2;
    else if (m_layout == tlBottom)
        y = client.Height() - textHeight;
    const TTextAlign align = ToTextAlign(m_alignment);
    for (const AnsiString& line : lines) {
        const TRect row{0, y, client.Width(), y + lineHeight};
        if (Enabled()) {
            canvas.TextRect(row, line, align, m_showAccelChar);
        } else {
            canvas.Font.SetColor(clBtnHighlight);
            canvas.TextRect(row.Offset(1, 1), line, align, m_showAccelChar);
            canvas.Font.SetColor(clBtnShadow);
            canvas.TextRect(row, line, align, m_showAccelChar);
        }
        y += lineHeight;
    }
}
