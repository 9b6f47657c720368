#pragma once

class TImage;
class TxImagePanel;

// Dresses a dialog's banner and button bar from the skin: the icon (its parent, the banner, takes
// the icon's height), the title, the bar's picture and height, and every image button on the bar
// (exactly of that class) with the shared bar-button pictures, sized to them and lined up from the
// bar's right end, 2 pixels apart, at the top. The buttons stay anchored to the bar's right end,
// so they follow later changes of its width. `icon` and `title` may be null.
//
// Never fails: the first failure (no style file, a missing or bad picture) ends the dressing
// silently, and what was done before it stays.
void ApplyDialogSkin(TxImagePanel* bar, TImage* icon, TImage* title);
