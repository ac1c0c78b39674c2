// Contact sheets of icons for review by eye: each picture at 3x on the
// desktop's teal, its id under it, and a second row of cells with an overlay
// (the busy mark) drawn over every picture.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "winsys/kernel/resources/resource_image.h"

namespace ordano::testing {

struct SheetPicture {
    std::string label; // digits and upper-case letters
    winsys::resources::IconImage image;
};

// Writes the sheet as a PNG; returns an error text, empty on success.
std::string write_icon_sheet(const std::filesystem::path& file, const std::vector<SheetPicture>& pictures,
                             const std::optional<winsys::resources::IconImage>& overlay = std::nullopt);

} // namespace ordano::testing
