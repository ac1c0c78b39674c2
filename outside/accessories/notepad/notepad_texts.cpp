/*
 * Builds the title, questions and error messages as plain strings; showing them is left to the
 * callers. Texts about a file take its path, and an empty path is worded as kUntitled.
 */
#include "outside/accessories/notepad/notepad_texts.h"

#include "outside/accessories/notepad/dos_path.h"

namespace ordano::outside::notepad {

namespace {

// Messages show the whole path, so files of the same name in different directories can be told
// apart.
std::string shown_name(std::string_view path) { return path.empty() ? std::string(kUntitled) : std::string(path); }

} // namespace

// The title keeps only the last part: "C:\DOCS\NOTE.TXT" gives "Notepad - NOTE.TXT". The empty
// path is handled before file_part is called.
std::string window_title(std::string_view path) {
    return std::string(kAppName) + " - " + (path.empty() ? std::string(kUntitled) : file_part(path));
}

std::string save_question(std::string_view path) {
    return "The text in the " + shown_name(path) + " file has changed.\n\nDo you want to save the changes?";
}

std::string file_error_text(FileError error, std::string_view path) {
    const std::string name = shown_name(path);
    switch (error) {
    case FileError::not_found: return "Cannot find the " + name + " file.\n\nCheck the name and try again.";
    case FileError::cannot_open: return "Cannot open the " + name + " file.";
    case FileError::too_large: return "The " + name + " file is too large for Notepad.";
    case FileError::not_text: return "The " + name + " file is not a text file.";
    case FileError::cannot_read: return "Cannot read the " + name + " file.";
    case FileError::cannot_write:
        return "Cannot write the " + name + " file.\n\nMake sure the disk is not full or write-protected.";
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    return "Cannot use the " + name + " file.";
}

std::string create_question(std::string_view path) {
    return "Cannot find the " + shown_name(path) + " file.\n\nDo you want to create a new file?";
}

std::string replace_question(std::string_view path) {
    return "The " + shown_name(path) + " file already exists.\n\nDo you want to replace it?";
}

std::string not_found_text(std::string_view what) { return "Cannot find \"" + std::string(what) + "\"."; }

} // namespace ordano::outside::notepad
