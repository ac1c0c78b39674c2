#include "filing/headers/contents_lookup.h"

#include <array>
#include <cstring>

#include "filing/headers/header_file.h"
#include "filing/headers/keyword_entry.h"
#include "filing/store/store_path.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

void set_contents(ObjectReference& reference, std::string_view name) {
    std::size_t length = std::min(name.size(), sizeof(reference.contents) - 1);
    std::memcpy(reference.contents, name.data(), length);
    reference.contents[length] = '\0';
}

} // namespace

Done look_up_contents(const KestfilState& state, std::string_view header_path, ObjectReference& reference,
                      const std::vector<DirectoryEntry>* beside) {
    if (reference.contents[0] != '\0') return {};
    const std::string base = base_name(header_path);
    if (is_compartment(reference.doc_type)) {
        set_contents(reference, to_windows_form(base));
        return {};
    }
    if (reference.doc_type == kDocTypeNotSet && reference.type_id[0] == '\0')
        return failure(MessageId::editor_not_set_up);
    TypeKey key{};
    std::memcpy(key.type_id, reference.type_id, sizeof(key.type_id));
    key.doc_type = reference.doc_type;
    auto structure = state.configuration().editor_document_structure(key);
    if (!structure) return failure(structure.error());
    const bool directories = *structure == 'd';

    // What a search for the base name with any extension finds with
    // read-only entries (and directories when those are wanted) included.
    auto is_contents = [&](std::string_view name, unsigned attributes) {
        const bool is_directory = (attributes & crt::a_subdir) != 0;
        return (attributes & (crt::a_hidden | crt::a_system)) == 0 && is_directory == directories &&
               !is_header_path(name);
    };
    if (beside != nullptr) {
        for (const DirectoryEntry& entry : *beside) {
            if (std::string_view(entry.name).substr(0, entry.name.find('.')) != base) continue;
            if (!is_contents(entry.name, entry.attributes)) continue;
            set_contents(reference, to_windows_form(entry.name));
            return {};
        }
        return failure(MessageId::contents_missing);
    }
    auto pattern = append_component(remove_last_component(header_path), base + ".*");
    if (!pattern) return failure(pattern.error());
    crt::find_t found{};
    unsigned mask = crt::a_rdonly | (directories ? crt::a_subdir : 0u);
    for (unsigned result = crt::_dos_findfirst(pattern->c_str(), mask, &found); result == 0;
         result = crt::_dos_findnext(&found)) {
        if (!is_contents(found.name, static_cast<unsigned char>(found.attrib))) continue;
        set_contents(reference, to_windows_form(found.name));
        return {};
    }
    return failure(MessageId::contents_missing);
}

std::string copy_target_contents(const ObjectReference& source, std::string_view target_header_name,
                                 bool keep_dos_name) {
    std::string target_base = base_name(target_header_name);
    if (is_compartment(source.doc_type)) return target_base;
    if (keep_dos_name) return source.contents;
    std::string_view extension = extension_of(source.contents);
    if (extension.empty()) return target_base;
    return target_base + "." + std::string(extension);
}

Done contents_of_header(KestfilState& state, const std::string& header_path, ObjectReference& reference) {
    std::array<KeywordEntry, 3> entries = {
        read_int_entry("doc_type", &reference.doc_type, kDocTypeNotSet),
        read_text_entry("type_id", reference.type_id, sizeof(reference.type_id) - 1),
        read_text_entry("contents", reference.contents, sizeof(reference.contents) - 1),
    };
    if (auto read = read_header_file(state, header_path, entries); !read) return read;
    if (!is_plain_dos_name(reference.contents)) return failure(MessageId::corrupt_header);
    return look_up_contents(state, header_path, reference);
}

} // namespace ordano::filing
