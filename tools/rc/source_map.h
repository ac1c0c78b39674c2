// The files of one module's script, laid end to end: every line of every file
// has one number of its own, so the parser and the checks across statements
// carry a plain line and the file is found again only to report it.
#pragma once

#include <string>
#include <vector>

namespace ordano::rc {

class SourceMap {
  public:
    // Adds the next file; returns what to add to its own line numbers.
    int add(std::string file, int line_count);

    struct Place {
        std::string file;
        int line = 0;
    };
    Place locate(int line) const;
    // How an error at `from` names `line`: "line N" in the same file,
    // "FILE:N" in another.
    std::string refer(int line, int from) const;

  private:
    struct File {
        std::string name;
        int offset = 0;
    };
    std::vector<File> files_;
    int next_offset_ = 0;
};

} // namespace ordano::rc
