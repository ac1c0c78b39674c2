/*
 * Makes the demo user's directories and profile entries first, then loads the system's two DLLs
 * and has them build the store. Libraries holds their entry points, bound by ordinal; Furnisher
 * calls these to make compartments and documents and keeps the text of a failure. Order matters:
 * the settings file and user entries precede the log-in, the archive and editors precede the start
 * of the filing library, and a compartment's directory name must come back before anything is put
 * in it. A failure that is checked ends the work, and what was made up to then stays.
 */
#include "host/demo_machine/demo_store.h"

#include <cstring>

#include "config/system/system_records.h"
#include "shared/field_copy.h"
#include "shared/object_reference.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace ordano::demo {

namespace {

constexpr char kTextType[] = "TEXT";
constexpr INT kTextDocType = 48;
constexpr INT kTextIcon = 41;

// The pointer type comes from the field passed in, and nothing compares it with what the DLL
// exports: an ordinal paired with the wrong field still compiles and binds. False means the
// library has no such ordinal.
template <typename Function>
bool bind(HINSTANCE library, WORD ordinal, Function& into) {
    into = reinterpret_cast<Function>(GetProcAddress(library, MAKEINTRESOURCE(ordinal)));
    return into != nullptr;
}

// An existing file is emptied by _lcreat, so a second run replaces it. A short write counts as
// failure, but the file is closed either way.
bool write_file(const std::string& path, const std::string& text) {
    const HFILE file = _lcreat(path.c_str(), 0);
    if (file == HFILE_ERROR) return false;
    const bool ok = _lwrite(file, text.data(), static_cast<UINT>(text.size())) == text.size();
    _lclose(file);
    return ok;
}

// Owns both library handles, so the pointers are good for calls only while this object lives.
// Furnisher keeps a reference to it and must not outlive it.
struct Libraries {
    HINSTANCE configuration = 0;
    HINSTANCE filing = 0;
    WORD(WINAPI* sf_error)() = nullptr;
    BOOL(WINAPI* initialise)(LPCSTR) = nullptr;
    BOOL(WINAPI* write_ini)() = nullptr;
    BOOL(WINAPI* set_info)(const INT*, const INT*, const INT*, const INT*, const INT*, LPCSTR) = nullptr;
    BOOL(WINAPI* add_archive)(LPCSTR, LPCSTR) = nullptr;
    BOOL(WINAPI* archive_from_name)(LPCSTR) = nullptr;
    BOOL(WINAPI* get_archive)(LPSTR, LPSTR, LPINT) = nullptr;
    BOOL(WINAPI* change_levels)(LPCSTR, LPCSTR, LPCSTR, LPCSTR, LPCSTR, LPCSTR) = nullptr;
    BOOL(WINAPI* st_add)(const void*) = nullptr;
    BOOL(WINAPI* st_get_upd)(LPVOID) = nullptr;
    BOOL(WINAPI* st_commit)() = nullptr;
    BOOL(WINAPI* cf_init)() = nullptr;
    void(WINAPI* cf_exit)() = nullptr;
    WORD(WINAPI* cf_error)() = nullptr;
    BOOL(WINAPI* create_header)(ObjectReference*, ObjectReference*, INT, INT, INT, LPCSTR) = nullptr;
    BOOL(WINAPI* create_compartment)(ObjectReference*, INT, LPCSTR) = nullptr;
    BOOL(WINAPI* move_copy)(ObjectReference*, ObjectReference*, WORD, INT, LPCSTR) = nullptr;
    BOOL(WINAPI* local_path)(LONG, LPSTR) = nullptr;

    ~Libraries() {
        // LoadLibrary gives a value below 32 on failure, and 0 stands here before load(), so
        // neither is freed. cf_exit is still null if binding stopped before reaching it, and it
        // must run before FreeLibrary takes its code away.
        if (filing >= 32) {
            if (cf_exit != nullptr) cf_exit();
            FreeLibrary(filing);
        }
        if (configuration >= 32) FreeLibrary(configuration);
    }

