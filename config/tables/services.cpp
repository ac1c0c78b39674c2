/*
 * Turns the [SERVERS] section into service entries and back into text. load_services, handed to
 * the table through service_rules, reads the lines for the session's user and passes them to
 * parse_services. format_services writes the same keywords that parse_services looks up, so a
 * keyword must be changed in both.
 */
#include "config/tables/services.h"

#include "config/file/config_section.h"
#include "config/file/config_syntax.h"
#include "config/kestconf_state.h"
#include "config/tables/command_checks.h"

namespace ordano::config {

namespace {

winsys::Result<std::vector<Service>, WORD> load_services() {
    auto lines = read_section(kestconf_state().session.user_name, "SERVERS");
    if (!lines) return winsys::fail(lines.error());
    // The type lookup is passed as a function, so the parser itself needs neither session nor
    // files.
    return parse_services(*lines, &application_type_of);
}

const char* yes_no(BOOL flag) { return flag ? "y" : "n"; }

} // namespace

std::vector<Service> parse_services(const std::vector<std::string>& lines, ApplicationTypeOf type_of) {
    std::vector<Service> services;
    for (const std::string& line : lines) {
        if (is_comment(line)) continue;
        Service service;
        service.command = lookup_pair(line, "command=", kCommandLength);
        // Skips the line before its other fields are read; a name alone makes no service.
        if (service.command.empty()) continue;
        service.name = lookup_pair(line, "name=", kServiceNameRead);
        service.icon = decimal_int(lookup_pair(line, "iconid=", 6));
        service.needs_connection = is_yes(lookup_pair(line, "needsconnection=", 6));
        service.needs_command_file = is_yes(lookup_pair(line, "needscmdfile=", 6));
        std::string type = lookup_pair(line, "appl_type=", 6);
        // Only the first character counts, so "appl_type=W" gives 'W'. An absent or empty value is
        // worked out from the command.
        service.application_type = type.empty() ? type_of(service.command) : type[0];
        services.push_back(std::move(service));
    }
    return services;
}

std::string format_services(const std::vector<Service>* services) {
    std::string text = section_header("SERVERS");
    // No list still gives a section, made of the header alone.
    if (!services) return text;
    for (const Service& service : *services) {
        std::string icon = std::to_string(service.icon);
        // A zero type becomes empty text, not a NUL character inside the line; parse_services then
        // asks type_of again.
        std::string type = service.application_type ? std::string(1, service.application_type) : "";
        text += format_line({{"name=", service.name},
                             {"command=", service.command},
                             {"needsconnection=", yes_no(service.needs_connection)},
                             {"needscmdfile=", yes_no(service.needs_command_file)},
                             {"iconid=", icon},
                             {"appl_type=", type}});
    }
    return text;
}

TableRules<Service> service_rules() { return {&load_services, kMsgServiceMissing}; }

} // namespace ordano::config
