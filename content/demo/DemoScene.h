#pragma once
// A small scene that shows what the engine can do: a lit, textured ground
// with props, a sky with fog, red sparks, a pulsing flare and a UI panel.
// `make run` shows it until the game's own scenes take over.
namespace eng {

class Runtime;

inline constexpr const char* kDemoSceneName = "Demo";

// Registers "Demo" with the runtime (build index 0 unless the caller changes it).
void registerDemoScene(Runtime& runtime, int buildIndex = 0);

}  // namespace eng
