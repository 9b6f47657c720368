/*
 * Builds the spoken forms of controls. ReadableCaption rewrites a GBK caption in UTF-32 and
 * returns UTF-8. LabelOf searches the field's form, nested containers included, for the static
 * text that names the field.
 */
#include "toolkit/AccessibleText.h"

#include "graphics/AcceleratorText.h"
#include "toolkit/TControlAccessible.h"
#include "toolkit/TCustomForm.h"

#include <limits>

namespace {

// Code points from U+2E80 up count as Chinese for the gap rule.
bool Wide(char32_t c) { return c >= 0x2E80; }

bool Blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

TRect ScreenRect(const TControl& control) {
    const TPoint origin = control.ClientToScreen({0, 0});
    return Bounds(origin.X, origin.Y, control.Width(), control.Height());
}

void FindLabel(const TWinControl& parent, const TControl& field, const TRect& fieldRect,
               const TControl*& best, int& bestRight) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* c = parent.Controls(i);
        if (!c->Visible() || c == &field)
            continue;
        // Containers are searched before their own role is checked, so labels inside a group are
        // found.
        if (auto* group = c->AsWinControl())
            FindLabel(*group, field, fieldRect, best, bestRight);
        const TAccessibleInfo info = c->AccessibleObject().Describe();
        if (info.ignored || info.role != platform::AccessibleRole::StaticText)
            continue;
        const TRect r = ScreenRect(*c);
        const int middle = (r.Top + r.Bottom) / 2;
        // A label spanning rows 10-30 has middle 20, inside a field at rows 12-32. Of labels
        // ending at columns 100 and 120 left of a field at 130, the 120 one wins; a tie keeps the
        // first found.
        if (r.Right <= fieldRect.Left && middle >= fieldRect.Top && middle < fieldRect.Bottom &&
            r.Right > bestRight) {
            best = c;
            bestRight = r.Right;
        }
    }
}

}

std::string ReadableCaption(const AnsiString& gbk) {
    const std::u32string text = StripAccelerators(GbkToUtf32(gbk)).Text;
    std::u32string readable;
    for (std::size_t i = 0; i < text.size();) {
        if (!Blank(text[i])) {
            readable += text[i++];
            continue;
        }
        while (i < text.size() && Blank(text[i]))
            ++i;
        // A gap between two Chinese characters is only a wider space; line breaks read as one space.
        if (!readable.empty() && i < text.size() && !(Wide(readable.back()) && Wide(text[i])))
            readable += U' ';
    }
    return Utf32ToUtf8(readable);
}

const TControl* LabelOf(const TControl& field) {
    const TCustomForm* form = field.Form();
    // A form is not a field of itself.
    if (!form || form == &field)
        return nullptr;
    const TControl* best = nullptr;
    // Starting at the lowest int lets any qualifying label win, however far left it is.
    int bestRight = std::numeric_limits<int>::min();
    FindLabel(*form, field, ScreenRect(field), best, bestRight);
    return best;
}
