/*
 * Turns script text into a resource blob, or into a sorted list of errors. The stages share one
 * Diagnostics: tokens are parsed into a ParsedScript, loose strings are gathered into bundle
 * resources, and then duplicates and aliases are checked across the whole script. The bundles have
 * to be added before that check, as it works on the resource list. The blob is laid out only if no
 * stage reported anything.
 */
#include "tools/rc/script_compiler.h"

#include <map>

#include "tools/rc/script_lexer.h"
#include "tools/rc/script_parser.h"
#include "winsys/kernel/resources/resource_blob_writer.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_key.h"
#include "winsys/kernel/resources/string_bundle.h"

namespace ordano::rc {
namespace {

namespace res = winsys::resources;

std::string describe_type(const ResourceName& type) {
    if (!type.is_id()) return "type \"" + type.name() + "\"";
    switch (type.id()) {
    case res::type_id::cursor: return "CURSOR";
    case res::type_id::icon: return "ICON";
    case res::type_id::menu: return "MENU";
    case res::type_id::dialog: return "DIALOG";
    case res::type_id::accelerator: return "ACCELERATORS";
    case res::type_id::rcdata: return "RCDATA";
    default: return "type " + std::to_string(type.id());
    }
}

std::string describe(const ResourceName& type, const ResourceName& name) {
    return describe_type(type) + " " + (name.is_id() ? std::to_string(name.id()) : "\"" + name.name() + "\"");
}

// Groups the strings by bundle and appends one encoded resource for each bundle. When an id is
// repeated, the first text stays and the later one is reported.
void add_string_bundles(ParsedScript& script, Diagnostics& diagnostics) {
    std::map<std::uint16_t, int> seen; // id -> line
    std::map<WORD, std::pair<res::StringBundle, int>> bundles;
    for (const ScriptString& s : script.strings) {
        auto [it, added] = seen.emplace(s.id, s.line);
        if (!added) {
            diagnostics.error(s.line, "string " + std::to_string(s.id) + " is already defined at line " +
                                          std::to_string(it->second));
            continue;
        }
        // try_emplace leaves an existing bundle alone, so a bundle carries the line of the first
        // string put into it.
        auto& bundle = bundles.try_emplace(res::bundle_of_string(s.id), res::StringBundle{}, s.line).first->second;
        bundle.first.texts[res::slot_of_string(s.id)] = s.text;
    }
    for (auto& [id, bundle] : bundles)
        script.resources.push_back(
            {ResourceName(res::type_id::string), ResourceName(id), res::encode_string_bundle(bundle.first), bundle.second});
}

// Resources are entered first, so an alias may stand before the resource it names. Keys are
// compared in folded form, and the map keeps the line of the first definition for the message.
void check_duplicates(const ParsedScript& script, Diagnostics& diagnostics) {
    std::map<res::ResourceKey, int> resources;
    for (const ScriptResource& r : script.resources) {
        auto [it, added] = resources.emplace(res::ResourceKey{res::fold(r.type), res::fold(r.name)}, r.line);
        if (!added)
            diagnostics.error(r.line, describe(r.type, r.name) + " is already defined at line " +
                                          std::to_string(it->second));
    }
    std::map<res::ResourceKey, int> aliases;
    for (const ScriptAlias& a : script.aliases) {
        res::ResourceKey key{res::fold(a.type), res::fold(ResourceName(a.name))};
        // An alias shares its names with the directly named resources of the same type, so a clash
        // would make the name ambiguous.
        if (auto direct = resources.find(key); direct != resources.end()) {
            diagnostics.error(a.line, "\"" + a.name + "\" already names the " + describe_type(a.type) +
                                          " at line " + std::to_string(direct->second));
            continue;
        }
        auto [it, added] = aliases.emplace(key, a.line);
        if (!added) {
            diagnostics.error(a.line, "the name \"" + a.name + "\" is already given at line " +
                                          std::to_string(it->second));
            continue;
        }
        // The target is looked up among the resources by id, so an alias can't stand for a
        // resource that has a name instead.
        if (!resources.contains(res::ResourceKey{res::fold(a.type), res::fold(ResourceName(a.id))}))
            diagnostics.error(a.line, "\"" + a.name + "\" stands for " + describe(a.type, ResourceName(a.id)) +
                                          ", which the script does not define");
    }
}

} // namespace

CompileOutput compile_script(std::string_view script) {
    Diagnostics diagnostics;
    ParsedScript parsed = parse_script(tokenize(script, diagnostics), diagnostics);
    add_string_bundles(parsed, diagnostics);
    check_duplicates(parsed, diagnostics);

    CompileOutput out;
    if (diagnostics.empty()) {
        std::vector<res::BlobResource> resources;
        for (ScriptResource& r : parsed.resources) resources.push_back({r.type, r.name, std::move(r.data)});
        std::vector<res::BlobAlias> aliases;
        for (const ScriptAlias& a : parsed.aliases) aliases.push_back({a.type, a.name, a.id});
        auto blob = res::write_blob(resources, aliases);
        if (blob)
            out.blob = std::move(*blob);
        else
            diagnostics.error(1, std::string("cannot lay out the resources: ") + res::describe(blob.error()));
    }
    out.errors = diagnostics.sorted();
    return out;
}

} // namespace ordano::rc
