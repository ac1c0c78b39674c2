// The language library's message table, read the way the desktop reads it:
// the library loaded by file name on a machine with every system module, each
// text fetched by id into the caller's buffer.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "resources/kestlang/kestlang_module.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace {

// Compares the texts that LoadString returns from the language library with a table of expected
// ones. The table is the reference for the exact comparison and for the cut text; the fixture
// loads the library before a test and frees it afterwards, and its helper fetches one text by id.
// Other tests look at ids without a text, at blanks and breaks, at messages with an argument and
// at a short buffer. The last test works without the fixture, because it loads the library under
// two file names and compares the instances.
struct Message {
    UINT id;
    std::string_view text; // ANSI, a line break as a single CR
};

// Every message id the system's libraries and programs use, with its text.
constexpr Message kMessages[] = {
    {210, "Ordano Desktop of: "},
    {213, "Archive"},
    {217, "Wastebasket"},
    {221, "Drive"},
    {222, "DOS Directory"},
    {223, "Templates"},
    {224, "Printer"},
    {225, "Ordano Help"},
    {226, "Desktop"},
    {231, "View All+DOS"},
    {232, "View Partial"},
    {250, "Editor"},
    {251, "Compartment"},
    {252, "Unknown"},
    {253, "&Run..."},
    {254, "&Tools"},
    {255, "&Editors"},
    {256, "Co&mpartments"},
    {257, "&Templates"},
    {300, "Cannot create temporary file."},
    {301, "The DOS-file or directory of this item no longer exists.\r\rUse View, Refresh (Shift+F5) to update this window."},
    {302, "The DOS-name of this item is already in use at this location.\rClear the option Freeze Original Filename in the More Info window and try this action again."},
    {303, "The compartment where you want to store this cannot contain a compartment of this type."},
    {304, "Item is locked.\rEither it is being worked on by another user or you have not closed it properly.\rIn the first case, you should not continue with this action.\r\rDo you still want to continue?"},
    {305, "Cannot find this drive."},
    {306, "You have not typed a correct name."},
    {307, "Out of memory. Try closing some windows."},
    {308, "System error: memory error in keyword allocation."},
    {309, "Name already exists.\rUse a different name."},
    {320, "No access permission to file or directory."},
    {321, "You cannot use the File option on an item that has not already been filed. \rMove it to an open compartment."},
    {322, "Disk is full ...? "},
    {323, "System Error: cannot make unique DOS-filename."},
    {324, "System error: programmers error in function call."},
    {325, "Path too long"},
    {326, "The file or directory of this item does not exist."},
    {327, "System error."},
    {328, "The compartment where you want to store this cannot be found."},
    {329, "Too many open files."},
    {330, "You cannot import, copy or move a directory, or compartment to a location within itself."},
    {340, "Ordano has incorrect information about some items. These have been exported to DOS. Use View, All+DOS Files to see them. You can re-import them."},
    {360, "Archive does not exist."},
    {361, "Ordano cannot read the command file."},
    {362, "Ordano cannot read your ORDANO.INI file."},
    {363, "Ordano cannot read your DOC file."},
    {364, "Ordano cannot write the command file."},
    {365, "Ordano cannot write your ORDANO.INI file."},
    {366, "Ordano cannot write your DOC file."},
    {367, "System error: command file does not exist."},
    {368, "System error: compartment does not exist."},
    {369, "Ordano cannot find your ORDANO.INI file."},
    {380, "System error: command file is corrupt."},
    {381, "Your WIN.INI file is corrupt. Ordano cannot read the information."},
    {382, "Name already exists.\rUse a different name."},
    {383, "Desktop does not exist."},
    {384, "Ordano cannot find your DOC file."},
    {385, "Editor not set up in Ordano.\rSet up the editor, or import the document using another editor."},
    {386, "System error: ORDANO.INI file is empty."},
    {387, "User directory does not exist."},
    {388, "Illegal sequence of compartment types."},
    {389, "Incorrect create command."},
    {400, "Incorrect open command."},
    {401, "Wrong file extension."},
    {402, "Incorrect path specified."},
    {403, "Incorrect print command."},
    {405, "Ordano has no access permission to your ORDANO.INI file."},
    {406, "Ordano has no access permission to your DOC file."},
    {407, "No such user."},
    {408, "There is not enough free disk space.\rYou may have trouble saving documents."},
    {409, "Server does not exist."},
    {420, "System error setting up tools."},
    {421, "Editor identification already in use.\rChange the identification, add a version number, or choose a different version number."},
    {422, "Wastebasket does not exist."},
    {430, "The program KESTDKEY has not been started,\rso no keys will be passed on to the application."},
    {439, "You cannot print more than one document at a time. Only one document will be printed."},
    {440, "Cannot move."},
    {441, "Ordano will now start the editor.\rWhen you are in the editor, save the new file in the current directory (e.g. c:\\user\\template). You can use any name for the new file, because Ordano will replace it by the name you have just entered."},
    {442, "Item will be filed in previous location: %s"},
    {443, "System error during startup."},
    {444, "This window is full. A window cannot contain more than 100 items."},
    {446, "You have created new files with this editor or service. Do you want to import the new files?"},
    {448, "You cannot open an item at this location.\rPlease move it to the desktop or archive."},
    {449, "Ordano cannot do this while windows are still open."},
    {460, "Cannot delete original DOS-file or directory."},
    {461, "No print command is specified for this editor."},
    {462, "You cannot set both Save Original File and Freeze Original Filename when you import into the same location where the original is stored. If you need both options, import into a different location."},
    {464, "There are items in your wastebasket that have exceeded the Backup Saving Period. \rDo you want to have these items removed?"},
    {465, "This action cannot be undone.\rDo you want to continue?"},
    {466, "This file is already part of  a Ordano document.\rIf you import it without setting Save Original File, it will be replaced by the new one.\rDo you want to continue?"},
    {467, "Information has been changed.\rDo you want to save the changes?"},
    {468, "You cannot do this. If you want to create a new document or compartment, drag this template to an open window."},
    {469, "Item will be filed in previous location, which is not in this archive but in: %s"},
    {470, "The specified command is too long."},
    {471, "Syntax error in command line."},
    {472, "Too many keys specified in the command line."},
    {473, "Name of this key not recognized."},
    {474, "Unknown key value."},
    {476, "Prompt too long. It cannot be displayed."},
    {477, "The key table is empty."},
    {478, "Cannot open the key table."},
    {479, "Syntax error in the key table."},
    {480, "File or directory does not exist."},
    {482, "Function not implemented."},
    {483, "System error: Library requires separate data segments for each task."},
    {484, "Incorrect Windows version."},
    {485, "Invalid .EXE file (non-Windows .EXE or error in .EXE file)."},
    {486, "OS/2 application."},
    {487, "DOS 4.0 application."},
    {488, "Unknown .EXE type."},
    {489, "Attempt in protected (standard or 386 enhanced) mode to load an .EXE created for an earlier version of Windows."},
    {490, "This application is already running. Cannot run more than one session."},
    {491, "This application is already running. Cannot run more than one session (that links to nonshareable DLLs already in use)."},
    {600, "Copying"},
    {601, "Closing"},
    {602, "Creating"},
    {603, "Destroying"},
    {604, "Deleting"},
    {605, "Filing"},
    {606, "Moving"},
    {607, "Opening"},
    {608, "Placing on Desktop"},
    {609, "Reading Information"},
    {610, "Writing Information"},
    {614, "Getting Previous Filing Location"},
    {615, "Getting Previous Filing Location"},
    {616, "Displaying all Items"},
    {617, "Displaying all Items"},
    {618, "Initializing Ordano"},
    {619, "Restoring"},
    {620, "Logging in"},
    {621, "Setting up"},
    {622, "Setting Drive or Path"},
    {623, "Window still open: "},
    {624, "View All + DOS"},
    {625, "View All"},
    {626, "View Partial"},
    {627, "View by Type"},
    {628, "View by Name"},
    {629, "Locked by:"},
    {630, "Importing"},
    {631, "Logout"},
    {632, "Exit Ordano"},
    {633, " "},
    {634, "Cannot run Application"},
    {635, "Selected Files"},
};

