// The command parser on any bytes: the check and the expansion agree on
// every fault, an expansion keeps within its buffers, and no character ever
// becomes a pause record.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "outside/kestpars/command_expansion.h"

namespace {

using namespace ordano;
using namespace ordano::outside::kestpars;

const KeyTableLoader kTable = [] {
    return parse_key_table("Enter = 0D, 1C\nEnd = 23, 4F\nAlt = 12, 38\nF1 = 70, 3B\n");
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte sizes the buffers so that the limits are met too.
    if (size == 0) return 0;
    const BufferLimits limits{static_cast<std::size_t>(data[0]) * 4 + 1, static_cast<std::size_t>(data[0]) * 12};
    const std::string_view command(reinterpret_cast<const char*>(data + 1), size - 1);
    const CommandContext context{"C:\\DOCS", {"A.TXT", "LONGNAME.DOC"}};
    const PromptAsker ask = [&](std::string_view prompt) -> std::optional<std::string> {
        if (prompt.empty() || prompt.size() > kMaxPromptLength) std::abort();
        return std::string("$K{x}?");
    };

    auto expanded = expand_command(command, context, ask, kTable, limits);
    auto checked = check_command(command, kTable, limits);
    if (!expanded) {
        const ParseFault f = expanded.error();
        if (f.message < 470 || f.message > 479 || f.message == 475) std::abort();
        if (f.position >= std::max<std::size_t>(command.size(), limits.command_bytes)) std::abort();
        const bool overflow = f.message == 470 || f.message == 472;
        // A fault of the form is the check's too, at the same place; an
        // overflow may come from what placeholders and answers added, and
        // the check then goes on past it.
        if (!overflow && (checked || checked.error().message != f.message || checked.error().position != f.position))
            std::abort();
        if (overflow && !checked && checked.error().position < f.position) std::abort();
        return 0;
    }
    if (!checked) std::abort();
    if (expanded->command.size() + 1 > limits.command_bytes) std::abort();
    const std::vector<BYTE>& keys = expanded->keys;
    if (keys.size() % kKeyRecordBytes != 0 || keys.size() > limits.key_bytes ||
        keys.size() / kKeyRecordBytes > kMaxKeyRecords)
        std::abort();
    for (std::size_t r = 0; r < keys.size(); r += kKeyRecordBytes) {
        if (keys[r] == 0 && (keys[r + 1] != kPauseUnitKey || keys[r + 2] != 0)) std::abort();
        if ((keys[r + 2] & ~(kKeyShift | kKeyCtrl | kKeyAlt | kKeyVirtual)) != 0) std::abort();
    }
    if (expanded->delay_seconds > kMaxDelaySeconds) std::abort();
    return 0;
}
