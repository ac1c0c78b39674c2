// The DOS box's text screen: an 80x25 terminal emulated by libvterm, read
// back as cells in the 16 CGA colours. The program's output goes in with
// feed(); what the keyboard makes of keys comes out of take_input().
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace winsys::dosbox {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

struct TextCell {
    char32_t character = U' ';
    std::uint8_t foreground = 7; // CGA colour numbers 0-15
    std::uint8_t background = 0;
};

// The rows that changed since the last take_damage(); empty when first > last.
struct DamagedRows {
    int first = kScreenRows;
    int last = -1;
    bool empty() const { return first > last; }
};

enum class TerminalKey {
    up, down, left, right, home, end, page_up, page_down, insert, del,
    enter, escape, tab, backspace, function, // function: number 1-12
};

struct KeyModifiers {
    bool shift = false, ctrl = false, alt = false;
};

class TerminalScreen {
  public:
    TerminalScreen();
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    void feed(std::span<const char> output);
    TextCell cell(int row, int column) const;
    std::u32string row_text(int row) const; // trailing blanks dropped
    DamagedRows take_damage();
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    bool cursor_visible() const { return cursor_visible_; }

    void type_character(char32_t character, KeyModifiers modifiers);
    void type_key(TerminalKey key, KeyModifiers modifiers, int function_number = 0);
    // Bytes that go to the program as they are (control characters).
    void type_raw(std::string_view bytes) { input_.append(bytes); }
    // The bytes the keys made, for the program's input.
    std::string take_input();

  private:
    static int on_damage(int start_row, int end_row, void* self);

    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    DamagedRows damage_;
    std::string input_;
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    bool cursor_visible_ = true;

    friend struct TerminalCallbacks;
};

} // namespace winsys::dosbox
