#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An installed font chosen by GDI for a face name in the Chinese (GB2312) character set, selected
// into a memory device context so that its file's bytes can be read with GetFontData.
class TGdiFont {
public:
    // Throws Exception when GDI has no TrueType font to hand over for the name.
    explicit TGdiFont(const std::string& faceName);
    ~TGdiFont();
    TGdiFont(const TGdiFont&) = delete;
    TGdiFont& operator=(const TGdiFont&) = delete;

    // The size of the whole font file (the collection, for a .ttc).
    unsigned long Size() const { return m_size; }
    // Copies bytes of the font file; the count read, 0 past the end or on failure.
    unsigned long Read(unsigned long offset, unsigned char* buffer, unsigned long count) const;
    // The index within a collection of the face GDI chose (0 for a single font).
    int FaceIndex() const;
    // The name of the face GDI chose (UTF-8): the requested name when GDI substituted it.
    std::string ChosenName() const;

private:
    void Release();

    void* m_dc = nullptr;
    void* m_font = nullptr;
    void* m_previous = nullptr;
    std::uint32_t m_table = 0;   // 'ttcf' for a collection, 0 for a single font
    unsigned long m_size = 0;
};
