#pragma once
#include "graphics/TBitmap.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() : m_path(MakeTempFolder("pe-graphics-")) {}
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // The UTF-8 path of `name` (UTF-8) in the folder, as the graphics layer takes file names.
    std::string File(const std::string& name) const {
        const std::u8string path = (m_path / std::u8string(name.begin(), name.end())).u8string();
        return std::string(path.begin(), path.end());
    }

private:
    std::filesystem::path m_path;
};

inline std::string FixturePath(const std::string& name) {
    return std::string(PE_SOURCE_DIR) + "/tests/graphics/fixtures/" + name;
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Draws a bitmap as text, one character a pixel, one line a row: '.' white, '#' black, 'r' red,
// 'g' green, 'b' blue, '?' anything else. Pixel tests compare these pictures.
inline std::string Art(const TBitmap& bitmap) {
    static const std::map<TColor, char> letters = {
        {clWhite, '.'}, {clBlack, '#'}, {clRed, 'r'}, {RGB(0, 255, 0), 'g'}, {clBlue, 'b'}};
    std::string out;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            auto it = letters.find(bitmap.GetPixel(x, y));
            out += it == letters.end() ? '?' : it->second;
        }
        out += '\n';
    }
    return out;
}

// The reverse of Art: a bitmap from rows of the same letters.
inline TBitmap FromArt(const std::vector<std::string>& rows) {
    static const std::map<char, TColor> colors = {
        {'.', clWhite}, {'#', clBlack}, {'r', clRed}, {'g', RGB(0, 255, 0)}, {'b', clBlue}};
    TBitmap bitmap(int(rows.empty() ? 0 : rows[0].size()), int(rows.size()));
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixel(x, y, colors.at(rows[y][x]));
    return bitmap;
}

inline std::string Lines(const std::vector<std::string>& rows) {
    std::string out;
    for (const auto& row : rows)
        out += row + '\n';
    return out;
}
