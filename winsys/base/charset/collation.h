// The language order of ANSI text behind lstrcmp and lstrcmpi.
//
// Each byte has three weights. The primary one sorts symbols (by byte) before
// digits before letters, and gives an accented letter its base letter's weight,
// so "Äpfel" sorts beside "Apfel". The secondary one tells accents apart, the
// tertiary one case (small before capital). Strings compare by their primary
// weights first, then by the secondary ones, then, when case counts, by case.
//
// The insensitive order is equal only for texts equal after case folding; the
// sensitive order refines it and is equal only for identical bytes. So a list
// sorted one way is sorted the other way too, provided ties of the insensitive
// order are broken by the sensitive one.
#pragma once

#include <string_view>

namespace winsys::charset {

enum class Case { sensitive, insensitive };

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compare_ansi(std::string_view a, std::string_view b, Case mode);

} // namespace winsys::charset
