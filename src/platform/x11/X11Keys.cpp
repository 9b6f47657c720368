/*
 * Maps X keysyms and modifier state to the toolkit's classic key codes, shift bits and typed
 * characters. Each function depends on its argument alone.
 */
#include "platform/x11/X11Keys.h"

#include "text/AnsiString.h"

#include <X11/keysym.h>

namespace platform {

int VirtualKeyOf(KeySym keysym) {
    // Letters of either case give the uppercase code: XK_q and XK_Q both give 'Q'.
    if (keysym >= XK_a && keysym <= XK_z)
        return int('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return int('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9)
        return int('0' + (keysym - XK_0));
    // F1 to F12 run in order in both tables, so XK_F5 gives VK_F1 + 4.
    if (keysym >= XK_F1 && keysym <= XK_F12)
        return int(VK_F1 + (keysym - XK_F1));
    // Keypad keys share the codes of their main-block twins, so a code alone does not tell them
    // apart.
    switch (keysym) {
    case XK_BackSpace: return VK_BACK;
    case XK_Tab:
    case XK_ISO_Left_Tab:
    case XK_KP_Tab: return VK_TAB;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_MENU;
    case XK_Escape: return VK_ESCAPE;
    case XK_space:
    case XK_KP_Space: return VK_SPACE;
    case XK_Prior:
    case XK_KP_Prior: return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next: return VK_NEXT;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Insert:
    case XK_KP_Insert: return VK_INSERT;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    default: return 0;
    }
}

unsigned ShiftOfState(unsigned state) {
    unsigned shift = 0;
    if (state & ShiftMask)
        shift |= ssShift;
    // Mod1 is read as Alt.
    if (state & Mod1Mask)
        shift |= ssAlt;
    if (state & ControlMask)
        shift |= ssCtrl;
    if (state & Button1Mask)
        shift |= ssLeft;
    if (state & Button2Mask)
        shift |= ssMiddle;
    if (state & Button3Mask)
        shift |= ssRight;
    return shift;
}

namespace {

std::string Utf8Of(unsigned long code) { return Utf32ToUtf8(std::u32string(1, char32_t(code))); }

}

std::string TextOfKeysym(KeySym keysym) {
    // Latin-1 keysyms are their code points; 0x01000000 + U names any other character.
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return Utf8Of(keysym);
    // For example 0x010020AC types U+20AC. Code points below 0x20, 0x7F and the surrogates type
    // nothing.
    if ((keysym & 0xFF000000) == 0x01000000) {
        const unsigned long code = keysym & 0x00FFFFFF;
        if (code >= 0x20 && code <= 0x10FFFF && code != 0x7F && !(code >= 0xD800 && code <= 0xDFFF))
            return Utf8Of(code);
    }
    // Keypad digits type their digit; other keypad keysyms type nothing.
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return Utf8Of('0' + (keysym - XK_KP_0));
    return {};
}

}
