#include "filing/store/object_names.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "filing/headers/header_file.h"
#include "filing/headers/keyword_entry.h"
#include "filing/store/store_path.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/windows.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

constexpr std::size_t kLongestBase = 8;
constexpr std::size_t kLongestObjectName = 24;
constexpr int kLargestCounter = 32767;
constexpr unsigned kAnyEntry = crt::a_hidden | crt::a_system | crt::a_subdir | crt::a_rdonly;

bool kept_in_dos_name(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    if ((c >= 0x80 && c <= 0xA8) || c == 0xE1) return true;
    return std::strchr("$%()-@{}!_", c) != nullptr && c != '\0';
}

bool base_taken(std::string_view directory, const std::string& base) {
    auto pattern = append_component(directory, base + ".*");
    if (!pattern) return true;
    crt::find_t found{};
    return crt::_dos_findfirst(pattern->c_str(), kAnyEntry, &found) == 0;
}

std::size_t digits(int number) {
    std::size_t count = 1;
    for (; number >= 10; number /= 10) ++count;
    return count;
}

// Whether a header's base name could have been made from the name (its DOS
// form): equal characters, "_" or a digit in the base, or a non-ASCII
// character in the name pass.
bool could_stem_from(std::string_view base, std::string_view dos_name) {
    std::size_t length = std::min(base.size(), dos_name.size());
    for (std::size_t i = 0; i < length; ++i) {
        auto b = static_cast<unsigned char>(base[i]);
        auto n = static_cast<unsigned char>(dos_name[i]);
        if (b == n || b == '_' || (b >= '0' && b <= '9') || n >= 0x80) continue;
        return false;
    }
    return true;
}

} // namespace

Outcome<std::string> unique_dos_name(std::string_view directory, std::string_view object_name) {
    if (object_name.empty()) return failure(MessageId::invalid_argument);
    std::size_t room = kMaxPathLength - (directory.empty() || is_drive_root(directory) ? directory.size()
                                                                                       : directory.size() + 1);
    if (room <= 4 || directory.size() >= kMaxPathLength) return failure(MessageId::path_too_long);
    std::size_t longest = std::min(kLongestBase, room - 4);

    std::string base = to_dos_form(object_name.substr(0, longest));
    for (char& c : base) {
        if (!kept_in_dos_name(static_cast<unsigned char>(c))) c = '_';
    }
    auto taken = [&](const std::string& candidate) { return base_taken(directory, candidate); };
    if (taken(base) && base.size() < longest) {
        base.resize(longest, '_');
    }
    if (taken(base)) {
        std::string candidate;
        for (int counter = 0;; ++counter) {
            std::size_t width = digits(counter);
            if (width > base.size() || counter > kLargestCounter) return failure(MessageId::no_unique_name);
            candidate = base.substr(0, base.size() - width) + std::to_string(counter);
            if (!taken(candidate)) break;
        }
        base = candidate;
    }
    return to_windows_form(base + ".HDR");
}

Done object_name_free(KestfilState& state, std::string_view directory, std::string_view object_name) {
    if (object_name.empty()) return failure(MessageId::invalid_argument);
    auto pattern = append_component(directory, "*.HDR");
    if (!pattern) return failure(pattern.error());
    const std::string dos_name = to_dos_form(object_name);
    const std::string wanted(object_name);

    // The candidates first: reading headers runs searches of its own.
    std::vector<std::string> candidates;
    crt::find_t found{};
    for (unsigned result = crt::_dos_findfirst(pattern->c_str(), crt::a_hidden | crt::a_rdonly, &found);
         result == 0; result = crt::_dos_findnext(&found)) {
        if (could_stem_from(base_name(found.name), dos_name)) candidates.emplace_back(found.name);
    }
    for (const std::string& header : candidates) {
        auto path = append_component(directory, header);
        if (!path) continue;
        std::array<char, kLongestObjectName + 1> name{};
        KeywordEntry entry = read_text_entry("obj_name", name.data(), kLongestObjectName);
        if (!read_header_file(state, *path, std::span<KeywordEntry>(&entry, 1))) continue;
        if (wanted == name.data()) return failure(MessageId::name_taken);
    }
    return {};
}

Outcome<std::string> unique_object_name(KestfilState& state, std::string_view directory,
                                        std::string_view object_name) {
    auto free = object_name_free(state, directory, object_name);
    if (free) return std::string(object_name);
    if (free.error() != MessageId::name_taken) return failure(free.error());
    for (int number = 1; number < kLargestCounter; ++number) {
        std::string suffix = " #" + std::to_string(number);
        std::string candidate(object_name.substr(0, kLongestObjectName - suffix.size()));
        candidate += suffix;
        auto candidate_free = object_name_free(state, directory, candidate);
        if (candidate_free) return candidate;
        if (candidate_free.error() != MessageId::name_taken) return failure(candidate_free.error());
    }
    return failure(MessageId::name_taken);
}

bool acceptable_object_name(std::string_view text, bool dos_name) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return false;
    if (!dos_name) return true;
    if (text.size() > 12 || text.find(' ') != std::string_view::npos) return false;
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return text.size() <= 8;
    return dot <= 8 && text.size() - dot - 1 <= 3;
}

} // namespace ordano::filing
