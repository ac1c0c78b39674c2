#include "filing/files/writability.h"

#include <array>
#include <cstring>

#include "filing/store/store_path.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace ordano::filing {

Outcome<std::string> make_temporary_file_beside(std::string_view path) {
    std::array<char, 144> name{};
    BYTE letter = static_cast<BYTE>('A' + drive_index_of(path));
    if (GetTempFileName(static_cast<BYTE>(letter | TF_FORCEDRIVE), "KFL", 0, name.data()) == 0)
        return failure(MessageId::temp_path_too_long);
    std::string made(name.data());
    if (made.size() > kMaxPathLength) {
        winsys::crt::unlink(made.c_str());
        return failure(MessageId::temp_path_too_long);
    }
    return made;
}

Done test_writable(std::string_view path, WritabilityReport report) {
    if (!on_removable_drive(path)) return {};
    UINT previous = 0;
    if (report == WritabilityReport::quiet) previous = SetErrorMode(SEM_FAILCRITICALERRORS);
    auto made = make_temporary_file_beside(path);
    bool writable = made && winsys::crt::unlink(made->c_str()) == 0;
    if (report == WritabilityReport::quiet) SetErrorMode(previous);
    if (writable) return {};
    return failure(report == WritabilityReport::quiet ? MessageId::none : MessageId::access_denied);
}

} // namespace ordano::filing
