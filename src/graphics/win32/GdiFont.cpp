/*
 * Wraps a font that GDI picked for a face name, selected into a memory device context so that
 * GetFontData can read its file's bytes. The constructor first tries to read the file as a whole
 * collection and falls back to a single font file. It records which of the two it found together
 * with the file's size, and Read clamps every request to that size. FaceIndex finds which face of
 * a collection GDI chose by comparing table directories. Release restores the context's previous
 * font and deletes both GDI objects; both the failing constructor and the destructor call it.
 */
#include "graphics/win32/GdiFont.h"

#include "text/Exception.h"
#include "text/win32/WideText.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr std::uint32_t kCollectionTag = 0x66637474;   // 'ttcf' as GetFontData wants it
constexpr std::size_t kFaceNameLimit = LF_FACESIZE - 1;

std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint16_t BigEndian16(const unsigned char* p) { return std::uint16_t(p[0] << 8 | p[1]); }

HDC Dc(void* dc) { return static_cast<HDC>(dc); }

}

TGdiFont::TGdiFont(const std::string& faceName) {
    const std::wstring wide = Utf8ToWide(faceName);
    LOGFONTW font{};
    // Only the file's bytes and the face name are read here, never glyph metrics, so the height
    // requested has no effect on what is read.
    font.lfHeight = -16;
    font.lfCharSet = GB2312_CHARSET;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    // At most LF_FACESIZE - 1 characters are copied, so the zero left by the value-initialised
    // LOGFONTW always ends the name.
    std::copy_n(wide.begin(), std::min(wide.size(), kFaceNameLimit), font.lfFaceName);
    m_dc = CreateCompatibleDC(nullptr);
    m_font = CreateFontIndirectW(&font);
    // Release copes with only one of the two having been created; m_previous is still null at this
    // point, so no selection is undone.
    if (!m_dc || !m_font) {
        Release();
        throw Exception("Cannot create the font \"" + faceName + "\"");
    }
    m_previous = SelectObject(Dc(m_dc), static_cast<HFONT>(m_font));
    m_table = kCollectionTag;
    // With a null buffer GetFontData returns the size. The collection tag fails with GDI_ERROR for
    // a font that is not in a collection, and table 0 then gives the size of the whole single
    // file.
    DWORD size = GetFontData(Dc(m_dc), m_table, 0, nullptr, 0);
    if (size == GDI_ERROR) {
        m_table = 0;
        size = GetFontData(Dc(m_dc), m_table, 0, nullptr, 0);
    }
    if (size == GDI_ERROR || size == 0) {
        Release();
        throw Exception("The font \"" + faceName + "\" has no font file to read");
    }
    m_size = size;
}

TGdiFont::~TGdiFont() { Release(); }

void TGdiFont::Release() {
    if (m_dc && m_previous)
        SelectObject(Dc(m_dc), static_cast<HGDIOBJ>(m_previous));
    if (m_font)
        DeleteObject(static_cast<HFONT>(m_font));
    if (m_dc)
        DeleteDC(Dc(m_dc));
    m_dc = m_font = m_previous = nullptr;
}

unsigned long TGdiFont::Read(unsigned long offset, unsigned char* buffer, unsigned long count) const {
    if (offset >= m_size)
        return 0;
    // For example, with a size of 1000, offset 900 and count 500, only 100 bytes are requested.
    count = std::min(count, m_size - offset);
    const DWORD read = GetFontData(Dc(m_dc), m_table, offset, buffer, count);
    return read == GDI_ERROR ? 0 : read;
}

// GetFontData with table 0 reads the chosen face's own table directory even inside a collection;
// the face is the one of the collection whose directory has the same bytes.
int TGdiFont::FaceIndex() const {
    if (m_table != kCollectionTag)
        return 0;
    unsigned char header[12];
    if (GetFontData(Dc(m_dc), 0, 0, header, sizeof header) != sizeof header)
        return 0;
    // A table directory is a 12-byte header plus 16 bytes per table, with the table count at
    // offset 4. For example, 20 tables make 332 bytes.
    std::vector<unsigned char> chosen(12 + 16 * std::size_t(BigEndian16(header + 4)));
    if (GetFontData(Dc(m_dc), 0, 0, chosen.data(), DWORD(chosen.size())) != chosen.size())
        return 0;
    unsigned char collection[12];
    if (Read(0, collection, sizeof collection) != sizeof collection)
        return 0;
    // The face count sits at offset 8 of the collection header and is capped at 256 to bound the
    // loop. The 4-byte directory offsets follow from offset 12.
    const std::uint32_t faces = std::min<std::uint32_t>(BigEndian32(collection + 8), 256);
    std::vector<unsigned char> directory(chosen.size());
    for (std::uint32_t i = 0; i < faces; ++i) {
        unsigned char offset[4];
        if (Read(12 + 4 * i, offset, 4) != 4)
            return 0;
        if (Read(BigEndian32(offset), directory.data(), directory.size()) == directory.size() && directory == chosen)
            return int(i);
    }
    return 0;
}

std::string TGdiFont::ChosenName() const {
    wchar_t name[LF_FACESIZE] = {};
    const int length = GetTextFaceW(Dc(m_dc), LF_FACESIZE, name);
    // The length is measured with wcslen, so the name ends at the first zero in the buffer.
    return length > 0 ? WideToUtf8(std::wstring_view(name, std::wcslen(name))) : std::string();
}
