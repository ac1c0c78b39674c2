#include "tools/rc/script_parser.h"

#include <algorithm>
#include <array>

#include "tools/rc/builtin_constants.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_format.h"

namespace ordano::rc {
namespace {

namespace type_id = winsys::resources::type_id;

constexpr int kMaxExpressionDepth = 32;

// Help texts (the help library's topics, the installer's instructions): a
// reader stops at the first backslash, zero byte or 0x14, so the text's one
// backslash must be its end, and nothing but zero or line-feed filler may
// follow it.
constexpr std::array<WORD, 2> kHelpTextTypes = {2000, 500};

bool is_help_text(const ResourceName& type) {
    return type.is_id() && std::find(kHelpTextTypes.begin(), kHelpTextTypes.end(), type.id()) != kHelpTextTypes.end();
}

// Words that open a statement or name a kind of resource: never taken as names.
constexpr std::array<std::string_view, 8> kReservedWords = {
    "STRINGTABLE", "NAMES", "MENU", "DIALOG", "ACCELERATORS", "ICON", "CURSOR", "RCDATA",
};

bool is_reserved(std::string_view word) {
    return std::find(kReservedWords.begin(), kReservedWords.end(), word) != kReservedWords.end();
}

// Dialog header lines: skipped with a broken header so that its block is not
// read as statements.
constexpr std::array<std::string_view, 6> kHeaderWords = {"STYLE", "CAPTION", "FONT", "CLASS", "MENU", "HOTSPOT"};

} // namespace

ParsedScript parse_script(std::vector<Token> tokens, Diagnostics& diagnostics) {
    ScriptParser parser(diagnostics);
    parser.parse(std::move(tokens));
    return parser.finish();
}

ParsedScript parse_scripts(std::vector<std::vector<Token>> files, Diagnostics& diagnostics) {
    ScriptParser parser(diagnostics);
    for (std::vector<Token>& tokens : files) parser.parse(std::move(tokens));
    return parser.finish();
}

void ScriptParser::parse(std::vector<Token> tokens) {
    tokens_ = std::move(tokens);
    if (tokens_.empty() || tokens_.back().kind != TokenKind::end) {
        int line = tokens_.empty() ? 1 : tokens_.back().line;
        tokens_.push_back(Token{TokenKind::end, "", 0, line});
    }
    pos_ = 0;
    last_line_ = 0;
    depth_ = 0;
    while (peek().kind != TokenKind::end && !diagnostics_.full()) {
        std::size_t start = pos_;
        int line = peek().line;
        try {
            statement();
        } catch (const ParseError& e) {
            report(e);
            skip_statement(std::max(e.line, line));
            if (pos_ == start) next();
        }
    }
}

const Token& ScriptParser::peek(std::size_t ahead) const {
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
}

// Consumes a token but stays put on the last one, so pos_ can't run past the list. The returned
// reference points into tokens_, which doesn't change while parsing.
const Token& ScriptParser::next() {
    const Token& t = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    last_line_ = t.line;
    return t;
}

bool ScriptParser::accept(std::string_view punct) {
    if (!peek().is(punct)) return false;
    next();
    return true;
}

void ScriptParser::expect(std::string_view punct, std::string_view what) {
    if (!accept(punct)) error_here("expected " + std::string(what));
}

void ScriptParser::optional_comma() { accept(","); }

// Decides whether a list of optional arguments goes on. A comma says so even if the next argument
// is on a later line; without one, the next token must be on the line of the last consumed token
// and not be a brace.
bool ScriptParser::more_arguments() {
    if (accept(",")) return true;
    const Token& t = peek();
    return t.kind != TokenKind::end && t.line == last_line_ && !t.is("}") && !t.is("{");
}

// A comma is consumed only together with a flag word that follows it; otherwise it is left for the
// caller. The result is the matching entry of the caller's list, or empty if there is none.
std::string_view ScriptParser::accept_flag_word(std::initializer_list<std::string_view> words) {
    std::size_t ahead = peek().is(",") ? 1 : 0;
    const Token& t = peek(ahead);
    if (t.kind != TokenKind::identifier) return {};
    for (std::string_view w : words) {
        if (t.text == w) {
            if (ahead) next();
            next();
            return w;
        }
    }
    return {};
}

void ScriptParser::error(const Token& at, std::string message) const {
    // A token on a later line means the previous line ended too early.
    int line = (last_line_ > 0 && at.line > last_line_) ? last_line_ : at.line;
    if (at.kind == TokenKind::end && last_line_ > 0) line = last_line_;
    throw ParseError{line, std::move(message)};
}

// Skips the rest of an entry up to the first token after the given line. Blocks opened within it
// are skipped as a whole, however many lines they take; a '}' that closes the surrounding block is
// left for the caller.
void ScriptParser::skip_entry(int line) {
    int depth = 0;
    while (peek().kind != TokenKind::end) {
        const Token& t = peek();
        if (depth == 0 && (t.line > line || t.is("}"))) return;
        if (t.is("{")) ++depth;
        if (t.is("}")) --depth;
        next();
    }
}

void ScriptParser::skip_statement(int line) {
    skip_entry(line);
    while (peek().kind == TokenKind::identifier &&
           std::find(kHeaderWords.begin(), kHeaderWords.end(), peek().text) != kHeaderWords.end())
        skip_entry(peek().line);
    if (!peek().is("{")) return;
    int depth = 0;
    do {
        if (peek().is("{")) ++depth;
        if (peek().is("}")) --depth;
        next();
    } while (depth > 0 && peek().kind != TokenKind::end);
}

// ---- values

std::int64_t ScriptParser::expression() { return bit_list(0, false); }

// Starts from the default bits in base, which NOT can clear: with base 0x50000000, "NOT 0x10000000
// | 0x80" gives 0x40000080. The mask drops the upper bits that a negative term sets.
std::uint32_t ScriptParser::style(std::uint32_t base) {
    return static_cast<std::uint32_t>(bit_list(base, true) & 0xFFFFFFFF);
}

// Terms apply from left to right, so NOT clears what has been set so far and a later term can set
// it again. '+' and '-' bind tighter than '|': 1 | 2 + 4 is 7.
std::int64_t ScriptParser::bit_list(std::int64_t base, bool allow_not) {
    std::int64_t value = base;
    do {
        if (peek().is_word("NOT")) {
            if (!allow_not) error_here("NOT is only allowed in styles");
            next();
            value &= ~sum();
        } else {
            value |= sum();
        }
    } while (accept("|"));
    return value;
}

std::int64_t ScriptParser::sum() {
    std::int64_t value = unary();
    while (peek().is("+") || peek().is("-")) {
        bool plus = next().text == "+";
        std::int64_t rhs = unary();
        value = plus ? value + rhs : value - rhs;
        value &= 0xFFFFFFFFLL; // stays within 32 bits, no overflow on repeats
        // Brings the masked value back to signed: 3 - 4 is 4294967295 after the mask and -1 here,
        // and 0x7FFFFFFF + 1 becomes -2147483648. A value without '+' or '-' doesn't pass here, so
        // a lone 0xFFFFFFFF stays 4294967295.
        if (value > 0x7FFFFFFFLL) value -= 0x100000000LL;
    }
    return value;
}

std::int64_t ScriptParser::unary() {
    // The destructor also runs when an error is thrown, so depth_ is back at its old value for the
    // next statement.
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{++depth_};
    // Signs and parentheses both come back through unary(), so this bounds the recursion: a number
    // inside 31 parentheses is accepted, inside 32 it is refused.
    if (depth_ > kMaxExpressionDepth) error_here("expression nested too deeply");
    std::int64_t value;
    if (accept("-"))
        value = -unary();
    else if (accept("~"))
        value = ~unary() & 0xFFFFFFFFLL;
    else
        value = primary();
    return value;
}

std::int64_t ScriptParser::primary() {
    const Token& t = peek();
    if (t.kind == TokenKind::number) return next().number;
    if (t.kind == TokenKind::identifier) {
        if (auto found = defines_.find(t.text); found != defines_.end()) {
            next();
            return found->second;
        }
        if (auto constant = builtin_constant(t.text)) {
            next();
            return *constant;
        }
        // A word on a later line more likely starts something else, so the message speaks of the
        // missing number instead of an unknown name.
        if (t.line > last_line_) error(t, "expected a number");
        error_on(t, "unknown name '" + t.text + "'");
    }
    if (accept("(")) {
        // Parentheses hold a fresh list without NOT, even inside a style.
        std::int64_t value = bit_list(0, false);
        expect(")", "')'");
        return value;
    }
    if (t.kind == TokenKind::end) error(t, "expected a number");
    error(t, "expected a number, found '" + t.text + "'");
}

std::int64_t ScriptParser::ranged(std::int64_t low, std::int64_t high, std::string_view what) {
    const Token& at = peek();
    std::int64_t value = expression();
    if (value < low || value > high)
        error(at, std::string(what) + " " + std::to_string(value) + " is out of range (" + std::to_string(low) +
                      " to " + std::to_string(high) + ")");
    return value;
}

// Ids are 16-bit; -1 (a static's usual id) wraps to 65535.
std::uint16_t ScriptParser::command_id() {
    return static_cast<std::uint16_t>(ranged(-32768, 65535, "id") & 0xFFFF);
}

std::int16_t ScriptParser::coordinate() {
    return static_cast<std::int16_t>(ranged(-32768, 32767, "coordinate"));
}

std::string ScriptParser::text(std::string_view what) {
    const Token& t = peek();
    if (t.kind != TokenKind::string) error(t, "expected " + std::string(what) + " in double quotes");
    // The lexer lets \0 through, and custom() takes such texts as data, but here it is refused.
    if (t.text.find('\0') != std::string::npos) error(t, "a text may not hold a NUL character");
    if (t.text.size() > 0xFFFF) error(t, "text is too long");
    return next().text;
}

std::string ScriptParser::checked_name(const Token& at, std::string name) const {
    if (name.empty()) error(at, "a name may not be empty");
    if (name.size() > winsys::resources::kMaxNameLength) error(at, "a name may not be longer than 255 characters");
    if (name.find('\0') != std::string::npos) error(at, "a name may not hold a NUL character");
    // "#123" means the number 123 when a program asks for a resource.
    if (name[0] == '#') error(at, "a name may not start with '#'");
    return name;
}

// A quoted text or an identifier without a value is a name; an identifier with a value is a
// number. After #define ABOUT 100 the word ABOUT gives id 100, without it the name ABOUT. Id 0 is
// refused.
ResourceName ScriptParser::name_or_id(std::string_view what) {
    const Token& t = peek();
    if (t.kind == TokenKind::string) return ResourceName(checked_name(t, next().text));
    if (t.kind == TokenKind::identifier && !defines_.contains(t.text) && !builtin_constant(t.text)) {
        if (is_reserved(t.text)) error(t, "'" + t.text + "' is a keyword; put a name in double quotes");
        return ResourceName(checked_name(t, next().text));
    }
    if (t.kind == TokenKind::number || t.kind == TokenKind::identifier || t.is("(") || t.is("-"))
        return ResourceName(static_cast<WORD>(ranged(1, 65535, what)));
    error(t, "expected " + std::string(what) + " (a number or a name)");
}

ResourceName ScriptParser::resource_key() { return name_or_id("a resource id"); }

ResourceName ScriptParser::resource_type() {
    const Token& t = peek();
    static constexpr std::pair<std::string_view, WORD> kKinds[] = {
        {"MENU", type_id::menu},       {"DIALOG", type_id::dialog}, {"ACCELERATORS", type_id::accelerator},
        {"ICON", type_id::icon},       {"CURSOR", type_id::cursor}, {"RCDATA", type_id::rcdata},
    };
    if (t.kind == TokenKind::identifier)
        for (const auto& [word, id] : kKinds)
            if (t.text == word) {
                next();
                return ResourceName(id);
            }
    if (t.is_word("STRINGTABLE") || t.is_word("NAMES")) error(t, "'" + t.text + "' is not a resource type here");
    return name_or_id("a resource type");
}

// ---- statements

void ScriptParser::statement() {
    const Token& t = peek();
    if (t.kind == TokenKind::define) return define();
    if (t.is_word("STRINGTABLE")) return string_table();
    if (t.is_word("NAMES")) return names();
    if (t.is("}")) error_on(t, "unexpected '}' (no block is open)");
    if (t.is("{")) error_on(t, "a block must follow a resource statement");
    int line = t.line;
    ResourceName key = resource_key();
    const Token& kind = peek();
    // The kind has to share the key's line, or else the first word of the next statement could be
    // taken for it.
    if (kind.line != line) error(kind, "expected a resource kind after the id");
    if (kind.is_word("MENU")) {
        next();
        return menu(std::move(key), line);
    }
    if (kind.is_word("DIALOG")) {
        next();
        return dialog(std::move(key), line);
    }
    if (kind.is_word("ACCELERATORS")) {
        next();
        return accelerators(std::move(key), line);
    }
    if (kind.is_word("ICON")) {
        next();
        return image(std::move(key), type_id::icon, line);
    }
    if (kind.is_word("CURSOR")) {
        next();
        return image(std::move(key), type_id::cursor, line);
    }
    if (kind.is_word("RCDATA")) {
        next();
        return custom(std::move(key), ResourceName(type_id::rcdata), line);
    }
    if (kind.kind == TokenKind::identifier || kind.kind == TokenKind::number || kind.kind == TokenKind::string) {
        ResourceName type = resource_type();
        return custom(std::move(key), std::move(type), line);
    }
    error(kind, "expected a resource kind after the id");
}

// The value is computed at once, so it can use just the names defined above it. Defining a name
// again with the same value is accepted.
void ScriptParser::define() {
    int line = next().line;
    const Token& name = peek();
    if (name.kind != TokenKind::identifier || name.line != line) error(name, "#define needs a name");
    if (is_reserved(name.text) || builtin_constant(name.text))
        error(name, "'" + name.text + "' is a keyword or a built-in constant");
    std::string key = next().text;
    if (peek().line != line || peek().kind == TokenKind::end) error(peek(), "#define " + key + " needs a value");
    std::int64_t value = expression();
    if (peek().line == line && peek().kind != TokenKind::end) error(peek(), "unexpected '" + peek().text + "' after the value");
    auto [it, added] = defines_.emplace(key, value);
    if (!added && it->second != value) throw ParseError{line, "'" + key + "' is already defined with another value"};
}

void ScriptParser::string_table() {
    next();
    block([&] {
        int line = peek().line;
        auto id = static_cast<std::uint16_t>(ranged(0, 65535, "string id"));
        optional_comma();
        std::string value = text("the string's text");
        out_.strings.push_back({id, std::move(value), line});
    });
}

void ScriptParser::names() {
    next();
    ResourceName type = resource_type();
    block([&] {
        const Token& at = peek();
        int line = at.line;
        std::string name;
        // An identifier that #define gave a value must be quoted to serve as a name here.
        if (at.kind == TokenKind::string) {
            name = checked_name(at, next().text);
        } else if (at.kind == TokenKind::identifier && !defines_.contains(at.text) && !is_reserved(at.text)) {
            name = checked_name(at, next().text);
        } else {
            error(at, "expected a name (an identifier or a text in double quotes)");
        }
        optional_comma();
        auto id = static_cast<std::uint16_t>(ranged(1, 65535, "resource id"));
        out_.aliases.push_back({type, std::move(name), id, line});
    });
}

void ScriptParser::custom(ResourceName key, ResourceName type, int line) {
    if (type.is_id()) {
        switch (type.id()) {
        case type_id::cursor:
        case type_id::icon:
        case type_id::menu:
        case type_id::dialog:
        case type_id::string:
        case type_id::accelerator:
            throw ParseError{line, "type " + std::to_string(type.id()) +
                                       " has its own statement (ICON, CURSOR, MENU, DIALOG, STRINGTABLE, ACCELERATORS)"};
        default: break;
        }
    }
    std::vector<std::uint8_t> data;
    std::vector<int> line_of_byte;
    block([&] {
        const Token& t = peek();
        int at = t.line;
        if (t.kind == TokenKind::string) {
            const std::string& bytes = next().text;
            data.insert(data.end(), bytes.begin(), bytes.end());
        } else {
            data.push_back(static_cast<std::uint8_t>(ranged(0, 255, "byte")));
        }
        line_of_byte.resize(data.size(), at);
        optional_comma();
    });
    if (is_help_text(type)) check_help_text(data, line_of_byte, line);
    add_resource(std::move(type), std::move(key), std::move(data), line);
}

void ScriptParser::check_help_text(const std::vector<std::uint8_t>& data, const std::vector<int>& line_of_byte,
                                   int line) {
    std::size_t end = data.size();
    while (end > 0 && (data[end - 1] == 0 || data[end - 1] == '\n')) --end;
    if (end == 0 || data[end - 1] != '\\') {
        diagnostics_.error(line_of_byte.empty() ? line : line_of_byte.back(),
                           "a help text must end with a backslash (\"\\\\\")");
        return;
    }
    for (std::size_t i = 0; i + 1 < end; ++i) {
        std::uint8_t b = data[i];
        if (b == '\\')
            diagnostics_.error(line_of_byte[i], "a backslash inside a help text ends it there (write paths with '/')");
        else if (b == 0 || b == 0x14)
            diagnostics_.error(line_of_byte[i], std::string("a help text may not hold ") +
                                                    (b == 0 ? "a zero byte" : "the byte 0x14") + " before its end");
    }
}

// Repeated keys are accepted here; check_duplicates() finds them once the whole script has been
// read.
void ScriptParser::add_resource(ResourceName type, ResourceName key, std::vector<std::uint8_t> data, int line) {
    out_.resources.push_back({std::move(type), std::move(key), std::move(data), line});
}

} // namespace ordano::rc
