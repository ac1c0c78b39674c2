// The general settings the object operations consult, with the values
// that count when the configuration cannot say.
#pragma once

#include "filing/kestfil_state.h"

namespace ordano::filing {

constexpr INT kDefaultBackupSavingDays = 7;

// Backup copies on opening; a setting that cannot be read counts as on.
bool backup_on(const KestfilState& state);
// Days objects stay in the wastebasket; 7 when it cannot be read.
INT backup_saving_days(const KestfilState& state);

} // namespace ordano::filing
