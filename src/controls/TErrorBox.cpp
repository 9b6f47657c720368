#include "controls/TErrorBox.h"

#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "graphics/TCanvas.h"
#include "toolkit/TApplication.h"

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kGap = 12;
constexpr int kMinClientWidth = 200;

// The error icon: a red disc with a white cross, drawn pixel by pixel so it needs no picture.
void PaintErrorIcon(TCanvas& canvas, int left, int top) {
    const double r = kIconSize / 2.0;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const double dx = x + 0.5 - r, dy = y + 0.5 - r;
            if (dx * dx + dy * dy > r * r)
                continue;
            const bool cross = std::abs(std::abs(dx) - std::abs(dy)) < 2.0 && std::abs(dx) < r * 0.45;
            canvas.Pen.Color = cross ? clWhite : RGB(200, 0, 0);
            canvas.MoveTo(left + x, top + y);
            canvas.LineTo(left + x + 1, top + y);
        }
    }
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
    m_text->SetTop(kMargin + std::max((kIconSize - m_text->Height()) / 2, 0));

    m_ok = new TButton(this);
    m_ok->SetName("btnOK");
    m_ok->SetParent(this);
    m_ok->SetCaption("OK");
    m_ok->SetModalResult(mrOk);
    m_ok->SetDefault(true);

    const int width = std::max(m_text->Left() + m_text->Width() + kMargin, kMinClientWidth);
    const int contentBottom = std::max(kMargin + kIconSize, m_text->Top() + m_text->Height());
    SetClientWidth(width);
    SetClientHeight(contentBottom + kGap + m_ok->Height() + kMargin);
    m_ok->SetBounds((width - m_ok->Width()) / 2, contentBottom + kGap, m_ok->Width(), m_ok->Height());
    SetActiveControl(m_ok);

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
    TForm::Paint(canvas);
    PaintErrorIcon(canvas, kMargin, kMargin);
}

void ShowErrorBox(const AnsiString& message) {
    TErrorBox box(message);
    box.ShowModal();
}
