#include "winsys/dosbox/dos_box.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "winsys/base/charset/code_pages.h"
#include "winsys/dos/interrupt_chain.h"
#include "winsys/dosbox/bios_keystroke.h"
#include "winsys/dosbox/dos_boxes.h"
#include "winsys/kernel/programs/program_launcher.h"
#include "winsys/windows.h"

namespace winsys::dosbox {

namespace {

constexpr char kClassName[] = "DosBox";
constexpr UINT kTickTimer = 1;
constexpr UINT kKillTimer = 2;
// The program ended: the box closes (posted by the host's turn).
constexpr UINT kProgramEnded = WM_USER + 1;
// Output waiting to be read is taken in pieces of this much, and the reader
// stops reading once this much waits for the screen: a flood cannot take
// the machine's turns, nor our memory.
constexpr std::size_t kFeedPerTurn = 64 * 1024;
constexpr std::size_t kOutputBacklog = 256 * 1024;
constexpr auto kSettleTime = std::chrono::milliseconds(20);

constexpr std::array<COLORREF, 16> kPalette{
    RGB(0x00, 0x00, 0x00), RGB(0x00, 0x00, 0xAA), RGB(0x00, 0xAA, 0x00), RGB(0x00, 0xAA, 0xAA),
    RGB(0xAA, 0x00, 0x00), RGB(0xAA, 0x00, 0xAA), RGB(0xAA, 0x55, 0x00), RGB(0xAA, 0xAA, 0xAA),
    RGB(0x55, 0x55, 0x55), RGB(0x55, 0x55, 0xFF), RGB(0x55, 0xFF, 0x55), RGB(0x55, 0xFF, 0xFF),
    RGB(0xFF, 0x55, 0x55), RGB(0xFF, 0x55, 0xFF), RGB(0xFF, 0xFF, 0x55), RGB(0xFF, 0xFF, 0xFF),
};

std::string file_part(const std::string& path) {
    const auto slash = path.find_last_of("\\:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every process of the session led by `leader` is asleep (or stopped, or
// ended and not yet reaped): none will write or read until something wakes it.
bool session_sleeps(pid_t leader) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] < '0' || name[0] > '9') continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid pgrp session ...; comm may hold blanks and parentheses.
        const auto close = line.rfind(')');
        if (close == std::string::npos || close + 2 >= line.size()) continue;
        const char state = line[close + 2];
        std::string_view rest(line);
        rest.remove_prefix(close + 4);
        int fields[3] = {};
        for (int& field : fields) {
            const auto blank = rest.find(' ');
            std::from_chars(rest.data(), rest.data() + rest.size(), field);
            if (blank == std::string_view::npos) break;
            rest.remove_prefix(blank + 1);
        }
        if (fields[2] != leader) continue; // not of this session
        if (state != 'S' && state != 'T' && state != 't' && state != 'Z' && state != 'I') return false;
    }
    return true;
}

// The box whose task runs on this thread: its window's messages are all
// taken on its own task, sent ones too.
thread_local DosBox* t_box = nullptr;

LRESULT CALLBACK dos_box_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (t_box == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    return t_box->procedure(hwnd, message, wparam, lparam);
}

KeyModifiers held_modifiers() {
    return KeyModifiers{.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0,
                        .ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0,
                        .alt = (GetKeyState(VK_MENU) & 0x8000) != 0};
}

} // namespace

DosBox::DosBox(DosBoxes& boxes, HINSTANCE instance, std::string file_name, programs::PseudoTerminal terminal)
    : boxes_(boxes), instance_(instance), file_name_(std::move(file_name)), title_(file_part(file_name_)),
      terminal_(std::move(terminal)) {
    reader_ = std::thread([this] { read_output(); });
}

DosBox::~DosBox() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    drained_.notify_all();
    if (reader_.joinable()) reader_.join();
}

void DosBox::read_output() {
    kernel::Scheduler& scheduler = boxes_.windows().scheduler();
    std::array<char, 16 * 1024> buffer;
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (output_.size() >= kOutputBacklog) {
            drained_.wait(lock, [this] { return stop_ || output_.size() < kOutputBacklog; });
            continue;
        }
        lock.unlock();
        pollfd wait{.fd = terminal_.master(), .events = POLLIN, .revents = 0};
        const int ready = ::poll(&wait, 1, 50);
        lock.lock();
        if (stop_) break;
        if (ready <= 0 || (wait.revents & POLLIN) == 0) {
            if (ready > 0) { // hung up or failed: nothing more will come
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                lock.lock();
            }
            continue;
        }
        // Read under the lock, so settled() never sees bytes in neither place.
        const ssize_t got = ::read(terminal_.master(), buffer.data(), buffer.size());
        if (got > 0) {
            output_.append(buffer.data(), static_cast<std::size_t>(got));
            scheduler.request_host_turn();
        }
    }
}

