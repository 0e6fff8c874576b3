/*
 * Turns joints by the tracks of one current state. Update advances the clocks and calls apply,
 * which samples each track and, while a fade runs, blends it with the rotations CrossFade stored
 * in fadeFrom_. Joints that the current state has no track for keep the rotation they last had.
 */
#include "game/menu/PoseAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

const PoseState* PoseAnimation::find(std::string_view name) const {
    for (const PoseState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

eng::Quat PoseAnimation::Sample(const JointTrack& track, float time, float length, bool loop) {
    const auto& keys = track.keys;
    if (keys.empty()) return eng::quatIdentity();
    // Wraps into one cycle: with length 4, time 9 samples at 1.
    if (loop && length > 0.f) time = std::fmod(std::max(time, 0.f), length);
    if (time <= keys.front().time) return eng::eulerToQuat(keys.front().degrees);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        const PoseKey& a = keys[i - 1];
        const PoseKey& b = keys[i];
        const float span = b.time - a.time;
        float u = span > 0.f ? (time - a.time) / span : 1.f;
        // A quarter of the way between two keys, u = 0.25 becomes 0.0625 * 2.5 = 0.156.
        u = u * u * (3.f - 2.f * u);  // ease in and out of every key
        return glm::slerp(eng::eulerToQuat(a.degrees), eng::eulerToQuat(b.degrees), u);
    }
    // A looping state runs from its last key back into its first.
    if (loop && length > keys.back().time) {
        // With the last key at 3 and length 4, time 3.5 is halfway back to the first key.
        const float u = (time - keys.back().time) / (length - keys.back().time);
        return glm::slerp(eng::eulerToQuat(keys.back().degrees), eng::eulerToQuat(keys.front().degrees), u * u * (3.f - 2.f * u));
    }
    return eng::eulerToQuat(keys.back().degrees);
}

void PoseAnimation::Awake() {
    if (!initialState.empty()) {
        current_ = initialState;
        apply(1.f);
        showProps();
    }
}

void PoseAnimation::CrossFade(std::string_view state, float seconds) {
    const PoseState* next = find(state);
    if (!next) {
        eng::logLine("PoseAnimation: no state \"" + std::string(state) + "\" on \"" + gameObject()->name + "\"");
        return;
    }
    // Taken from the joints as they stand now, so a fade that interrupts another starts from the
    // half-blended pose without a jump.
    fadeFrom_.clear();
    for (const JointTrack& track : next->tracks)
        if (track.joint) fadeFrom_.emplace_back(track.joint, track.joint->localRotation());
    current_ = next->name;
    // showProps compares with current_, so the name must be set first.
    showProps();
    time_ = 0;
    fadeSeconds_ = std::max(seconds, 0.f);
    fadeTime_ = 0;
}

void PoseAnimation::showProps() {
    for (const PoseState& s : states)
        for (const auto& prop : s.props)
            if (eng::GameObject* g = prop.get()) g->SetActive(s.name == current_);
}

void PoseAnimation::Update() {
    if (current_.empty()) return;
    time_ += eng::Time::deltaTime();
    float blend = 1.f;
    // A fade of zero seconds never enters here: blend stays 1 and the pose snaps, with no division
    // by zero.
    if (fadeTime_ < fadeSeconds_) {
        fadeTime_ += eng::Time::deltaTime();
        blend = std::min(fadeTime_ / fadeSeconds_, 1.f);
    }
    apply(blend);
}

void PoseAnimation::apply(float blend) {
    const PoseState* s = find(current_);
    if (!s) return;
    for (const JointTrack& track : s->tracks) {
        if (!track.joint) continue;
        eng::Quat target = Sample(track, time_, s->length, s->loop);
        if (blend < 1.f) {
            auto from = std::find_if(fadeFrom_.begin(), fadeFrom_.end(), [&](const auto& f) { return f.first == track.joint; });
            if (from != fadeFrom_.end()) target = glm::slerp(from->second, target, blend);
        }
        track.joint->setLocalRotation(target);
    }
}
