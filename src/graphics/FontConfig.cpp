/*
 * Resolves a font family and pixel size to an ordered list of font files through fontconfig.
 * TFontConfig keeps two configurations. Its own is built in the constructor from the two embedded
 * XML documents and serves the two design names. The user's is loaded by ConfigFor on the first
 * other name and extended with the same fallback. Resolve sorts the fonts for the chosen
 * configuration. It keeps only fonts that can draw at the asked size and add characters the ones
 * before them lack, and gives each kept font a shared reference to its character set.
 */
#include "graphics/FontConfig.h"

#include "text/AnsiString.h"
#include "text/Exception.h"

#include <fontconfig/fontconfig.h>

#include <cmath>

namespace {

// Searches the usual system font folders and maps both design names, with same binding, to the
// Song faces in order of preference.
constexpr const char* kSongConfigXml = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <alias binding="same">
    <family>宋体</family>
    <prefer><family>AR PL UMing CN</family><family>WenQuanYi Bitmap Song</family><family>WenQuanYi Zen Hei</family></prefer>
  </alias>
  <alias binding="same">
    <family>SimSun</family>
    <prefer><family>AR PL UMing CN</family><family>WenQuanYi Bitmap Song</family><family>WenQuanYi Zen Hei</family></prefer>
  </alias>
</fontconfig>
)";

// Every name ends in the Song faces, after its own matches.
constexpr const char* kFallbackXml = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern">
    <edit name="family" mode="append_last" binding="weak">
      <string>AR PL UMing CN</string><string>WenQuanYi Bitmap Song</string><string>WenQuanYi Zen Hei</string>
    </edit>
  </match>
</fontconfig>
)";

// FcTrue asks fontconfig to report parse errors; the result is false when loading fails.
bool Load(FcConfig* config, const char* xml) {
    return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml), FcTrue);
}

// The family names of the designs, which our configuration alone resolves.
bool IsSongFamily(const std::string& family) {
    // The Chinese name is compared byte for byte and the Latin one without regard to ASCII case,
    // so SIMSUN matches too.
    return family == "宋体" || LowerCaseAscii(family) == "simsun";
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

std::string StringOf(const FcPattern* font, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch || !value)
        return {};
    return reinterpret_cast<const char*>(value);
}

// A bitmap-only font draws at its own size; any other size would be scaled garbage.
bool DrawsAtSize(const FcPattern* font, int pixelSize) {
    // A font that does not say whether it is scalable counts as scalable. A bitmap font counts
    // only when its rounded pixel size equals the one asked for.
    FcBool scalable = FcTrue;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || scalable)
        return true;
    double size = 0;
    return FcPatternGetDouble(font, FC_PIXEL_SIZE, 0, &size) == FcResultMatch &&
           std::lround(size) == pixelSize;
}

}

bool TFontCandidate::HasChar(char32_t c) const {
    return Charset && FcCharSetHasChar(const_cast<FcCharSet*>(Charset.get()), c);
}

TFontConfig::TFontConfig() : m_config(FcConfigCreate()) {
    if (!m_config)
        throw Exception("Cannot create the font configuration");
    // A destructor does not run when its constructor throws, so the configuration is destroyed
    // here before throwing.
    if (!Load(m_config, kSongConfigXml) || !Load(m_config, kFallbackXml) || !FcConfigBuildFonts(m_config)) {
        FcConfigDestroy(m_config);
        throw Exception("Cannot load the font configuration");
    }
}

TFontConfig::~TFontConfig() {
    if (m_userConfig)
        FcConfigDestroy(m_userConfig);
    FcConfigDestroy(m_config);
}

// The user's configuration, read when a name other than the Song faces is first asked for (it
// takes several milliseconds), with the Song faces appended; ours when it cannot be read.
_FcConfig* TFontConfig::ConfigFor(const std::string& family) const {
    if (IsSongFamily(family))
        return m_config;
    if (!m_userConfigRead) {
        // Marked read before the attempt, so a failed load is never retried and later calls use
        // our own configuration.
        m_userConfigRead = true;
        m_userConfig = FcInitLoadConfigAndFonts();
        if (m_userConfig && !Load(m_userConfig, kFallbackXml)) {
            FcConfigDestroy(m_userConfig);
            m_userConfig = nullptr;
        }
    }
    return m_userConfig ? m_userConfig : m_config;
}

std::vector<TFontCandidate> TFontConfig::Resolve(const std::string& family, int pixelSize) const {
    FcConfig* config = ConfigFor(family);
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixelSize);
    // Fixed so that the order never depends on the user's locale; bold and italic are synthesised.
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Applies the configuration's aliases and the appended fallback families to the pattern before
    // sorting.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);

    FcResult result = FcResultNoMatch;
    // FcFalse keeps fonts that add no coverage in the sorted set; they are filtered out in the
    // loop below.
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
    std::vector<TFontCandidate> candidates;
    // When sorting fails, the result is an empty list.
    if (!sorted)
        return candidates;

    // The union of the character sets of the fonts kept so far.
    std::unique_ptr<FcCharSet, CharSetDeleter> covered(FcCharSetCreate());
    for (int i = 0; i < sorted->nfont; ++i) {
        const FcPattern* font = sorted->fonts[i];
        FcCharSet* charset = nullptr;
        int index = 0;
        const std::string file = StringOf(font, FC_FILE);
        // A font is passed over when it has no file, cannot draw at this size, has no character
        // set, or covers only characters already covered.
        if (file.empty() || !DrawsAtSize(font, pixelSize) ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
            FcCharSetIsSubset(charset, covered.get()))
            continue;
        // A font without a face index keeps 0.
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcCharSetMerge(covered.get(), charset, nullptr);
        // FcCharSetCopy takes a new reference, so the character set outlives the sorted set
        // released on return; the deleter drops that reference.
        candidates.push_back({file, index, StringOf(font, FC_FAMILY),
                              std::shared_ptr<const FcCharSet>(FcCharSetCopy(charset), [](const FcCharSet* c) {
                                  FcCharSetDestroy(const_cast<FcCharSet*>(c));
                              })});
    }
    return candidates;
}
