// Finding a module or program file by the platform's search order: a name
// with a directory is taken as it is; a bare name is looked for in the
// current directory, the Windows directory, its SYSTEM directory, the
// directory of the calling task's module file, then each PATH directory.
#pragma once

#include "winsys/base/context/result.h"
#include "winsys/kernel/modules/module_files.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::modules {

struct SearchPlaces {
    std::string windows_directory;     // "C:\WINDOWS"; empty: not searched
    std::string task_module_directory; // empty when the caller has no module file
    std::vector<std::string> path_directories;
};

// The directories of a PATH value, in order (';' separated, blanks trimmed).
std::vector<std::string> split_path_variable(std::string_view path);

// The directories a bare name is looked for in, after the current directory.
std::vector<std::string> search_directories(const SearchPlaces& places);

// A name without an extension is tried with each of `extensions` in turn
// (".DLL"; ".EXE", ".COM" ...). Returns the full DOS path of the file found;
// 3 when a given directory does not exist, else 2 when nothing was found.
Result<std::string, LoadError> find_module_file(const ModuleFiles& files, std::string_view name,
                                                std::span<const std::string_view> extensions,
                                                const SearchPlaces& places);

} // namespace winsys::modules
