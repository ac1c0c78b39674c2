/*
 * Finds the place recorded in an object's header, puts it into words for a message, and on OK
 * turns the destination into the zero location that stands for that place. filing_check runs the
 * steps in order: read_recorded_place gets the two header entries, place_detail and location_name
 * supply the words, and place_text fits them to the limit. Failures travel back through
 * s.last_error, which also holds the number of the message to be shown, so it is cleared before
 * going on.
 */
#include "desktop/core/actions/filing_check.h"

#include "desktop/core/actions/action_references.h"
#include "desktop/core/actions/header_text.h"
#include "desktop/core/items/text_and_paths.h"
#include "desktop/core/message_routine.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

constexpr WORD kMsgNeverFiled = 321;
constexpr WORD kMsgFiledThere = 442;
constexpr WORD kMsgFiledElsewhere = 469;
constexpr WORD kMsgPathTooLong = 325;
constexpr WORD kCaptionFiling = 605;
constexpr WORD kStringWastebasket = 217;
constexpr WORD kStringDrive = 221;
constexpr WORD kStringTemplates = 223;
constexpr WORD kStringDesktop = 226;
constexpr int kOldPathSize = 66;
constexpr int kNameSize = 24;
constexpr char kSeparator[] = " - ";
constexpr char kElided[] = "...";

// The recorded location id split into its low and high word; location() joins them again, and 0
// means that no place is recorded.
struct RecordedPlace {
    WORD kind = 0;
    WORD archive = 0;
    std::string path;
    LONG location() const { return static_cast<LONG>(make_location_id(kind, archive)); }
};

// old_path and old_location of the source's header; false when it cannot be read.
bool read_recorded_place(DesktopState& s, const ObjectReference& source, RecordedPlace& place) {
    const FilingCalls& cf = s.links.cf;
    if (!cf.create_keyword_list(0)) return false;
    ObjectReference r = source;
    char path[kOldPathSize + 1] = {};
    LONG location = 0;
    // Both entries are requested before read_header runs, since that call fills path and location;
    // their values count only when all three calls succeed.
    const bool read = cf.read_keyword_string("old_path", "", path, kOldPathSize) &&
                      cf.read_keyword_long("old_location", 0, &location) && cf.read_header(&r);
    // The list is forgotten whether or not the reading worked.
    cf.forget_keyword_list();
    place = RecordedPlace{LOWORD(static_cast<DWORD>(location)), HIWORD(static_cast<DWORD>(location)),
                          field_text(path)};
    return read;
}

std::string archive_name(DesktopState& s, INT sequence) {
    char name[41] = {};
    INT found = 0;
    if (!s.links.sf.ar_entry_from_seq(sequence) || !s.links.sf.ar_get(name, nullptr, &found)) return {};
    return field_text(name);
}

std::string location_name(DesktopState& s, const RecordedPlace& place) {
    switch (place.kind) {
    // Archive number 0 is taken as the first archive here.
    case kLocationArchive: return archive_name(s, place.archive != 0 ? place.archive : 1);
    case kLocationSecondArchive: return archive_name(s, 2);
    case kLocationDrive: return language_string(s, kStringDrive);
    case kLocationDesktop: return language_string(s, kStringDesktop);
    case kLocationWastebasket: return language_string(s, kStringWastebasket);
    case kLocationTemplates: return language_string(s, kStringTemplates);
    default: return {};
    }
}

std::string cut_at_header_extension(const std::string& path) {
    // The first .hdr in any letter case ends the path, so WORK.HDR\LETTER.HDR gives WORK. Adding 4
    // to i, instead of subtracting it from the size, keeps paths under four characters from
    // wrapping round.
    for (std::size_t i = 0; i + 4 <= path.size(); ++i)
        if (lstrcmpi(path.substr(i, 4).c_str(), ".hdr") == 0) return path.substr(0, i);
    return path;
}

