// The resources of every module on contact sheets, for review by eye: RESVIEW
// shows every dialog of every module, drops down every popup of every menu
// and draws every icon and cursor at four times its size, and each picture
// is cut from the screen and laid on sheets, three a module
// (KESTLANG_dialogs.png, KESTLANG_menus.png, KESTLANG_pictures.png ... in the
// folder given), with an index naming each cell by its place (index.txt).
//
//   resource_contact_sheet FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "host/system_modules.h"
#include "tests/scenarios/resview/resview_machine.h"
#include "winsys/display/screenshot.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_table.h"

namespace {

namespace res = winsys::resources;
using ordano::scenarios::resview::resview;
using ordano::scenarios::resview::ResviewMachine;
using winsys::gdi::Box;
using winsys::gdi::Framebuffer;
using winsys::gdi::Pixel;

constexpr int kSheetWidth = 1400;
constexpr int kGap = 8;
// Opaque, with no red and half green and blue. It fills the gaps and whatever space a row leaves
// below its lower shots.
constexpr Pixel kTeal = 0xFF008080u;

// A picture copied from the screen, so the screen may change afterwards. The pixels lie row by row
// from the top, and the one at column col of row row is at row * width + col.
struct Shot {
    std::string label;
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

// Gathers shots with take() until write() lays them on one sheet and empties the list, so the
// calls between two writes decide what shares a sheet. It keeps a reference to the machine, which
// has to outlive it.
class Camera {
  public:
    explicit Camera(ResviewMachine& m) : m_(m) {}

    // Runs script lines on the machine. A failure is printed and returned as false, and the caller
    // goes on with the next picture.
    bool run(const std::string& script) {
        const auto done = m_.run(script);
        if (done.status != 0) std::fprintf(stderr, "resource_contact_sheet: %s", done.output.c_str());
        return done.status == 0;
    }

    // The union of the top-level windows of `classes` that are visible.
    void take(const std::string& label, const std::vector<std::string>& classes) {
        Box area{0, 0, 0, 0};
        bool any = false;
        for (const auto& w : m_.driver().windows()) {
            // Child windows are passed over, and so are hidden ones, which would widen the area
            // without showing anything.
            if (w.depth != 0 || !w.visible) continue;
            if (std::find(classes.begin(), classes.end(), w.class_name) == classes.end()) continue;
            const Box box = Box::from_rect(w.rect);
            // The first box is taken as it is, because a union with the empty box at 0,0 would
            // stretch the area to the screen's corner. After that the edges grow outward:
            // 10,10,50,40 joined with 30,5,90,20 gives 10,5,90,40.
            area = any ? Box{std::min(area.left, box.left), std::min(area.top, box.top), std::max(area.right, box.right),
                             std::max(area.bottom, box.bottom)}
                       : box;
            any = true;
        }
        if (!any) {
            std::fprintf(stderr, "resource_contact_sheet: nothing shown for %s\n", label.c_str());
            return;
        }
        const Framebuffer& screen = m_.scenario().machine().graphics().framebuffer();
        // A window may hang over the edge of the screen. Cutting the area to the screen keeps the
        // reads below inside the framebuffer.
        area = Box{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, screen.width()),
                   std::min(area.bottom, screen.height())};
        Shot shot{label, area.right - area.left, area.bottom - area.top, {}};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) shot.pixels.push_back(screen.at(x, y));
        shots_.push_back(std::move(shot));
    }

    // Lays the shots out in rows and writes the sheet and its index lines.
    bool write(const std::filesystem::path& file, std::ofstream& index) {
        // A module may have no menus or no pictures. That counts as success and leaves neither a
        // file nor index lines.
        if (shots_.empty()) return true;
        int x = kGap, y = kGap, row_height = 0, height = kGap;
        std::vector<std::pair<int, int>> places;
        for (const Shot& s : shots_) {
            // Starts a new row when the shot and its gap would pass the sheet's width. After a
            // shot 700 wide x is 716, and a second one would need 716 + 700 + 8 = 1424, more than
            // 1400, so it goes to x 8 below the tallest shot of the row. The test x > kGap keeps a
            // very wide shot from leaving an empty row behind.
            if (x + s.width + kGap > kSheetWidth && x > kGap) {
                x = kGap;
                y += row_height + kGap;
                row_height = 0;
            }
            places.emplace_back(x, y);
            x += s.width + kGap;
            row_height = std::max(row_height, s.height);
            // Follows the lowest edge so far, so that the sheet can be made at its final height
            // once every place is known.
            height = std::max(height, y + row_height + kGap);
        }
        Framebuffer sheet(kSheetWidth, height, kTeal);
        index << file.filename().string() << ":\n";
        for (std::size_t i = 0; i < shots_.size(); ++i) {
            const Shot& s = shots_[i];
            for (int row = 0; row < s.height; ++row)
                for (int col = 0; col < s.width; ++col)
                    sheet.at(places[i].first + col, places[i].second + row) =
                        s.pixels[static_cast<std::size_t>(row * s.width + col)];
            index << "  " << s.label << " at " << places[i].first << "," << places[i].second << "\n";
        }
        // The pixels are on the sheet by now. Clearing before the file is written means the next
        // sheet starts empty even when this write fails.
        shots_.clear();
        const auto written = winsys::display::write_screenshot(sheet, sheet.bounds(), file);
        if (!written) std::fprintf(stderr, "resource_contact_sheet: %s\n", written.error().c_str());
        return written.ok();
    }

