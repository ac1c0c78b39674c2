// Splits a resource script into tokens. Texts come out as ANSI bytes with
// their escapes resolved; `#define` at the start of a line is a directive,
// any other '#' and '//' start a comment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/diagnostics.h"

namespace ordano::rc {

enum class TokenKind {
    identifier,
    number,
    string,
    punct,   // { } , | ( ) + - ~   (BEGIN and END come out as { and })
    define,  // #define
    end,     // end of the script
};

struct Token {
    TokenKind kind = TokenKind::end;
    std::string text;        // identifier, ANSI text of a string, punctuation
    std::int64_t number = 0;
    int line = 0;

    bool is(std::string_view punct) const { return kind == TokenKind::punct && text == punct; }
    bool is_word(std::string_view word) const { return kind == TokenKind::identifier && text == word; }
};

// Always ends with an `end` token; errors go to `diagnostics`.
std::vector<Token> tokenize(std::string_view script, Diagnostics& diagnostics);

} // namespace ordano::rc