    bool load() {
        configuration = LoadLibrary("C:\\ORDANO\\KESTCONF.DLL");
        filing = LoadLibrary("C:\\ORDANO\\KESTFIL.DLL");
        if (configuration < 32 || filing < 32) return false;
        const HINSTANCE c = configuration;
        const HINSTANCE f = filing;
        // The chain stops at the first ordinal that is missing and leaves the later pointers null,
        // so after false none of them may be relied on.
        return bind(c, 34, sf_error) && bind(c, 36, initialise) && bind(c, 35, write_ini) && bind(c, 38, set_info) &&
               bind(c, 108, add_archive) && bind(c, 111, archive_from_name) && bind(c, 119, get_archive) && bind(c, 46, change_levels) && bind(c, 96, st_add) &&
               bind(c, 98, st_get_upd) && bind(c, 99, st_commit) && bind(f, 41, cf_init) && bind(f, 39, cf_exit) &&
               bind(f, 19, cf_error) && bind(f, 7, create_header) && bind(f, 6, create_compartment) &&
               bind(f, 24, move_copy) && bind(f, 22, local_path);
    }
};

// The current directory changed for a while, and back.
class CurrentDirectory {
  public:
    explicit CurrentDirectory(const char* directory) {
        // An empty before_ means the old directory is not known; the destructor then changes
        // nothing.
        if (winsys::crt::getcwd(before_, sizeof before_) == nullptr) before_[0] = '\0';
        winsys::crt::chdir(directory);
    }
    ~CurrentDirectory() {
        if (before_[0] != '\0') winsys::crt::chdir(before_);
    }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

  private:
    char before_[67] = {};
};

// Fields not set here stay zero, so callers add just what their library call needs.
ObjectReference place(WORD location, WORD archive, const std::string& path) {
    ObjectReference r{};
    r.location = location;
    r.archive_no = static_cast<INT>(archive);
    copy_field(r.path, path);
    return r;
}

class Furnisher {
  public:
    explicit Furnisher(Libraries& l) : l_(l) {}

    std::string problem;

    bool compartment(WORD location, WORD archive, const std::string& path, const char* name, INT level,
                     std::string& contents) {
        // The level travels in doc_type, and the library puts the new compartment's directory name
        // in r.contents. That name, not the visible one, is what later paths are built from.
        ObjectReference r = place(location, archive, path);
        copy_field(r.obj_name, name);
        r.doc_type = level;
        if (!l_.create_compartment(&r, 1, nullptr)) return fail("compartment " + std::string(name));
        // strnlen stops at the field's size, as a completely filled field would have no closing
        // zero.
        contents = std::string(r.contents, strnlen(r.contents, sizeof r.contents));
        return true;
    }

    // A text file taken into the store as a document of the text editor.
    bool document(WORD location, WORD archive, const std::string& path, const char* name, const char* file,
                  const std::string& text, ObjectReference* made_out = nullptr) {
        // The same type key that add_text_editor registers; if the two differed, these documents
        // would not match that editor.
        TypeKey text_type{};
        copy_field(text_type.type_id, kTextType);
        text_type.doc_type = kTextDocType;
        return document(location, archive, path, name, file, text, text_type, kTextIcon, made_out);
    }

    // A file taken into the store as a document of the editor of `type`.
    bool document(WORD location, WORD archive, const std::string& path, const char* name, const char* file,
                  const std::string& text, const TypeKey& type, INT icon, ObjectReference* made_out = nullptr) {
        // The file is written straight into the directory where the document is to live, so source
        // and made name the same place. source finds the file by header_name, while made carries
        // the visible name, type and icon.
        char root[67] = {};
        l_.local_path(make_location_id(location, archive), root);
        std::string directory = root;
        if (!path.empty()) directory += "\\" + path;
        if (!write_file(directory + "\\" + file, text)) return fail(std::string("writing ") + file);
        ObjectReference source = place(location, archive, path);
        copy_field(source.header_name, file);
        ObjectReference made = place(location, archive, path);
        copy_field(made.obj_name, name);
        // Copies the whole field, not just the text, so the type_id arrays of TypeKey and
        // ObjectReference must be the same size.
        std::memcpy(made.type_id, type.type_id, sizeof made.type_id);
        made.doc_type = type.doc_type;
        made.icon_id = icon;
        if (!l_.create_header(&source, &made, 1, 0, 0, "Made for the demo desktop")) return fail(std::string("document ") + name);
        // Copied after the call, so the caller also gets whatever create_header wrote into made.
        if (made_out != nullptr) *made_out = made;
        return true;
    }