// Searches the table from the front. The returned view points into a string literal, so it stays
// valid for as long as the program runs.
std::string_view text_of(UINT id) {
    for (const Message& message : kMessages)
        if (message.id == id) return message.text;
    // An unknown id gives an empty view, which can still be cut with substr(0, n) without
    // throwing.
    return {};
}

class MessageTable : public ::testing::Test {
  protected:
    void SetUp() override {
        instance_ = LoadLibrary("C:\\ORDANO\\KESTLANG.DLL");
        // LoadLibrary reports failure as a number below 32 rather than as a null handle, so the
        // value itself goes into the message. The assertion is fatal: the test body does not run
        // without the library.
        ASSERT_GE(instance_, 32) << "load failed with " << instance_;
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed, and an error number must not be passed on as if it
        // were a handle.
        if (instance_ >= 32) FreeLibrary(instance_);
    }

    // Fetches one text. buffer_size includes the closing NUL, so the default of 256 has room for
    // 255 characters; a longer message would arrive cut and fail the exact comparison.
    std::string load(UINT id, int buffer_size = 256) {
        // The filler is not NUL, so a NUL found behind the text must have been written by
        // LoadString.
        std::string buffer(static_cast<std::size_t>(buffer_size), '\x7f');
        int copied = LoadString(instance_, id, buffer.data(), buffer_size);
        EXPECT_EQ(buffer[static_cast<std::size_t>(copied)], '\0') << "id " << id;
        // Cuts by the returned count, which drops the NUL and the filler but keeps blanks at the
        // end of the text.
        return buffer.substr(0, static_cast<std::size_t>(copied));
    }

    ordano::testing::SystemMachine machine_;
    // Starting at 0 keeps TearDown from freeing anything if SetUp stops before a library is
    // loaded.
    HINSTANCE instance_ = 0;
};

// The comparison is not fatal, so one run names each message that differs. Blanks at the end and
// carriage returns count as part of the text.
TEST_F(MessageTable, EveryMessageHasItsExactText) {
    for (const Message& message : kMessages)
        EXPECT_EQ(load(message.id), message.text) << "message " << message.id;
}

