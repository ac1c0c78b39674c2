/*
 * Turns script text into tokens in one pass from left to right. run() looks at the character at
 * pos_ and hands over to the method for that kind of token, which moves pos_ past what it read and
 * pushes the result. Errors go to the shared diagnostics and scanning goes on, so one pass can
 * report several. Lines are counted at the newlines run() sees, so the other methods must leave a
 * newline unread.
 */
#include "tools/rc/script_lexer.h"

#include <cctype>
#include <optional>

#include "tools/rc/ansi_text.h"

namespace ordano::rc {
namespace {

// The cast matters: std::isalpha is undefined for a negative char, which a byte above 0x7F may be.
bool is_ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool is_ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a script once: run() moves the tokens out at the end. text_ is a view, so the script must
// outlive the Lexer, while the tokens own copies of their text.
class Lexer {
  public:
    Lexer(std::string_view text, Diagnostics& diagnostics) : text_(text), diagnostics_(diagnostics) {}

    std::vector<Token> run() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
                // Blanks leave this flag set, so an indented #define still counts as standing at
                // the start of its line.
                line_start_ = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '#') {
                hash();
            } else if (c == '/' && peek(1) == '/') {
                skip_to_line_end();
            } else {
                line_start_ = false;
                if (c == '"') {
                    string_literal();
                } else if (std::isdigit(static_cast<unsigned char>(c))) {
                    number();
                } else if (is_ident_start(c)) {
                    identifier();
                } else if (std::string_view("{},|()+-~").find(c) != std::string_view::npos) {
                    push(TokenKind::punct, std::string(1, c));
                    ++pos_;
                } else {
                    bad_character();
                }
            }
        }
        push(TokenKind::end, "");
        return std::move(tokens_);
    }

  private:
    char peek(std::size_t ahead) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    void push(TokenKind kind, std::string text, std::int64_t number = 0) {
        tokens_.push_back(Token{kind, std::move(text), number, line_});
    }

    void skip_to_line_end() {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    }

    // Tells a directive from a comment by the word right after '#'. For #define just the directive
    // token is pushed, and the rest of the line is read as normal tokens. A '#' with a blank
    // before "define", or the word #defined, starts a comment.
    void hash() {
        bool at_start = line_start_;
        std::size_t start = pos_ + 1;
        std::size_t end = start;
        while (end < text_.size() && is_ident_char(text_[end])) ++end;
        std::string_view word = text_.substr(start, end - start);
        if (at_start && word == "define") {
            line_start_ = false;
            push(TokenKind::define, "#define");
            pos_ = end;
            return;
        }
        if (at_start && word == "include")
            diagnostics_.error(line_, "#include is not supported: a module has one script");
        skip_to_line_end();
    }

    void number() {
        std::size_t start = pos_;
        // 64 bits leave room to notice an overflow: 4294967295 passes, 4294967296 sets the flag.
        // The flag stays set, so further digits that wrap the value can't hide it.
        std::uint64_t value = 0;
        bool overflow = false;
        bool hex = text_[pos_] == '0' && (peek(1) == 'x' || peek(1) == 'X');
        if (hex) {
            pos_ += 2;
            std::size_t digits = 0;
            for (int d; pos_ < text_.size() && (d = hex_value(text_[pos_])) >= 0; ++pos_, ++digits) {
                value = value * 16 + static_cast<std::uint64_t>(d);
                overflow |= value > 0xFFFFFFFFu;
            }
            if (digits == 0) return number_error(start, "hexadecimal number without digits");
        } else {
            // A leading zero doesn't mean octal: 010 is 10.
            for (; pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])); ++pos_) {
                value = value * 10 + static_cast<std::uint64_t>(text_[pos_] - '0');
                overflow |= value > 0xFFFFFFFFu;
            }
        }
        // C suffixes for long and unsigned are allowed and mean nothing here.
        while (pos_ < text_.size() && std::string_view("lLuU").find(text_[pos_]) != std::string_view::npos) ++pos_;
        // Letters stuck to the digits, as in 12ab, spoil the whole number instead of starting an
        // identifier.
        if (pos_ < text_.size() && is_ident_char(text_[pos_])) return number_error(start, "malformed number");
        if (overflow) return number_error(start, "number does not fit in 32 bits");
        push(TokenKind::number, std::string(text_.substr(start, pos_ - start)), static_cast<std::int64_t>(value));
    }

    // Skips the rest of the word and pushes 0 in its place, so the parser still finds a number
    // where one was written.
    void number_error(std::size_t start, const char* message) {
        while (pos_ < text_.size() && is_ident_char(text_[pos_])) ++pos_;
        diagnostics_.error(line_, std::string(message) + " '" + std::string(text_.substr(start, pos_ - start)) + "'");
        push(TokenKind::number, "0", 0);
    }

    void identifier() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && is_ident_char(text_[pos_])) ++pos_;
        std::string word(text_.substr(start, pos_ - start));
        // From here on BEGIN and END can't be told from braces, so neither can serve as a bare
        // name.
        if (word == "BEGIN") return push(TokenKind::punct, "{");
        if (word == "END") return push(TokenKind::punct, "}");
        push(TokenKind::identifier, std::move(word));
    }

    void bad_character() {
        DecodedChar c = decode_utf8(text_.substr(pos_));
        // At least one byte is consumed even when decoding fails; otherwise run() would stay at
        // the same place forever.
        std::size_t length = c.length == 0 ? 1 : c.length;
        if (c.length == 0 || c.code < 0x20 || c.code == 0x7F)
            diagnostics_.error(line_, "unexpected byte in the script");
        else
            diagnostics_.error(line_, "unexpected character '" + std::string(text_.substr(pos_, length)) + "'");
        pos_ += length;
    }

    // Reads one escape inside a text and returns its ANSI byte, or nothing after reporting an
    // error. It moves pos_ itself, so the caller must not advance again.
    std::optional<char> escape() {
        // pos_ is at the backslash.
        char e = peek(1);
        pos_ += 2;
        switch (e) {
        case 'n': return '\n';
        case 't': return '\t';
        case 'r': return '\r';
        case 'a': return '\a';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'v': return '\v';
        // Takes a single digit, not an octal sequence: \012 is a NUL followed by the characters 1
        // and 2.
        case '0': return '\0';
        case '\\': return '\\';
        case '"': return '"';
        case '\'': return '\'';
        case 'x': {
            int value = 0;
            int digits = 0;
            // Stops after two digits: \x41B gives 4 * 16 + 1 = 65 and leaves B as an ordinary
            // character.
            for (int d; digits < 2 && (d = hex_value(peek(0))) >= 0; ++digits, ++pos_) value = value * 16 + d;
            if (digits == 0) {
                diagnostics_.error(line_, "\\x needs one or two hexadecimal digits");
                return std::nullopt;
            }
            return static_cast<char>(value);
        }
        default:
            // The character after the backslash is then read as itself.
            pos_ -= 1;
            diagnostics_.error(line_, "unknown escape after '\\'");
            return std::nullopt;
        }
    }

    // A text has to end on the line it starts on. Even a broken text yields a token with the
    // characters that could be converted, so the parser doesn't also complain of a missing one.
    void string_literal() {
        int line = line_;
        ++pos_;
        std::string out;
        bool reported = false;
        while (true) {
            if (pos_ >= text_.size() || text_[pos_] == '\n') {
                diagnostics_.error(line, "unterminated text");
                break;
            }
            char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                break;
            }
            if (c == '\\') {
                // Steps over the backslash alone: escape() would take the newline too, and run()
                // would then miss a line.
                if (peek(1) == '\n' || pos_ + 1 >= text_.size()) {
                    ++pos_;
                    continue; // the unterminated check above reports it
                }
                if (auto byte = escape()) out.push_back(*byte);
                continue;
            }
            DecodedChar decoded = decode_utf8(text_.substr(pos_));
            if (decoded.length == 0) {
                if (!reported) diagnostics_.error(line_, "text is not valid UTF-8");
                reported = true;
                ++pos_;
                continue;
            }
            auto byte = ansi_byte_of(decoded.code);
            if (!byte) {
                if (decoded.code < 0x20 || (decoded.code >= 0x7F && decoded.code <= 0x9F))
                    diagnostics_.error(line_, "control character in text; write it as an escape");
                else
                    diagnostics_.error(line_, "character '" + std::string(text_.substr(pos_, decoded.length)) +
                                                  "' is not in the ANSI character set");
            } else {
                out.push_back(static_cast<char>(*byte));
            }
            pos_ += decoded.length;
        }
        tokens_.push_back(Token{TokenKind::string, std::move(out), 0, line});
    }

    std::string_view text_;
    Diagnostics& diagnostics_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool line_start_ = true;
};

} // namespace

std::vector<Token> tokenize(std::string_view script, Diagnostics& diagnostics) {
    return Lexer(script, diagnostics).run();
}

} // namespace ordano::rc
