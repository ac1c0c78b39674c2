/*
 * Turns a LOGFONT into a sized font with metrics and one-bit glyphs, using FreeType.
 * FontEngine::realize matches a face, looks in its cache and otherwise opens the font file and
 * builds a RealizedFont, whose constructor sets the size and derives the metrics. Glyphs are
 * rendered on first use and kept. When the library, the file or a single glyph cannot be loaded,
 * hollow boxes take its place, so callers still get widths and shapes.
 */
#include "winsys/gdi/font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "winsys/base/charset/code_pages.h"

namespace winsys::gdi {

// A null handle records that FreeType did not start. The library must outlive the faces opened
// from it, since FT_Done_FreeType destroys them and a later FT_Done_Face would reach freed memory.
struct FontEngine::Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~Library() {
        if (handle != nullptr) FT_Done_FreeType(handle);
    }
};

struct RealizedFont::Face {
    FT_Face handle = nullptr;
    ~Face() {
        if (handle != nullptr) FT_Done_Face(handle);
    }
};

namespace {

// The auto-hinter keeps advances regular when the two axes are scaled
// differently (the fonts' own instructions jump by pixels there).
constexpr FT_Int32 kHinting = FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO;

BYTE family_bits(FaceFamily family) {
    switch (family) {
    case FaceFamily::serif: return FF_ROMAN;
    case FaceFamily::mono: return FF_MODERN;
    default: return FF_SWISS;
    }
}

// Rounds to the nearest whole number, where a bare cast would cut 14.6 down to 14.
INT to_int16(double value) { return static_cast<INT>(std::lround(value)); }

// Fills the size-independent parts of the metrics.
TEXTMETRIC base_metrics(const LOGFONT& logfont, const FaceRequest& request) {
    TEXTMETRIC metrics{};
    // A bold request reports at least FW_BOLD, so 600 becomes 700; a weight of 0 without bold
    // becomes FW_NORMAL.
    metrics.tmWeight = static_cast<INT>(request.bold ? std::max<int>(logfont.lfWeight, FW_BOLD)
                                                     : (logfont.lfWeight > 0 ? logfont.lfWeight : FW_NORMAL));
    metrics.tmItalic = request.italic ? 1 : 0;
    metrics.tmUnderlined = logfont.lfUnderline ? 1 : 0;
    metrics.tmStruckOut = logfont.lfStrikeOut ? 1 : 0;
    metrics.tmFirstChar = 0x20;
    metrics.tmLastChar = 0xFF;
    metrics.tmDefaultChar = 0x7F;
    metrics.tmBreakChar = 0x20;
    bool variable = request.family != FaceFamily::mono;
    // Despite its name, TMPF_FIXED_PITCH set in this field means variable pitch, as Windows
    // defines it.
    metrics.tmPitchAndFamily = static_cast<BYTE>((variable ? TMPF_FIXED_PITCH : 0) | family_bits(request.family));
    metrics.tmCharSet = request.oem ? OEM_CHARSET : ANSI_CHARSET;
    metrics.tmDigitizedAspectX = 96;
    metrics.tmDigitizedAspectY = 96;
    return metrics;
}

} // namespace

