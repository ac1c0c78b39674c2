/*
 * Draws icons at three times their size on a teal sheet, ten to a row with a label under each, and
 * writes the sheet to an image file. The sheet is sized from the number of pictures, then each
 * picture is placed by its index and drawn with its label. With an overlay each row gets a second
 * band below it, which repeats the icons with the overlay on top.
 */
#include "tests/resources/icon_sheet.h"

#include <array>
#include <cctype>
#include <string_view>

#include "winsys/display/screenshot.h"
#include "winsys/gdi/framebuffer.h"

namespace ordano::testing {
namespace {

using winsys::gdi::Framebuffer;
using winsys::gdi::Pixel;
using winsys::resources::IconImage;

constexpr int kScale = 3;
// A 32 pixel icon takes 96 pixels, with 8 left on each side: 112 in all.
constexpr int kCell = 32 * kScale + 16;
constexpr int kLabel = 14;
constexpr int kColumns = 10;
constexpr Pixel kTeal = 0xFF008080u;
constexpr Pixel kWhite = 0xFFFFFFFFu;

// 3x5 glyphs for labels, one string of 15 cells per character.
std::string_view glyph(char c) {
    // Adjacent literals join into one string, so each digit is five rows of three cells from the
    // top down, and the array index is the digit's value.
    static constexpr std::array<std::string_view, 10> digits = {
        "###" "#.#" "#.#" "#.#" "###", ".#." "##." ".#." ".#." "###", "##." "..#" ".#." "#.." "###",
        "##." "..#" ".#." "..#" "##.", "#.#" "#.#" "###" "..#" "..#", "###" "#.." "##." "..#" "##.",
        ".##" "#.." "###" "#.#" "###", "###" "..#" ".#." ".#." ".#.", "###" "#.#" "###" "#.#" "###",
        "###" "#.#" "###" "..#" "##.",
    };
    if (std::isdigit(static_cast<unsigned char>(c))) return digits[static_cast<std::size_t>(c - '0')];
    switch (c) {
    case 'C': return ".##" "#.." "#.." "#.." ".##";
    case 'I': return "###" ".#." ".#." ".#." "###";
    case 'S': return ".##" "#.." ".#." "..#" "##.";
    case 'R': return "##." "#.#" "##." "#.#" "#.#";
    case 'H': return "#.#" "#.#" "###" "#.#" "#.#";
    case 'N': return "##." "#.#" "#.#" "#.#" "#.#";
    case 'T': return "###" ".#." ".#." ".#." ".#.";
    case 'L': return "#.." "#.." "#.." "#.." "###";
    case 'A': return ".#." "#.#" "###" "#.#" "#.#";
    case 'O': return ".#." "#.#" "#.#" "#.#" ".#.";
    // Any other character is drawn as a blank but still takes up its place in the label.
    default: return "..." "..." "..." "..." "...";
    }
}

// Each glyph cell becomes 2x2 pixels, so a character is 6 wide and 10 high, and the step of 8
// leaves a gap of 2. Up to 13 characters stay within the picture's cell: 8 + 13 * 8 = 112.
void draw_label(Framebuffer& sheet, int x, int y, std::string_view label) {
    for (char c : label) {
        std::string_view g = glyph(c);
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 3; ++i)
                if (g[static_cast<std::size_t>(j * 3 + i)] == '#')
                    for (int a = 0; a < 2; ++a)
                        for (int b = 0; b < 2; ++b) sheet.at(x + i * 2 + a, y + j * 2 + b) = kWhite;
        x += 8;
    }
}

// As DrawIcon puts it on the screen: transparent pixels leave the screen,
// inverting ones invert it.
void draw_icon(Framebuffer& sheet, int x, int y, const IconImage& icon) {
    for (int j = 0; j < icon.height; ++j)
        for (int i = 0; i < icon.width; ++i) {
            std::uint32_t argb = icon.pixel(i, j);
            for (int a = 0; a < kScale; ++a)
                for (int b = 0; b < kScale; ++b) {
                    // A reference to the sheet's own pixel, since inverting works on what is
                    // already there: an overlay inverts the icon drawn before it.
                    Pixel& p = sheet.at(x + i * kScale + a, y + j * kScale + b);
                    // Inversion is tested first, so the alpha of an inverting pixel plays no part;
                    // otherwise zero alpha leaves the sheet as it is, and any other alpha paints
                    // fully opaque.
                    if (icon.inverts(i, j))
                        p ^= winsys::gdi::kRgbMask;
                    else if ((argb >> 24) != 0)
                        p = winsys::gdi::kOpaque | (argb & winsys::gdi::kRgbMask);
                }
        }
}

} // namespace

std::string write_icon_sheet(const std::filesystem::path& file, const std::vector<SheetPicture>& pictures,
                             const std::optional<IconImage>& overlay) {
    // Rounds up, so 10 pictures need one row and 11 need two.
    int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
    int bands = overlay ? 2 : 1;
    Framebuffer sheet(kColumns * kCell, rows * bands * (kCell + kLabel), kTeal);
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        int column = static_cast<int>(n % kColumns);
        int row = static_cast<int>(n / kColumns);
        for (int band = 0; band < bands; ++band) {
            int x = column * kCell + 8;
            // The bands of one row lie next to each other. Picture 12 with an overlay is in column
            // 2, row 1; its second band starts at x = 2 * 112 + 8 = 232 and y = (1 * 2 + 1) * 126
            // + 8 = 386.
            int y = (row * bands + band) * (kCell + kLabel) + 8;
            draw_icon(sheet, x, y, pictures[n].image);
            if (band == 1) draw_icon(sheet, x, y, *overlay);
            draw_label(sheet, x, y + 32 * kScale + 4, pictures[n].label);
        }
    }
    // The error_code overload does not throw; if the directory could not be made, the result of
    // the write below is what counts.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    auto written = winsys::display::write_screenshot(sheet, file);
    // An empty string means success, anything else is the writer's error text.
    return written ? std::string() : written.error();
}

} // namespace ordano::testing
