// Errors found in a script, each tied to its line.
#pragma once

#include <string>
#include <vector>

namespace ordano::rc {

struct Diagnostic {
    int line = 0;
    std::string message;
};

class Diagnostics {
  public:
    // Past this many, one last "too many errors" is recorded and the rest dropped.
    static constexpr std::size_t kLimit = 50;

    void error(int line, std::string message);
    bool empty() const { return errors_.empty(); }
    bool full() const { return errors_.size() > kLimit; }
    // In line order (stable for one line).
    std::vector<Diagnostic> sorted() const;

  private:
    std::vector<Diagnostic> errors_;
};

// "file:line: message" lines, one per error.
std::string format_diagnostics(const std::vector<Diagnostic>& errors, const std::string& file);

} // namespace ordano::rc
