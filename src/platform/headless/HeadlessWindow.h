#pragma once
#include "graphics/TBitmap.h"
#include "platform/Platform.h"

#include <atomic>

namespace platform {

class HeadlessPlatform;

// A window that exists only in memory. Everything the toolkit asks of it is recorded for tests:
// the last presented image, the title, the cursor, the capture and the text input state.
class HeadlessWindow : public Window {
public:
    HeadlessWindow(HeadlessPlatform& platform, WindowId id, WindowKind kind, NativeHandle owner, double scale);
    ~HeadlessWindow() override;

    WindowId Id() const override { return m_id; }
    NativeHandle Handle() const override { return m_id; }
    void SetTitle(const std::string& utf8) override { m_title = utf8; }
    void SetBounds(const TRect& screenRect) override { m_bounds = screenRect; }
    TRect Bounds() const override { return m_bounds; }
    double Scale() const override { return m_scale; }
    void Show() override;
    void Hide() override;
    bool Visible() const override { return m_visible; }
    // The image must have the window's size in pixels; a dirty rectangle updates only that part of what
    // the window shows, so a repaint that misses a region leaves the old pixels there.
    void Present(const TBitmap& image, const TRect* dirty = nullptr) override;
    void SetCursor(CursorKind cursor) override { m_cursor.store(cursor); }
    void CaptureMouse(bool capture) override;
    void StartTextInput(const TRect& caret, bool composed) override;
    void StopTextInput() override { m_textInput = m_composed = false; }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    bool Enabled() const override { return m_enabled; }

    WindowKind Kind() const { return m_kind; }
    NativeHandle Owner() const { return m_owner; }
    const std::string& Title() const { return m_title; }
    // What the window shows: black where nothing was presented yet.
    const TBitmap& Image() const { return m_image; }
    // Where the window is on the desktop, in pixels.
    TRect DeviceBounds() const;
    int PresentCount() const { return m_presentCount.load(); }
    // The area the last Present transferred, in window coordinates.
    TRect LastPresentRect() const { return m_lastPresentRect; }
    // Safe to read from a test's other thread while the toolkit's thread is busy.
    CursorKind Cursor() const { return m_cursor.load(); }
    bool Captured() const;
    bool TextInputActive() const { return m_textInput; }
    // Whether the running text input goes through the input method.
    bool Composed() const { return m_composed; }
    // Where the input method would place its candidates, in the window's pixels.
    TRect CaretRect() const { return m_caret; }

private:
    friend class HeadlessPlatform;

    HeadlessPlatform* m_platform;  // null once the platform is gone
    WindowId m_id;
    WindowKind m_kind;
    NativeHandle m_owner;
    double m_scale;
    std::string m_title;
    TRect m_bounds;
    bool m_visible = false;
    TBitmap m_image;
    std::atomic<int> m_presentCount = 0;   // read by tests from other threads
    TRect m_lastPresentRect;
    std::atomic<CursorKind> m_cursor = CursorKind::Default;
    bool m_textInput = false;
    bool m_composed = false;
    bool m_enabled = true;
    TRect m_caret;
};

}
