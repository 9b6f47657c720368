/*
 * Defines the classic colour word, with red in the low byte, and the bitmap pixel word, with blue
 * in the low byte. It also gives conversions between them and named colours.
 */
#pragma once
#include <cstdint>

// A colour as the classic toolkit writes it: 0x00BBGGRR.
using TColor = std::uint32_t;

// RGB(10, 36, 106) packs to 0x006A240A; each argument is cut to its low byte, so 256 counts as 0.
constexpr TColor RGB(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) { return int(c & 0xFF); }
constexpr int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }

// Bitmap pixels are 0xAARRGGBB, opaque unless a PNG brought alpha.
using TPixel = std::uint32_t;
// Swaps red and blue and sets the alpha byte to opaque: 0x006A240A becomes 0xFF0A246A.
constexpr TPixel ColorToPixel(TColor c) {
    return 0xFF000000u | (TPixel(GetRValue(c)) << 16) | (TPixel(GetGValue(c)) << 8) | TPixel(GetBValue(c));
}
// The alpha byte is dropped, since a TColor has no place for it.
constexpr TColor PixelToColor(TPixel p) {
    return RGB(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);

// The system colours with the classic desktop's default values.
constexpr TColor clBtnFace = RGB(212, 208, 200);
constexpr TColor clBtnHighlight = RGB(255, 255, 255);
// cl3DLight has the same value as clBtnFace.
constexpr TColor cl3DLight = RGB(212, 208, 200);
constexpr TColor clBtnShadow = RGB(128, 128, 128);
constexpr TColor cl3DDkShadow = RGB(64, 64, 64);
constexpr TColor clBtnText = RGB(0, 0, 0);
constexpr TColor clWindow = RGB(255, 255, 255);
constexpr TColor clWindowText = RGB(0, 0, 0);
constexpr TColor clGrayText = RGB(128, 128, 128);
constexpr TColor clHighlight = RGB(10, 36, 106);
constexpr TColor clHighlightText = RGB(255, 255, 255);
constexpr TColor clActiveCaption = RGB(10, 36, 106);
constexpr TColor clGradientActiveCaption = RGB(166, 202, 240);
constexpr TColor clCaptionText = RGB(255, 255, 255);
constexpr TColor clInfoBk = RGB(255, 255, 225);
