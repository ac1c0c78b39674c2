// The readers of the system tables over arbitrary bytes: a data file's record
// lines, change logs and the merge of both. Every record read from a file
// must write back to a line and an image that read as the same record; a
// record from a log may hold a line feed, which its line cannot, so there
// the written line must read back as a record that writes the same line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "config/system/record_image.h"
#include "config/system/record_text.h"
#include "config/system/table_file.h"
#include "config/system/table_log.h"
#include "config/system/table_merge.h"

namespace {

using namespace ordano::config;

void require(bool condition) {
    if (!condition) std::abort();
}

void check_round_trips(const ListSpec& list, const std::vector<std::uint8_t>& record, bool from_file) {
    std::string written = wrap_record_line(record_line(list, record));
    std::vector<ListedLine> lines = record_lines(written, list.index);
    require(lines.size() == 1 && lines[0].list == list.index);
    std::vector<std::uint8_t> again(list.record_size);
    record_from_line(list, lines[0].line, again);
    require(from_file ? again == record : wrap_record_line(record_line(list, again)) == written);

    auto image = record_image(list, record);
    require(image.has_value());
    auto decoded = decode_record_image(*image);
    require(decoded && decoded->list == list.index && decoded->length == image->size());
    require(record_image(list, decoded->record) == image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::optional<INT> default_list : {std::optional<INT>(kListEditors), std::optional<INT>()}) {
        for (const ListedLine& line : record_lines(bytes, default_list)) {
            const ListSpec& list = *find_list(line.list);
            std::vector<std::uint8_t> record(list.record_size);
            record_from_line(list, line.line, record);
            check_round_trips(list, record, true);
        }
    }
    for (const LogEntry& entry : read_log(bytes)) check_round_trips(*find_list(entry.image.list), entry.image.record, false);
    // The same bytes as a data file and as its log.
    (void)merged_table_text(bytes, bytes, kListEditors);
    return 0;
}
