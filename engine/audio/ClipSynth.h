#pragma once
// Clips built in code for sounds no file provides. Each is deterministic
// (fixed seeds) and takes a few milliseconds; callers that play one often
// should build it once (a named asset does). Loops are seamless: their end
// runs into their start without a click. Mono, 22 050 Hz.
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"

namespace eng {

inline constexpr int kSynthRate = 22050;

// Electronic sirens heard from the street: a slow rise-and-fall sweep
// between about 600 and 1400 Hz (wail), and a fast one (yelp). Loops.
std::shared_ptr<AudioClip> synthSirenWail();
std::shared_ptr<AudioClip> synthSirenYelp();
// Four-cylinder rumble around 48 firings a second, meant to be pitched with
// the engine's speed. Loop.
std::shared_ptr<AudioClip> synthEngineLoop();
// Tyre squeal over road hiss. Loop.
std::shared_ptr<AudioClip> synthSkidLoop();
// Impact, crumpling metal and breaking glass.
std::shared_ptr<AudioClip> synthCrash();
// Interface click.
std::shared_ptr<AudioClip> synthClick();
// One typewriter key, and steady typing (loop).
std::shared_ptr<AudioClip> synthTypewriterTick();
std::shared_ptr<AudioClip> synthTypewriterLoop();
// A jingle of coins.
std::shared_ptr<AudioClip> synthCoins();
// A short brass fanfare ending on a major chord.
std::shared_ptr<AudioClip> synthWinFanfare();
// A rising sparkle of bells.
std::shared_ptr<AudioClip> synthStarPickup();
// A ringing alarm bell. Loop.
std::shared_ptr<AudioClip> synthAlarmBell();
// Something heavy falling into water, and running water (loop).
std::shared_ptr<AudioClip> synthSplash();
std::shared_ptr<AudioClip> synthWaterLoop();
// Eight bars of light pop at 112 beats a minute: chords, bass, arpeggio, drums. Loop.
// One clip per process, made on a worker from the first call (AudioClip::ready).
std::shared_ptr<AudioClip> synthMenuMusicLoop();

struct SynthClipInfo {
    const char* name;
    std::shared_ptr<AudioClip> (*make)();
    bool loops;
};
// Every clip above, for tools and tests.
std::span<const SynthClipInfo> synthCatalog();

}  // namespace eng