void DosBox::take_output() {
    std::string piece;
    {
        std::lock_guard lock(mutex_);
        const std::size_t count = std::min(output_.size(), kFeedPerTurn);
        piece.assign(output_, 0, count);
        output_.erase(0, count);
    }
    drained_.notify_all();
    if (!piece.empty()) settled_since_.reset();
    screen_.feed(piece);
    // What the terminal answers (cursor reports and the like) goes back, and
    // typed bytes the program's full input queue refused are offered again.
    if (std::string answer = screen_.take_input(); !answer.empty() || !to_program_.empty()) {
        to_program_ += answer;
        send_typed_input();
    }
    if (window_ == 0 || gone_) return;
    const DamagedRows rows = screen_.take_damage();
    if (!rows.empty()) {
        const RECT area = cells(0, rows.first, kScreenColumns, rows.last + 1);
        InvalidateRect(window_, &area, FALSE);
    }
    if (!close_posted_ && !program_running()) {
        std::lock_guard lock(mutex_);
        if (output_.empty() && terminal_.unread_output() == 0) {
            close_posted_ = true;
            PostMessage(window_, kProgramEnded, 0, 0);
        }
    }
}

RECT DosBox::cells(int left, int top, int right, int bottom) const {
    return RECT{static_cast<INT>(left * cell_width_), static_cast<INT>(top * cell_height_),
                static_cast<INT>(right * cell_width_), static_cast<INT>(bottom * cell_height_)};
}

bool DosBox::program_running() const { return !boxes_.launcher().program_ended(instance_); }

bool DosBox::settled() const {
    const auto reset = [this] {
        settled_since_.reset();
        return false;
    };
    if (gone_) return true;
    if (window_ == 0 || close_posted_) return reset();
    {
        std::lock_guard lock(mutex_);
        if (!output_.empty() || terminal_.unread_output() > 0 || !to_program_.empty()) return reset();
    }
    if (!program_running()) return reset(); // about to close
    // A batch file's program sleeps, or the file waits at PAUSE for a key.
    const pid_t process = boxes_.launcher().running_process(instance_);
    if (process > 0 ? !session_sleeps(process) : !boxes_.launcher().program_pausing(instance_)) return reset();
    const auto now = std::chrono::steady_clock::now();
    if (!settled_since_) settled_since_ = now;
    return now - *settled_since_ >= kSettleTime;
}

bool DosBox::input_empty() const { return to_program_.empty() && terminal_.unread_input() == 0; }

void DosBox::send_typed_input() {
    to_program_ += screen_.take_input();
    settled_since_.reset(); // what the program makes of the keys comes a little later
    while (!to_program_.empty()) {
        const ssize_t sent = ::write(terminal_.master(), to_program_.data(), to_program_.size());
        if (sent <= 0) break; // the program reads nothing now: the rest waits for the next key or turn
        to_program_.erase(0, static_cast<std::size_t>(sent));
    }
}

bool DosBox::store_keystroke(std::uint8_t scan_code, std::uint8_t character) {
    if (!type_bios_keystroke(screen_, scan_code, character)) return false;
    send_typed_input();
    return true;
}

int DosBox::run(UINT show_command) {
    t_box = this;
    WNDCLASS wc{};
    wc.lpfnWndProc = dos_box_procedure;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClassName;
    RegisterClass(&wc);
    HWND hwnd = CreateWindow(kClassName, title_.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                             CW_USEDEFAULT, CW_USEDEFAULT, 660, 340, 0, 0, instance_, nullptr);
    if (hwnd == 0) return 1;
    window_ = hwnd;
    // The client area holds the 80x25 cells exactly.
    RECT client{};
    RECT frame{};
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &frame);
    const int width = (frame.right - frame.left) - (client.right - client.left) + kScreenColumns * cell_width_;
    const int height = (frame.bottom - frame.top) - (client.bottom - client.top) + kScreenRows * cell_height_;
    MoveWindow(hwnd, frame.left, frame.top, width, height, FALSE);
    if (boxes_.passes_keys()) SetTimer(hwnd, kTickTimer, kTickMilliseconds, nullptr);
    ShowWindow(hwnd, static_cast<int>(show_command));
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

void DosBox::paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
    SetBkMode(dc, OPAQUE);
    const int first = std::max(0, static_cast<int>(ps.rcPaint.top) / cell_height_);
    const int last = std::min(kScreenRows - 1, static_cast<int>(ps.rcPaint.bottom - 1) / cell_height_);
    for (int row = first; row <= last; ++row) {
        int column = 0;
        while (column < kScreenColumns) {
            // A run of cells in one pair of colours is one TextOut.
            const TextCell head = screen_.cell(row, column);
            std::string text;
            int end = column;
            for (; end < kScreenColumns; ++end) {
                const TextCell cell = screen_.cell(row, end);
                if (cell.foreground != head.foreground || cell.background != head.background) break;
                const auto oem = charset::unicode_to_oem(cell.character);
                text += static_cast<char>(oem ? *oem : '?');
            }
            SetTextColor(dc, kPalette[head.foreground]);
            SetBkColor(dc, kPalette[head.background]);
            TextOut(dc, column * cell_width_, row * cell_height_, text.c_str(), static_cast<int>(text.size()));
            column = end;
        }
    }
    if (screen_.cursor_visible() && GetFocus() == hwnd && screen_.cursor_row() >= first &&
        screen_.cursor_row() <= last) {
        const TextCell under = screen_.cell(screen_.cursor_row(), screen_.cursor_column());
        HBRUSH brush = CreateSolidBrush(kPalette[under.foreground]);
        RECT bar = cells(screen_.cursor_column(), screen_.cursor_row(), screen_.cursor_column() + 1,
                         screen_.cursor_row() + 1);
        bar.top = static_cast<INT>(bar.bottom - 2);
        FillRect(dc, &bar, brush);
        DeleteObject(brush);
    }
    SelectObject(dc, old_font);
    EndPaint(hwnd, &ps);
}

