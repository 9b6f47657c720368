/*
 * Paints one list or menu row: an optional highlight fill, then the text clipped to the row.
 * TCanvasState holds the brush and font state so the canvas is left as it was.
 */
#include "controls/ItemRow.h"

#include "graphics/TCanvasState.h"

void PaintItemRow(TCanvas& canvas, const TRect& row, int indent, const AnsiString& text, bool lit, TColor textColor,
                  bool accelerators) {
    TCanvasState saved(canvas);
    if (lit) {
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = clHighlight;
        canvas.FillRect(row);
    }
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.SetColor(lit ? clHighlightText : textColor);
    canvas.TextRect({row.Left + indent, row.Top, row.Right, row.Bottom}, text, TTextAlign::Left, accelerators);
}
