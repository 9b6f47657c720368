#pragma once
#include "graphics/TPicture.h"
#include "toolkit/TGraphicControl.h"

// Shows a picture: at its own size from the top-left, centred, or stretched to the control.
// Loading a picture into Picture() repaints (and resizes with AutoSize).
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    const char* ClassName() const override { return "TImage"; }

    TPicture& Picture() { return m_picture; }
    void SetPicture(const TPicture& value) { m_picture.Assign(&value); }
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);
    bool Center() const { return m_center; }
    void SetCenter(bool value);
    // Pixels of the picture's transparent colour (its bottom-left pixel) are not drawn.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);

    bool CanAutoSize(int& newWidth, int& newHeight) override;

protected:
    void Paint(TCanvas& canvas) override;

private:
    TRect DestRect() const;
    void PictureChanged();

    TPicture m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_transparent = false;
};
