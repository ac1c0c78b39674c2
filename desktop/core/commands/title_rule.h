// How a desktop window's title is composed from its parts and its view:
// the limits the title bar keeps to, and which View mark names the view.
// No platform calls: the callers fetch the texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ordano::desktop {

// The main window's title: its first part and the user's name within 64
// characters, the language's tail added within the same 64.
constexpr std::size_t kDesktopTitleLimit = 64;
// Every title with its view suffix.
constexpr std::size_t kTitleLimit = 104;

std::string desktop_title(std::string_view prefix, std::string_view user, std::string_view tail);

// "name [kind]" of a compartment or DOS directory window, within 104.
std::string kind_title(std::string_view name, std::string_view kind);

// The base title and " (view)" within 104; an empty view adds nothing.
std::string with_view_suffix(std::string_view base, std::string_view view);

// Which of All (1132), All + DOS Files (1138) and Partial (1133) a view is.
enum class ViewKind { all, all_with_dos, partial };

// Partial: an editor selection, the DOS-only list mode 'c', or a name pattern.
ViewKind view_kind(char list_mode, std::string_view name_pattern, bool has_editor_selection);

} // namespace ordano::desktop