TEST_F(MessageTable, IdsOutsideTheTableHaveNoText) {
    // The ids lie before, between and behind the messages. Windows stores strings in blocks of
    // sixteen ids: 211 is an empty place in the block 208 to 223, which also holds 210, while 1000
    // falls into 992 to 1007, where the table has nothing. In both situations load also requires a
    // NUL at the very start of the buffer.
    for (UINT id : {0, 209, 211, 258, 299, 310, 404, 492, 599, 611, 637, 1000})
        EXPECT_EQ(load(id), "") << "id " << id;
}

TEST_F(MessageTable, TextsKeepTheirBlanksAndBreaks) {
    // Titles are composed from these: caption, the single blank, the item name.
    EXPECT_EQ(load(607) + load(633) + "Letter", "Opening Letter");
    // The blank before the name comes from the message itself; if it were trimmed, the caption
    // would run into the user's name.
    EXPECT_EQ(load(210) + "ANNA", "Ordano Desktop of: ANNA");
    EXPECT_EQ(load(322).back(), ' ');
    // A line break is one CR, never a line feed.
    std::string message = load(301);
    // Two carriage returns in a row leave an empty line between the sentences, so neither may be
    // dropped or merged.
    EXPECT_NE(message.find("exists.\r\rUse"), std::string::npos);
    EXPECT_EQ(message.find('\n'), std::string::npos);
    // A literal backslash stays a backslash.
    EXPECT_NE(load(441).find("(e.g. c:\\user\\template)"), std::string::npos);
}

TEST_F(MessageTable, MessagesWithALocationFormatOneArgument) {
    for (UINT id : {442u, 469u}) {
        // The copy has to outlive the wsprintf call, which reads the format through its pointer.
        std::string format = load(id);
        // wsprintf is not told the size of this buffer. load returns at most 255 characters, and
        // replacing the two of %s with the 18 of the path gives at most 271 and a NUL, which fits
        // in 300.
        char out[300];
        wsprintf(out, format.c_str(), "C:\\ARCHIVE\\LETTERS");
        // The colon and blank are part of the search, so the text in front of the argument is
        // checked together with the argument.
        EXPECT_NE(std::string(out).find(": C:\\ARCHIVE\\LETTERS"), std::string::npos) << id;
    }
}

TEST_F(MessageTable, ACaptionBufferTakesTheLeadingPartOfALongText) {
    // Of the 80 bytes one goes to the NUL, leaving 79 for text. load checks that the NUL stands at
    // index 79, the last place in the buffer.
    std::string cut = load(441, 80);
    EXPECT_EQ(cut.size(), 79u);
    // The size alone would also fit a wrong piece of the message; this requires its first 79
    // characters.
    EXPECT_EQ(cut, text_of(441).substr(0, 79));
}

// Two files with the same contents must count as two modules, while two spellings of one path must
// lead to the same module. The test makes its own machine because the fixture would already hold
// one load of KESTLANG.DLL and so change the number of uses.
TEST(LanguageLibrary, BothNamesAreSeparateInstancesWithTheSameTable) {
    ordano::testing::SystemMachine machine;
    HINSTANCE desktop_copy = LoadLibrary("C:\\ORDANO\\KESTLANG.DLL");
    HINSTANCE installer_copy = LoadLibrary("C:\\ORDANO\\KILANG.DLL");
    ASSERT_GE(desktop_copy, 32);
    ASSERT_GE(installer_copy, 32);
    EXPECT_NE(desktop_copy, installer_copy);
    // The path differs only in case and must give the handle already in use. The call still counts
    // as another load, which has to be matched by a FreeLibrary of its own at the end.
    EXPECT_EQ(LoadLibrary("c:\\ordano\\kestlang.dll"), desktop_copy); // one shared instance

    // Zeroed buffers remain valid empty strings even if a LoadString call writes nothing, so the
    // comparisons below cannot run past them.
    char first[256] = {};
    char second[256] = {};
    LoadString(desktop_copy, 408, first, sizeof first);
    LoadString(installer_copy, 408, second, sizeof second);
    EXPECT_STREQ(first, second);
    // Two empty buffers would also be equal, so one of them is compared with the real text as
    // well.
    EXPECT_STREQ(first, "There is not enough free disk space.\rYou may have trouble saving documents.");

    using GetLanguage = WORD (*)();
    for (HINSTANCE instance : {desktop_copy, installer_copy}) {
        // The export is looked up in each instance separately, so both files must offer it by name
        // and not just the one loaded first.
        auto get_language = reinterpret_cast<GetLanguage>(GetProcAddress(instance, "GETLANGUAGE"));
        ASSERT_NE(get_language, nullptr);
        EXPECT_EQ(get_language(), 0x1000);
    }
    // Freed twice because it was loaded twice, once under each spelling; the installer's copy was
    // loaded once.
    FreeLibrary(desktop_copy);
    FreeLibrary(desktop_copy);
    FreeLibrary(installer_copy);
}

} // namespace
