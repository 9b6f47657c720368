#pragma once
#include "controls/StockGlyphs.h"
#include "graphics/TPicture.h"
#include "toolkit/TComponentRef.h"
#include "toolkit/TGraphicControl.h"

#include <functional>

class TImageList;
enum class TTextAlign;

using TCheckStateChangingEvent = std::function<void(TComponent* Sender, bool IsDown, bool& AllowChangeDownState)>;
using TCheckStateChanged = std::function<void(TComponent* Sender, bool IsDown)>;

// A windowless button that shows a picture chosen by its state (up, hot, down, disabled) with a
// caption over it in the state's font, or, in the normal-button style, a bevelled face with a
// small glyph. It can act as a toggle (check style), pass a modal result to its form, open a
// popup menu above itself and take the focus away from the form's controls when clicked.
//
// The picture shown, by the first matching row (the active group is group 2 when
// UsingPictureGroup2, else group 1; an empty picture shows nothing, no group falls back):
//   disabled                                  Disable  (DisabledImages)
//   Down or Pressed                           Down     (DownImages)
//   Hot, not CheckStyle                       Hot      (HotImages)
//   Hot, CheckStyle and CheckHotTrack         Hot      (HotImages)
//   otherwise                                 Up       (Images)
class TxImageButton : public TGraphicControl {
public:
    explicit TxImageButton(TComponent* owner);
    const char* ClassName() const override { return "TxImageButton"; }
    void DescribeAccessible(TAccessibleInfo& info) const override;

    // Centres the placement of a fitted picture (see Stretch).
    bool Center() const { return m_center; }
    void SetCenter(bool value);
    bool CheckStyle() const { return m_checkStyle; }
    void SetCheckStyle(bool value) { m_checkStyle = value; }
    bool CheckHotTrack() const { return m_checkHotTrack; }
    void SetCheckHotTrack(bool value) { m_checkHotTrack = value; }
    bool LaveAllControlFocuOnClick() const { return m_laveAllControlFocuOnClick; }
    void SetLaveAllControlFocuOnClick(bool value) { m_laveAllControlFocuOnClick = value; }
    // The latched state of a check-style button; ignored while CheckStyle is false.
    bool Down() const { return m_down; }
    void SetDown(bool value);
    void SetEnabled(bool value) override;

