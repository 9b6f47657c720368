#pragma once
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"
#include "skin/SkinPath.h"
#include "support/MissingFileReason.h"
#include "text/FileSystem.h"
#include "toolkit/TCustomForm.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Each test runs on a fresh headless desktop (work area 1366 x 728 unless the test sets one).
class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto desktop = std::make_unique<platform::HeadlessPlatform>();
        m_desktop = desktop.get();
        platform::Install(std::move(desktop));
    }
    void TearDown() override { platform::Install(nullptr); }

    platform::HeadlessPlatform& Desktop() { return *m_desktop; }
    static platform::HeadlessWindow& WindowOf(TCustomForm& form) {
        return *static_cast<platform::HeadlessWindow*>(form.NativeWindow());
    }

private:
    platform::HeadlessPlatform* m_desktop = nullptr;
};

// A skin laid beside the test program, where GetSkinPath looks: the default skin's style
// `source` copied to Images/<style>/ and ImageStyle.XML naming it. Removed afterwards.
class SkinBesideProgram {
public:
    explicit SkinBesideProgram(const std::string& source = "Blue", const std::string& style = "TestStyle")
        : m_root(SkinRoot()), m_folder(m_root + "Images" + kPathSeparator + style + kPathSeparator) {
        const std::string images = m_root + "Images";
        std::filesystem::remove_all(images);
        std::filesystem::create_directory(images);
        // Into a folder that does not exist yet: copying into an existing one copies nothing
        // with the Windows runtime's std::filesystem.
        std::filesystem::copy(std::string(PE_SOURCE_DIR) + "/skins/Images/" + source, images + kPathSeparator + style,
                              std::filesystem::copy_options::recursive);
        WriteStyleFile("<ImageStyle selectstyle=\"" + style + "\"/>");
    }
    ~SkinBesideProgram() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root + "Images", ignored);
        std::filesystem::remove(m_root + "ImageStyle.XML", ignored);
    }

    const std::string& Folder() const { return m_folder; }
    void Remove(const std::string& file) const { std::filesystem::remove(m_folder + file); }
    void RemoveStyleFile() const { std::filesystem::remove(m_root + "ImageStyle.XML"); }
    void WriteStyleFile(const std::string& xml) const { std::ofstream(m_root + "ImageStyle.XML") << xml; }
    std::string StyleFile() const { return m_root + "ImageStyle.XML"; }

    // Grows a picture of the style to `size` bytes without writing them (a sparse file).
    void Grow(const std::string& file, std::uintmax_t size) const { std::filesystem::resize_file(m_folder + file, size); }
    // Rewrites the frame header of a JPEG picture of the style to declare another size.
    void DeclareJpegSize(const std::string& file, unsigned width, unsigned height) const {
        std::fstream jpeg(m_folder + file, std::ios::in | std::ios::out | std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(jpeg)), {});
        std::size_t sof = 2;
        while (sof + 9 < bytes.size() && !(bytes[sof] == '\xFF' && (bytes[sof + 1] & 0xFC) == 0xC0))
            ++sof;
        ASSERT_LT(sof + 9, bytes.size()) << file << " has no frame header";
        const char size[] = {char(height >> 8), char(height), char(width >> 8), char(width)};
        jpeg.seekp(std::streamoff(sof + 5));
        jpeg.write(size, sizeof size);
    }
#if !defined(_WIN32)
    // Puts a FIFO, or a link to a device, where a file of the skin was.
    static void MakeFifo(const std::string& path) {
        std::filesystem::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    }
    static void LinkToDevice(const std::string& path, const std::string& device) {
        std::filesystem::remove(path);
        std::filesystem::create_symlink(device, path);
    }
#endif

private:
    std::string m_root;
    std::string m_folder;
};
