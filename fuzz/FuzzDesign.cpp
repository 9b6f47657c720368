#include "controls/StandardControls.h"
#include "controls/TPanel.h"
#include "toolkit/design/DesignParser.h"
#include "toolkit/design/DesignReader.h"
#include "toolkit/design/EDesignError.h"

#include <string_view>

// Any design text either parses or throws EDesignError; read as the design of a panel with the
// toolkit's standard classes, it builds the panel's components or throws EDesignError.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    InstallStandardControls();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ParseDesign(text, "Fuzz.dfm");
    } catch (const EDesignError&) {
        return 0;
    }
    const TDesignFiles files = [text](std::string_view name) -> std::optional<std::string_view> {
        if (name == "TPanel.dfm")
            return text;
        return std::nullopt;
    };
    TPanel root(nullptr);
    try {
        ReadDesign(root, "TPanel", TDesignBindings(), files);
    } catch (const EDesignError&) {
    }
    return 0;
}
