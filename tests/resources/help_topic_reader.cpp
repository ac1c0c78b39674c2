/*
 * Copies the text of one help topic out of a loaded library and holds the table of topic numbers
 * and titles that the tests loop over. A read finds the resource by type and number, loads and
 * locks it, copies characters up to an end mark and releases it again. The library handle stays
 * the caller's to free.
 */
#include "tests/resources/help_topic_reader.h"

#include "winsys/windows.h"

namespace ordano::testing {

std::optional<HelpTopic> read_help_topic(HINSTANCE library, int id) {
    // MAKEINTRESOURCE keeps only the low 16 bits, so without this check 67546 (65536 + 2010) would
    // find topic 2010.
    if (id <= 0 || id > 0xFFFF) return std::nullopt;
    HRSRC found = FindResource(library, MAKEINTRESOURCE(id), MAKEINTRESOURCE(2000));
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(library, found);
    if (!loaded) return std::nullopt;
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    DWORD size = SizeofResource(library, found);
    HelpTopic topic;
    // The size bounds the copy when no end mark comes. If the lock gives null, the result is a
    // topic with empty text, not an empty optional.
    for (DWORD i = 0; bytes && i < size; ++i) {
        char c = bytes[i];
        // The backslash is not copied. The flag stays false when a zero byte, 0x14 or the end of
        // the data stops the loop, which lets a test tell these endings apart.
        if (c == '\\') {
            topic.ends_with_backslash = true;
            break;
        }
        if (c == '\0' || c == '\x14') break;
        topic.text.push_back(c);
    }
    // The text is already copied into the topic, so nothing returned points into the resource.
    FreeResource(loaded);
    return topic;
}

// Titles are compared character by character, so the blank after "Copying " matters. Numbers are
// unique but titles are not: 2025 and 2026 share one.
const std::vector<std::pair<int, std::string>> kHelpTopics = {
    {2010, "Creating a document or compartment"},
    {2011, "Opening marked item"},
    {2012, "Copying "},
    {2014, "Filing a document or compartment"},
    {2015, "More Info"},
    {2016, "Selecting all items"},
    {2017, "To Desktop"},
    {2018, "Importing Files"},
    {2019, "Exit from Ordano."},
    {2020, "Rename"},
    {2021, "Restoring from the wastebasket."},
    {2022, "Cancelling a selection"},
    {2023, "Location"},
    {2024, "Create on template"},
    {2025, "Browse "},
    {2026, "Browse "},
    {2030, "Displaying all items and DOS files"},
    {2031, "Displaying all items"},
    {2032, "Displaying a selection of items"},
    {2033, "Arrange items by type"},
    {2034, "Arrange items by name"},
    {2035, "Arranging the icons"},
    {2036, "Refreshing the current window"},
    {2037, "Specifying the items to display"},
    {2041, "Set up archives"},
    {2042, "Setting up tools"},
    {2043, "Setting up a tool"},
    {2044, "Setting up the system"},
    {2045, "Control Panel"},
    {2046, "Setting up a service"},
    {2047, "Setting up a service"},
    {2048, "Setting up an archive"},
    {2049, "Change icon"},
    {2060, "Running a tool or application."},
    {2061, "About Ordano"},
    {2070, "Help"},
    {2071, "Archive"},
    {2072, "Wastebasket"},
    {2073, "Drive"},
    {2074, "Templates"},
    {2080, "Your archive"},
    {2081, "Your wastebasket"},
    {2082, "Drive"},
    {2083, "Your Templates"},
    {2084, "Printer"},
    {2085, "Document"},
    {2086, "Compartment"},
    {2087, "DOS directory"},
    {2088, "DOS file"},
    {2100, "Creating a document or compartment."},
    {2101, "Setting up archives"},
    {2102, "Importing files"},
    {2104, "Run"},
    {2105, "More Information"},
    {2106, "Copying"},
    {2107, "Deleting"},
    {2108, "Setting up Tools"},
    {2109, "Exit from Ordano"},
    {2110, "Install"},
    {2111, "Setting up editors"},
    {2112, "Setting up services"},
    {2113, "Searching"},
    {2114, "Deleting from the wastebasket"},
    {2200, "Search Conditions"},
    {2201, "Search Results"},
};

} // namespace ordano::testing