  private:
    ResviewMachine& m_;
    std::vector<Shot> shots_;
};

// The same text goes into the RESVIEW command and into the label, so an index line can be used to
// call the resource up again.
std::string key_text(const res::ResourceName& name) {
    return name.is_id() ? std::to_string(name.id()) : name.name();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resource_contact_sheet FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // The folder has to exist before the index is opened, as opening a file stream creates no
    // folders.
    std::filesystem::create_directories(folder);
    std::ofstream index(folder / "index.txt");

    winsys::modules::ModuleRegistry registry;
    ordano::host::add_system_modules(registry);
    ResviewMachine m;
    Camera camera(m);
    bool ok = true;

    // A module loaded under a second name (KILANG, KESTINST) has the same
    // resources as the first: it is shown once.
    std::vector<const winsys::modules::ModuleDefinition*> shown;
    for (const auto* module : registry.all()) {
        if (module->resources.empty()) continue;
        // Twins are told by the address of their resource bytes, not by comparing contents.
        // Modules without resources are skipped first, since empty ones could share an address
        // without being twins.
        const bool twin = std::any_of(shown.begin(), shown.end(),
                                      [&](const auto* other) { return other->resources.data() == module->resources.data(); });
        if (!twin) shown.push_back(module);
    }
    const std::string here = "C:\\ORDANO\\";
    for (const auto* module : shown) {
        auto loaded = res::ResourceTable::load(module->resources);
        if (!loaded) continue;
        const res::ResourceTable& table = *loaded;
        const std::string file = module->file_name;
        const std::string stem = module->name;
        // Goes through the whole table for one type and calls shoot in table order, which is also
        // the order of the shots on the sheet.
        auto each = [&](WORD type, auto&& shoot) {
            for (const auto& entry : table.entries())
                if (entry.type == res::ResourceName(type)) shoot(entry);
        };
        each(res::type_id::dialog, [&](const res::ResourceTable::Entry& entry) {
            const std::string key = key_text(entry.name);
            // The run stands before && ok, so it is carried out even after an earlier failure,
            // while the failure itself is kept for the exit status.
            ok = camera.run(resview(here + file + " dialog " + key)) && ok;
            // "#32770" is the window class Windows gives to dialogs, so the dialog is cut out
            // without the RESVIEW window around it.
            camera.take(file + " dialog " + key, {"#32770"});
            ok = camera.run("key escape\npress OK\n") && ok;
        });
        ok = camera.write(folder / (stem + "_dialogs.png"), index) && ok;

        each(res::type_id::menu, [&](const res::ResourceTable::Entry& entry) {
            const auto menu = table.menu(entry.name);
            const std::string key = key_text(entry.name);
            ok = camera.run(resview(here + file + " menu " + key)) && ok;
            // If the menu cannot be read the loop does nothing, but RESVIEW is still opened before
            // it and closed after it.
            for (std::size_t i = 0; menu && i < menu->items.size(); ++i) {
                if (!menu->items[i].is_popup()) continue;
                // Alt selects the first item of the menu bar, each Right moves one item on, and
                // Down opens the popup. For i = 2 the line is "key alt right right down". Plain
                // items on the bar are not shot, but they count as steps and in the popup's
                // number.
                std::string keys = "key alt";
                for (std::size_t r = 0; r < i; ++r) keys += " right";
                ok = camera.run(keys + " down\n") && ok;
                // "#32768" is the class of popup menus. RESVIEW is taken along so that the popup
                // is seen hanging from its menu bar.
                camera.take(file + " menu " + key + " popup " + std::to_string(i + 1), {"RESVIEW", "#32768"});
                // One Escape closes the popup and the other leaves the menu bar, so that the next
                // Alt starts from the first item again.
                ok = camera.run("key escape escape\n") && ok;
            }
            ok = camera.run("key alt+F4\n") && ok;
        });
        ok = camera.write(folder / (stem + "_menus.png"), index) && ok;

        // Icons and cursors share a sheet, because the write comes after both types are done.
        for (const auto& [type, word] : {std::pair{res::type_id::icon, "icon"}, std::pair{res::type_id::cursor, "cursor"}}) {
            each(type, [&](const res::ResourceTable::Entry& entry) {
                const std::string key = key_text(entry.name);
                ok = camera.run(resview(here + file + " " + word + " " + key)) && ok;
                camera.take(file + " " + word + " " + key, {"RESVIEW"});
                ok = camera.run("key alt+F4\n") && ok;
            });
        }
        ok = camera.write(folder / (stem + "_pictures.png"), index) && ok;
    }
    std::printf("resource_contact_sheet: MODULE_dialogs.png, MODULE_menus.png, MODULE_pictures.png and index.txt in %s\n",
                folder.string().c_str());
    // 0 means every script ran and every sheet was written, 1 that something failed on the way. 2
    // is kept for a wrong command line.
    return ok ? 0 : 1;
}
