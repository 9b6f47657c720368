#include "controls/TxImageButton.h"

#include "controls/TImageList.h"
#include "graphics/TBitmap.h"
#include "toolkit/TContextMenu.h"
#include "toolkit/TCustomForm.h"

#include <memory>

namespace {

// Copies `source` into `target` with the target's change notification detached, and attaches
// it again also when the copy fails.
void CopySilently(TPicture& target, const TPicture* source) {
    struct TDetached {
        TPicture& Picture;
        std::function<void(TPicture&)> Saved = std::move(Picture.OnChange);
        ~TDetached() { Picture.OnChange = std::move(Saved); }
    } detached{target};
    target.OnChange = nullptr;
    target.Assign(source);
}

}

TxImageButton::TxImageButton(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    auto select = [this](TPicture&) { SelectStatePicture(); };
    for (TPicture* picture : {&m_pictureUp, &m_pictureDown, &m_pictureDisable, &m_group2PictureUp,
                              &m_group2PictureDown, &m_group2PictureDisable})
        picture->OnChange = select;
    SetHeight(105);
    SetWidth(105);
    SetCursor(crHandPoint);
    SelectStatePicture();

    m_fontHot.Assign(Font());
    m_fontDown.Assign(Font());
    m_fontDisable.Assign(Font());
    m_fontDisable.SetColor(clGrayText);
    auto invalidate = [this](TFont&) { Invalidate(); };
    m_fontHot.OnChange = invalidate;
    m_fontDown.OnChange = invalidate;
    m_fontDisable.OnChange = invalidate;
}

void TxImageButton::SetCenter(bool value) {
    if (m_center == value)
        return;
    m_center = value;
    RefreshAfterPictureChange();
}

void TxImageButton::SetProportional(bool value) {
    if (m_proportional == value)
        return;
    m_proportional = value;
    RefreshAfterPictureChange();
}

void TxImageButton::SetStretch(bool value) {
    if (m_stretch == value)
        return;
    m_stretch = value;
    RefreshAfterPictureChange();
}

void TxImageButton::SetTransparent(bool value) {
    if (m_transparent == value)
        return;
    m_transparent = value;
    RefreshAfterPictureChange();
}

// No test for an unchanged value: setting Down always re-selects.
void TxImageButton::SetDown(bool value) {
    if (!m_checkStyle)
        return;
    m_down = value;
    SelectStatePicture();
}

// Enabling shows the disable, down or up picture at once whatever Hot and Pressed are; Hot keeps
// the value it had, so the next re-selection may show the hot picture again.
void TxImageButton::SetEnabled(bool value) {
    if (value != Enabled())
        ShowState(!value ? TState::Disable : m_down ? TState::Down : TState::Up);
    TGraphicControl::SetEnabled(value);
}

void TxImageButton::SetCaptionAligment(TAlignment value) {
    if (m_captionAligment == value)
        return;
    m_captionAligment = value;
    Invalidate();
}

void TxImageButton::SetShowCaption(bool value) {
    if (m_showCaption == value)
        return;
    m_showCaption = value;
    Invalidate();
}

void TxImageButton::SetCaptionDownOffset(int value) {
    if (m_captionDownOffset == value)
        return;
    m_captionDownOffset = value;
    Invalidate();
}

void TxImageButton::SetUsingPictureGroup2(bool value) {
    if (m_usingPictureGroup2 == value)
        return;
    m_usingPictureGroup2 = value;
    SelectStatePicture();
}

void TxImageButton::SetFlat(bool value) {
    if (m_flat == value)
        return;
    m_flat = value;
    Invalidate();
}

// Setting the style, even to its current value, forgets the stock glyph kind.
void TxImageButton::SetNormalButtonStyle(bool value) {
    m_normalPicKind = bkCustom;
    if (m_normalButtonStyle == value)
        return;
    m_normalButtonStyle = value;
    SetCursor(value ? crDefault : crHandPoint);
    Invalidate();
}

void TxImageButton::SetNormalButtonColor(TColor value) {
    if (m_normalButtonColor == value)
        return;
    m_normalButtonColor = value;
    Invalidate();
}

// A stored kind takes effect because designs stream NormalButtonStyle before NormalPicKind.
void TxImageButton::SetNormalPicKind(TNormalPicKind value) {
    if (!m_normalButtonStyle) {
        m_normalPicKind = bkCustom;
        return;
    }
    if (value == m_normalPicKind)
        return;
    m_normalPicKind = value;
    if (value == bkCustom)
        return;
    TBitmap glyph = LoadStockGlyph(value);
    glyph.SetSize(glyph.Width() / 2, glyph.Height());   // the enabled frame
    TPicture picture;
    picture.SetGraphic(std::make_unique<TBitmap>(std::move(glyph)));
    if (m_usingPictureGroup2)
        SetGroup2_PictureUp(&picture);
    else
        SetPictureUp(&picture);
    Invalidate();
}

