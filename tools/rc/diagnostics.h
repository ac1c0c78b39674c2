// Errors found in a script, each tied to its line.
#pragma once

#include <string>
#include <vector>

namespace ordano::rc {

struct Diagnostic {
    int line = 0;
    std::string message;
    std::string file; // set once the compiler has placed the line in its file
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
std::string format_diagnostics(const std::vector<Diagnostic>& errors);

} // namespace ordano::rc
