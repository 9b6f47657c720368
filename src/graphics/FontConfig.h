#pragma once
#include <memory>
#include <string>
#include <vector>

struct _FcConfig;
struct _FcCharSet;

// One font file (face `Index` of `File`) that may draw some characters of a requested family.
struct TFontCandidate {
    std::string File;
    int Index = 0;
    std::string Family;   // UTF-8
    std::shared_ptr<const _FcCharSet> Charset;
    bool HasChar(char32_t c) const;
};

// Font names resolved through fontconfig. "宋体" and "SimSun", the designs' names, resolve through
// a small configuration of our own (the system font folders and our aliases, never the user's
// configuration, so that they resolve the same way on every machine and start cheaply) to AR PL
// UMing CN, then WenQuanYi Bitmap Song, then WenQuanYi Zen Hei. Every other name resolves through
// the user's configuration, read on first use, and falls back to the same chain after its own
// matches.
class TFontConfig {
public:
    TFontConfig();   // throws Exception when fontconfig cannot be set up
    ~TFontConfig();
    TFontConfig(const TFontConfig&) = delete;
    TFontConfig& operator=(const TFontConfig&) = delete;

    // The fonts for `family` (UTF-8) at `pixelSize`, best first, each one adding characters that
    // the ones before it lack. Bitmap-only fonts are kept only at their exact pixel size.
    std::vector<TFontCandidate> Resolve(const std::string& family, int pixelSize) const;

private:
    _FcConfig* ConfigFor(const std::string& family) const;

    _FcConfig* m_config = nullptr;
    mutable _FcConfig* m_userConfig = nullptr;
    mutable bool m_userConfigRead = false;
};
