#pragma once
#include "controls/TRzPanel.h"
#include "graphics/TPicture.h"

class TCanvas;

enum TImageStyle { isCenter, isClip, isFill, isStretch, isTiled };

// A framed panel that paints a picture instead of its ordinary face: centred, clipped, fitted,
// stretched or tiled. The face is composed off screen and copied to the window in one transfer.
// A panel that shows its picture is never smaller than 5 x 5 pixels after its first paint.
class TxImagePanel : public TRzPanel {
public:
    explicit TxImagePanel(TComponent* owner);
    ~TxImagePanel() override;
    const char* ClassName() const override { return "TxImagePanel"; }

    // A text of its own; it reaches the base panel's caption only through ShowCaption.
    const AnsiString& Caption() const { return m_caption; }
    void SetCaption(const AnsiString& value) { m_caption = value; }

    // Owned. Loading a file into it straight shows at the next paint; SetImage copies `value`
    // (nullptr clears) and refreshes at once.
    TPicture& Image() { return *m_image; }
    const TPicture& Image() const { return *m_image; }
    void SetImage(const TPicture* value);

    TImageStyle ImageStyle() const { return m_imageStyle; }
    void SetImageStyle(TImageStyle value);
    bool ShowImage() const { return m_showImage; }
    void SetShowImage(bool value);
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool value);

    // Views of BorderInner and BorderOuter: bvNone, bvLowered and bvRaised write fsNone,
    // fsLowered and fsRaised and read back from them; bvSpace writes nothing and is what every
    // other frame style reads as.
    TBevelCut BevelInner() const;
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const;
    void SetBevelOuter(TBevelCut value);

    // Invalidates the panel, which draws its picture anew at the next paint.
    virtual void RefreshImage();
    // Draws `picture` on `canvas` by ImageStyle, for a face of the panel's Width x Height.
    virtual void DrawImage(TCanvas& canvas, const TPicture& picture);

protected:
    void Paint(TCanvas& canvas) override;

private:
    AnsiString m_caption;
    std::unique_ptr<TPicture> m_image;
    TImageStyle m_imageStyle = isCenter;
    bool m_showImage = false;
    bool m_showCaption = false;
};
