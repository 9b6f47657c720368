/*
 * Loads a stock button glyph from the bitmaps embedded in the library, choosing the file by kind.
 */
#include "controls/StockGlyphs.h"

#include "text/Exception.h"
#include "toolkit/design/EmbeddedFiles.h"

#include <string>

namespace {

const char* GlyphFileName(TNormalPicKind kind) {
    switch (kind) {
    case bkCustom: return nullptr;
    case bkOK: return "BBOK.bmp";
    case bkCancel: return "BBCANCEL.bmp";
    case bkHelp: return "BBHELP.bmp";
    case bkYes: return "BBYES.bmp";
    case bkNo: return "BBNO.bmp";
    case bkClose: return "BBCLOSE.bmp";
    case bkAbort: return "BBABORT.bmp";
    case bkRetry: return "BBRETRY.bmp";
    case bkIgnore: return "BBIGNORE.bmp";
    case bkAll: return "BBALL.bmp";
    }
    // Reached only for a value outside the enumeration, which is treated like bkCustom.
    return nullptr;
}

}

TBitmap LoadStockGlyph(TNormalPicKind kind) {
    TBitmap glyph;
    const char* name = GlyphFileName(kind);
    if (!name)
        return glyph;
    const TEmbeddedFile* file = FindEmbeddedFile(name);
    // A named kind whose file is missing throws, naming the file, instead of returning an empty
    // bitmap.
    if (!file)
        throw Exception(std::string("The stock glyph ") + name + " is not built into the library");
    glyph.LoadFromBmpMemory(file->Data, file->Size);
    return glyph;
}
