/*
 * Records what the toolkit does to an in-memory window. Presented pixels are copied into a kept
 * image, and showing, hiding, capture and destruction are reported to the owning HeadlessPlatform
 * while the back pointer is set. Bounds are stored as given and scaled to pixels with the scale
 * the window was made with.
 */
#include "platform/headless/HeadlessWindow.h"

#include "graphics/DeviceScale.h"
#include "platform/headless/HeadlessPlatform.h"
#include "text/Exception.h"

#include <algorithm>

namespace platform {

HeadlessWindow::HeadlessWindow(HeadlessPlatform& platform, WindowId id, WindowKind kind,
                               NativeHandle owner, double scale)
    : m_platform(&platform), m_id(id), m_kind(kind), m_owner(owner), m_scale(scale) {}

TRect HeadlessWindow::DeviceBounds() const { return DeviceScale::BoundsToPixels(m_bounds, m_scale); }

// Runs WindowDestroyed so the platform drops its raw pointer before this object goes.
HeadlessWindow::~HeadlessWindow() {
    if (m_platform)
        m_platform->WindowDestroyed(*this);
}

void HeadlessWindow::Show() {
    // Repeated Show or Hide calls are ignored, so Expose and activation changes are posted once
    // per change.
    if (m_visible)
        return;
    m_visible = true;
    if (m_platform)
        m_platform->WindowShown(*this);
}

void HeadlessWindow::Hide() {
    if (!m_visible)
        return;
    m_visible = false;
    if (m_platform)
        m_platform->WindowHidden(*this);
}

void HeadlessWindow::Present(const TBitmap& image, const TRect* dirty) {
    const TRect bounds = DeviceBounds();
    if (image.Width() != bounds.Width() || image.Height() != bounds.Height())
        throw Exception("headless: presented a " + std::to_string(image.Width()) + "x" +
                        std::to_string(image.Height()) + " image on a " +
                        std::to_string(bounds.Width()) + "x" +
                        std::to_string(bounds.Height()) + " window");
    // A new size starts from black, so any part no Present has covered reads as black.
    if (m_image.Width() != image.Width() || m_image.Height() != image.Height())
        m_image = TBitmap(image.Width(), image.Height(), clBlack);
    TRect area{0, 0, image.Width(), image.Height()};
    // Example: a 200x100 image with dirty {10, 10, 50, 30} copies rows 10 to 29 and columns 10 to
    // 49, and that rectangle becomes LastPresentRect.
    if (dirty)
        area = area.Intersect(*dirty);
    for (int y = area.Top; y < area.Bottom; ++y)
        std::copy(image.ScanLine(y) + area.Left, image.ScanLine(y) + area.Right,
                  m_image.ScanLine(y) + area.Left);
    m_lastPresentRect = area;
    ++m_presentCount;
}

void HeadlessWindow::CaptureMouse(bool capture) {
    if (!m_platform)
        return;
    // The capture lives on the platform, so at most one window holds it. A release clears it only
    // when this window is the holder.
    if (capture)
        m_platform->m_capture = m_id;
    else if (m_platform->m_capture == m_id)
        m_platform->m_capture = 0;
}

bool HeadlessWindow::Captured() const {
    return m_platform && m_platform->m_capture == m_id;
}

void HeadlessWindow::StartTextInput(const TRect& caret, bool composed) {
    m_textInput = true;
    m_composed = composed;
    // The caret arrives in units and is kept in the window's pixels.
    m_caret = DeviceScale::EdgesToPixels(caret, m_scale);
}

}
