#pragma once
#include "graphics/TBitmap.h"

// The pictures of the message dialog's design, at the sizes the design expects.

// 83 x 68: a vertical gradient from white to light grey, stretched over the client area.
TBitmap BackgroundPicture();

enum class TMsgIcon { Information, Question, Error };
// 40 x 40 on a key colour that the dialog leaves out (the bottom-left pixel).
TBitmap IconPicture(TMsgIcon icon);

enum class TFaceState { Up, Hot, Down };
// 79 x 27 button face with bevelled corners; the cut-off corners carry the key colour.
TBitmap ButtonFacePicture(TFaceState state);