RealizedFont::RealizedFont(const LOGFONT& logfont, const FaceRequest& request, std::unique_ptr<Face> face)
    : request_(request), face_(std::move(face)), metrics_(base_metrics(logfont, request)) {
    if (face_) {
        FT_Face f = face_->handle;
        double units = f->units_per_EM;
        double ascender = f->ascender;
        double descender = -static_cast<double>(f->descender);
        // A cell height covers ascender plus descender, a character height is the em itself. With
        // 1000 units, ascender 900, descender 300 and a cell of 24, the em is 24 * 1000 / 1200 =
        // 20, the ascent 18, the descent 6 and the internal leading 4.
        double em_y = request.cell_height > 0 ? request.cell_height * units / (ascender + descender)
                                              : static_cast<double>(request.char_height);
        double em_x = em_y;
        // FT_LOAD_NO_SCALE gives the advance in font units: a width of 8 with an 'x' of 500 units
        // in 1000 needs a horizontal em of 16.
        if (request.average_width > 0 && FT_Load_Char(f, 'x', FT_LOAD_NO_SCALE) == 0 &&
            f->glyph->advance.x > 0)
            em_x = request.average_width * units / static_cast<double>(f->glyph->advance.x);
        // Sizes are in 1/64 point, and at 72 dpi a point is one pixel.
        FT_Set_Char_Size(f, std::lround(em_x * 64), std::lround(em_y * 64), 72, 72);
        if (request.average_width > 0) fit_average_width(em_x, em_y);
        metrics_.tmAscent = to_int16(ascender * em_y / units);
        metrics_.tmHeight = request.cell_height > 0 ? static_cast<INT>(request.cell_height)
                                                    : to_int16((ascender + descender) * em_y / units);
        // Taken by subtraction so that ascent and descent add up to the height whatever the
        // rounding did.
        metrics_.tmDescent = static_cast<INT>(metrics_.tmHeight - metrics_.tmAscent);
        metrics_.tmInternalLeading = static_cast<INT>(std::max<long>(0, metrics_.tmHeight - std::lround(em_y)));
        metrics_.tmMaxCharWidth = static_cast<INT>((f->size->metrics.max_advance + 32) >> 6);
    } else {
        // Without a face the proportions are fixed: a character height of 10 gives height 12,
        // ascent 9, descent 3 and leading 2.
        int height = request.cell_height > 0 ? request.cell_height : request.char_height * 6 / 5;
        height = std::max(height, 4);
        metrics_.tmHeight = static_cast<INT>(height);
        metrics_.tmAscent = static_cast<INT>(height * 4 / 5);
        metrics_.tmDescent = static_cast<INT>(height - metrics_.tmAscent);
        metrics_.tmInternalLeading = static_cast<INT>(height / 6);
    }
    // Must follow the size and height settings above, because rendering uses the face's size and a
    // box is built from tmHeight and tmAscent.
    metrics_.tmAveCharWidth = static_cast<INT>(glyph('x').advance);
    if (!face_) metrics_.tmMaxCharWidth = metrics_.tmAveCharWidth;
    metrics_.tmMaxCharWidth = std::max(metrics_.tmMaxCharWidth, metrics_.tmAveCharWidth);
}

RealizedFont::~RealizedFont() = default;

// Hinting works on whole pixel sizes, so the scaled 'x' may come out a pixel
// off the width asked for; nudge the horizontal size until it matches.
void RealizedFont::fit_average_width(double em_x, double em_y) {
    FT_Face f = face_->handle;
    // Measuring also sets the face's size, so returning on a match leaves the face at the size
    // that fitted.
    auto hinted_x = [&](double size) {
        FT_Set_Char_Size(f, std::lround(size * 64), std::lround(em_y * 64), 72, 72);
        if (FT_Load_Char(f, 'x', kHinting) != 0) return -1;
        return static_cast<int>((f->glyph->advance.x + 32) >> 6);
    };
    int target = request_.average_width;
    if (hinted_x(em_x) == target) return;
    // em_x / target is the size change worth about one pixel of width. Steps of an eighth of that
    // go up to two pixels either way, the larger size first: for em_x 16 and target 8 the first
    // tries are 16.25 and 15.75.
    for (int step = 1; step <= 16; ++step)
        for (double size : {em_x + step * 0.125 * em_x / target, em_x - step * 0.125 * em_x / target})
            if (size > 1 && hinted_x(size) == target) return;
    hinted_x(em_x); // no size gives it exactly: keep the nominal one
}

const Glyph& RealizedFont::glyph(std::uint8_t byte) {
    // The slot is filled once per byte value, so the size must be final before the first glyph is
    // asked for.
    auto& slot = glyphs_[byte];
    if (!slot) slot = face_ ? render(byte) : box_glyph(byte);
    return *slot;
}

int RealizedFont::text_width(std::string_view text) {
    int width = 0;
    for (char c : text) width += advance(static_cast<std::uint8_t>(c));
    return width;
}

