/*
 * Decides which typeface stands in for a requested LOGFONT and where its file is. match_face
 * reduces the LOGFONT to family, style, character set and size without touching the disk.
 * find_face_file turns family and style into a DejaVu file name, tries fixed folders and finally
 * asks fontconfig. The two share no state; the family and style from the first are what the second
 * takes.
 */
#include "winsys/gdi/font_matching.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cctype>
#include <string_view>

namespace winsys::gdi {

namespace {

std::string lower_face_name(const LOGFONT& font) {
    std::string name;
    // Bounded by the array, so a name that fills it without a terminator is read no further.
    for (char c : font.lfFaceName) {
        if (c == '\0') break;
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return name;
}

struct NamedFace {
    std::string_view name;
    FaceFamily family;
    bool force_bold;
};

// Names must be in lower case here, since only the requested name is lowered before the exact
// comparison.
constexpr std::array kNamedFaces{
    NamedFace{"system", FaceFamily::sans_condensed, true},
    NamedFace{"helv", FaceFamily::sans, false},
    NamedFace{"ms sans serif", FaceFamily::sans, false},
    NamedFace{"arial", FaceFamily::sans, false},
    NamedFace{"swiss", FaceFamily::sans, false},
    NamedFace{"small fonts", FaceFamily::sans, false},
    NamedFace{"courier", FaceFamily::mono, false},
    NamedFace{"courier new", FaceFamily::mono, false},
    NamedFace{"terminal", FaceFamily::mono, false},
    NamedFace{"fixedsys", FaceFamily::mono, false},
    NamedFace{"modern", FaceFamily::mono, false},
    NamedFace{"tms rmn", FaceFamily::serif, false},
    NamedFace{"ms serif", FaceFamily::serif, false},
    NamedFace{"times new roman", FaceFamily::serif, false},
    NamedFace{"roman", FaceFamily::serif, false},
};

// The low two bits hold the pitch and the high four the family: 0x12 is variable pitch with
// FF_ROMAN and gives serif. Fixed pitch is tested first and overrides the family.
FaceFamily family_from_pitch_and_family(BYTE pitch_and_family) {
    if ((pitch_and_family & 0x03) == FIXED_PITCH) return FaceFamily::mono;
    switch (pitch_and_family & 0xF0) {
    case FF_MODERN: return FaceFamily::mono;
    case FF_ROMAN: return FaceFamily::serif;
    default: return FaceFamily::sans;
    }
}

std::string_view dejavu_file_stem(FaceFamily family) {
    switch (family) {
    case FaceFamily::sans: return "DejaVuSans";
    case FaceFamily::sans_condensed: return "DejaVuSansCondensed";
    case FaceFamily::serif: return "DejaVuSerif";
    case FaceFamily::mono: return "DejaVuSansMono";
    }
    return "DejaVuSans";
}

std::string dejavu_file_name(FaceFamily family, bool bold, bool italic) {
    std::string name(dejavu_file_stem(family));
    bool serif = family == FaceFamily::serif;
    // The serif face calls its slanted style Italic, the others Oblique, as in
    // DejaVuSansMono-BoldOblique.ttf.
    if (bold && italic) name += serif ? "-BoldItalic" : "-BoldOblique";
    else if (bold) name += "-Bold";
    else if (italic) name += serif ? "-Italic" : "-Oblique";
    return name + ".ttf";
}

std::optional<std::filesystem::path> fontconfig_lookup(FaceFamily family, bool bold, bool italic) {
    if (!FcInit()) return std::nullopt;
    const char* name = family == FaceFamily::mono    ? "monospace"
                       : family == FaceFamily::serif ? "serif"
                                                     : "sans-serif";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (pattern == nullptr) return std::nullopt;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions must precede the match, which expects a completed pattern. The match is
    // the nearest installed font, so it needn't be a DejaVu face.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<std::filesystem::path> found;
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        found = std::filesystem::path(reinterpret_cast<const char*>(file));
    // The file string belongs to the match, so the path had to be copied from it before this.
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace

FaceRequest match_face(const LOGFONT& font) {
    FaceRequest request;
    std::string name = lower_face_name(font);
    bool named = false;
    for (const NamedFace& face : kNamedFaces)
        if (face.name == name) {
            request.family = face.family;
            request.bold = face.force_bold;
            named = true;
            break;
        }
    if (!named) request.family = family_from_pitch_and_family(font.lfPitchAndFamily);
    // A fixed pitch asked for outright wins over a proportional face name.
    if ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH) request.family = FaceFamily::mono;
    // Weight can only add bold: "system" stays bold even at FW_NORMAL.
    if (font.lfWeight >= FW_SEMIBOLD) request.bold = true;
    request.italic = font.lfItalic != 0;
    request.oem = font.lfCharSet == OEM_CHARSET;
    // Positive is the cell height, negative the character height: -13 sets char_height to 13. Zero
    // takes the default cell.
    if (font.lfHeight > 0) request.cell_height = font.lfHeight;
    else if (font.lfHeight < 0) request.char_height = -static_cast<int>(font.lfHeight);
    else request.cell_height = kDefaultCellHeight;
    request.average_width = font.lfWidth > 0 ? font.lfWidth : 0;
    return request;
}

std::optional<std::filesystem::path> find_face_file(FaceFamily family, bool bold, bool italic) {
    static constexpr std::array<std::string_view, 3> kFolders{
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/local/share/fonts"};
    std::string file = dejavu_file_name(family, bold, italic);
    std::error_code error;
    for (std::string_view folder : kFolders) {
        std::filesystem::path path = std::filesystem::path(folder) / file;
        // With the error code, a folder that can't be read counts as a miss instead of throwing.
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    // Plain sans is tried before a fontconfig search for the condensed family. The recursion goes
    // one level deep, since it passes a different family, and may itself reach fontconfig.
    if (family == FaceFamily::sans_condensed) {
        if (auto plain = find_face_file(FaceFamily::sans, bold, italic)) return plain;
    }
    return fontconfig_lookup(family, bold, italic);
}

} // namespace winsys::gdi
