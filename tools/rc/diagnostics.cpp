/*
 * Gathers errors up to a fixed limit, then hands them out as a line-ordered copy or as text.
 */
#include "tools/rc/diagnostics.h"

#include <algorithm>

namespace ordano::rc {

void Diagnostics::error(int line, std::string message) {
    if (errors_.size() > kLimit) return;
    // With kLimit at 50, the 51st error becomes this notice. It takes that error's line, so
    // sorted() may place it ahead of others.
    if (errors_.size() == kLimit) {
        errors_.push_back({line, "too many errors; giving up"});
        return;
    }
    errors_.push_back({line, std::move(message)});
}

std::vector<Diagnostic> Diagnostics::sorted() const {
    std::vector<Diagnostic> out = errors_;
    std::stable_sort(out.begin(), out.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.line < b.line;
    });
    return out;
}

std::string format_diagnostics(const std::vector<Diagnostic>& errors) {
    std::string out;
    for (const Diagnostic& d : errors) out += d.file + ":" + std::to_string(d.line) + ": " + d.message + "\n";
    return out;
}

} // namespace ordano::rc
