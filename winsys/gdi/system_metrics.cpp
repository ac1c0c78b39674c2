/*
 * Fills a table of fixed sizes once, in the constructor, with the screen size as its only input.
 * Later lookups read from it, and only the icon spacing can change afterwards.
 */
#include "winsys/gdi/system_metrics.h"

namespace winsys::gdi {

SystemMetrics::SystemMetrics(int screen_width, int screen_height) {
    // No range check here, so pass SM_ constants only. Entries not set below stay 0 from the
    // array's initialiser.
    auto set = [&](int index, int value) { values_[static_cast<std::size_t>(index)] = value; };
    // Used for both the caption height and the full-screen client height, so the two agree: a
    // 480-pixel screen leaves 460.
    constexpr int caption = 20; // includes the line under the caption
    set(SM_CXSCREEN, screen_width);
    set(SM_CYSCREEN, screen_height);
    set(SM_CXVSCROLL, 16);
    set(SM_CYHSCROLL, 16);
    set(SM_CYVSCROLL, 16);
    set(SM_CXHSCROLL, 16);
    set(SM_CYVTHUMB, 16);
    set(SM_CXHTHUMB, 16);
    set(SM_CYCAPTION, caption);
    set(SM_CXBORDER, 1);
    set(SM_CYBORDER, 1);
    set(SM_CXDLGFRAME, 4);
    set(SM_CYDLGFRAME, 4);
    set(SM_CXFRAME, 4);
    set(SM_CYFRAME, 4);
    set(SM_CXICON, 32);
    set(SM_CYICON, 32);
    set(SM_CXCURSOR, 32);
    set(SM_CYCURSOR, 32);
    set(SM_CYMENU, 18);
    set(SM_CXSIZE, 18);
    set(SM_CYSIZE, 18);
    set(SM_CXFULLSCREEN, screen_width);
    set(SM_CYFULLSCREEN, screen_height - caption);
    set(SM_MOUSEPRESENT, 1);
    set(SM_CXMIN, 100);
    set(SM_CYMIN, 27);
    set(SM_CXMINTRACK, 100);
    set(SM_CYMINTRACK, 27);
    set(SM_CXDOUBLECLK, 4);
    set(SM_CYDOUBLECLK, 4);
    set(SM_CXICONSPACING, 64);
    set(SM_CYICONSPACING, 64);
}

int SystemMetrics::get(int index) const {
    if (index < 0 || index >= SM_CMETRICS) return 0;
    return values_[static_cast<std::size_t>(index)];
}

// Changes the horizontal spacing only. With 32-pixel icons, 20 is raised to 32 and 75 stays 75.
void SystemMetrics::set_icon_spacing(int pixels) {
    // Never closer than an icon's own width.
    values_[SM_CXICONSPACING] = pixels < values_[SM_CXICON] ? values_[SM_CXICON] : pixels;
}

} // namespace winsys::gdi
