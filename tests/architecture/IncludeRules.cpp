#include "IncludeRules.h"

#include <fstream>
#include <sstream>

namespace arch {

namespace {

// Layers in dependency order: a file may include its own layer and those before it.
const std::vector<std::string> kLayers = {"engine", "packages", "game", "content", "app"};

int layerOf(const std::string& path) {
    const std::string top = path.substr(0, path.find('/'));
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == top) return int(i);
    return -1;
}

bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
bool endsWith(const std::string& s, const std::string& p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// A standard library header: a bare name such as <vector> or <cstdint>.
bool isStandardHeader(const std::string& name) { return name.find('/') == std::string::npos && name.find('.') == std::string::npos; }

bool isSdl(const std::string& name) { return startsWith(name, "SDL") || name.find("/SDL") != std::string::npos; }

// SDL may appear only in the implementation files of the window and input code.
bool sdlAllowed(const std::string& path) {
    return endsWith(path, ".cpp") && (startsWith(path, "engine/platform/") || startsWith(path, "engine/input/"));
}

}  // namespace

std::vector<Violation> checkFile(const std::string& relativePath, const std::string& text) {
    std::vector<Violation> out;
    const int layer = layerOf(relativePath);
    if (layer < 0) return out;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line[hash] != '#') continue;
        const std::size_t inc = line.find("include", hash);
        if (inc == std::string::npos || line.find_first_not_of(" \t", hash + 1) != inc) continue;
        const std::size_t open = line.find_first_of("<\"", inc);
        if (open == std::string::npos) continue;
        const char close = line[open] == '<' ? '>' : '"';
        const std::size_t end = line.find(close, open + 1);
        if (end == std::string::npos) continue;
        const std::string name = line.substr(open + 1, end - open - 1);
        auto report = [&](const std::string& rule) { out.push_back({relativePath, number, name, rule}); };

        if (const int target = layerOf(name); target > layer)
            report(kLayers[std::size_t(layer)] + " must not include " + kLayers[std::size_t(target)]);
        if (isSdl(name) && !sdlAllowed(relativePath)) report("SDL stays in engine/platform and engine/input .cpp files");
        const bool quoted = line[open] == '"';
        if ((layer == 1 || layer == 2) && !quoted && !isStandardHeader(name))
            report(kLayers[std::size_t(layer)] + " reaches libraries only through the engine");
    }
    return out;
}

std::vector<Violation> checkTree(const std::filesystem::path& root) {
    std::vector<Violation> out;
    for (const std::string& layer : kLayers) {
        const std::filesystem::path dir = root / layer;
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
            for (Violation& v : checkFile(relative, text.str())) out.push_back(std::move(v));
        }
    }
    return out;
}

}  // namespace arch
