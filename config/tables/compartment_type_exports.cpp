// SFDV: the compartment types.
#include <array>
#include <cstring>

#include "config/file/out_text.h"
#include "config/kestconf_exports.h"
#include "config/kestconf_state.h"
#include "config/last_error.h"
#include "config/message_ids.h"

namespace ordano::config {

namespace {

ConfigTable<CompartmentType>& table() { return kestconf_state().session.compartment_types; }

// The array holds views, so it must not outlive the strings passed in.
std::array<std::string_view, kCompartmentSlots> descriptions(LPCSTR d1, LPCSTR d2, LPCSTR d3, LPCSTR d4,
                                                             LPCSTR d5, LPCSTR d6) {
    return {in_text(d1), in_text(d2), in_text(d3), in_text(d4), in_text(d5), in_text(d6)};
}

} // namespace

BOOL WINAPI SFDVINITIALISE() {
    clear_last_error();
    table().initialise();
    return TRUE;
}

// Changes not yet saved go with the entries; the next call that needs them reads the file again.
BOOL WINAPI SFDVFREETABLE() {
    clear_last_error();
    table().free();
    return TRUE;
}

// Reads the file even when the slots are in memory, so it overwrites what SFDVCHANGE has stored
// there.
BOOL WINAPI SFDVREADTABLE() {
    clear_last_error();
    return table().read();
}

BOOL WINAPI SFDVOPENTABLE() {
    clear_last_error();
    return table().open();
}

BOOL WINAPI SFDVCLOSETABLE() {
    clear_last_error();
    return table().close();
}

BOOL WINAPI SFDVFIRSTENTRY() {
    clear_last_error();
    return table().first();
}

// At the last entry the position moves just past the end and stays there, so further calls keep
// returning FALSE.
BOOL WINAPI SFDVNEXTENTRY() {
    clear_last_error();
    return table().next();
}

BOOL WINAPI SFDVNOENTRY() {
    clear_last_error();
    return table().no_entry();
}

BOOL WINAPI SFDVGETENTRY(TypeKey* type_key, LPSTR description, LPINT icon_id) {
    clear_last_error();
    const CompartmentType* slot = table().current();
    if (!slot) return FALSE;
    if (type_key) {
        // Only doc_type carries the level; the type_id is blanked, and SFDVENTRYFROMTYPE does not
        // look at it.
        std::memset(type_key->type_id, 0, sizeof type_key->type_id);
        type_key->doc_type = slot->level;
    }
    copy_out(description, slot->description, kDescriptionBuffer);
    set_out(icon_id, slot->icon);
    return TRUE;
}

BOOL WINAPI SFDVENTRYFROMTYPE(const TypeKey* type_key) {
    clear_last_error();
    // A null key gives the same error as an unknown level, but leaves the position alone, whereas
    // a failed search clears it.
    if (!type_key) return fail_with(kMsgCompartmentMissing);
    INT level = type_key->doc_type;
    // The search stops at the table's count: with a count of 3, a slot of level 5 is not found.
    return table().find([level](const CompartmentType& slot) { return slot.level == level; });
}

BOOL WINAPI SFDVENTRYFROMDESC(LPCSTR description) {
    clear_last_error();
    std::string_view wanted = in_text(description);
    return table().find([wanted](const CompartmentType& slot) { return slot.description == wanted; });
}

// Returns the count as it stands, without loading: -1 after SFDVINITIALISE until the table is
// read.
INT WINAPI SFDVTOTAL() {
    clear_last_error();
    return table().count();
}

BOOL WINAPI SFDVCHANGE(LPCSTR level1, LPCSTR level2, LPCSTR level3, LPCSTR level4, LPCSTR level5,
                       LPCSTR level6) {
    clear_last_error();
    // Loaded first so that the icons already set survive the new descriptions.
    if (!table().ensure_loaded()) return FALSE;
    std::vector<CompartmentType>& slots = *table().entries();
    slots.resize(kCompartmentSlots);
    auto texts = descriptions(level1, level2, level3, level4, level5, level6);
    // The count becomes the highest level in use, not the number of used ones. With levels 1, 2
    // and 4 filled it is 4, which keeps level 4 within reach of current() and find().
    INT highest = 0;
    for (std::size_t i = 0; i < kCompartmentSlots; ++i) {
        CompartmentType& slot = slots[i];
        slot.level = static_cast<INT>(i + 1);
        slot.description = std::string(texts[i].substr(0, std::min(texts[i].size(), kDescriptionLength)));
        // Zero means no icon has been set, and the level's own number stands in.
        if (slot.icon == 0) slot.icon = slot.level;
        if (!slot.description.empty()) highest = slot.level;
    }
    table().set_count(highest);
    return TRUE;
}

// Checks the texts without touching the table. SFDVCHANGE does not run these checks itself.
BOOL WINAPI SFDVVALIDATE(LPCSTR level1, LPCSTR level2, LPCSTR level3, LPCSTR level4, LPCSTR level5,
                         LPCSTR level6) {
    clear_last_error();
    auto texts = descriptions(level1, level2, level3, level4, level5, level6);
    // Used levels must have no gap before them: with only levels 1 and 3 filled, n = 2 finds a
    // text after an empty one. The loop ends at 1 so that n - 1 stays a valid index.
    for (std::size_t n = kCompartmentSlots - 1; n >= 1; --n)
        if (!texts[n].empty() && texts[n - 1].empty()) return fail_with(kMsgIllegalSequence);
    // Empty texts are left out, since several unused levels would otherwise count as duplicates.
    for (std::size_t i = 0; i < kCompartmentSlots; ++i)
        for (std::size_t j = i + 1; j < kCompartmentSlots; ++j)
            if (!texts[i].empty() && texts[i] == texts[j]) return fail_with(kMsgDuplicateName);
    return TRUE;
}

} // namespace ordano::config
