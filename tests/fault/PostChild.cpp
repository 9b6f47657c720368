// A host process that changes one password through the plug-in on the headless desktop and
// exits 0 once the success message was shown: the process the kill test stops at each write.
#include "FaultCall.h"
#include "FaultDatabase.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONNECTION-STRING\n", argv[0]);
        return 2;
    }
    FaultCall call;
    const auto messages = call.Run(argv[1], {nullptr});
    return messages == std::vector<std::string>{kChanged} ? 0 : 1;
}
