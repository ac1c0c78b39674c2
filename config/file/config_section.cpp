/*
 * Reads a section of the configuration file as logical lines and produces the text of sections to
 * be saved. For a save, section_header and format_line build the text and write_section puts it
 * into a file by path. The backslash that format_line puts at a wrap is the one read_logical_line
 * removes when it joins the lines again. Creating empties the file, so sections that share one
 * file need `create` for the first write only.
 */
#include "config/file/config_section.h"

#include "config/file/config_file.h"
#include "config/file/dos_write.h"
#include "config/file/config_syntax.h"
#include "config/message_ids.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::config {

namespace crt = winsys::crt;
using winsys::fail;

winsys::Result<std::vector<std::string>, WORD> read_section(std::string_view user,
                                                            std::string_view name) {
    auto file = open_config_file(user);
    if (!file) return fail(file.error());
    std::vector<std::string> lines;
    bool inside = false;
    while (auto line = read_logical_line(*file)) {
        if (is_section_header(*line)) {
            // Any further header ends the section, even one that matches the same name, so a
            // repeated section is not merged in.
            if (inside) break;
            inside = header_matches(*line, name);
            continue;
        }
        if (inside) lines.push_back(std::move(*line));
    }
    // The loop ends the same way at the end of the file and on a read error; without this test a
    // section read halfway would pass for a complete one.
    if (failed(*file)) return fail(kMsgConfigRead);
    return lines;
}

std::string section_header(std::string_view name) {
    std::string header = "[";
    header += name;
    header += "]\r\n";
    return header;
}

std::string format_line(std::initializer_list<Item> items) {
    std::string text;
    std::string physical;
    std::size_t index = 0;
    for (const Item& item : items) {
        std::string piece(item.key);
        if (value_needs_quotes(item.value)) {
            piece += '"';
            piece += item.value;
            piece += '"';
        } else {
            piece += item.value;
        }
        // The colon is counted with its item, so a wrap falls between items. With 70 characters
        // waiting, a piece of 9 still fits and one of 10 starts a new line; a piece longer than
        // the limit is not split.
        if (++index < items.size()) piece += ':';
        if (!physical.empty() && physical.size() + piece.size() > kWrapColumn) {
            text += physical;
            text += "\\\r\n";
            physical.clear();
        }
        physical += piece;
    }
    text += physical;
    text += "\r\n";
    return text;
}

winsys::Status<WORD> write_section(const std::string& path, bool create, std::string_view text) {
    // Appending does not create the file: if it is missing, the open fails.
    int flags = crt::o_wronly | crt::o_binary | (create ? crt::o_creat | crt::o_trunc : crt::o_append);
    winsys::crt::Handle file(crt::open(path.c_str(), flags, crt::s_iread | crt::s_iwrite));
    if (!file.valid()) return fail(kMsgConfigRead);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        if (!write_all(file, line.data(), static_cast<unsigned>(line.size()))) return fail(kMsgConfigWrite);
        text.remove_prefix(line.size());
    }
    // Closed here and not left to the end of the scope, so that a failed close reaches the caller.
    if (!file.close()) return fail(kMsgConfigWrite);
    return {};
}

} // namespace ordano::config
