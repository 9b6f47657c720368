// Prints the style folder that GetSkinPath finds for this program, or the error's text.
#include "skin/SkinPath.h"
#include "text/Exception.h"

#include <cstdio>

int main() {
    try {
        std::printf("%s", GetSkinPath().c_str());
        return 0;
    } catch (const Exception& error) {
        std::printf("error: %s", error.Message().c_str());
        return 1;
    }
}
