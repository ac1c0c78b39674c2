// wsprintf and wvsprintf over the C va_list.
#include <cstdarg>

#include "winsys/base/charset/string_api.h"
#include "winsys/base/charset/win16_format.h"

namespace {

static_assert(sizeof(LONG) == sizeof(int) && sizeof(DWORD) == sizeof(int),
              "the l conversions read a LONG as an int");

class VaListArguments final : public winsys::charset::FormatArguments {
  public:
    // Works on its own copy, so the caller's list is not advanced and the caller still ends it.
    explicit VaListArguments(va_list args) { va_copy(args_, args); }
    ~VaListArguments() override { va_end(args_); }
    // A va_list may only be duplicated with va_copy, and each copy needs its own va_end, so
    // member-wise copying is ruled out.
    VaListArguments(const VaListArguments&) = delete;
    VaListArguments& operator=(const VaListArguments&) = delete;

    int next_int() override { return va_arg(args_, int); }
    const char* next_string() override { return va_arg(args_, const char*); }

  private:
    va_list args_;
};

} // namespace

int wvsprintf(LPSTR out, LPCSTR format, va_list args) {
    if (out == nullptr) return 0;
    VaListArguments arguments(args);
    // The span states the formatter's limit, not the real size of `out`, which is unknown here.
    // The caller must supply enough room for the formatted text.
    return winsys::charset::format_win16({out, winsys::charset::kFormatLimit}, format, arguments);
}

int wsprintf(LPSTR out, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int length = wvsprintf(out, format, args);
    va_end(args);
    return length;
}