    // Asks for the error code at once, before another library call can change it. The false result
    // lets callers write return fail(...); a later failure would replace the text.
    bool fail(const std::string& what) {
        problem = what + " failed with " + std::to_string(l_.cf_error());
        return false;
    }

  private:
    Libraries& l_;
};

// Zeroed first, so fields not named here stay empty. The editor counts as added when both st_add
// and the st_commit after it succeed.
bool add_text_editor(Libraries& l) {
    config::EditorRecord editor{};
    editor.list = config::kListEditors;
    copy_field(editor.name, "Notepad text");
    copy_field(editor.id.type_id, kTextType);
    editor.id.doc_type = kTextDocType;
    editor.docstruct = 'f';
    editor.icon = kTextIcon;
    copy_field(editor.extension[0].extension, "TXT");
    editor.extension[0].icon_id = kTextIcon;
    editor.appl_type = 'W';
    copy_field(editor.format, "TEXT");
    copy_field(editor.edit, "NOTEPAD.EXE");
    copy_field(editor.create, "NOTEPAD.EXE");
    return l.st_add(&editor) && l.st_commit();
}

} // namespace

std::string furnish_demo_machine(const DemoUser& user) {
    // The user, as the installer makes one: a key of [ORDANO] naming the user
    // directory with its desktop, wastebasket and settings file.
    const std::string& d = user.directory;
    // The directories above it first: a user directory may lie deeper.
    for (std::size_t at = d.find('\\', 3); at != std::string::npos; at = d.find('\\', at + 1))
        winsys::crt::mkdir(d.substr(0, at).c_str());
    // mkdir makes one level at a time, so the loop above has made the parents: for C:\USERS\DEMO
    // it finds the backslash at index 8 and makes C:\USERS. The user directory comes first in this
    // list because the others lie in it. Results are ignored, as the directories may exist
    // already.
    for (const std::string& dir : {d, d + "\\DESKTOP", d + "\\WASTE", d + "\\TEMPLATE"})
        winsys::crt::mkdir(dir.c_str());
    // The settings file the configuration library reads in this mode.
    const std::string settings = d + ((GetWinFlags() & WF_OS2) != 0 ? "\\ORDOS2.INI" : "\\ORDANO.INI");
    // Replaces settings left by an earlier run. It also shows whether the user directory is really
    // there, which the mkdir calls did not check.
    if (!write_file(settings, "[GENERAL]\r\n")) return "cannot write " + settings;
    // The log-in below is given the name alone; this key ties it to the directory.
    WriteProfileString("ORDANO", user.name.c_str(), d.c_str());
    WriteProfileString("ORDANO", "OrdanoUser", user.name.c_str());
    WritePrivateProfileString("boot", "shell", "C:\\ORDANO\\ORDANO.EXE", "system.ini");

    // From the system's directory, as its installer runs: the libraries find
    // what they load by name there (ORDOS2.DLL in OS/2 mode).
    const CurrentDirectory in_system("C:\\ORDANO");
    // Declared after in_system and so destroyed before it: the libraries are released while
    // C:\ORDANO is still the current directory.
    Libraries l;
    if (!l.load()) return "the system's libraries are not in C:\\ORDANO";
    // A log-in refused with error 408 does not stop the work; another error does.
    if (!l.initialise(user.name.c_str()) && l.sf_error() != 408)
        return "cannot log in as " + user.name + " (" + std::to_string(l.sf_error()) + ")";
    const std::string templates = d + "\\TEMPLATE";
    // The set_info calls here pass one setting and null for the rest: the templates directory
    // sixth, the backup period second.
    if (!l.set_info(nullptr, nullptr, nullptr, nullptr, nullptr, templates.c_str()))
        return "cannot set the templates directory (" + std::to_string(l.sf_error()) + ")";
    // Zero is a real setting; a negative number skips the call.
    if (user.backup_saving_days >= 0) {
        const INT days = static_cast<INT>(user.backup_saving_days);
        if (!l.set_info(nullptr, &days, nullptr, nullptr, nullptr, nullptr)) return "cannot set the backup period";
    }
    // Without a store the settings still have to be written before leaving, and more_editors and
    // more_documents are not looked at.
    if (!user.with_store) return l.write_ini() ? std::string() : "cannot save the settings";
    l.change_levels("Cabinet", "Drawer", "Binder", "Folder", "Section", "Part");
    // Makes the last level only, so a deeper archive directory needs its parents beforehand.
    winsys::crt::mkdir(user.archive_directory.c_str());
    if (!l.add_archive("Office archive", user.archive_directory.c_str())) return "cannot add the archive (" + std::to_string(l.sf_error()) + ")";
    if (!l.write_ini()) return "cannot save the settings (" + std::to_string(l.sf_error()) + ")";
    if (!add_text_editor(l)) return "cannot add the text editor (" + std::to_string(l.sf_error()) + ")";
    for (const config::EditorRecord& editor : user.more_editors) {
        // A copy, because the caller's record is const and the list must be kListEditors whatever
        // the caller set. Editors are committed one by one, so those before a failure stay.
        config::EditorRecord added = editor;
        added.list = config::kListEditors;
        if (!l.st_add(&added) || !l.st_commit())
            return std::string("cannot add the editor ") + editor.name + " (" + std::to_string(l.sf_error()) + ")";
    }
    if (!l.cf_init()) return "the filing library does not start";
    INT sequence = 0;
    char name[25] = {};
    char directory[67] = {};
    // The archive's number is not assumed: the archive is looked up by the name given to
    // add_archive, and sequence receives the number that the references below need.
    if (!l.archive_from_name("Office archive") || !l.get_archive(name, directory, &sequence))
        return "cannot read the archive back";
    const WORD a = static_cast<WORD>(sequence);

    Furnisher f(l);
    std::string letters;
    std::string projects;
    std::string reports;
    // && runs these strictly in order and stops at the first failure, so f.problem describes that
    // one. The order also fills projects and reports before they are used: reports holds just its
    // own directory name, hence the joined path for the quarterly report.
    const bool made =
        f.compartment(kLocationArchive, a, "", "Letters", 5, letters) &&
        f.compartment(kLocationArchive, a, "", "Projects", 5, projects) &&
        f.compartment(kLocationArchive, a, projects, "Reports", 3, reports) &&
        f.document(kLocationArchive, a, letters, "Letter to the bank", "BANK.TXT",
                   "Dear Sirs,\r\n\r\nplease find enclosed the statement for June.\r\n") &&
        f.document(kLocationArchive, a, letters, "Reply to Mrs Hale", "HALE.TXT",
                   "Dear Mrs Hale,\r\n\r\nthank you for your letter of 2 June.\r\n") &&
        f.document(kLocationArchive, a, projects + "\\" + reports, "Quarterly report", "QUARTER.TXT",
                   "Second quarter\r\n\r\nSales rose by four per cent.\r\n") &&
        f.document(kLocationArchive, a, "", "Price list", "PRICES.TXT", "Paper, A4, 500 sheets: 4.20\r\n") &&
        f.document(kLocationTemplates, 0, "", "Letter", "LETTER.TXT", "Dear ...,\r\n\r\nYours sincerely,\r\n") &&
        f.document(kLocationTemplates, 0, "", "Memo", "MEMO.TXT", "MEMO\r\nTo:\r\nFrom:\r\nSubject:\r\n") &&
        f.document(kLocationDesktop, 0, "", "To do", "TODO.TXT", "- call the printer\r\n- file the June letters\r\n");
    if (!made) return f.problem;
    for (const DemoDocument& d : user.more_documents) {
        // Only the archive location has an archive number; the others take 0. The empty path below
        // puts these documents at the root of their location.
        const WORD archive = d.location == kLocationArchive ? a : 0;
        if (!f.document(d.location, archive, "", d.name.c_str(), d.file.c_str(), d.text, d.type, d.icon)) return f.problem;
    }
    ObjectReference old_notes{};
    // The reference is kept because move_copy needs the finished document as its source.
    if (!f.document(kLocationDesktop, 0, "", "Old notes", "NOTES.TXT", "Notes from May.\r\n", &old_notes))
        return f.problem;
    // Deleted: moved into the wastebasket.
    ObjectReference waste = place(kLocationWastebasket, 0, "");
    copy_field(waste.obj_name, "Old notes");
    if (!l.move_copy(&old_notes, &waste, 'm', 1, nullptr)) {
        f.fail("moving Old notes into the wastebasket");
        return f.problem;
    }
    return {};
}

} // namespace ordano::demo
