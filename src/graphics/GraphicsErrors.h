#pragma once
#include "text/Exception.h"

// "Cannot open file "<full path>". <system reason>"
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// "Bitmap image is not valid", or a decoder's message naming the file and the reason.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// "Cannot create file "<full path>". <system reason>"
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};
