#include "desktop/core/actions/locked_object.h"

#include <optional>
#include <string>

#include "desktop/core/actions/header_text.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_record.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

constexpr int kLockFieldSize = 6;
constexpr char kFreeField[] = "000000";

// A compartment named by its header's path, as windows and icons name one.
std::optional<ObjectReference> compartment_at(WORD location, INT archive_no, const std::string& header_path) {
    if (header_path.size() <= 4 || header_path.size() >= sizeof ObjectReference::path ||
        without_header_extension(header_path) == header_path)
        return std::nullopt;
    ObjectReference r{};
    r.location = location;
    r.archive_no = archive_no;
    copy_field(r.path, header_path);
    return r;
}

// The lock field; none when the header cannot be read. A header without
// one (not on a network drive) reads as empty and refuses nothing.
std::optional<std::string> lock_field(DesktopState& s, const ObjectReference& object) {
    const WORD kept = s.last_error;
    auto field = read_header_text(s, object, "ref_count", kLockFieldSize);
    s.last_error = kept;
    return field;
}

bool held_by_anyone(DesktopState& s, const ObjectReference& object) {
    const auto field = lock_field(s, object);
    return field && !field->empty() && *field != kFreeField;
}

bool held_by_an_operation(DesktopState& s, const ObjectReference& object) {
    const auto field = lock_field(s, object);
    return field && !field->empty() && field->front() == '1';
}

} // namespace

LockedObject locked_object(DesktopState& s, const ObjectReference& source, WORD kind,
                           const ObjectReference& destination) {
    if (kind == kItemCompartment && held_by_anyone(s, source)) return {source, kItemCompartment, true};
    const std::string left = std::string(source.path) + ".hdr";
    if (const auto parent = compartment_at(source.location, source.archive_no, left);
        parent && held_by_an_operation(s, *parent))
        return {*parent, kItemCompartment, true};
    if (const auto target = compartment_at(destination.location, destination.archive_no, destination.path);
        target && held_by_an_operation(s, *target))
        return {*target, kItemCompartment, true};
    return {source, kind, false};
}

} // namespace ordano::desktop
