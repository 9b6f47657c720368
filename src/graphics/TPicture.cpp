/*
 * Owns at most one graphic and calls OnChange each time it is replaced, cleared or assigned.
 * Loading picks a decoder from the name's extension and decodes into a fresh graphic. Only a
 * successful decode reaches SetGraphic, so a failed load never touches the current graphic.
 * Bitmap() looks through to a bitmap graphic only; any other kind yields a shared empty bitmap.
 */
#include "graphics/TPicture.h"

#include "graphics/GraphicFiles.h"
#include "graphics/GraphicsErrors.h"
#include "graphics/PngCodec.h"
#include "graphics/TBitmap.h"
#include "graphics/TJPEGImage.h"
#include "text/AnsiString.h"
#include "text/FileSystem.h"

#include <new>

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    m_graphic = std::move(graphic);
    Changed();
}

const TBitmap& TPicture::Bitmap() const {
    // The empty bitmap is static so that the returned reference stays valid; it is shared by every
    // picture.
    static const TBitmap empty;
    // A JPEG graphic fails this cast and gets the empty bitmap, even though it has pixels of its
    // own through AsBitmap.
    auto* bitmap = dynamic_cast<const TBitmap*>(m_graphic.get());
    return bitmap ? *bitmap : empty;
}

int TPicture::Width() const { return m_graphic ? m_graphic->Width() : 0; }
int TPicture::Height() const { return m_graphic ? m_graphic->Height() : 0; }
bool TPicture::Empty() const { return !m_graphic || m_graphic->Empty(); }

namespace {

enum class PictureFormat { Bmp, Jpeg, Png };

PictureFormat FormatOf(const std::string& name) {
    std::string extension = LowerCaseAscii(FileExtension(name));
    if (extension == ".bmp")
        return PictureFormat::Bmp;
    if (extension == ".jpg" || extension == ".jpeg")
        return PictureFormat::Jpeg;
    if (extension == ".png")
        return PictureFormat::Png;
    // For example, "photo.GIF" gives ".gif" and the message "(.gif)", while a name with no
    // extension gives "(.)".
    std::string shown = extension.empty() ? "" : extension.substr(1);
    throw EInvalidGraphic(Utf8ToGbk("Unknown picture file extension (." + shown + ")"));
}

std::unique_ptr<TGraphic> Decode(PictureFormat format, TByteSource& source, const std::string& name) {
    switch (format) {
    case PictureFormat::Bmp: {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromBmp(source);
        return bitmap;
    }
    case PictureFormat::Jpeg: {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->Load(source, name);
        return jpeg;
    }
    // PNG leaves the switch and uses the decode after it, which is also the path taken if the
    // switch matches nothing.
    case PictureFormat::Png:
        break;
    }
    auto bitmap = std::make_unique<TBitmap>();
    LoadPng(source, name, *bitmap);
    return bitmap;
}

}

// Both loaders decode into a new graphic first, so a failure leaves the current one in place.
void TPicture::LoadFromFile(const std::string& path) {
    PictureFormat format = FormatOf(path);
    // The names are indexed by int(format), so their order must follow PictureFormat's order: Bmp,
    // Jpeg, Png.
    static const char* const kFormatNames[] = {"BMP", "JPEG", "PNG"};
    const char* const formatName = kFormatNames[int(format)];
    std::unique_ptr<TGraphic> graphic;
    try {
        TPictureFileSource source(path, formatName);
        graphic = Decode(format, source, AbsolutePath(path));
    } catch (const std::bad_alloc&) {
        // A picture that does not fit in the memory left is a bad picture like any other.
        ThrowInvalidImage(formatName, AbsolutePath(path), "out of memory");
    }
    SetGraphic(std::move(graphic));
}

// Unlike LoadFromFile, running out of memory here is not turned into an invalid-image error. An
// unknown extension throws before anything changes.
void TPicture::LoadFromMemory(const unsigned char* data, std::size_t size, const std::string& name) {
    TMemorySource source(data, size);
    SetGraphic(Decode(FormatOf(name), source, name));
}

void TPicture::Assign(const TPicture* source) {
    if (source == this)
        return;
    // Clone gives this picture its own copy. A null source, or one without a graphic, clears this
    // picture and still fires OnChange.
    SetGraphic(source && source->m_graphic ? source->m_graphic->Clone() : nullptr);
}

void TPicture::Clear() { SetGraphic(nullptr); }

void TPicture::Changed() {
    if (OnChange)
        OnChange(*this);
}
