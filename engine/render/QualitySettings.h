#pragma once
// Graphics quality presets: a level picks defaults the renderer reads; game
// code tunes view distances and detail itself.
#include <array>
#include <string_view>

namespace eng {

class QualitySettings {
public:
    static constexpr std::array<std::string_view, 6> kNames = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};

    static int level() { return state().level; }
    // Out-of-range levels are clamped with a log line. Every setting here is
    // read as frames are drawn, so there is nothing slow to defer:
    // `applyExpensiveChanges` is accepted for callers written against engines
    // where there is.
    static void setQualityLevel(int level, bool applyExpensiveChanges = true);
    static std::string_view name() { return kNames[std::size_t(state().level)]; }

    // Sun highlights and reflections; off at the two lowest levels.
    static bool specularHighlights() { return state().level >= 2; }

private:
    struct State {
        int level = 3;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace eng
