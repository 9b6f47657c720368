#pragma once
#include "graphics/Types.h"
#include "toolkit/ControlTypes.h"

// The primary screen as the platform reports it.
class TScreen {
public:
    // The area not covered by panels and task bars.
    TRect WorkAreaRect() const;
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int Width() const;
    int Height() const;

    // A cursor over every form of ours while it is not crDefault, whatever control is under the
    // pointer: the wait cursor during a long step that takes no input.
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor value);

private:
    TCursor m_cursor = crDefault;
};

// Sets the screen's cursor for a scope and gives back the one before at its end, also on failure.
class TScreenCursor {
public:
    explicit TScreenCursor(TCursor cursor);
    ~TScreenCursor();
    TScreenCursor(const TScreenCursor&) = delete;
    TScreenCursor& operator=(const TScreenCursor&) = delete;

private:
    TCursor m_saved;
};

extern TScreen* const Screen;
