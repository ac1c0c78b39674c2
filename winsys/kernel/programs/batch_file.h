// A batch file as it runs here. There is no GOTO, IF or CALL, so a file
// runs straight down and is read in full before anything starts: each line
// that names a program is one command; ECHO shows its text, PAUSE waits
// for a key, CLS clears the screen (in a DOS box; with nothing on the
// screen they do nothing); SET gives later lines their %NAME% and later
// commands their environment; EXIT ends it; any other command of DOS's own
// stops it there with a message. REM, :: and labels are skipped, a leading
// @ dropped, and the file ends at Ctrl-Z. %0-%9 and %NAME% are replaced
// inside each word after the line is split, so a value never becomes more
// words or another command; %% is a percent sign.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::programs {

enum class BatchStepKind {
    run,   // words: the program and its arguments; environment: the SETs before it
    show,  // text: what ECHO shows (and CLS's clearing)
    pause, // text: the prompt
    stop,  // text: why the file stops here, and the prompt for the key that ends it
};

struct BatchStep {
    BatchStepKind kind = BatchStepKind::run;
    std::vector<std::string> words;
    std::vector<std::string> environment; // NAME=VALUE
    std::string text;
};

// `parameters` are %0 (the batch file) and the arguments %1...
std::vector<BatchStep> read_batch(std::string_view text, std::span<const std::string> parameters);

} // namespace winsys::programs
