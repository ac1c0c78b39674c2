#include "filing/files/os2_file_functions.h"

#include "winsys/windows.h"

namespace ordano::filing {

namespace {

constexpr WORD kOs2Copy = 19;
constexpr WORD kOs2Delete = 20;
constexpr WORD kOs2Rename = 21;
constexpr WORD kOs2RemoveDirectory = 22;

class Os2Library {
  public:
    Os2Library() : instance_(LoadLibrary("ordos2.dll")) {}
    ~Os2Library() {
        if (loaded()) FreeLibrary(instance_);
    }
    Os2Library(const Os2Library&) = delete;
    Os2Library& operator=(const Os2Library&) = delete;

    template <typename Function>
    Function function(WORD ordinal) const {
        if (!loaded()) return nullptr;
        return reinterpret_cast<Function>(GetProcAddress(instance_, MAKEINTRESOURCE(ordinal)));
    }

  private:
    bool loaded() const { return instance_ >= 32; }
    HINSTANCE instance_;
};

Done outcome(WORD result) {
    if (result == 0) return {};
    return failure(static_cast<MessageId>(result));
}

template <typename Function, typename... Args>
Done call(WORD ordinal, Args... args) {
    Os2Library library;
    auto function = library.function<Function>(ordinal);
    if (function == nullptr) return failure(MessageId::file_error);
    return outcome(function(args...));
}

} // namespace

bool os2_mode() { return (GetWinFlags() & WF_OS2) != 0; }

Done os2_copy(const char* from, const char* to, INT kind) {
    return call<WORD (*)(LPCSTR, LPCSTR, INT)>(kOs2Copy, from, to, kind);
}
Done os2_delete(const char* path) { return call<WORD (*)(LPCSTR)>(kOs2Delete, path); }
Done os2_rename(const char* from, const char* to) { return call<WORD (*)(LPCSTR, LPCSTR)>(kOs2Rename, from, to); }
Done os2_remove_directory(const char* path) { return call<WORD (*)(LPCSTR)>(kOs2RemoveDirectory, path); }

} // namespace ordano::filing
