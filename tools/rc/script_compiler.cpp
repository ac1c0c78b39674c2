/*
 * Compiles one or more scripts into a single resource blob or a list of errors. Each file is
 * tokenized apart, its lines are shifted into one numbering shared by all files, and the tokens
 * are parsed together. Strings are then packed into bundles and names are checked across
 * statements. The blob is written only if no step reported an error, and the shared lines are
 * turned back into file and line at the very end.
 */
#include "tools/rc/script_compiler.h"

#include <algorithm>
#include <map>

#include "tools/rc/script_lexer.h"
#include "tools/rc/script_parser.h"
#include "tools/rc/source_map.h"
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

// Gives the wording used in errors, such as DIALOG 5 or ICON "APP".
std::string describe(const ResourceName& type, const ResourceName& name) {
    return describe_type(type) + " " + (name.is_id() ? std::to_string(name.id()) : "\"" + name.name() + "\"");
}

// Groups the strings into bundles and appends these to the script's resources. It must run before
// check_duplicates(), so that bundles are checked like other resources.
void add_string_bundles(ParsedScript& script, const SourceMap& files, Diagnostics& diagnostics) {
    std::map<std::uint16_t, int> seen; // id -> line
    std::map<WORD, std::pair<res::StringBundle, int>> bundles;
    for (const ScriptString& s : script.strings) {
        // emplace() leaves an existing entry alone, so a third definition is also reported against
        // the first, and the first text is the one kept.
        auto [it, added] = seen.emplace(s.id, s.line);
        if (!added) {
            diagnostics.error(s.line, "string " + std::to_string(s.id) + " is already defined at " +
                                          files.refer(it->second, s.line));
            continue;
        }
        auto& bundle = bundles.try_emplace(res::bundle_of_string(s.id), res::StringBundle{}, s.line).first->second;
        bundle.first.texts[res::slot_of_string(s.id)] = s.text;
    }
    for (auto& [id, bundle] : bundles)
        script.resources.push_back(
            {ResourceName(res::type_id::string), ResourceName(id), res::encode_string_bundle(bundle.first), bundle.second});
}

// Compares names in their folded form. The resource table is filled before aliases are looked at,
// and both before icon references, so a statement may refer to something defined further down or
// in a later file.
void check_duplicates(const ParsedScript& script, const SourceMap& files, Diagnostics& diagnostics) {
    std::map<res::ResourceKey, int> resources;
    for (const ScriptResource& r : script.resources) {
        auto [it, added] = resources.emplace(res::ResourceKey{res::fold(r.type), res::fold(r.name)}, r.line);
        if (!added)
            diagnostics.error(r.line, describe(r.type, r.name) + " is already defined at " +
                                          files.refer(it->second, r.line));
    }
    std::map<res::ResourceKey, int> aliases;
    for (const ScriptAlias& a : script.aliases) {
        res::ResourceKey key{res::fold(a.type), res::fold(ResourceName(a.name))};
        // An alias may not take a name that a resource of the same type already bears.
        if (auto direct = resources.find(key); direct != resources.end()) {
            diagnostics.error(a.line, "\"" + a.name + "\" already names the " + describe_type(a.type) + " at " +
                                          files.refer(direct->second, a.line));
            continue;
        }
        // The alias is entered before its target is checked. If the target is missing, a dialog
        // showing that icon by the alias adds no second error.
        auto [it, added] = aliases.emplace(key, a.line);
        if (!added) {
            diagnostics.error(a.line, "the name \"" + a.name + "\" is already given at " +
                                          files.refer(it->second, a.line));
            continue;
        }
        // An alias for DIALOG 100 needs a DIALOG 100 in the script; another alias does not count
        // as a target.
        if (!resources.contains(res::ResourceKey{res::fold(a.type), res::fold(ResourceName(a.id))}))
            diagnostics.error(a.line, "\"" + a.name + "\" stands for " + describe(a.type, ResourceName(a.id)) +
                                          ", which the script does not define");
    }
    const ResourceName icon_type(res::type_id::icon);
    for (const IconReference& r : script.icon_references) {
        res::ResourceKey key{res::fold(icon_type), res::fold(r.icon)};
        if (!resources.contains(key) && !aliases.contains(key))
            diagnostics.error(r.line, describe(ResourceName(res::type_id::dialog), r.dialog) + " shows " +
                                          describe(icon_type, r.icon) + ", which the script does not define");
    }
}

} // namespace

CompileOutput compile_scripts(const std::vector<ScriptSource>& sources) {
    Diagnostics diagnostics;
    SourceMap files;
    std::vector<std::vector<Token>> tokens;
    for (const ScriptSource& source : sources) {
        // The last line may lack a newline, hence the extra one; an empty file still takes one
        // line.
        int lines = static_cast<int>(std::count(source.text.begin(), source.text.end(), '\n')) + 1;
        int offset = files.add(source.file, lines);
        Diagnostics lexing;
        std::vector<Token> file_tokens = tokenize(source.text, lexing);
        for (const Diagnostic& e : lexing.sorted()) diagnostics.error(e.line + offset, e.message);
        for (Token& t : file_tokens) t.line += offset;
        tokens.push_back(std::move(file_tokens));
    }
    // Parsing goes ahead even after lexing errors, so one run can report both kinds.
    ParsedScript parsed = parse_scripts(std::move(tokens), diagnostics);
    add_string_bundles(parsed, files, diagnostics);
    check_duplicates(parsed, files, diagnostics);

    CompileOutput out;
    if (diagnostics.empty()) {
        std::vector<res::BlobResource> resources;
        // The data is moved out, so parsed.resources must not be read for its contents after this.
        for (ScriptResource& r : parsed.resources) resources.push_back({r.type, r.name, std::move(r.data)});
        std::vector<res::BlobAlias> aliases;
        for (const ScriptAlias& a : parsed.aliases) aliases.push_back({a.type, a.name, a.id});
        auto blob = res::write_blob(resources, aliases);
        if (blob)
            out.blob = std::move(*blob);
        else
            diagnostics.error(1, std::string("cannot lay out the resources: ") + res::describe(blob.error()));
    }
    // Sorting uses the shared lines, before locate() turns them into places; file-local numbers
    // would mix the files' errors. The messages are moved from the sorted copy.
    for (Diagnostic& e : diagnostics.sorted()) {
        SourceMap::Place place = files.locate(e.line);
        out.errors.push_back({place.line, std::move(e.message), std::move(place.file)});
    }
    return out;
}

CompileOutput compile_script(std::string_view script) { return compile_scripts({{"", script}}); }

} // namespace ordano::rc
