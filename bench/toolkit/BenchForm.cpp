/*
 * Builds the 415 x 350 bench form, borderless and centred on the screen. A client-aligned white
 * panel holds a top-aligned banner with two gradient pictures and a label, plus four labels, three
 * edits, a drop-down list and two buttons. Every control comes from Place, which makes the form
 * its owner while the parent decides where it sits and is drawn.
 */
#include "BenchForm.h"

#include "controls/TButton.h"
#include "controls/TComboBox.h"
#include "controls/TEdit.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TPanel.h"
#include "controls/TRzPanel.h"

namespace {

// Creates a T owned by `form` and puts it inside `parent` at the given bounds; the form holds it
// as owner, so the caller may drop the pointer.
template <typename T>
T* Place(TForm& form, TWinControl& parent, int left, int top, int width, int height) {
    T* control = new T(&form);
    control->SetParent(&parent);
    control->SetBounds(left, top, width, height);
    return control;
}

}

TBenchForm::TBenchForm() : TForm(nullptr) {
    SetBorderStyle(bsNone);
    SetPosition(poScreenCenter);
    SetCaption("Bench form");
    SetClientWidth(415);
    SetClientHeight(350);
    Font().SetHeight(12);

    // The bounds are only a start: alClient then stretches the panel over the whole client area.
    auto* panel = Place<TPanel>(*this, *this, 0, 29, 415, 321);   // 1
    panel->SetAlign(alClient);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    auto* banner = Place<TRzPanel>(*this, *panel, 0, 0, 415, 65);  // 2
    banner->SetAlign(alTop);
    banner->SetBorderOuter(fsNone);
    banner->SetColor(clWhite);
    // Each channel runs down from 255 across the 65 x 65 grid: red is 255 - 2y (127 at y = 64),
    // green is 255 - x (191 at x = 64), and blue stays 255.
    TBitmap gradient(65, 65, clWhite);
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 65; ++x)
            gradient.SetPixel(x, y, RGB(255 - y * 2, 255 - x, 255));
    // The two pictures sit side by side across the banner: 0..65 and 65..415, so together they
    // cover its 415 width. Stretch scales the 65-pixel gradient out to 350 wide, and each picture
    // gets its own Clone of the bitmap.
    for (int i = 0; i < 2; ++i) {   // 3, 4
        auto* image = Place<TImage>(*this, *banner, i * 65, 0, i ? 350 : 65, 65);
        image->SetStretch(true);
        image->Picture().SetGraphic(gradient.Clone());
    }
    auto* title = Place<TLabel>(*this, *banner, 70, 27, 72, 16);   // 5
    title->SetTransparent(true);
    title->SetCaption(GBK("操作提示:"));
    const char* captions[] = {"输入新密码：", "确认新密码：", "密码提示问题：", "密码提示答案："};
    // The label tops step by 37: 104, 141, 178 and 215.
    for (int i = 0; i < 4; ++i) {   // 6..9
        auto* label = Place<TLabel>(*this, *panel, 71, 104 + i * 37, 84, 12);
        label->SetTransparent(true);
        label->SetCaption(Utf8ToGbk(captions[i]));
    }
    // Edit tops are 100, 137 and 211: the third skips a step (100 + 74 + 37), leaving 173 free for
    // the drop-down list. Only the first two mask their text with '*'.
    for (int i = 0; i < 3; ++i) {   // 10..12
        auto* edit = Place<TEdit>(*this, *panel, 168, 100 + i * 37 + (i == 2 ? 37 : 0), 173, 22);
        edit->Font().SetHeight(14);
        if (i < 2)
            edit->SetPasswordChar('*');
    }
    auto* combo = Place<TComboBox>(*this, *panel, 168, 173, 173, 20);   // 13
    combo->SetItemHeight(12);
    combo->Items().Add(GBK("--选择一个问题--"));
    // Selects the only item, the placeholder prompt.
    combo->SetItemIndex(0);
    // The buttons sit at left 251 and 332, so the second ends at 407.
    for (int i = 0; i < 2; ++i) {   // 14, 15
        auto* button = Place<TButton>(*this, *panel, 251 + i * 81, 280, 75, 25);
        button->SetCaption(i ? GBK("取消") : GBK("确定"));
    }
}
