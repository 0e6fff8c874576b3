// Interpolated drawing. Steps run at 50 Hz, frames at whatever the screen
// does: a body drawn at its last step's pose stands still in one frame of six
// at 60 Hz. For the part of the frame that draws, an interpolating body's
// transform shows the pose between its last two steps; at the frame's end the
// true pose goes back, so fixed steps and Update never see a blended one.
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldState.h"
#include "engine/scene/GameObject.h"

namespace eng::detail {

namespace {

bool showsBlend(const BodyState& b) {
    return b.inWorld && b.body && b.owner->interpolation() == RigidbodyInterpolation::Interpolate &&
           !b.owner->isKinematic();
}

// Game code moved the transform after the step (a teleport or a respawn):
// the next step takes it over; until then it shows as it is.
bool movedSinceStep(const BodyState& b, const Transform& t) {
    return !(glm::length(t.position() - b.writtenPosition) <= 1e-4f) ||
           !(std::abs(glm::dot(t.rotation(), b.writtenRotation)) >= 1.f - 1e-6f);
}

}  // namespace

void WorldState::showInterpolatedPoses(float fraction) {
    for (BodyState* b : bodies_) {
        if (b->showing || !showsBlend(*b)) continue;
        if (b->previousPosition == b->writtenPosition && b->previousRotation == b->writtenRotation) continue;
        Transform& t = b->owner->transform();
        if (movedSinceStep(*b, t)) continue;
        t.setPosition(glm::mix(b->previousPosition, b->writtenPosition, fraction));
        t.setRotation(glm::slerp(b->previousRotation, b->writtenRotation, fraction));
        b->shownLocalPosition = t.localPosition();
        b->shownLocalRotation = t.localRotation();
        b->showing = true;
    }
}

void WorldState::restoreTruePose(BodyState& b) {
    if (!b.showing) return;
    b.showing = false;
    Transform& t = b.owner->transform();
    // Moved by game code since it was shown: that move stands (a teleport).
    if (t.localPosition() != b.shownLocalPosition || t.localRotation() != b.shownLocalRotation) return;
    t.setPosition(b.writtenPosition);
    t.setRotation(b.writtenRotation);
}

void WorldState::restoreTruePoses() {
    for (BodyState* b : bodies_) restoreTruePose(*b);
}

WorldState::ShownPoseAside::ShownPoseAside(WorldState& w, BodyState& b) : body_(b), showing_(false) {
    if (!b.showing) return;
    const Transform& t = b.owner->transform();
    showing_ = t.localPosition() == b.shownLocalPosition && t.localRotation() == b.shownLocalRotation;
    position_ = b.shownLocalPosition;
    rotation_ = b.shownLocalRotation;
    w.restoreTruePose(b);
}

WorldState::ShownPoseAside::~ShownPoseAside() {
    if (!showing_) return;
    Transform& t = body_.owner->transform();
    t.setLocalPosition(position_);
    t.setLocalRotation(rotation_);
    body_.shownLocalPosition = t.localPosition();
    body_.shownLocalRotation = t.localRotation();
    body_.showing = true;
}

}  // namespace eng::detail