void DosBox::close_asked(HWND hwnd) {
    if (!program_running()) {
        DestroyWindow(hwnd);
        return;
    }
    if (hung_up_) return;
    const std::string text = title_ + " is still running.\r\rEnd it?";
    if (MessageBox(hwnd, text.c_str(), title_.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    if (!program_running()) return; // it ended meanwhile: the box closes anyway
    hung_up_ = true;
    boxes_.launcher().hang_up_program(instance_);
    SetTimer(hwnd, kKillTimer, kHangUpGraceMilliseconds, nullptr);
}

bool DosBox::key_down(WPARAM virtual_key) {
    const KeyModifiers modifiers = held_modifiers();
    if (virtual_key >= VK_F1 && virtual_key <= VK_F12) {
        screen_.type_key(TerminalKey::function, modifiers, static_cast<int>(virtual_key - VK_F1 + 1));
        return true;
    }
    TerminalKey key{};
    switch (virtual_key) {
    case VK_UP: key = TerminalKey::up; break;
    case VK_DOWN: key = TerminalKey::down; break;
    case VK_LEFT: key = TerminalKey::left; break;
    case VK_RIGHT: key = TerminalKey::right; break;
    case VK_HOME: key = TerminalKey::home; break;
    case VK_END: key = TerminalKey::end; break;
    case VK_PRIOR: key = TerminalKey::page_up; break;
    case VK_NEXT: key = TerminalKey::page_down; break;
    case VK_INSERT: key = TerminalKey::insert; break;
    case VK_DELETE: key = TerminalKey::del; break;
    default: return false;
    }
    screen_.type_key(key, modifiers);
    return true;
}

LRESULT DosBox::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: {
        HDC dc = GetDC(hwnd);
        HGDIOBJ old_font = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
        TEXTMETRIC metrics{};
        if (GetTextMetrics(dc, &metrics)) {
            cell_width_ = std::max<int>(1, metrics.tmAveCharWidth);
            cell_height_ = std::max<int>(1, metrics.tmHeight);
        }
        SelectObject(dc, old_font);
        ReleaseDC(hwnd, dc);
        return 0;
    }
    case WM_PAINT: paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1; // every cell is painted
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const RECT cursor = cells(0, screen_.cursor_row(), kScreenColumns, screen_.cursor_row() + 1);
        InvalidateRect(hwnd, &cursor, FALSE);
        return 0;
    }
    case WM_KEYDOWN:
        if (key_down(wparam)) send_typed_input();
        return 0;
    case WM_SYSKEYDOWN:
        if (wparam == VK_F10) {
            key_down(wparam);
            send_typed_input();
            return 0;
        }
        break;
    case WM_CHAR: {
        const auto character = static_cast<std::uint8_t>(wparam);
        switch (character) {
        case '\r': screen_.type_key(TerminalKey::enter, {}); break;
        case 0x1B: screen_.type_key(TerminalKey::escape, {}); break;
        case '\t': screen_.type_key(TerminalKey::tab, held_modifiers()); break;
        case '\b': screen_.type_key(TerminalKey::backspace, {}); break;
        default:
            if (character < 0x20) {
                const char byte = static_cast<char>(character);
                screen_.type_raw(std::string_view(&byte, 1));
            } else {
                screen_.type_character(charset::ansi_to_unicode(character), {});
            }
        }
        send_typed_input();
        return 0;
    }
    case WM_SYSCHAR:
        // Alt with a key is the program's, but Alt+Space still opens the system menu.
        if (wparam == ' ') break;
        screen_.type_character(charset::ansi_to_unicode(static_cast<std::uint8_t>(wparam)), KeyModifiers{.alt = true});
        send_typed_input();
        return 0;
    case WM_TIMER:
        if (wparam == kTickTimer) {
            if (!close_posted_ && boxes_.keyboard_owner() == this && input_empty()) boxes_.tick(*this);
        } else if (wparam == kKillTimer) {
            KillTimer(hwnd, kKillTimer);
            boxes_.launcher().end_program(instance_);
        }
        return 0;
    case WM_CLOSE: close_asked(hwnd); return 0;
    case WM_QUERYENDSESSION: return program_running() ? 0 : 1;
    case kProgramEnded: DestroyWindow(hwnd); return 0;
    case WM_DESTROY:
        gone_ = true;
        boxes_.window_gone(*this);
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

} // namespace winsys::dosbox
