/*
 * Draws three rows of the same three texts into a 300 x 80 bitmap on the button-face colour, one
 * row per font height and style, and saves it as a PNG to be looked at.
 */
#include "graphics/TBitmap.h"
#include "graphics/TCanvas.h"

#include <cstdio>

// font_sample OUT.png: the dialog's texts at 12, 14 (bold) and 16 pixels on a button face.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    TBitmap bitmap(300, 80, clBtnFace);
    TCanvas& canvas = bitmap.Canvas();
    // A clear brush draws only the glyphs, so the button-face background shows between them.
    canvas.Brush.Style = TBrushStyle::bsClear;
    const struct {
        int height;
        TFontStyles style;
    } rows[] = {{12, 0}, {14, unsigned(TFontStyle::fsBold)}, {16, 0}};
    int y = 4;
    for (const auto& row : rows) {
        canvas.Font.SetHeight(row.height);
        canvas.Font.SetStyle(row.style);
        canvas.TextOut(4, y, GBK("密码修改"));
        canvas.TextRect(Bounds(90, y, 100, row.height + 4), GBK("确  定(&Y)"), TTextAlign::Center);
        canvas.TextOut(200, y, GBK("操作提示:"));
        // Each row moves down by its height plus 10, so rows start at y = 4, 26 and 50, and the
        // 16-pixel row ends inside the 80-pixel bitmap.
        y += row.height + 10;
    }
    bitmap.SaveToPngFile(argv[1]);
    return 0;
}
