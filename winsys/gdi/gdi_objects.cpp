/*
 * Stores pens, brushes and fonts under handles and sets up the stock objects. The constructor
 * makes the stock objects through the same create() as other objects and notes their handles by
 * index. That list is what lets remove() refuse them. Handles come from a pool passed in from
 * outside, so an entry and its handle are given up together.
 */
#include "winsys/gdi/gdi_objects.h"

#include <cstring>

namespace winsys::gdi {

namespace {


// A positive height is the cell height and a negative one the character height; width 0 leaves the
// face its own proportions. The zeroed record keeps the copied face name terminated.
LOGFONT make_logfont(int height, int width, int weight, BYTE charset, BYTE pitch_and_family, const char* face) {
    LOGFONT font{};
    font.lfHeight = static_cast<INT>(height);
    font.lfWidth = static_cast<INT>(width);
    font.lfWeight = static_cast<INT>(weight);
    font.lfCharSet = charset;
    font.lfPitchAndFamily = pitch_and_family;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

} // namespace

// The VGA system font: 16-pixel cells, 8 pixels wide on average, bold.
LOGFONT system_logfont() {
    return make_logfont(16, 8, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
}

LOGFONT stock_logfont(int stock_index) {
    switch (stock_index) {
    case OEM_FIXED_FONT: return make_logfont(12, 8, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal");
    case ANSI_FIXED_FONT: return make_logfont(-13, 0, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier");
    case ANSI_VAR_FONT: return make_logfont(-11, 0, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "Helv");
    case SYSTEM_FIXED_FONT: return make_logfont(16, 8, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys");
    // SYSTEM_FONT and DEVICE_DEFAULT_FONT end up here, as does an index that is no font.
    default: return system_logfont();
    }
}

ObjectTable::ObjectTable(HandlePool& handles) : handles_(handles) {
    // If the pool has no handle to give, the slot receives 0.
    auto make_stock = [&](int index, GdiObject object) { stock_[static_cast<std::size_t>(index)] = create(std::move(object)); };
    make_stock(WHITE_BRUSH, BrushObject{BS_SOLID, RGB(255, 255, 255), 0});
    make_stock(LTGRAY_BRUSH, BrushObject{BS_SOLID, RGB(192, 192, 192), 0});
    make_stock(GRAY_BRUSH, BrushObject{BS_SOLID, RGB(128, 128, 128), 0});
    make_stock(DKGRAY_BRUSH, BrushObject{BS_SOLID, RGB(64, 64, 64), 0});
    make_stock(BLACK_BRUSH, BrushObject{BS_SOLID, RGB(0, 0, 0), 0});
    make_stock(NULL_BRUSH, BrushObject{BS_NULL, RGB(0, 0, 0), 0});
    make_stock(WHITE_PEN, PenObject{PS_SOLID, 1, RGB(255, 255, 255)});
    make_stock(BLACK_PEN, PenObject{PS_SOLID, 1, RGB(0, 0, 0)});
    make_stock(NULL_PEN, PenObject{PS_NULL, 1, RGB(0, 0, 0)});
    for (int font : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT})
        make_stock(font, FontObject{stock_logfont(font)});
}

HGDIOBJ ObjectTable::create(GdiObject object) {
    auto handle = handles_.issue();
    // Without a handle nothing is stored, and the object passed in is dropped.
    if (!handle) return 0;
    objects_.emplace(*handle, std::move(object));
    return *handle;
}

bool ObjectTable::remove(HGDIOBJ handle) {
    if (is_stock(handle)) return false;
    // The handle is retired only after an entry was really erased, so a second remove or a foreign
    // handle does not disturb the pool.
    if (objects_.erase(handle) == 0) return false;
    handles_.retire(handle);
    return true;
}

const GdiObject* ObjectTable::find(HGDIOBJ handle) const {
    auto found = objects_.find(handle);
    // Points at the table's own entry, so it must not be used after that object is removed.
    return found == objects_.end() ? nullptr : &found->second;
}

HGDIOBJ ObjectTable::stock(int index) const {
    if (index < 0 || index >= static_cast<int>(stock_.size())) return 0;
    return stock_[static_cast<std::size_t>(index)];
}

bool ObjectTable::is_stock(HGDIOBJ handle) const {
    // A stock slot can hold 0, which would otherwise make the null handle look like a stock
    // object.
    if (handle == 0) return false;
    for (HGDIOBJ stock : stock_)
        if (stock == handle) return true;
    return false;
}

} // namespace winsys::gdi
