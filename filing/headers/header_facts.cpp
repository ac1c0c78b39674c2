#include "filing/headers/header_facts.h"

#include <vector>

#include "filing/files/writability.h"
#include "filing/headers/header_file.h"
#include "filing/store/store_path.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

bool attributes_of(const std::string& path, unsigned& attributes) {
    return crt::_dos_getfileattr(path.c_str(), &attributes) == 0;
}

} // namespace

bool path_exists(const std::string& path) {
    unsigned attributes = 0;
    return attributes_of(path, attributes);
}

bool is_directory(const std::string& path) {
    if (is_drive_root(path)) return drive_answers(path);
    unsigned attributes = 0;
    return attributes_of(path, attributes) && (attributes & crt::a_subdir) != 0;
}

Done need_directory(const std::string& path, MessageId missing) {
    if (is_directory(path)) return {};
    return failure(is_drive_root(path) ? MessageId::drive_not_selectable : missing);
}

bool is_read_only(const std::string& path) {
    unsigned attributes = 0;
    return attributes_of(path, attributes) && (attributes & crt::a_rdonly) != 0;
}

bool header_changeable(const std::string& path) {
    return !is_read_only(path) && test_writable(path, WritabilityReport::quiet);
}

Done rewrite_header(KestfilState& state, const std::string& path, std::initializer_list<KeywordEntry> entries) {
    std::vector<KeywordEntry> list(entries);
    return write_header_file(state, &path, nullptr, list);
}

Outcome<INT> read_doc_type(KestfilState& state, const std::string& path) {
    INT doc_type = kDocTypeNotSet;
    KeywordEntry entry = read_int_entry("doc_type", &doc_type, kDocTypeNotSet);
    if (auto read = read_header_file(state, path, std::span(&entry, 1)); !read) return failure(read.error());
    return doc_type;
}

} // namespace ordano::filing
