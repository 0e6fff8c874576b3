#pragma once
namespace eng {
class Runtime;
}

namespace content {
// Registers the game's scenes by name and build index, and the named assets they use.
void registerGameScenes(eng::Runtime& runtime);
}  // namespace content
