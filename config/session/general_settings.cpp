/*
 * Turns the lines of section [GENERAL] into a settings record and back, and picks a font for the
 * screen from it. load_general_settings finds the user directory, builds the defaults from it and
 * lets the parser lay the file's lines over them. The formatter writes the keys the parser knows,
 * so a saved record can be read again. The font sizes pass through as a flat list of triples, in
 * which a zero ends the list.
 */
#include "config/session/general_settings.h"

#include <algorithm>

#include "config/file/config_file.h"
#include "config/file/config_section.h"
#include "config/file/config_syntax.h"
#include "config/kestconf_state.h"
#include "winsys/windows.h"

namespace ordano::config {

namespace {

// Ten triples fill all 30 slots when writing, but only the first four, 12 numbers, are considered
// when a font is chosen.
constexpr std::size_t kFontTriplesWritten = 10;
constexpr std::size_t kFontTriplesChosen = 4;

// Each character that is not a digit moves on one slot: "11,7" fills slots 0 and 1, while "11, 7"
// puts the 7 in slot 2 and leaves slot 1 zero. Numbers wrap at 16 bits, so 65537 is read as 1.
void parse_font_sizes(std::string_view value, std::array<INT, kFontSizeCount>& sizes) {
    sizes.fill(0);
    std::size_t index = 0;
    std::uint16_t number = 0;
    for (char c : value) {
        if (c >= '0' && c <= '9') {
            number = static_cast<std::uint16_t>(number * 10u + static_cast<unsigned>(c - '0'));
            sizes[index] = static_cast<INT>(number);
        } else {
            // Stops before slot 29, so the last limit of the last triple stays zero and the list
            // always has an end.
            if (++index == kFontSizesRead) return;
            number = 0;
        }
    }
}

// The reader takes digits only, so the numbers are written unsigned.
std::string number_text(INT value) { return std::to_string(static_cast<WORD>(value)); }

// A zero height ends the text before its triple, and a zero limit ends it after the width. The
// usual defaults 11, 7, 1000, 16, 8 come out as "11,7,1000,16,8" and are read back into the same
// slots.
std::string format_font_sizes(const std::array<INT, kFontSizeCount>& sizes) {
    std::string text;
    for (std::size_t triple = 0; triple < kFontTriplesWritten; ++triple) {
        std::size_t at = triple * 3;
        if (sizes[at] == 0) break;
        if (triple) text += ',';
        text += number_text(sizes[at]) + ',' + number_text(sizes[at + 1]);
        if (sizes[at + 2] == 0) break;
        text += ',' + number_text(sizes[at + 2]);
    }
    return text;
}

} // namespace

// The first font has the limit 1000 and the second has none, so the second serves screens of 1000
// lines and more. The other settings keep the initial values of the struct.
GeneralSettings default_general_settings(const std::string& user_directory, bool os2) {
    GeneralSettings settings;
    settings.user_directory = user_directory;
    const std::array<INT, 5> defaults =
        os2 ? std::array<INT, 5>{8, 0, 1000, 16, 8} : std::array<INT, 5>{11, 7, 1000, 16, 8};
    std::copy(defaults.begin(), defaults.end(), settings.font_sizes.begin());
    return settings;
}

GeneralSettings parse_general_settings(const std::vector<std::string>& lines, GeneralSettings settings) {
    // The order of the keys is tied to the case numbers in the switch below; move both together.
    constexpr std::array<std::string_view, 7> keys = {"diskspace=", "backupsaving=", "backup=",
                                                      "exitwindows=", "template=", "fontsize=",
                                                      "hide_hdr_files="};
    std::array<bool, keys.size()> seen{};
    bool template_read = false;
    for (const std::string& line : lines) {
        if (is_comment(line)) continue;
        auto pair = parse_whole_line_pair(line);
        if (!pair) continue;
        auto key = std::find(keys.begin(), keys.end(), pair->key);
        if (key == keys.end()) continue;
        std::size_t index = static_cast<std::size_t>(key - keys.begin());
        // A key is used up by its first line even when the value is empty: "template=" followed by
        // "template=c:\x" still ends with the default directory.
        if (seen[index]) continue;
        seen[index] = true;
        const std::string& value = pair->value;
        switch (index) {
        case 0: settings.disk_space = decimal_int(value); break;
        case 1: settings.backup_saving = decimal_int(value); break;
        case 2: settings.backup = is_yes(value); break;
        case 3: settings.exit_windows = is_yes(value); break;
        case 4:
            settings.template_directory = std::string(cut(value, kTemplateLength));
            template_read = !settings.template_directory.empty();
            break;
        // This clears all the slots first, so a fontsize line replaces the default sizes as a
        // whole, and an empty one leaves no sizes.
        case 5: parse_font_sizes(value, settings.font_sizes); break;
        case 6: settings.hide_header_files = is_yes(value); break;
        }
    }
    if (!template_read) {
        std::string directory = settings.user_directory;
        if (directory.empty() || directory.back() != '\\') directory += '\\';
        directory += "TEMPLATE";
        AnsiLower(directory.data());
        settings.template_directory = std::string(cut(directory, kTemplateLength));
    }
    return settings;
}

// Comments and unknown keys that the parser skipped are not in the record, so they do not appear
// in this text.
std::string format_general_settings(const GeneralSettings& settings) {
    std::string text = section_header("GENERAL");
    const char* yes = "y";
    const char* no = "n";
    text += format_line({{"diskspace=", std::to_string(settings.disk_space)}});
    text += format_line({{"backupsaving=", std::to_string(settings.backup_saving)}});
    text += format_line({{"backup=", settings.backup ? yes : no}});
    text += format_line({{"hide_hdr_files=", settings.hide_header_files ? yes : no}});
    text += format_line({{"exitwindows=", settings.exit_windows ? yes : no}});
    text += format_line({{"template=", settings.template_directory}});
    text += format_line({{"fontsize=", format_font_sizes(settings.font_sizes)}});
    return text;
}

// Takes the first triple whose limit is above the screen height, or is zero for no limit. With
// 11,7,1000,16,8 a height of 768 gives 11 by 7, while 1000 is not below the limit and gives 16 by
// 8. If all four limits are too low the fourth font stands, and with no sizes at all the result is
// height 10 and width 0.
FontChoice choose_font(const GeneralSettings& settings, int screen_height) {
    FontChoice choice{10, 0};
    for (std::size_t triple = 0; triple < kFontTriplesChosen; ++triple) {
        std::size_t at = triple * 3;
        if (settings.font_sizes[at] == 0) break;
        choice = {settings.font_sizes[at], settings.font_sizes[at + 1]};
        INT limit = settings.font_sizes[at + 2];
        if (limit == 0 || limit > screen_height) break;
    }
    return choice;
}

// The directory is looked up before the file is read, so a bad profile entry is reported ahead of
// a missing file.
winsys::Result<GeneralSettings, WORD> load_general_settings() {
    const std::string& user = kestconf_state().session.user_name;
    auto directory = user_directory(user);
    if (!directory) return winsys::fail(directory.error());
    auto lines = read_section(user, "GENERAL");
    if (!lines) return winsys::fail(lines.error());
    return parse_general_settings(*lines, default_general_settings(*directory, os2_mode()));
}

} // namespace ordano::config
