#pragma once
#include "graphics/Glyph.h"

// The bitmap strikes of the Chinese faces put Latin letters, digits and signs into half-width
// cells with their ink anywhere in the cell, so that a word reads "bl ue". Such a glyph is set
// as the strike sets its Chinese characters: ink from the pen on, then one blank column; a point
// or a stroke gets a blank column before it too. Glyphs wider than half the pixel size and glyphs
// without ink (the space) keep their cells. `cellAdvance` is the strike's advance of the glyph.
void SpaceHalfWidthGlyph(TGlyph& glyph, int cellAdvance, int pixelSize);
