// The command parser's interface (KESTPARS, or KIPARSE for the installer),
// bound by ordinal. The syntax it understands is in docs/command-parser.md.
#pragma once

#include "winsys/win16_types.h"

namespace ordano::platform {

enum class ParserOrdinal : WORD { expand = 1, check = 2, last_error = 4 };

constexpr WORD kParserCommandBytes = 1000;
constexpr WORD kParserKeyBytes = 3000;
constexpr WORD kParserFileNameBytes = 13;

// State after an expansion.
constexpr WORD kFilesAppendedByCaller = 0;
constexpr WORD kPromptCancelled = 2;

// (window, help window, item title, drive "C:", directory without the drive,
// file count, 13-byte file names, command buffer in/out, unused out, its size,
// key records, their buffer's size, out key bytes, application type, out
// state, out speed, out mode, 0) -> nonzero on success.
using ParserExpand = BOOL(WINAPI*)(HWND, HWND, LPCSTR, LPCSTR, LPCSTR, WORD, LPCSTR, LPSTR, LPWORD, WORD, LPBYTE, WORD,
                                   LPWORD, WORD, LPWORD, LPWORD, LPWORD, WORD);
// (command, out fault position, application type) -> nonzero when well formed.
using ParserCheck = BOOL(WINAPI*)(LPCSTR, LPWORD, WORD);
// -> the message id of the last failure (470-479).
using ParserLastError = WORD(WINAPI*)();

} // namespace ordano::platform
