// ordano-rc SCRIPT... --output FILE.cpp --symbol NAME
// Compiles a module's resource script (one or more files, read in order)
// into a C++ source holding the blob.
// Errors go to stderr as "file:line: message"; the exit status is then 1 and
// the output is left untouched.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/rc/cpp_emitter.h"
#include "tools/rc/script_compiler.h"

namespace {

int usage() {
    std::cerr << "usage: ordano-rc SCRIPT... --output FILE.cpp --symbol NAME\n";
    return 1;
}

bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// Written beside the target and renamed over it, so a build never sees half a file.
bool write_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.close();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> script_paths;
    std::string output_path, symbol;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--output" || arg == "-o") && i + 1 < argc)
            output_path = argv[++i];
        else if (arg == "--symbol" && i + 1 < argc)
            symbol = argv[++i];
        else if (!arg.empty() && arg[0] != '-')
            script_paths.push_back(arg);
        else
            return usage();
    }
    if (script_paths.empty() || output_path.empty() || symbol.empty()) return usage();
    if (!ordano::rc::is_valid_symbol(symbol)) {
        std::cerr << "ordano-rc: '" << symbol << "' is not a C++ identifier\n";
        return 1;
    }

    std::vector<std::string> texts(script_paths.size());
    std::vector<ordano::rc::ScriptSource> sources;
    std::string names;
    for (std::size_t i = 0; i < script_paths.size(); ++i) {
        if (!read_file(script_paths[i], texts[i])) {
            std::cerr << "ordano-rc: cannot read " << script_paths[i] << "\n";
            return 1;
        }
        sources.push_back({script_paths[i], texts[i]});
        names += (i ? ", " : "") + std::filesystem::path(script_paths[i]).filename().string();
    }
    ordano::rc::CompileOutput compiled = ordano::rc::compile_scripts(sources);
    if (!compiled.ok()) {
        std::cerr << ordano::rc::format_diagnostics(compiled.errors);
        return 1;
    }
    std::string source = ordano::rc::emit_cpp(compiled.blob, symbol, names);
    if (!write_file(output_path, source)) {
        std::cerr << "ordano-rc: cannot write " << output_path << "\n";
        return 1;
    }
    return 0;
}
