#include "filing/configuration/configuration_functions.h"

#include <array>
#include <cstring>

#include "winsys/windows.h"

namespace ordano::filing {

namespace {

template <typename Function>
bool fetch(HINSTANCE library, WORD ordinal, Function& into) {
    FARPROC procedure = GetProcAddress(library, MAKEINTRESOURCE(ordinal));
    if (procedure == nullptr) return false;
    into = reinterpret_cast<Function>(procedure);
    return true;
}

constexpr std::size_t kTextBuffer = 67;

} // namespace

bool bind_configuration_functions(HINSTANCE library, ConfigurationFunctions& f) {
    ConfigurationFunctions bound;
    // In the order of the table: the first missing one ends the binding.
    bool ok = fetch(library, 34, bound.get_error) && fetch(library, 39, bound.general_get_info) &&
              fetch(library, 43, bound.get_user_info) && fetch(library, 75, bound.type_compare) &&
              fetch(library, 88, bound.get_icon_id) && fetch(library, 91, bound.table_empty) &&
              fetch(library, 92, bound.table_get) && fetch(library, 112, bound.archive_from_sequence) &&
              fetch(library, 119, bound.archive_get_entry);
    if (!ok) return false;
    f = bound;
    return true;
}

MessageId Configuration::configuration_error() const {
    WORD error = functions_.get_error ? functions_.get_error() : 0;
    return error != 0 ? static_cast<MessageId>(error) : MessageId::out_of_memory;
}

Outcome<std::string> Configuration::user_directory() const {
    if (!functions_.bound()) return failure(MessageId::out_of_memory);
    std::array<char, kTextBuffer> directory{};
    if (!functions_.get_user_info(nullptr, directory.data())) return failure(configuration_error());
    return std::string(directory.data());
}

Outcome<std::string> Configuration::user_name() const {
    if (!functions_.bound()) return failure(MessageId::out_of_memory);
    std::array<char, kTextBuffer> name{};
    if (!functions_.get_user_info(name.data(), nullptr)) return failure(configuration_error());
    return std::string(name.data());
}

Outcome<std::string> Configuration::template_directory() const {
    if (!functions_.bound()) return failure(MessageId::out_of_memory);
    std::array<char, kTextBuffer> directory{};
    if (!functions_.general_get_info(nullptr, nullptr, nullptr, nullptr, nullptr, directory.data(),
                                     nullptr, nullptr)) {
        return failure(configuration_error());
    }
    return std::string(directory.data());
}

bool Configuration::hide_header_files() const {
    if (!functions_.bound()) return true;
    INT hide = 1;
    if (!functions_.general_get_info(nullptr, nullptr, nullptr, &hide, nullptr, nullptr, nullptr, nullptr))
        return true;
    return hide != 0;
}

Outcome<std::string> Configuration::archive_directory(INT sequence) const {
    if (!functions_.bound()) return failure(MessageId::out_of_memory);
    std::array<char, 41> name{};
    std::array<char, kTextBuffer> directory{};
    INT found_sequence = 0;
    if (!functions_.archive_from_sequence(sequence) ||
        !functions_.archive_get_entry(name.data(), directory.data(), &found_sequence)) {
        return failure(configuration_error());
    }
    return std::string(directory.data());
}

bool Configuration::types_match(const TypeKey& a, const TypeKey& b) const {
    return functions_.bound() && functions_.type_compare(&a, &b) != 0;
}

Outcome<INT> Configuration::icon_id(const TypeKey& key, const char* dos_file_name) const {
    if (!functions_.bound()) return failure(MessageId::out_of_memory);
    INT icon = 0;
    if (!functions_.get_icon_id(&key, dos_file_name, &icon)) return failure(configuration_error());
    return icon;
}

Outcome<char> Configuration::editor_document_structure(const TypeKey& key) const {
    if (!functions_.bound()) return failure(MessageId::out_of_memory);
    // Room beyond the record as the table defines it, should it grow.
    std::array<char, 2048> record{};
    if (!functions_.table_empty(kEditorsList, record.data())) return failure(MessageId::editor_not_set_up);
    std::memcpy(record.data() + kEditorTypeKeyOffset, &key, sizeof(TypeKey));
    if (!functions_.table_get(record.data())) return failure(MessageId::editor_not_set_up);
    return record[kEditorDocStructOffset];
}

} // namespace ordano::filing
