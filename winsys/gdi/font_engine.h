// Fonts realized from LOGFONTs through FreeType: metrics as TEXTMETRIC
// gives them and monochrome glyphs for the 256 bytes of the font's
// character set, rendered once and kept (text drawing is hot). When no face
// file can be found or loaded, a font of hollow boxes with the same metrics
// stands in and the engine says why, once.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/gdi/font_matching.h"
#include "winsys/gdi/gdi_types.h"

namespace winsys::gdi {

struct Glyph {
    int advance = 0;  // pixels to the next character's origin
    int left = 0;     // bitmap's left edge from the origin
    int top = 0;      // bitmap's top row above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage; // width * height, 1 = ink

    bool ink(int x, int y) const { return coverage[static_cast<std::size_t>(y * width + x)] != 0; }
};

class RealizedFont {
  public:
    struct Face; // FreeType state, owned

    RealizedFont(const LOGFONT& logfont, const FaceRequest& request, std::unique_ptr<Face> face);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    const TEXTMETRIC& metrics() const { return metrics_; }
    const Glyph& glyph(std::uint8_t byte);
    int advance(std::uint8_t byte) { return glyph(byte).advance; }
    int text_width(std::string_view text);
    bool underline() const { return metrics_.tmUnderlined != 0; }
    bool strike_out() const { return metrics_.tmStruckOut != 0; }
    bool is_fallback() const { return face_ == nullptr; }

  private:
    void fit_average_width(double em_x, double em_y);
    Glyph render(std::uint8_t byte);
    Glyph box_glyph(std::uint8_t byte) const;

    FaceRequest request_;
    std::unique_ptr<Face> face_;
    TEXTMETRIC metrics_{};
    std::array<std::optional<Glyph>, 256> glyphs_;
};

class FontEngine {
  public:
    FontEngine();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // The same font for the same LOGFONT, for the machine's lifetime.
    RealizedFont& realize(const LOGFONT& logfont);

    // Why text is drawn as boxes, when it is; empty otherwise.
    const std::string& problem() const { return problem_; }

  private:
    struct Library;
    void note_problem(std::string problem);
    struct Key {
        FaceRequest request;
        bool underline;
        bool strike_out;
        int weight;
        friend auto operator<=>(const Key&, const Key&) = default;
    };

    std::unique_ptr<Library> library_;
    std::map<Key, std::unique_ptr<RealizedFont>> fonts_;
    std::string problem_;
};

} // namespace winsys::gdi
