#pragma once
#include "graphics/TBitmap.h"

#include <string>

// Compares `image` with tests/golden/<name>.png pixel for pixel. With PE_UPDATE_GOLDEN=1 in the
// environment it writes the golden instead. Returns an empty string on a match, else what
// differs; the image that differed is then kept in the build folder, golden-actual/<name>.png.
std::string CompareGolden(const TBitmap& image, const std::string& name);
