/*
 * Averages frames over at least half a second of unscaled time: 31 frames in 0.5 s show as 62 FPS.
 */
#include "game/garage/FpsReadout.h"

#include <string>

#include "engine/core/Time.h"

void FpsReadout::Update() {
    elapsed_ += eng::Time::unscaledDeltaTime();
    ++frames_;
    if (elapsed_ < 0.5f) return;
    if (eng::ui::Text* t = label.get()) t->text = std::to_string(int(float(frames_) / elapsed_ + 0.5f)) + " FPS";
    elapsed_ = 0;
    frames_ = 0;
}
