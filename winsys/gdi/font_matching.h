// Which face file serves a LOGFONT. The platform's face names map onto the
// DejaVu families of the Debian font packages: "System" is a bold condensed
// sans, "Helv" / "MS Sans Serif" a sans, "Courier" / "Terminal" / fixed pitch
// the mono face, "Tms Rmn" / roman the serif.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "winsys/gdi/gdi_types.h"

namespace winsys::gdi {

enum class FaceFamily { sans, sans_condensed, serif, mono };

struct FaceRequest {
    FaceFamily family = FaceFamily::sans;
    bool bold = false;
    bool italic = false;
    bool oem = false; // bytes are OEM (code page 850), not ANSI
    int cell_height = 0;    // > 0: ascent + descent in pixels
    int char_height = 0;    // > 0: the em in pixels (when cell_height is 0)
    int average_width = 0;  // 0: the face's own aspect

    friend bool operator==(const FaceRequest&, const FaceRequest&) = default;
    friend auto operator<=>(const FaceRequest&, const FaceRequest&) = default;
};

// The default cell height for lfHeight 0.
constexpr int kDefaultCellHeight = 16;

FaceRequest match_face(const LOGFONT& font);

// The face file for a family and style: the known DejaVu paths first (so
// metrics are the same on every machine), then fontconfig.
std::optional<std::filesystem::path> find_face_file(FaceFamily family, bool bold, bool italic);

} // namespace winsys::gdi
