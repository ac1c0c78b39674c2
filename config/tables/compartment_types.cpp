/*
 * Keeps the [COMPARTMENTS] section as a fixed row of six slots, used or not. The loader parses the
 * lines into slots by their order, and the formatter writes all six back. Both put a slot's place
 * number where its level or icon is 0. compartment_type_rules passes the loader and the counter to
 * ConfigTable, so the table holds six slots but counts only those with a description after a read.
 */
#include "config/tables/compartment_types.h"

#include <algorithm>

#include "config/file/config_section.h"
#include "config/file/config_syntax.h"
#include "config/kestconf_state.h"

namespace ordano::config {

namespace {

winsys::Result<std::vector<CompartmentType>, WORD> load_compartment_types() {
    auto lines = read_section(kestconf_state().session.user_name, "COMPARTMENTS");
    if (!lines) return winsys::fail(lines.error());
    return parse_compartment_types(*lines);
}

} // namespace

std::vector<CompartmentType> parse_compartment_types(const std::vector<std::string>& lines) {
    // All six exist from the start; a shorter section leaves the rest with no description and
    // level 0.
    std::vector<CompartmentType> slots(kCompartmentSlots);
    std::size_t filled = 0;
    for (const std::string& line : lines) {
        // Lines beyond the sixth that is not a comment are ignored.
        if (filled == kCompartmentSlots) break;
        if (is_comment(line)) continue;
        CompartmentType& slot = slots[filled++];
        // Already incremented above, so it counts from 1: the third line fills index 2 and gets
        // number 3.
        const INT number = static_cast<INT>(filled);
        slot.description = lookup_pair(line, "description=", kDescriptionLength);
        slot.level = decimal_int(lookup_pair(line, "level=", 6));
        // A line without a level holds the level of its place.
        if (slot.level == 0) slot.level = number;
        slot.icon = decimal_int(lookup_pair(line, "iconid=", 6));
        if (slot.icon == 0) slot.icon = number;
    }
    return slots;
}

INT count_compartment_types(const std::vector<CompartmentType>& slots) {
    return static_cast<INT>(std::count_if(slots.begin(), slots.end(),
                                          [](const CompartmentType& s) { return !s.description.empty(); }));
}

std::string format_compartment_types(const std::vector<CompartmentType>* slots) {
    std::string text = section_header("COMPARTMENTS");
    for (std::size_t i = 0; i < kCompartmentSlots; ++i) {
        // Without a table, or past its end, a blank slot is written: the third line then has level
        // 3, no description and icon 3.
        CompartmentType slot = slots && i < slots->size() ? (*slots)[i] : CompartmentType{};
        const INT number = static_cast<INT>(i + 1);
        // Every slot keeps its description, so a table with an unused level
        // between used ones is not cut short by the save.
        std::string level = std::to_string(slot.level ? slot.level : number);
        std::string icon = std::to_string(slot.icon ? slot.icon : number);
        text += format_line({{"level=", level}, {"description=", slot.description}, {"iconid=", icon}});
    }
    return text;
}

TableRules<CompartmentType> compartment_type_rules() {
    // The false keeps a read that finds no description from setting the table-empty message. The
    // true makes a table with count 0 and no entries in memory read the file instead of being
    // taken as empty.
    return {&load_compartment_types, kMsgCompartmentMissing, false, true, &count_compartment_types};
}

} // namespace ordano::config