Glyph RealizedFont::render(std::uint8_t byte) {
    FT_Face f = face_->handle;
    char16_t code = request_.oem ? charset::oem_to_unicode(byte) : charset::ansi_to_unicode(byte);
    // A character the font lacks gives index 0, which loads the font's own missing-glyph shape;
    // box_glyph is used only if loading fails.
    FT_UInt index = FT_Get_Char_Index(f, code);
    Glyph glyph;
    if (FT_Load_Glyph(f, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | kHinting) != 0)
        return box_glyph(byte);
    FT_GlyphSlot slot = f->glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width * glyph.height), 0);
    for (int y = 0; y < glyph.height; ++y) {
        // Rows are pitch bytes apart, which may be more than the pixels need.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            // Mono bitmaps pack eight pixels to a byte, leftmost in the high bit: x 10 is byte 1,
            // shifted right by 5. Other modes are read as a byte per pixel and cut at half.
            bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0
                                                               : row[x] >= 128;
            glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)] = ink ? 1 : 0;
        }
    }
    return glyph;
}

// A hollow box a little narrower than the cell: readable as "a character here".
Glyph RealizedFont::box_glyph(std::uint8_t byte) const {
    Glyph glyph;
    int height = metrics_.tmHeight > 0 ? metrics_.tmHeight : 8;
    glyph.advance = request_.average_width > 0 ? request_.average_width : std::max(height / 2, 2);
    if (byte == ' ') return glyph;
    glyph.left = 0;
    glyph.width = std::max(glyph.advance - 1, 1);
    glyph.height = std::max(metrics_.tmAscent - 1, 1);
    // Top is measured up from the baseline, so the box stands on it.
    glyph.top = glyph.height;
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width * glyph.height), 0);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (y == 0 || x == 0 || y == glyph.height - 1 || x == glyph.width - 1)
                glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)] = 1;
    return glyph;
}

FontEngine::FontEngine() : library_(std::make_unique<Library>()) {
    if (library_->handle == nullptr) note_problem("the font library could not start; text is drawn as boxes");
}

void FontEngine::note_problem(std::string problem) {
    // Only the first problem is kept and printed, so repeated font failures do not flood stderr.
    if (!problem_.empty()) return;
    problem_ = std::move(problem);
    std::fprintf(stderr, "winsys: %s\n", problem_.c_str());
}

FontEngine::~FontEngine() = default;

RealizedFont& FontEngine::realize(const LOGFONT& logfont) {
    FaceRequest request = match_face(logfont);
    // Underline, strikeout and weight join the key because the metrics report them, even when the
    // same face file serves both fonts.
    Key key{request, logfont.lfUnderline != 0, logfont.lfStrikeOut != 0, logfont.lfWeight};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return *found->second;

    std::unique_ptr<RealizedFont::Face> face;
    if (library_->handle != nullptr) {
        auto file = find_face_file(request.family, request.bold, request.italic);
        FT_Face handle = nullptr;
        if (file && FT_New_Face(library_->handle, file->c_str(), 0, &handle) == 0 && FT_IS_SCALABLE(handle)) {
            face = std::make_unique<RealizedFont::Face>();
            face->handle = handle;
        } else {
            // A file that opened but is not scalable still holds a face, which has to be closed
            // here.
            if (handle != nullptr) FT_Done_Face(handle);
            note_problem(file ? "the font file " + file->string() + " could not be loaded; text is drawn as boxes"
                              : std::string("no DejaVu font file was found (install fonts-dejavu-core); "
                                            "text is drawn as boxes"));
        }
    }
    auto font = std::make_unique<RealizedFont>(logfont, request, std::move(face));
    // Taken before the pointer moves into the map; the font itself stays where it is on the heap.
    // Fonts drawn as boxes are cached too, so a failed file is not tried again for that key.
    RealizedFont& realized = *font;
    fonts_.emplace(key, std::move(font));
    return realized;
}

} // namespace winsys::gdi
