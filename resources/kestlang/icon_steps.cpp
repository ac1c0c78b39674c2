#include "resources/kestlang/icon_steps.h"

namespace ordano::resources {

namespace {

bool between(int id, int low, int high) { return id >= low && id <= high; }

int set_first(WORD kind) { return kind == kIconKindDocument || kind == kIconKindService ? 41 : 1; }

int set_last(WORD kind) {
    if (kind == kIconKindDocument) return 75;
    if (kind == kIconKindCompartment) return 6;
    return 180;
}

int corrected_after_next(WORD kind, int id) {
    if (id <= 0 || id > 180) return kind == kIconKindDocument || kind == kIconKindService ? 41 : 1;
    if (between(id, 7, 40)) return kind == kIconKindCompartment ? 1 : 41;
    if (between(id, 76, 101)) return kind == kIconKindDocument ? 41 : kind == kIconKindCompartment ? 1 : 102;
    if (between(id, 115, 150)) return kind == kIconKindDocument ? 41 : kind == kIconKindCompartment ? 1 : 151;
    return id;
}

int corrected_after_previous(WORD kind, int id) {
    if (id <= 0 || id > 180) return set_last(kind);
    if (between(id, 7, 40)) return kind == kIconKindDocument ? 75 : kind == kIconKindService ? 180 : 6;
    if (between(id, 76, 101)) return kind == kIconKindCompartment ? 6 : 75;
    if (between(id, 115, 150)) return kind == kIconKindDocument ? 75 : kind == kIconKindCompartment ? 6 : 114;
    return id;
}

} // namespace

int first_icon_id(WORD kind) {
    if (kind == kIconKindCompartment) return 1;
    if (kind == kIconKindService) return 151;
    return 41;
}

bool icon_in_set(WORD kind, int id) {
    const bool compartments = between(id, 1, 6);
    const bool documents = between(id, 41, 75);
    const bool places_and_services = between(id, 102, 114) || between(id, 151, 180);
    switch (kind) {
    case kIconKindDocument: return documents;
    case kIconKindCompartment: return compartments;
    case kIconKindService: return documents || places_and_services;
    default: return compartments || documents || places_and_services;
    }
}

int step_icon_id(WORD kind, int id, IconStep step) {
    const int corrected = step == IconStep::next ? corrected_after_next(kind, id + 1)
                                                 : corrected_after_previous(kind, id - 1);
    // The corrections only catch the gaps between the ranges; an id of the
    // wrong range (a compartment's icon offered for a document) enters the
    // set at its start going forward and at its end going back.
    if (icon_in_set(kind, corrected)) return corrected;
    return step == IconStep::next ? set_first(kind) : set_last(kind);
}

} // namespace ordano::resources
