/*
 * Reads the [TOOLS] section into tool entries plus one switch, and writes both back as text.
 * load_tools is the table's loader; it returns the tools but puts the switch into the session,
 * since the table holds nothing but entries. parse_tools and format_tools share their keywords and
 * must stay in step.
 */
#include "config/tables/tools.h"

#include "config/file/config_section.h"
#include "config/file/config_syntax.h"
#include "config/kestconf_state.h"
#include "config/tables/command_checks.h"

namespace ordano::config {

namespace {

winsys::Result<std::vector<Tool>, WORD> load_tools() {
    SessionState& session = kestconf_state().session;
    // Set before the read, so a section that cannot be read leaves the switch on instead of at an
    // earlier value.
    session.run_entry = TRUE;
    auto lines = read_section(session.user_name, "TOOLS");
    if (!lines) return winsys::fail(lines.error());
    ToolsSection section = parse_tools(*lines, &application_type_of);
    session.run_entry = section.run_entry;
    // section.tools is a member, not a local variable, so without std::move the list would be
    // copied.
    return std::move(section.tools);
}

} // namespace

ToolsSection parse_tools(const std::vector<std::string>& lines, ApplicationTypeOf type_of) {
    ToolsSection section;
    for (const std::string& line : lines) {
        if (is_comment(line)) continue;
        Tool tool;
        tool.command = lookup_pair(line, "command=", kCommandLength);
        if (tool.command.empty()) {
            // Any value starting with a small 'n' switches off, "no" included. A later
            // "runentry=y" does not switch it on again.
            if (lookup_pair(line, "runentry=", 6).starts_with('n')) section.run_entry = FALSE;
            continue;
        }
        tool.description = lookup_pair(line, "description=", kDescriptionLength);
        std::string type = lookup_pair(line, "appl_type=", 6);
        tool.application_type = type.empty() ? type_of(tool.command) : type[0];
        section.tools.push_back(std::move(tool));
    }
    return section;
}

std::string format_tools(const std::vector<Tool>* tools, BOOL run_entry) {
    std::string text = section_header("TOOLS");
    // Written ahead of the null test, so the switch is kept even when there is no list.
    text += format_line({{"runentry=", run_entry ? "y" : "n"}});
    if (!tools) return text;
    for (const Tool& tool : *tools) {
        std::string type = tool.application_type ? std::string(1, tool.application_type) : "";
        text += format_line(
            {{"command=", tool.command}, {"description=", tool.description}, {"appl_type=", type}});
    }
    return text;
}

TableRules<Tool> tool_rules() { return {&load_tools, kMsgToolMissing}; }

} // namespace ordano::config
