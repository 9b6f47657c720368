#pragma once
#include "text/AnsiString.h"

#include <string>

class TControl;

// A caption as a sighted user reads it, in UTF-8: without accelerator marks ("确  定(&Y)" reads
// "确定(Y)"), without blanks at its ends or between two Chinese characters (they only widen the
// gap), other runs of spaces and line breaks as one space.
std::string ReadableCaption(const AnsiString& gbk);

// The label that names a field: the nearest static text on the field's left whose middle lies
// within the field's height, on the same form. nullptr when there is none.
const TControl* LabelOf(const TControl& field);
