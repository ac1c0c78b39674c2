// The batch runner's reader on any bytes: it ends, every command has a
// program word, nothing follows a stop, and a parameter is never split.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/kernel/programs/batch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> parameters{"C:\\GO.BAT", "one two", "%1 %2", "x;y"};
    const auto steps = winsys::programs::read_batch(text, parameters);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        if (step.kind == winsys::programs::BatchStepKind::run && (step.words.empty() || step.words[0].empty()))
            std::abort();
        if (step.kind == winsys::programs::BatchStepKind::stop && i + 1 != steps.size()) std::abort();
        if (step.kind != winsys::programs::BatchStepKind::run && step.text.empty()) std::abort();
    }
    // "%1" alone is exactly the first parameter, one word.
    const auto one = winsys::programs::read_batch("PROG %1\r\n", parameters);
    if (one.size() != 1 || one[0].words.size() != 2 || one[0].words[1] != "one two") std::abort();
    return 0;
}
