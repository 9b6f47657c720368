#pragma once
#include "toolkit/TWinControl.h"

enum TFrameStyleEx {
    fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp, fsStatus, fsPopup,
    fsFlatBold, fsFlatRounded
};

// The framed panel: an outer and an inner frame, a background colour and a centred caption that
// its own painting draws. Its client rectangle lies inside the frames.
class TRzPanel : public TWinControl {
public:
    explicit TRzPanel(TComponent* owner);
    const char* ClassName() const override { return "TRzPanel"; }

    TFrameStyleEx BorderInner() const { return m_borderInner; }
    void SetBorderInner(TFrameStyleEx value);
    TFrameStyleEx BorderOuter() const { return m_borderOuter; }
    void SetBorderOuter(TFrameStyleEx value);
    TColor FlatColor() const { return m_flatColor; }
    void SetFlatColor(TColor value);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    // Leaves the background unpainted, so the parent shows through.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);

    TRect ClientRect() const override;
    // Pixels a frame style takes on each side.
    static int FrameWidth(TFrameStyleEx style);

protected:
    void Paint(TCanvas& canvas) override;

private:
    void FramesChanged();

    TFrameStyleEx m_borderInner = fsNone;
    TFrameStyleEx m_borderOuter = fsRaised;
    TColor m_flatColor = clBtnShadow;
    TAlignment m_alignment = taCenter;
    bool m_transparent = false;
};
