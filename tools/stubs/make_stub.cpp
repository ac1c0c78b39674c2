// ordano-stub: writes the New Executable stub file of one compiled-in module.
//   ordano-stub --module NAME --kind program|library [--description TEXT] --output FILE
#include <cstdio>
#include <fstream>
#include <string>

#include "winsys/kernel/modules/ne_stub.h"

// Builds the stub bytes for one module from command-line option pairs and writes them to a file.
// Arguments are taken two at a time, so an even argc, such as 4 for the program name plus three
// words, means an option lacks its value and ends in the usage text. A --kind value other than the
// two accepted words falls through to the bad-option branch. The stream is closed before it is
// tested, so that a failed final flush also gives exit code 1; argument errors give 2.
int main(int argc, char** argv) {
    winsys::modules::NeStubInfo info;
    std::string output;
    bool kind_given = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        std::string value = argv[i + 1];
        if (option == "--module") {
            info.module_name = value;
        } else if (option == "--kind" && (value == "program" || value == "library")) {
            info.kind = value == "library" ? winsys::modules::ModuleKind::library
                                           : winsys::modules::ModuleKind::program;
            kind_given = true;
        } else if (option == "--description") {
            info.description = value;
        } else if (option == "--output") {
            output = value;
        } else {
            std::fprintf(stderr, "ordano-stub: bad option %s %s\n", option.c_str(), value.c_str());
            return 2;
        }
    }
    if (info.module_name.empty() || output.empty() || !kind_given || argc % 2 == 0) {
        std::fprintf(stderr, "usage: ordano-stub --module NAME --kind program|library "
                             "[--description TEXT] --output FILE\n");
        return 2;
    }
    auto bytes = winsys::modules::make_ne_stub(info);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "ordano-stub: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
