/*
 * Implements the platform's module and resource calls as thin wrappers over the module table in
 * the calling task's context. Library names and module file paths are converted between ANSI and
 * OEM here, while resource and procedure names are passed on unchanged. Failures come back as the
 * platform's plain values: an error code in place of a handle, 0, or an empty buffer.
 */
#include "winsys/kernel/modules/module_api.h"

#include "winsys/base/charset/code_pages.h"
#include "winsys/kernel/modules/module_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using winsys::modules::ModuleTable;

// The table is taken from the current context on each call. Without one there is no answer to
// give, so the process ends here.
ModuleTable& modules() {
    winsys::kernel::TaskContext& context = winsys::kernel::current_context();
    if (context.modules == nullptr) {
        std::fputs("winsys: a module call was made on a machine without a module table\n", stderr);
        std::abort();
    }
    return *context.modules;
}

// DOS paths are OEM bytes; the Windows side speaks ANSI.
std::string to_oem(LPCSTR ansi) {
    // A null pointer must be turned away before this point, since std::string cannot be built from
    // one; both callers check first. Each byte is replaced by one byte, so the length stays the
    // same.
    std::string out(ansi);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return static_cast<char>(winsys::charset::ansi_to_oem(static_cast<std::uint8_t>(c)));
    });
    return out;
}

std::string to_ansi(std::string_view oem) {
    std::string out(oem);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return static_cast<char>(winsys::charset::oem_to_ansi(static_cast<std::uint8_t>(c)));
    });
    return out;
}

} // namespace

HINSTANCE LoadLibrary(LPCSTR lpszLibFileName) {
    if (lpszLibFileName == nullptr) return static_cast<HINSTANCE>(winsys::modules::LoadError::file_not_found);
    auto loaded = modules().load_library(to_oem(lpszLibFileName));
    return loaded ? *loaded : static_cast<HINSTANCE>(loaded.error());
}

void FreeLibrary(HINSTANCE hinst) { (void)modules().free_library(hinst); }

HMODULE GetModuleHandle(LPCSTR lpszModuleName) {
    if (lpszModuleName == nullptr) return 0;
    return modules().module_handle(to_oem(lpszModuleName));
}

int GetModuleFileName(HINSTANCE hinst, LPSTR lpszFileName, int cbFileName) {
    if (lpszFileName == nullptr || cbFileName <= 0) return 0;
    const auto name = modules().module_file_name(hinst);
    if (!name) {
        lpszFileName[0] = '\0';
        return 0;
    }
    const std::string ansi = to_ansi(*name);
    // One byte is held back for the terminator: with cbFileName 8, the 8 characters of "C:\A.DLL"
    // are cut to 7, and 7 is returned. The check above for a positive size keeps cbFileName - 1
    // from going negative and turning into a huge unsigned count.
    const std::size_t copied = std::min(ansi.size(), static_cast<std::size_t>(cbFileName - 1));
    std::memcpy(lpszFileName, ansi.data(), copied);
    lpszFileName[copied] = '\0';
    return static_cast<int>(copied);
}

int GetModuleUsage(HINSTANCE hinst) { return modules().module_usage(hinst); }

FARPROC GetProcAddress(HINSTANCE hinst, LPCSTR lpszProcName) {
    return modules().proc_address(hinst, lpszProcName);
}

FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE) { return lpProc; }

void FreeProcInstance(FARPROC) {}

int LoadString(HINSTANCE hinst, UINT idResource, LPSTR lpszBuffer, int cbBuffer) {
    return winsys::modules::load_string(modules(), hinst, idResource, lpszBuffer, cbBuffer);
}

HICON LoadIcon(HINSTANCE hinst, LPCSTR lpszIcon) {
    return winsys::modules::load_icon(modules(), hinst, lpszIcon);
}

HCURSOR LoadCursor(HINSTANCE hinst, LPCSTR lpszCursor) {
    return winsys::modules::load_cursor(modules(), hinst, lpszCursor);
}

HACCEL LoadAccelerators(HINSTANCE hinst, LPCSTR lpszTableName) {
    return winsys::modules::load_accelerators(modules(), hinst, lpszTableName);
}

HRSRC FindResource(HINSTANCE hinst, LPCSTR lpszName, LPCSTR lpszType) {
    return winsys::modules::find_resource(modules(), hinst, lpszName, lpszType);
}

HGLOBAL LoadResource(HINSTANCE hinst, HRSRC hrsrc) {
    return winsys::modules::load_resource(modules(), hinst, hrsrc);
}

void FAR* LockResource(HGLOBAL hglb) { return winsys::modules::lock_resource(modules(), hglb); }

BOOL FreeResource(HGLOBAL hglbResource) {
    return winsys::modules::free_resource(modules(), hglbResource);
}

DWORD SizeofResource(HINSTANCE hinst, HRSRC hrsrc) {
    return winsys::modules::sizeof_resource(modules(), hinst, hrsrc);
}