    TAlignment CaptionAligment() const { return m_captionAligment; }
    void SetCaptionAligment(TAlignment value);
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool value);
    // How far the caption moves right and down while the button is down or pressed.
    int CaptionDownOffset() const { return m_captionDownOffset; }
    void SetCaptionDownOffset(int value);
    bool IncrementalDisplay() const { return m_incrementalDisplay; }
    void SetIncrementalDisplay(bool value) { m_incrementalDisplay = value; }

    // The state pictures. Loading into one through its own operations re-selects (except the hot
    // pictures, which show from the next paint that shows them); the setters copy `value`
    // (nullptr clears) and re-select.
    TPicture& PictureUp() { return m_pictureUp; }
    TPicture& PictureHot() { return m_pictureHot; }
    TPicture& PictureDown() { return m_pictureDown; }
    TPicture& PictureDisable() { return m_pictureDisable; }
    TPicture& Group2_PictureUp() { return m_group2PictureUp; }
    TPicture& Group2_PictureHot() { return m_group2PictureHot; }
    TPicture& Group2_PictureDown() { return m_group2PictureDown; }
    TPicture& Group2_PictureDisable() { return m_group2PictureDisable; }
    void SetPictureUp(const TPicture* value) { AssignStatePicture(m_pictureUp, value); }
    void SetPictureHot(const TPicture* value) { AssignStatePicture(m_pictureHot, value); }
    void SetPictureDown(const TPicture* value) { AssignStatePicture(m_pictureDown, value); }
    void SetPictureDisable(const TPicture* value) { AssignStatePicture(m_pictureDisable, value); }
    void SetGroup2_PictureUp(const TPicture* value) { AssignStatePicture(m_group2PictureUp, value); }
    void SetGroup2_PictureHot(const TPicture* value) { AssignStatePicture(m_group2PictureHot, value); }
    void SetGroup2_PictureDown(const TPicture* value) { AssignStatePicture(m_group2PictureDown, value); }
    void SetGroup2_PictureDisable(const TPicture* value) { AssignStatePicture(m_group2PictureDisable, value); }
    bool UsingPictureGroup2() const { return m_usingPictureGroup2; }
    void SetUsingPictureGroup2(bool value);
    // The selected state picture, the one the picture-mode painter draws.
    const TPicture& CurrentPicture() const { return *m_shown; }

    // Fit the picture to the button (Proportional only when it is larger), keeping its aspect ratio
    // with Proportional; without either the picture is drawn centred at its own size.
    bool Proportional() const { return m_proportional; }
    void SetProportional(bool value);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);
    // The bottom-left pixel's colour of the picture is not drawn.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    // The normal-button style's outer ring only, and a raised border only while hot.
    bool Flat() const { return m_flat; }
    void SetFlat(bool value);

    bool NormalButtonStyle() const { return m_normalButtonStyle; }
    void SetNormalButtonStyle(bool value);
    TColor NormalButtonColor() const { return m_normalButtonColor; }
    void SetNormalButtonColor(TColor value);
    // A stock glyph into the up picture; only while NormalButtonStyle, else it reads bkCustom.
    TNormalPicKind NormalPicKind() const { return m_normalPicKind; }
    void SetNormalPicKind(TNormalPicKind value);
    int NormalButtonImgLeftMargin() const { return m_normalButtonImgLeftMargin; }
    void SetNormalButtonImgLeftMargin(int value);
    bool NormalButtonDrawBorder() const { return m_normalButtonDrawBorder; }
    void SetNormalButtonDrawBorder(bool value) { m_normalButtonDrawBorder = value; }
    // The glyph follows the state picture instead of always being the up picture.
    bool NormalButtonAllPicEnabled() const { return m_normalButtonAllPicEnabled; }
    void SetNormalButtonAllPicEnabled(bool value) { m_normalButtonAllPicEnabled = value; }

    // Passed to the form on every click, 0 included (which clears the form's result).
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult value) { m_modalResult = value; }

    // Referred to, not owned; a list that is destroyed is unassigned.
    TImageList* Images() const { return m_images.Get(); }
    TImageList* HotImages() const { return m_hotImages.Get(); }
    TImageList* DownImages() const { return m_downImages.Get(); }
    TImageList* DisabledImages() const { return m_disabledImages.Get(); }
    void SetImages(TImageList* value) { AssignImageList(m_images, value); }
    void SetHotImages(TImageList* value) { AssignImageList(m_hotImages, value); }
    void SetDownImages(TImageList* value) { AssignImageList(m_downImages, value); }
    void SetDisabledImages(TImageList* value) { AssignImageList(m_disabledImages, value); }
    int PictureUpImageIndex() const { return m_group1.UpIndex; }
    int PictureHotImageIndex() const { return m_group1.HotIndex; }
    int PictureDownImageIndex() const { return m_group1.DownIndex; }
    int PictureDisableImageIndex() const { return m_group1.DisableIndex; }
    int Group2_PictureUpImageIndex() const { return m_group2.UpIndex; }
    int Group2_PictureHotImageIndex() const { return m_group2.HotIndex; }
    int Group2_PictureDownImageIndex() const { return m_group2.DownIndex; }
    int Group2_PictureDisableImageIndex() const { return m_group2.DisableIndex; }
    void SetPictureUpImageIndex(int value) { SetImageIndex(m_group1.UpIndex, value); }
    void SetPictureHotImageIndex(int value) { SetImageIndex(m_group1.HotIndex, value); }
    void SetPictureDownImageIndex(int value) { SetImageIndex(m_group1.DownIndex, value); }
    void SetPictureDisableImageIndex(int value) { SetImageIndex(m_group1.DisableIndex, value); }
    void SetGroup2_PictureUpImageIndex(int value) { SetImageIndex(m_group2.UpIndex, value); }
    void SetGroup2_PictureHotImageIndex(int value) { SetImageIndex(m_group2.HotIndex, value); }
    void SetGroup2_PictureDownImageIndex(int value) { SetImageIndex(m_group2.DownIndex, value); }
    void SetGroup2_PictureDisableImageIndex(int value) { SetImageIndex(m_group2.DisableIndex, value); }

    // The caption fonts of the hot, down and disabled states; the setters copy the attributes.
    TFont& FontHot() { return m_fontHot; }
    TFont& FontDown() { return m_fontDown; }
    TFont& FontDisable() { return m_fontDisable; }
    void SetFontHot(const TFont& value) { m_fontHot.Assign(value); }
    void SetFontDown(const TFont& value) { m_fontDown.Assign(value); }
    void SetFontDisable(const TFont& value) { m_fontDisable.Assign(value); }

    bool CanAutoSize(int& newWidth, int& newHeight) override;

    TCheckStateChangingEvent OnCheckStateChanging;
    TCheckStateChanged OnCheckStateChanged;
    // Raised when the pointer leaves the enabled, hot button (OnMouseEnter when it enters).
    TNotifyEvent OnMouseLevel;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Click() override;
    void FontChanged() override;
    void TextChanged() override;
    void Paint(TCanvas& canvas) override;

