/*
 * Builds and shows a modal error box. The constructor lays out a label and an OK button around a
 * painted icon and sizes the form to fit them. Paint draws the icon over the form's background,
 * and ShowErrorBox runs the box modally.
 */
#include "controls/TErrorBox.h"

#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "graphics/TBitmap.h"
#include "graphics/TCanvas.h"
#include "toolkit/TApplication.h"

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kGap = 12;
constexpr int kMinClientWidth = 200;

// The error icon: a red disc with a white cross, computed pixel by pixel at the canvas's scale so
// that it needs no picture and stays sharp at every scale.
void PaintErrorIcon(TCanvas& canvas, int left, int top) {
    const double scale = canvas.Scale();
    TBitmap icon = TBitmap::AtScale(kIconSize, kIconSize, scale);
    const int size = icon.Width();
    const double r = size / 2.0;
    const TPixel red = ColorToPixel(RGB(200, 0, 0)), white = ColorToPixel(clWhite), none = 0;
    for (int y = 0; y < size; ++y) {
        TPixel* row = icon.ScanLine(y);
        for (int x = 0; x < size; ++x) {
            // Each pixel centre is tested against the disc of radius half the bitmap's width.
            // Pixels outside it are 0; inside, pixels near a diagonal and within 0.45 of the
            // radius from the centre are white, and the rest red. At width 32, r is 16 and the
            // arms reach 7.2 pixels out.
            const double dx = x + 0.5 - r, dy = y + 0.5 - r;
            const bool cross = std::abs(std::abs(dx) - std::abs(dy)) < 2.0 * scale && std::abs(dx) < r * 0.45;
            row[x] = dx * dx + dy * dy > r * r ? none : cross ? white : red;
        }
    }
    canvas.Draw(left, top, icon, false);
}

}

TErrorBox::TErrorBox(const AnsiString& message) : TForm(nullptr) {
    SetBorderStyle(bsSingle);
    SetPosition(poMainFormCenter);
    SetKeyPreview(true);
    SetCaption(Application->Title());

    m_text = new TLabel(this);
    m_text->SetName("lblMessage");
    m_text->SetParent(this);
    m_text->SetCaption(message);
    m_text->SetShowAccelChar(false);
    m_text->SetTransparent(true);
    m_text->SetLeft(kMargin + kIconSize + kGap);
    // A message shorter than the icon is centred against it.
    m_text->SetTop(kMargin + std::max((kIconSize - m_text->Height()) / 2, 0));

    m_ok = new TButton(this);
    m_ok->SetName("btnOK");
    m_ok->SetParent(this);
    m_ok->SetCaption("OK");
    m_ok->SetModalResult(mrOk);
    m_ok->SetDefault(true);

    // The client is as wide as the message needs, but at least 200 pixels; the content ends below
    // the taller of icon and message.
    const int width = std::max(m_text->Left() + m_text->Width() + kMargin, kMinClientWidth);
    const int contentBottom = std::max(kMargin + kIconSize, m_text->Top() + m_text->Height());
    SetClientWidth(width);
    SetClientHeight(contentBottom + kGap + m_ok->Height() + kMargin);
    m_ok->SetBounds((width - m_ok->Width()) / 2, contentBottom + kGap, m_ok->Width(), m_ok->Height());
    SetActiveControl(m_ok);

    // With KeyPreview the form sees these keys first: Escape closes with mrCancel, Enter and Space
    // close with mrOk, and each used key is cleared.
    OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
        if (key == VK_ESCAPE) {
            key = 0;
            SetModalResult(mrCancel);
        } else if (key == VK_RETURN || key == VK_SPACE) {
            key = 0;
            SetModalResult(mrOk);
        }
    };
}

void TErrorBox::Paint(TCanvas& canvas) {
    // The form paints first, so the icon lands on top.
    TForm::Paint(canvas);
    PaintErrorIcon(canvas, kMargin, kMargin);
}

void ShowErrorBox(const AnsiString& message) {
    // The box lives on the stack; ShowModal returns when it is closed.
    TErrorBox box(message);
    box.ShowModal();
}
