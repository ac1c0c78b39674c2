// Whether one DOS path lies inside the tree of another: a move or copy of a
// directory into itself would never end.
#pragma once

#include <string_view>

#include "filing/store/store_path.h"

namespace ordano::filing {

// `path` is `tree` itself or lies below it.
inline bool path_within(std::string_view path, std::string_view tree) {
    if (path.size() < tree.size() || !same_text_ignoring_case(path.substr(0, tree.size()), tree)) return false;
    return path.size() == tree.size() || path[tree.size()] == '\\' || (!tree.empty() && tree.back() == '\\');
}

} // namespace ordano::filing
