#pragma once
// The include rules that keep the layers one-way and the libraries behind
// the engine: checked over the whole tree by a test, so a stray include
// fails the build's tests instead of rotting unseen.
#include <filesystem>
#include <string>
#include <vector>

namespace arch {

struct Violation {
    std::string file;  // relative to the repository root
    int line = 0;
    std::string include;
    std::string rule;
};

// The rules broken by one file's text; `relativePath` is its place in the
// tree ("game/ui/ManageGUI.cpp"), which decides the rules that apply.
std::vector<Violation> checkFile(const std::string& relativePath, const std::string& text);

// Every source file of the layered folders under `root`.
std::vector<Violation> checkTree(const std::filesystem::path& root);

}  // namespace arch