private:
    // The pictures and image indexes of one group, in state order.
    struct TPictureGroup {
        TPicture& Up;
        TPicture& Hot;
        TPicture& Down;
        TPicture& Disable;
        int UpIndex = -1;
        int HotIndex = -1;
        int DownIndex = -1;
        int DisableIndex = -1;
    };
    enum class TState { Up, Hot, Down, Disable };

    TPictureGroup& ActiveGroup() { return m_usingPictureGroup2 ? m_group2 : m_group1; }
    TState SelectedState() const;
    void SelectStatePicture();
    void ShowState(TState state);
    void LoadFromImageList(TPicture& picture, TImageList* list, int index);
    void ShowPicture(TPicture& picture);
    void AssignStatePicture(TPicture& picture, const TPicture* value);
    void AssignImageList(TComponentRef<TImageList>& slot, TImageList* value);
    void SetImageIndex(int& slot, int value);
    void ReleaseFormFocus();
    void PopupAbove();

    // Painting (TxImageButtonPaint.cpp).
    void PaintPictureMode(TCanvas& canvas);
    void PaintNormalButton(TCanvas& canvas);
    void DrawCaption(TCanvas& canvas, TRect rect, TTextAlign align);
    TRect DrawBorderRings(TCanvas& canvas, TRect rect, bool raised, unsigned sides);
    TRect DrawRingSides(TCanvas& canvas, TRect rect, unsigned sides, TColor colorA, TColor colorB);
    void RefreshAfterPictureChange();
    TRect PlacementRect() const;

    TPicture m_pictureUp, m_pictureHot, m_pictureDown, m_pictureDisable;
    TPicture m_group2PictureUp, m_group2PictureHot, m_group2PictureDown, m_group2PictureDisable;
    TPictureGroup m_group1{m_pictureUp, m_pictureHot, m_pictureDown, m_pictureDisable};
    TPictureGroup m_group2{m_group2PictureUp, m_group2PictureHot, m_group2PictureDown, m_group2PictureDisable};
    // The state picture shown, drawn as it is: what is loaded into it shows at the next paint.
    TPicture* m_shown = &m_pictureUp;
    TFont m_fontHot, m_fontDown, m_fontDisable;

    bool m_pressed = false;
    bool m_hot = false;

    bool m_center = false;
    bool m_checkStyle = false;
    bool m_checkHotTrack = false;
    bool m_laveAllControlFocuOnClick = true;
    bool m_down = false;
    TAlignment m_captionAligment = taCenter;
    bool m_showCaption = true;
    int m_captionDownOffset = 1;
    bool m_incrementalDisplay = false;
    bool m_usingPictureGroup2 = false;
    bool m_proportional = false;
    bool m_stretch = false;
    bool m_transparent = false;
    bool m_flat = false;
    bool m_normalButtonStyle = false;
    TColor m_normalButtonColor = clBtnFace;
    TNormalPicKind m_normalPicKind = bkCustom;
    int m_normalButtonImgLeftMargin = 5;
    bool m_normalButtonDrawBorder = true;
    bool m_normalButtonAllPicEnabled = false;
    TModalResult m_modalResult = mrNone;
    TComponentRef<TImageList> m_images;
    TComponentRef<TImageList> m_hotImages;
    TComponentRef<TImageList> m_downImages;
    TComponentRef<TImageList> m_disabledImages;
};
