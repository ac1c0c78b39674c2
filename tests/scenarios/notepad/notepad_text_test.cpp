// Notepad's own rules that need no machine: names made full paths, the
// parts shown, the search, and what it says naming the file.
#include <gtest/gtest.h>

#include "outside/accessories/notepad/dos_path.h"
#include "outside/accessories/notepad/notepad_texts.h"
#include "outside/accessories/notepad/text_search.h"

namespace ordano::outside::notepad {
namespace {

TEST(NotepadPaths, NamesAreTakenAgainstTheCurrentDirectory) {
    struct Case {
        const char* directory;
        const char* name;
        const char* full;
    };
    // Names are joined, put in capitals and cleared of dot parts. "..\\NOTE.TXT" from C:\DOCS\OLD
    // drops OLD and gives C:\DOCS\NOTE.TXT, while more ".." than there are directories stop at the
    // root. "C:NOTE.TXT" uses the given directory because the drive is the same; "D:Y.TXT" names
    // another drive, so it starts at that drive's root. In the last row the accented byte E9
    // becomes C9, which plain ASCII capitals would miss.
    const Case cases[] = {
        {"C:\\DOCS", "note.txt", "C:\\DOCS\\NOTE.TXT"},
        {"C:\\", "note.txt", "C:\\NOTE.TXT"},
        {"C:\\DOCS", "\\NOTE.TXT", "C:\\NOTE.TXT"},
        {"C:\\DOCS", "C:NOTE.TXT", "C:\\DOCS\\NOTE.TXT"},
        {"C:\\DOCS", "d:\\x\\y.txt", "D:\\X\\Y.TXT"},
        {"C:\\DOCS", "D:Y.TXT", "D:\\Y.TXT"},
        {"C:\\DOCS\\OLD", "..\\NOTE.TXT", "C:\\DOCS\\NOTE.TXT"},
        {"C:\\DOCS", "..\\..\\..\\NOTE.TXT", "C:\\NOTE.TXT"},
        {"C:\\DOCS", ".\\A\\.\\B.TXT", "C:\\DOCS\\A\\B.TXT"},
        {"C:\\DOCS", "a/b.txt", "C:\\DOCS\\A\\B.TXT"},
        {"C:\\", "caf\xe9.txt", "C:\\CAF\xc9.TXT"},
    };
    for (const auto& c : cases) EXPECT_EQ(join_dos_path(c.directory, c.name), c.full) << c.directory << " + " << c.name;
}

TEST(NotepadPaths, PartsAndTheDefaultExtension) {
    EXPECT_EQ(file_part("C:\\DOCS\\NOTE.TXT"), "NOTE.TXT");
    // A drive's colon ends the directory part just as a backslash does.
    EXPECT_EQ(file_part("C:NOTE.TXT"), "NOTE.TXT");
    EXPECT_EQ(directory_part("C:\\DOCS\\NOTE.TXT"), "C:\\DOCS");
    // The root keeps its backslash, since "C:" alone would mean the drive's current directory.
    EXPECT_EQ(directory_part("C:\\NOTE.TXT"), "C:\\");
    EXPECT_EQ(with_default_extension("C:\\DOCS\\MEMO"), "C:\\DOCS\\MEMO.TXT");
    EXPECT_EQ(with_default_extension("MEMO.DOC"), "MEMO.DOC");
    // The dot of a directory's name is not the file's extension.
    EXPECT_EQ(with_default_extension("C:\\A.B\\MEMO"), "C:\\A.B\\MEMO.TXT");
    EXPECT_TRUE(has_wildcards("*.TXT"));
    EXPECT_TRUE(has_wildcards("NOTE?.TXT"));
    EXPECT_FALSE(has_wildcards("C:\\NOTE.TXT"));
}

TEST(NotepadSearch, FindsFromThePositionWithOrWithoutCase) {
    struct Case {
        const char* text;
        const char* what;
        std::size_t from;
        bool match_case;
        std::optional<std::size_t> at;
    };
    // Positions count bytes from the start of the text, not from where the search began: from 1,
    // ignoring case, the second "Alpha" is found at 6. An empty search text finds nothing rather
    // than matching on the spot, and a start at or past the end is a plain miss.
    const Case cases[] = {
        {"alpha Alpha", "alpha", 0, true, 0},
        {"alpha Alpha", "alpha", 1, true, std::nullopt},
        {"alpha Alpha", "alpha", 1, false, 6},
        {"alpha Alpha", "ALPHA", 0, false, 0},
        {"caf\xe9 CAF\xc9", "CAF\xc9", 0, true, 5},
        {"caf\xe9 CAF\xc9", "CAF\xc9", 0, false, 0},   // case of the ANSI set's accented letters
        {"line\r\nnext", "\r\nn", 0, true, 4},
        {"abc", "", 0, false, std::nullopt},
        {"abc", "c", 3, false, std::nullopt},
        {"abc", "c", 9, false, std::nullopt},          // past the end
        {"ab", "abc", 0, false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_text(c.text, c.what, c.from, c.match_case), c.at) << c.text << " / " << c.what << " @" << c.from;
}

TEST(NotepadTexts, TheTitleAndQuestionsNameTheFile) {
    EXPECT_EQ(window_title("C:\\DOCS\\NOTE.TXT"), "Notepad - NOTE.TXT");
    // An empty path stands for a text that has no file yet, in the title and in the question
    // alike.
    EXPECT_EQ(window_title(""), "Notepad - (Untitled)");
    EXPECT_EQ(save_question("C:\\NOTE.TXT"),
              "The text in the C:\\NOTE.TXT file has changed.\n\nDo you want to save the changes?");
    EXPECT_EQ(save_question(""), "The text in the (Untitled) file has changed.\n\nDo you want to save the changes?");
    // The kinds are listed by hand, so a new FileError has to be added here to be covered.
    for (const FileError e : {FileError::not_found, FileError::cannot_open, FileError::too_large, FileError::not_text,
                              FileError::cannot_read, FileError::cannot_write})
        EXPECT_NE(file_error_text(e, "C:\\X.TXT").find("C:\\X.TXT"), std::string::npos);
}

} // namespace
} // namespace ordano::outside::notepad
