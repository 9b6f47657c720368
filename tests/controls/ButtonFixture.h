#pragma once
#include "controls/TxImageButton.h"
#include "graphics/TBitmap.h"
#include "platform/headless/HeadlessPlatform.h"
#include "toolkit/TCustomForm.h"

#include <gtest/gtest.h>

#include <memory>

// A picture of one colour.
inline void Fill(TPicture& picture, int width, int height, TColor color) {
    picture.SetGraphic(std::make_unique<TBitmap>(width, height, color));
}

// The colour of the picture a button shows, or kNoPicture when it shows none.
constexpr TColor kNoPicture = 0xFF000000u;
inline TColor Shown(const TxImageButton& button) {
    const TPicture& picture = button.CurrentPicture();
    return picture.Empty() ? kNoPicture : picture.Bitmap().GetPixel(0, 0);
}

// Every test runs on the headless desktop.
class HeadlessEnvironment : public ::testing::Environment {
public:
    void SetUp() override { platform::Install(std::make_unique<platform::HeadlessPlatform>()); }
    void TearDown() override { platform::Install(nullptr); }
};

// A borderless form (window coordinates are client coordinates) of one background colour, with
// buttons on it and the mouse driven through the form's own input routing.
class ButtonForm {
public:
    static constexpr TColor kBackground = RGB(0, 128, 128);

    explicit ButtonForm(int width = 200, int height = 200) {
        m_form.SetBorderStyle(bsNone);
        m_form.SetBounds(0, 0, width, height);
        m_form.SetColor(kBackground);
    }

    TForm& Form() { return m_form; }

    TxImageButton& AddButton(int left, int top, int width, int height) {
        auto* button = new TxImageButton(&m_form);
        button->SetParent(&m_form);
        button->SetBounds(left, top, width, height);
        return *button;
    }

    void Move(int x, int y) { Mouse(platform::Event::Type::MouseMove, x, y, platform::MouseButton::None); }
    void Press(int x, int y, platform::MouseButton button = platform::MouseButton::Left) {
        Mouse(platform::Event::Type::MouseDown, x, y, button);
    }
    void Release(int x, int y, platform::MouseButton button = platform::MouseButton::Left) {
        Mouse(platform::Event::Type::MouseUp, x, y, button);
    }
    void Click(int x, int y) {
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }

    // The form painted whole, as it would be presented.
    const TBitmap& Paint() { return m_form.BackBuffer(); }

private:
    void Mouse(platform::Event::Type type, int x, int y, platform::MouseButton button) {
        platform::Event event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.screenX = x;
        event.screenY = y;
        event.button = button;
        m_form.HandleEvent(event);
    }

    TForm m_form{nullptr};
};
