// Arbitrary text through the resource compiler; whatever compiles must load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/rc/script_compiler.h"
#include "winsys/kernel/resources/resource_table.h"

// Compiles the input as a resource script and aborts if success and a non-empty blob disagree, or
// if the table loader refuses the blob of a successful compile.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto out = ordano::rc::compile_script(std::string_view(reinterpret_cast<const char*>(data), size));
    if (out.ok() != !out.blob.empty()) std::abort();
    if (out.ok() && !winsys::resources::ResourceTable::load(out.blob).ok()) std::abort();
    return 0;
}