std::string last_component(const std::string& path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The compartment's header beside its directory: the last component's
// extension (from its first dot) becomes ".hdr".
std::string header_of(const std::string& path) {
    const auto start = path.find_last_of('\\');
    // The search starts after the last backslash, so a dot in a parent directory does not count:
    // A.B\WORK.DIR gives A.B\WORK.hdr, and a name without a dot just gains the extension.
    const auto dot = path.find('.', start == std::string::npos ? 0 : start + 1);
    return path.substr(0, dot) + ".hdr";
}

// What follows the location's name; false with the library's error when the
// compartment's header cannot be read.
bool place_detail(DesktopState& s, const RecordedPlace& place, std::string& detail) {
    detail.clear();
    if (place.path.empty()) return true;
    char root[67] = {};
    s.links.cf.get_local_path(place.location(), root);
    std::string directory = root;
    if (!directory.empty() && directory.back() != '\\') directory += '\\';
    directory += cut_at_header_extension(place.path);
    // A directory that is not there is shown as its whole path, which place_text may shorten.
    if (!dos_path_exists(directory, true)) {
        detail = directory;
        return true;
    }
    // A directory without a header beside it is shown by its last component; otherwise the name is
    // read from the header below.
    if (!dos_path_exists(directory + ".hdr", false)) {
        detail = last_component(cut_at_header_extension(place.path));
        return true;
    }
    // A header path cut to the reference's width would name another file.
    const std::string header = header_of(place.path);
    if (header.size() >= sizeof ObjectReference::path) {
        s.last_error = kMsgPathTooLong;
        return false;
    }
    ObjectReference compartment{};
    compartment.location = place.kind;
    compartment.archive_no = static_cast<INT>(place.archive);
    copy_field(compartment.path, header);
    const auto name = read_header_text(s, compartment, "obj_name", kNameSize);
    if (!name) return false;
    detail = *name;
    return true;
}

// The path fitting of dialogs: the directories after the first give way to "...".
std::string shortened_path(const std::string& path, std::size_t room) {
    std::string shown = path;
    const auto first = path.find('\\');
    if (first == std::string::npos) return shown;
    std::size_t rest = path.find('\\', first + 1);
    // Each round cuts from the original path, so rest stays a valid index. C:\ONE\TWO\THREE with
    // room 14 first becomes C:\...\TWO\THREE, still 16 characters, then C:\...\THREE with 12. The
    // last component is kept, so the result can still exceed the room.
    while (shown.size() > room && rest != std::string::npos) {
        shown = path.substr(0, first + 1) + kElided + path.substr(rest);
        rest = path.find('\\', rest + 1);
    }
    return shown;
}

} // namespace

std::string place_text(const std::string& location_name, const std::string& detail) {
    std::string text = location_name;
    if (!detail.empty()) {
        text += kSeparator;
        const std::size_t used = text.size();
        // A name of 10 characters leaves 52 - 13 = 39 for the detail; the test keeps the unsigned
        // difference from wrapping when the name alone fills the limit.
        text += shortened_path(detail, used < kPlaceTextLimit ? kPlaceTextLimit - used : 0);
    }
    if (text.size() > kPlaceTextLimit) text.resize(kPlaceTextLimit);
    return text;
}

FilingResult filing_check(DesktopState& s, HWND source_window, ObjectReference& destination,
                          const ObjectReference& source, bool& filed_elsewhere) {
    filed_elsewhere = false;
    // 1. Without a recorded place the item goes where it was dropped, if that is a place.
    RecordedPlace place;
    // An unreadable header is treated like one without a recorded place.
    if (!read_recorded_place(s, source, place) || place.location() == 0) {
        if (!is_recorded_old_place(destination)) {
            s.last_error = 0;
            return FilingResult::go_on;
        }
        s.last_error = kMsgNeverFiled;
        return FilingResult::failed;
    }
    // 2. Where that is, in words.
    std::string detail;
    if (!place_detail(s, place, detail)) return FilingResult::failed;
    const std::string text = place_text(location_name(s, place), detail);
    // 3. The second archive without a number is archive 2.
    if (place.kind == kLocationSecondArchive && place.archive == 0) place = {kLocationArchive, 2, place.path};
    // 4. Told, with the choice to cancel.
    const bool there = is_recorded_old_place(destination) ||
                       (destination.location == place.kind && destination.archive_no == static_cast<INT>(place.archive) &&
                        destination.path[0] == '\0');
    // An item dropped on a compartment inside the same archive has a destination path, so that
    // counts as elsewhere.
    s.last_error = there ? kMsgFiledThere : kMsgFiledElsewhere;
    filed_elsewhere = !there;
    const std::string name = field_text(source.obj_name);
    if (show_message(s, source_window, kCaptionFiling, name.c_str(), MB_OKCANCEL | MB_ICONINFORMATION,
                     {text.c_str()}) == IDCANCEL)
        return FilingResult::cancelled;
    // 5. The move goes to the recorded place, whatever it was dropped on.
    s.last_error = 0;
    destination.location = 0;
    destination.archive_no = 0;
    return FilingResult::go_on;
}

} // namespace ordano::desktop
