/*
 * Boots a machine in a scratch folder, gives it a library of test menus and accelerators, and
 * plays a user against programs that run as tasks. The programs' windows use journal_procedure,
 * which turns the messages they get into text lines in one process-wide journal. The input helpers
 * post their events and then run the window system until it is idle, so a test can read the
 * journal as soon as a helper returns. Constructing a machine empties the journal, so each test
 * starts with a blank one.
 */
#include "tests/winsys/user/menus/menu_test_machine.h"

#include "winsys/kernel/modules/module_api.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/kernel/resources/accelerator_table.h"
#include "winsys/kernel/resources/menu_template.h"
#include "winsys/kernel/resources/resource_blob_writer.h"
#include "winsys/machine/machine_builder.h"
#include "winsys/user/user_api.h"
#include "winsys/user/window_class.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace winsys::user::testing {

namespace res = winsys::resources;

namespace {

// Builds the library's resources as data and encodes them into one blob. Ampersands mark the
// mnemonics, and the text after a tab is the key label shown beside an item.
std::vector<std::uint8_t> test_resources() {
    using res::MenuItem;
    res::MenuTemplate desktop;
    // Tests pick items by position as well as by command, and the separator counts: in File,
    // Delete is 1 and Page Setup is 3. Inserting an item shifts every index after it.
    desktop.items = {
        MenuItem{"&File", 0, MF_POPUP,
                 {MenuItem{"&Open\tEnter", kOpen, 0, {}}, MenuItem{"&Delete\tDel", kDelete, 0, {}},
                  MenuItem{"", 0, MF_SEPARATOR, {}},
                  MenuItem{"Page &Setup", 0, MF_POPUP, {MenuItem{"&Printer...", kPrinter, 0, {}}}},
                  MenuItem{"E&xit", kExit, 0, {}}}},
        MenuItem{"&View", 0, MF_POPUP,
                 {MenuItem{"&Large icons", kLarge, 0, {}}, MenuItem{"&Small icons", kSmall, MF_CHECKED, {}}}},
        MenuItem{"&Help (F1)", kHelp, 0, {}},
    };
    res::MenuTemplate small;
    small.items = {MenuItem{"&Game", 0, MF_POPUP, {MenuItem{"&New", 1, 0, {}}}}};
    res::AcceleratorTable keys;
    // F5 stands here twice, apart only in FSHIFT, so a lookup that ignored the shift state would
    // send the wrong command. Insert, both F5 keys and Ctrl+S have no item in the menu; Delete has
    // one, which lets a test gray it and watch the key go quiet.
    keys.entries = {{FVIRTKEY, VK_DELETE, kDelete},          {FVIRTKEY, VK_INSERT, kInsert},
                    {FVIRTKEY, VK_F5, kRefresh},             {FVIRTKEY | FSHIFT, VK_F5, kRefreshAll},
                    {FVIRTKEY | FCONTROL, 'S', kSave}};
    // One menu is stored by name and the other by the number 7, to cover both kinds of lookup. The
    // loop tests ask for "DesktopMenu" and "Accelerators", so they rely on names matching
    // regardless of case.
    const std::vector<res::BlobResource> resources{
        {res::type_id::menu, "DESKTOPMENU", res::encode_menu(desktop)},
        {res::type_id::menu, WORD{7}, res::encode_menu(small)},
        {res::type_id::accelerator, "ACCELERATORS", res::encode_accelerators(keys)},
    };
    auto blob = res::write_blob(resources, std::vector<res::BlobAlias>{});
    if (!blob) throw std::runtime_error("test resources");
    return *blob;
}

const std::vector<std::uint8_t>& resource_blob() {
    // Built on first use and then shared by the later machines of the process. If building throws,
    // the static stays unset and the next call tries again.
    static const std::vector<std::uint8_t> blob = test_resources();
    return blob;
}

std::string hex(LPARAM v) {
    char buf[32];
    // The mask keeps the low 32 bits, so -1 prints as ffffffff on hosts with a wider long too.
    // There is no prefix or padding: 0x10000 gives "10000".
    std::snprintf(buf, sizeof buf, "%lx", static_cast<unsigned long>(v & 0xFFFFFFFF));
    return buf;
}

} // namespace

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> journal_lines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : journal())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

