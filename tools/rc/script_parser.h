// The resource script's grammar (docs/resource-script.md). One parser object
// per script; its statements are split over files by resource kind.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/diagnostics.h"
#include "tools/rc/parsed_script.h"
#include "tools/rc/script_lexer.h"
#include "winsys/kernel/resources/dialog_template.h"
#include "winsys/kernel/resources/menu_template.h"

namespace ordano::rc {

ParsedScript parse_script(std::vector<Token> tokens, Diagnostics& diagnostics);
// Several files of one module, in order: a `#define` holds in the files after
// it, a block or statement never runs on into the next file.
ParsedScript parse_scripts(std::vector<std::vector<Token>> files, Diagnostics& diagnostics);

// Thrown inside the parser only; caught where a statement or an entry ends,
// so that one error does not hide the next.
struct ParseError {
    int line;
    std::string message;
};

class ScriptParser {
  public:
    explicit ScriptParser(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
    // Parses one file's statements into the script.
    void parse(std::vector<Token> tokens);
    ParsedScript finish() { return std::move(out_); }

  private:
    // Cursor.
    const Token& peek(std::size_t ahead = 0) const;
    const Token& next();
    bool accept(std::string_view punct);
    void expect(std::string_view punct, std::string_view what);
    void optional_comma();
    // True when another argument follows on the same line (or after a comma).
    bool more_arguments();
    // Consumes `,`? WORD when WORD is one of `words`; returns it or empty.
    std::string_view accept_flag_word(std::initializer_list<std::string_view> words);
    // Something expected is missing at `at`: when `at` starts a later line,
    // the error is the previous line's.
    [[noreturn]] void error(const Token& at, std::string message) const;
    // `at` itself is wrong.
    [[noreturn]] void error_on(const Token& at, std::string message) const { throw ParseError{at.line, std::move(message)}; }
    [[noreturn]] void error_here(std::string message) const { error(peek(), std::move(message)); }

    // Values.
    std::int64_t expression();
    // A '|' list applied to `base`: a term sets its bits, NOT term clears them.
    std::uint32_t style(std::uint32_t base);
    std::int64_t bit_list(std::int64_t base, bool allow_not);
    std::int64_t sum();
    std::int64_t unary();
    std::int64_t primary();
    std::int64_t ranged(std::int64_t low, std::int64_t high, std::string_view what);
    std::uint16_t command_id();
    std::int16_t coordinate();
    std::string text(std::string_view what);
    ResourceName resource_key();
    ResourceName name_or_id(std::string_view what);
    ResourceName resource_type();
    std::string checked_name(const Token& at, std::string name) const;

    // Statements.
    void statement();
    void define();
    void string_table();
    void names();
    void menu(ResourceName key, int line);
    winsys::resources::MenuItem menu_item(int depth);
    void dialog(ResourceName key, int line);
    winsys::resources::DialogControl control();
    void accelerators(ResourceName key, int line);
    void image(ResourceName key, std::uint16_t type, int line);
    void custom(ResourceName key, ResourceName type, int line);
    void check_help_text(const std::vector<std::uint8_t>& data, const std::vector<int>& line_of_byte, int line);
    void add_resource(ResourceName type, ResourceName key, std::vector<std::uint8_t> data, int line);

    // A { ... } or BEGIN ... END block; `entry` parses one entry, errors in
    // it are reported and the rest of its line skipped.
    template <typename Entry>
    void block(Entry entry);
    void skip_entry(int line);
    void skip_statement(int line);
    void report(const ParseError& e) { diagnostics_.error(e.line, e.message); }

    std::vector<Token> tokens_;
    Diagnostics& diagnostics_;
    std::size_t pos_ = 0;
    int last_line_ = 0; // line of the last token taken
    int depth_ = 0;     // nesting of expressions
    std::map<std::string, std::int64_t, std::less<>> defines_;
    ParsedScript out_;
};

template <typename Entry>
void ScriptParser::block(Entry entry) {
    int open_line = peek().line;
    expect("{", "'{' or BEGIN");
    while (true) {
        const Token& t = peek();
        if (t.is("}")) {
            next();
            return;
        }
        if (t.kind == TokenKind::end) throw ParseError{open_line, "block is never closed (missing '}' or END)"};
        std::size_t start = pos_;
        try {
            entry();
        } catch (const ParseError& e) {
            report(e);
            skip_entry(e.line);
            if (pos_ == start) next(); // always make progress
        }
    }
}

} // namespace ordano::rc
