// Feeds arbitrary formats to the formatter with arguments drawn from the same
// input: the output must stay within its buffer, end in a NUL where the count
// says, and never read more arguments than the format asks for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "winsys/base/charset/win16_format.h"

namespace {

class FuzzArguments final : public winsys::charset::FormatArguments {
  public:
    FuzzArguments(const std::uint8_t* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) numbers_.push_back(static_cast<int>(static_cast<std::uint32_t>(data[i]) * 0x01010101u - 0x7F000000u));
        strings_ = {"", "a", std::string(2000, 's'), std::string(reinterpret_cast<const char*>(data), size)};
    }
    int next_int() override { return numbers_.empty() ? 0 : numbers_[used_++ % numbers_.size()]; }
    const char* next_string() override {
        ++used_;
        // One string argument in five is null, which must print nothing.
        std::size_t pick = used_ % 5;
        return pick == 4 ? nullptr : strings_[pick].c_str();
    }
    std::size_t used() const { return used_; }

  private:
    std::vector<int> numbers_;
    std::vector<std::string> strings_;
    std::size_t used_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string format(reinterpret_cast<const char*>(data), size);
    FuzzArguments arguments(data, size);

    constexpr std::size_t kGuard = 64;
    std::vector<char> buffer(winsys::charset::kFormatLimit + kGuard, '#');
    std::size_t room = size % 2 == 0 ? winsys::charset::kFormatLimit : (size * 7) % winsys::charset::kFormatLimit;
    int length = winsys::charset::format_win16({buffer.data(), room}, format.c_str(), arguments);

    if (room == 0) {
        if (length != 0 || buffer[0] != '#') std::abort();
        return 0;
    }
    if (length < 0 || static_cast<std::size_t>(length) >= room) std::abort();
    if (buffer[static_cast<std::size_t>(length)] != '\0') std::abort();
    // Only a %c conversion can put a NUL inside the text.
    if (std::memchr(buffer.data(), '\0', static_cast<std::size_t>(length)) != nullptr &&
        format.find('c') == std::string::npos)
        std::abort();
    for (std::size_t i = room; i < buffer.size(); ++i)
        if (buffer[i] != '#') std::abort();
    // Each argument needs a "%" in the format.
    std::size_t percents = 0;
    for (char c : format.substr(0, std::strlen(format.c_str())))
        if (c == '%') ++percents;
    if (arguments.used() > percents) std::abort();
    return 0;
}