LRESULT CALLBACK journal_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // The title straight from the record: GetWindowText would send WM_GETTEXT here.
    const Window* self = kernel::current_context().user->tree().find(hwnd);
    const std::string who = (self != nullptr ? self->text : std::string("?")) + " ";
    switch (message) {
    case WM_COMMAND: journal().push_back(who + "COMMAND " + std::to_string(wparam) + " " + hex(lparam)); return 0;
    // Logged, then passed on: the default procedure is what opens the menu, minimizes or closes.
    // Returning 0 here would leave the system menu without effect.
    case WM_SYSCOMMAND:
        journal().push_back(who + "SYSCOMMAND " + hex(wparam) + " " + hex(lparam));
        break;
    case WM_INITMENU: journal().push_back(who + "INITMENU " + std::to_string(wparam)); return 0;
    case WM_INITMENUPOPUP: journal().push_back(who + "INITMENUPOPUP " + std::to_string(wparam) + " " + hex(lparam)); return 0;
    // The item or popup handle is decimal, the flags in the low word are hex and the menu handle
    // in the high word is decimal. The message sent when a menu closes reads "0 ffff 0".
    case WM_MENUSELECT:
        journal().push_back(who + "MENUSELECT " + std::to_string(wparam) + " " + hex(LOWORD(lparam)) + " " +
                            std::to_string(HIWORD(lparam)));
        return 0;
    // Plain keys end here, while the WM_SYSKEYDOWN of Alt and F10 has no case and so reaches
    // DefWindowProc, which needs it to start the menu.
    case WM_KEYDOWN: journal().push_back(who + "KEYDOWN " + std::to_string(wparam)); return 0;
    case WM_KEYUP: journal().push_back(who + "KEYUP " + std::to_string(wparam)); return 0;
    case WM_CHAR: journal().push_back(who + "CHAR " + std::string(1, static_cast<char>(wparam))); return 0;
    case WM_ENABLE: journal().push_back(who + (wparam ? "ENABLED" : "DISABLED")); return 0;
    // Ends the message loop of the task that owns the window, so destroying any one window of this
    // class finishes its program.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

HWND create_app_window(const char* title, HMENU menu, DWORD style) {
    WNDCLASS wc{};
    wc.lpfnWndProc = journal_procedure;
    wc.lpszClassName = "App";
    // A class background may be a system colour index plus one; the one keeps index 0 apart from
    // "no brush".
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc); // the second task finds it registered
    // A nonzero style replaces WS_OVERLAPPEDWINDOW rather than adding to it, so a caller who wants
    // a caption must ask for it. WS_VISIBLE is added in both cases.
    return CreateWindow("App", title, (style != 0 ? style : WS_OVERLAPPEDWINDOW) | WS_VISIBLE, 40, 40, 420, 300, 0,
                        menu, 0, nullptr);
}

int message_loop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // GetMessage returns 0 for WM_QUIT and leaves that message in msg, so wParam is the code given
    // to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

POINT centre(const RECT& r) { return POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)}; }

MenuMachine::MenuMachine() {
    journal().clear();
    const auto folder = scratch_.path() / "machine";
    if (auto made = create_machine(folder, {}); !made) throw std::runtime_error(made.error());
    // The file on the drive is a stub made from a name, kind and description; the menus and
    // accelerators travel in the registry definition of the same name.
    const auto stub = modules::make_ne_stub({"MENUTEST", modules::ModuleKind::library, "Menu test resources"});
    ordano::testing::write_host_file(folder / "drive_c" / "WINDOWS" / "MENUTEST.DLL", std::string(stub.begin(), stub.end()));
    modules::ModuleDefinition definition;
    definition.name = "MENUTEST";
    definition.file_name = "MENUTEST.DLL";
    definition.kind = modules::ModuleKind::library;
    definition.resources = resource_blob();
    // The registry must hold MENUTEST before the machine boots with it and before LoadLibrary asks
    // for it.
    if (!registry_.add(std::move(definition))) throw std::runtime_error("MENUTEST registry");
    auto booted = Machine::boot(folder, registry_, {.prefer_virtual_clock = true});
    if (!booted) throw std::runtime_error(booted.error());
    machine_ = std::move(*booted);
    // Makes the test's own thread a caller with a task context, so tests can use the API directly.
    // LoadLibrary below already needs it.
    host_scope_ = std::make_unique<kernel::ScopedTaskContext>(machine_->host_context());
    resources_ = LoadLibrary("MENUTEST.DLL");
    // LoadLibrary reports failure as a value below 32, not just as 0.
    if (resources_ < 32) throw std::runtime_error("MENUTEST.DLL did not load: " + std::to_string(resources_));
}

MenuMachine::~MenuMachine() {
    // Tasks run code that uses the machine, so they finish first. The host scope goes next, while
    // the context it was made from still exists.
    machine_->scheduler().join_all();
    host_scope_.reset();
    machine_.reset();
}

HTASK MenuMachine::start(const std::string& name, std::function<int()> main) {
    kernel::TaskSpec task_spec;
    task_spec.name = name;
    // The callable is copied into the task, but whatever it captured by reference must live until
    // the task ends.
    task_spec.entry = [main](kernel::Task&) { return main(); };
    auto started = machine_->scheduler().start(std::move(task_spec));
    if (!started.ok()) {
        ADD_FAILURE() << "could not start " << name;
        return 0;
    }
    // Lets the program reach its message loop, so its windows exist when start returns.
    run();
    return started.value();
}

void MenuMachine::click(POINT screen) {
    // The move comes first so the pointer is already at the spot when the button goes down. All
    // three events are queued before any is handled.
    ws().input().post_mouse_move(screen);
    ws().input().post_mouse_button(MouseButton::left, true, screen);
    ws().input().post_mouse_button(MouseButton::left, false, screen);
    run();
}

void MenuMachine::key(WORD vk) {
    ws().input().post_key(vk, true);
    ws().input().post_key(vk, false);
    run();
}

void MenuMachine::chord(WORD modifier, WORD vk) {
    // The modifier goes down first and comes up last. With vk pressed in between, Alt+F opens the
    // File menu instead of counting as Alt alone, which would only highlight the bar.
    ws().input().post_key(modifier, true);
    ws().input().post_key(vk, true);
    ws().input().post_key(vk, false);
    ws().input().post_key(modifier, false);
    run();
}

std::vector<HWND> MenuMachine::popups() {
    std::vector<HWND> out;
    for (HWND top : ws().tree().top_levels()) {
        const Window* w = ws().tree().find(top);
        // Hidden popup windows are left out, so the size of the result is the number of menu
        // levels on screen.
        if (w != nullptr && w->window_class != nullptr && w->window_class->name == menus::kPopupClass &&
            (w->style & WS_VISIBLE) != 0)
            out.push_back(top);
    }
    return out;
}

} // namespace winsys::user::testing
