#pragma once
// Named poses over time for a jointed figure built from plain objects (no
// skinning): each state turns some joints through key rotations, looping or
// holding its last key, and CrossFade blends from wherever the joints are
// to the new state over a given time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

struct PoseKey {
    float time;         // seconds into the state
    eng::Vec3 degrees;  // the joint's local rotation, Euler degrees
};

struct JointTrack {
    eng::Transform* joint = nullptr;  // a child of the animated object
    std::vector<PoseKey> keys;        // by time, first at 0
};

struct PoseState {
    std::string name;
    float length = 1.f;
    bool loop = true;
    std::vector<JointTrack> tracks;
    std::vector<eng::Ref<eng::GameObject>> props;  // shown only while this state plays (a phone in the hand)
};

class PoseAnimation : public eng::Behaviour {
public:
    std::vector<PoseState> states;
    std::string initialState;

    void Awake() override;
    void Update() override;

    // Unknown names are logged and change nothing.
    void CrossFade(std::string_view state, float seconds);
    const std::string& currentState() const { return current_; }

    // A track's rotation at a time into its state.
    static eng::Quat Sample(const JointTrack& track, float time, float length, bool loop);

private:
    const PoseState* find(std::string_view name) const;
    void apply(float blend);
    void showProps();

    std::string current_;
    float time_ = 0;
    float fadeSeconds_ = 0, fadeTime_ = 0;
    std::vector<std::pair<eng::Transform*, eng::Quat>> fadeFrom_;
};
