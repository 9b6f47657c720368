#pragma once
#include "graphics/Types.h"

// The primary screen as the platform reports it.
class TScreen {
public:
    // The area not covered by panels and task bars.
    TRect WorkAreaRect() const;
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int Width() const;
    int Height() const;
};

extern TScreen* const Screen;
