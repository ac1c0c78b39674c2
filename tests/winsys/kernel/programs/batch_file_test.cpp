/*
 * Feeds batch text and parameters to read_batch and compares the resulting steps, each flattened
 * to one line by steps_of. Variables and the echo state take effect during reading: a run step
 * carries words already expanded and the variables set so far. A command that cannot be handled
 * ends the list with a stop step naming its line.
 */
#include "winsys/kernel/programs/batch_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using winsys::programs::BatchStep;
using winsys::programs::BatchStepKind;
using winsys::programs::read_batch;

// One line a step: "run WORDS|ENV", "show TEXT", "pause", "stop TEXT".
std::vector<std::string> steps_of(const std::string& text, const std::vector<std::string>& parameters = {"GO.BAT"}) {
    // Words are joined with plain spaces, so "a b" as one word looks like two; a test that cares
    // counts the words itself.
    std::vector<std::string> out;
    for (const BatchStep& step : read_batch(text, parameters)) {
        std::string line;
        switch (step.kind) {
        case BatchStepKind::run:
            line = "run";
            for (const auto& word : step.words) line += " " + word;
            line += " |";
            for (const auto& set : step.environment) line += " " + set;
            break;
        case BatchStepKind::show: line = "show " + step.text; break;
        case BatchStepKind::pause: line = "pause"; break;
        // Compares the message only up to its first carriage return; without one, the whole text
        // is kept.
        case BatchStepKind::stop: line = "stop " + step.text.substr(0, step.text.find('\r')); break;
        }
        out.push_back(line);
    }
    return out;
}

TEST(BatchFile, EachKindOfLine) {
    struct Case {
        const char* text;
        std::vector<std::string> steps;
    };
    // In the SET case, %A%2 becomes 12 because A is 1, while %%B%% shrinks to a literal %B%. An
    // unset name expands to nothing, and a line left empty gives no step.
    const Case cases[] = {
        {"@ECHO OFF\r\nREM x\r\n:label\r\n:: comment\r\n", {}},
        {"ECHO Hello there\r\nECHO.\r\nECHO\r\n", {"show Hello there\r\n", "show \r\n", "show ECHO is on\r\n"}},
        {"echo off\r\necho\r\n", {"show ECHO is off\r\n"}},
        {"PAUSE\r\nCLS\n", {"pause", "show \x1b[H\x1b[2J"}},
        {"SET A=1\r\nSET B=%A%2\r\nPROG %B% %%B%%\r\n", {"run PROG 12 %B% | A=1 B=12"}},
        {"SET A=1\r\nSET A=\r\nPROG %A%x\r\n", {"run PROG x |"}},
        {"PROG one\r\nEXIT\r\nPROG two\r\n", {"run PROG one |"}},
        {"PROG\r\nGOTO end\r\nPROG\r\n", {"run PROG |", "stop Batch file stopped at line 2: GOTO is not run in a batch file here"}},
        {"IF EXIST X PROG\r\n", {"stop Batch file stopped at line 1: IF is not run in a batch file here"}},
        {"SET\r\n", {"stop Batch file stopped at line 1: SET needs NAME=VALUE"}},
        {"SET =x\r\n", {"stop Batch file stopped at line 1: SET needs NAME=VALUE"}},
        {"PROG\x1A\r\nPROG after the end\r\n", {"run PROG |"}},
        {"PROG a\rPROG b\nPROG c", {"run PROG a |", "run PROG b |", "run PROG c |"}},
        {"%UNSET%PROG\r\n", {"run PROG |"}},
        {"%UNSET% PROG x\r\n%UNSET%\r\n", {"run PROG x |"}},
        {"PROG 100%\r\n", {"run PROG 100% |"}},
    };
    for (const Case& c : cases) EXPECT_EQ(steps_of(c.text), c.steps) << c.text;
}

TEST(BatchFile, ParametersStayOneWordEach) {
    // %9 has no parameter and stays as an empty word, hence the two spaces before GO.BAT.
    EXPECT_EQ(steps_of("PROG %1 %2 %9 %0\r\n", {"GO.BAT", "a b", "x;y & z"}),
              (std::vector<std::string>{"run PROG a b x;y & z  GO.BAT |"}));
    EXPECT_EQ(read_batch("PROG %1\r\n", std::vector<std::string>{"GO.BAT", "a b"})[0].words.size(), 2u);
    // A value set from a parameter does not become a command either.
    EXPECT_EQ(steps_of("SET X=%1\r\n%X%\r\n", {"GO.BAT", "PROG"}), (std::vector<std::string>{"run PROG | X=PROG"}));
}

TEST(BatchFile, LineNumbersCountCrLfAsOneLineEnd) {
    EXPECT_EQ(steps_of("REM\r\nREM\r\nFOR %%A IN (x) DO PROG\r\n"),
              (std::vector<std::string>{"stop Batch file stopped at line 3: FOR is not run in a batch file here"}));
}

} // namespace
