#pragma once
// Watches a headless window from a thread of its own while the program waits on other work:
// once the window shows the wait cursor, exposes it, as a desktop does when a window on top
// goes away, and sees whether it is drawn again while the wait cursor still shows.
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"

#include <atomic>
#include <chrono>
#include <thread>

class RepaintWatch {
public:
    RepaintWatch(platform::HeadlessPlatform& desktop, const platform::HeadlessWindow& window)
        : m_thread([this, &desktop, &window] { Watch(desktop, window); }) {}
    ~RepaintWatch() { Join(); }
    RepaintWatch(const RepaintWatch&) = delete;
    RepaintWatch& operator=(const RepaintWatch&) = delete;

    void Join() {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool SawWait() const { return m_sawWait; }
    // Whether the exposed window was drawn again during the wait.
    bool Repainted() const { return m_repainted; }

private:
    void Watch(platform::HeadlessPlatform& desktop, const platform::HeadlessWindow& window) {
        using namespace std::chrono_literals;
        using platform::CursorKind;
        auto waitWhile = [](auto condition, std::chrono::milliseconds limit) {
            const auto giveUp = std::chrono::steady_clock::now() + limit;
            while (condition() && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(1ms);
        };
        waitWhile([&] { return window.Cursor() != CursorKind::Wait; }, 10000ms);
        m_sawWait = window.Cursor() == CursorKind::Wait;
        if (!m_sawWait)
            return;
        const int presents = window.PresentCount();
        platform::Event expose;
        expose.type = platform::Event::Type::Expose;
        expose.window = window.Id();
        desktop.PostEventFromThread(expose);
        waitWhile([&] { return window.PresentCount() == presents; }, 1000ms);
        m_repainted = window.PresentCount() > presents && window.Cursor() == CursorKind::Wait;
    }

    std::atomic<bool> m_sawWait = false;
    std::atomic<bool> m_repainted = false;
    std::thread m_thread;
};