void TxImageButton::SetNormalButtonImgLeftMargin(int value) {
    if (m_normalButtonImgLeftMargin == value)
        return;
    m_normalButtonImgLeftMargin = value;
    Invalidate();
}

void TxImageButton::AssignStatePicture(TPicture& picture, const TPicture* value) {
    CopySilently(picture, value);
    SelectStatePicture();
}

void TxImageButton::AssignImageList(TComponentRef<TImageList>& slot, TImageList* value) {
    slot = value;
    SelectStatePicture();
}

void TxImageButton::SetImageIndex(int& slot, int value) {
    slot = value;
    SelectStatePicture();
}

TxImageButton::TState TxImageButton::SelectedState() const {
    if (!Enabled())
        return TState::Disable;
    if (m_down || m_pressed)
        return TState::Down;
    if (m_hot && (!m_checkStyle || m_checkHotTrack))
        return TState::Hot;
    return TState::Up;
}

void TxImageButton::SelectStatePicture() {
    ShowState(SelectedState());
}

void TxImageButton::ShowState(TState state) {
    TPictureGroup& group = ActiveGroup();
    switch (state) {
    case TState::Disable:
        LoadFromImageList(group.Disable, m_disabledImages, group.DisableIndex);
        ShowPicture(group.Disable);
        break;
    case TState::Down:
        LoadFromImageList(group.Down, m_downImages, group.DownIndex);
        ShowPicture(group.Down);
        break;
    case TState::Hot:
        LoadFromImageList(group.Hot, m_hotImages, group.HotIndex);
        ShowPicture(group.Hot);
        break;
    case TState::Up:
        LoadFromImageList(group.Up, m_images, group.UpIndex);
        ShowPicture(group.Up);
        break;
    }
}

// The list's frame overwrites the state picture itself, without a re-selection.
void TxImageButton::LoadFromImageList(TPicture& picture, TImageList* list, int index) {
    if (!list || index < 0 || index >= list->Count())
        return;
    auto frame = std::make_unique<TBitmap>();
    list->GetBitmap(index, *frame);
    TPicture framePicture;
    framePicture.SetGraphic(std::move(frame));
    CopySilently(picture, &framePicture);
}

void TxImageButton::ShowPicture(TPicture& picture) {
    m_shown = &picture;
    RefreshAfterPictureChange();
}

void TxImageButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (Enabled() && !m_pressed) {
        m_pressed = true;
        SelectStatePicture();
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TxImageButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (m_pressed) {
        m_pressed = false;
        SelectStatePicture();
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

// The toolkit's handling raises OnMouseEnter; it runs only when the button becomes hot.
void TxImageButton::MouseEnter() {
    if (!Enabled() || m_hot)
        return;
    m_hot = true;
    SelectStatePicture();
    TGraphicControl::MouseEnter();
}

void TxImageButton::MouseLeave() {
    if (Enabled() && m_hot) {
        m_hot = false;
        SelectStatePicture();
        TComponentTracker tracker(this);
        if (OnMouseLevel)
            OnMouseLevel(this);
        if (!tracker.Alive())
            return;
    }
    TGraphicControl::MouseLeave();
}

void TxImageButton::FontChanged() {
    TGraphicControl::FontChanged();
    SelectStatePicture();
}

// A new caption re-selects and is drawn at the next paint.
void TxImageButton::TextChanged() {
    TGraphicControl::TextChanged();
    SelectStatePicture();
}

void TxImageButton::Click() {
    m_hot = false;
    m_pressed = false;
    SelectStatePicture();
    TComponentTracker tracker(this);
    ReleaseFormFocus();
    if (!tracker.Alive())
        return;
    if (Enabled() && m_checkStyle) {
        bool allow = true;
        if (OnCheckStateChanging) {
            OnCheckStateChanging(this, m_down, allow);
            if (!tracker.Alive())
                return;
        }
        if (allow) {
            SetDown(!m_down);
            if (OnCheckStateChanged) {
                OnCheckStateChanged(this, m_down);
                if (!tracker.Alive())
                    return;
            }
        }
    }
    if (TCustomForm* form = Form())
        form->SetModalResult(m_modalResult);
    if (PopupMenu()) {
        PopupAbove();
        if (!tracker.Alive())
            return;
    }
    TGraphicControl::Click();
}

// The focused control loses the focus, with its exit handling, before the button's handlers run.
// A button on no form has no focus to release.
void TxImageButton::ReleaseFormFocus() {
    if (!m_laveAllControlFocuOnClick)
        return;
    TCustomForm* form = Form();
    if (form && form->ActiveControl())
        form->SetActiveControl(nullptr);
}

// Opens the popup menu so that it ends at the button's top edge. The items the menu shows are
// measured with the form's font; a button on no form measures them with its own font.
void TxImageButton::PopupAbove() {
    TCustomForm* form = Form();
    const TFont& font = form ? form->Font() : Font();
    TContextMenu* menu = PopupMenu();
    TPoint origin = ClientOrigin();
    menu->Popup(origin.X, origin.Y - menu->ItemsHeight(font));
}
