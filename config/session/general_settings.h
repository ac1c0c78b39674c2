// The general settings of section [GENERAL]: one record, read when first
// needed and held while the user is logged in.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace ordano::config {

constexpr std::size_t kFontSizeCount = 30;
constexpr std::size_t kFontSizesRead = 29;
constexpr std::size_t kTemplateLength = 66;

struct GeneralSettings {
    INT disk_space = 1024;   // KB below which log-in warns
    INT backup_saving = 7;   // days in the wastebasket
    BOOL backup = TRUE;
    BOOL exit_windows = TRUE;
    BOOL hide_header_files = TRUE;
    std::string template_directory;
    std::string user_directory; // from the profile, never written
    // Triples of height, width and screen-height limit; a zero height ends them.
    std::array<INT, kFontSizeCount> font_sizes{};

    bool operator==(const GeneralSettings&) const = default;
};

struct FontChoice {
    INT height;
    INT width;
};

// Defaults for a user directory (the profile entry in upper case).
GeneralSettings default_general_settings(const std::string& user_directory, bool os2);
// The record from the [GENERAL] lines over the defaults; the first of each
// key counts. The template directory defaults to USERDIR\TEMPLATE in lower case.
GeneralSettings parse_general_settings(const std::vector<std::string>& lines, GeneralSettings defaults);
// The section header and one line per setting.
std::string format_general_settings(const GeneralSettings& settings);
// The label font for a screen of this height.
FontChoice choose_font(const GeneralSettings& settings, int screen_height);

// The record of the current user's configuration file: 307 or 381 for the
// profile entry, 369 or 362 for the file.
winsys::Result<GeneralSettings, WORD> load_general_settings();

} // namespace ordano::config
