/*
 * Asks the configuration library for one setting per call, passing null for the others, and falls
 * back to a fixed default when no functions are bound or the call fails.
 */
#include "filing/configuration/general_settings.h"

namespace ordano::filing {

bool backup_on(const KestfilState& state) {
    const auto& f = state.configuration_functions;
    INT backup = 1;
    if (!f.bound() || !f.general_get_info(nullptr, nullptr, &backup, nullptr, nullptr, nullptr, nullptr, nullptr))
        return true;
    return backup != 0;
}

INT backup_saving_days(const KestfilState& state) {
    const auto& f = state.configuration_functions;
    INT days = kDefaultBackupSavingDays;
    if (!f.bound() || !f.general_get_info(nullptr, &days, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
        return kDefaultBackupSavingDays;
    return days;
}

} // namespace ordano::filing
