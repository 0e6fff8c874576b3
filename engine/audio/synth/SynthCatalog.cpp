#include <array>

#include "engine/audio/ClipSynth.h"

namespace eng {

std::span<const SynthClipInfo> synthCatalog() {
    static const std::array<SynthClipInfo, 15> kAll{{
        {"siren_wail", synthSirenWail, true},
        {"siren_yelp", synthSirenYelp, true},
        {"engine_loop", synthEngineLoop, true},
        {"skid_loop", synthSkidLoop, true},
        {"crash", synthCrash, false},
        {"click", synthClick, false},
        {"typewriter_tick", synthTypewriterTick, false},
        {"typewriter_loop", synthTypewriterLoop, true},
        {"coins", synthCoins, false},
        {"win_fanfare", synthWinFanfare, false},
        {"star_pickup", synthStarPickup, false},
        {"alarm_bell", synthAlarmBell, true},
        {"splash", synthSplash, false},
        {"water_loop", synthWaterLoop, true},
        {"menu_music_loop", synthMenuMusicLoop, true},
    }};
    return kAll;
}

}  // namespace eng
