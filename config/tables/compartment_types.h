// The six compartment types (levels) of section [COMPARTMENTS]: one slot per
// level; a slot without a description is unused.
#pragma once

#include <string>
#include <vector>

#include "config/tables/config_table.h"

namespace ordano::config {

constexpr std::size_t kCompartmentSlots = 6;

struct CompartmentType {
    std::string description;
    INT level = 0;
    INT icon = 0;

    const std::string& key() const { return description; }
    bool operator==(const CompartmentType&) const = default;
};

// Six slots from the section's lines (comments skipped).
std::vector<CompartmentType> parse_compartment_types(const std::vector<std::string>& lines);
// The section with its header and exactly six level lines.
std::string format_compartment_types(const std::vector<CompartmentType>* slots);
// Slots with a description.
INT count_compartment_types(const std::vector<CompartmentType>& slots);

TableRules<CompartmentType> compartment_type_rules();

} // namespace ordano::config
