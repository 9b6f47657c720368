#pragma once

class TCanvas;

// The small warning sign a field shows at its right end (Caps Lock is on): an amber triangle
// with a dark rim and an exclamation mark.
inline constexpr int kWarningSignWidth = 13;
inline constexpr int kWarningSignHeight = 12;

// Draws the sign with its top-left corner at (left, top).
void DrawWarningSign(TCanvas& canvas, int left, int top);
