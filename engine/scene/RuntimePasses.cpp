// The frame's pass lists. A behaviour joins or leaves them when it is
// registered, enabled or disabled, when its object's active-in-hierarchy flag
// flips, or when it turns out not to override a callback; a frame then walks
// only live behaviours instead of testing every one of them.
#include <algorithm>

#include "engine/scene/Runtime.h"

namespace eng {

namespace {
// Above this many queued changes one scan of the whole list is cheaper than
// sorted inserts one by one (a scene's first frame, a culling sweep).
constexpr std::size_t kRebuildAbove = 128;

unsigned wantedPasses(const Behaviour& b) {
    if (!b.initialized() || !b.isActiveAndEnabled()) return 0;
    return b.callbackMask() & Behaviour::kPasses;
}

}  // namespace

auto Runtime::byOrder(std::vector<PassEntry>& list, std::uint64_t order) -> std::vector<PassEntry>::iterator {
    return std::lower_bound(list.begin(), list.end(), order, [](const PassEntry& e, std::uint64_t o) { return e.order < o; });
}

int Runtime::passIndex(unsigned bit) {
    switch (bit) {
        case Behaviour::kFixedUpdate: return 0;
        case Behaviour::kUpdate: return 1;
        case Behaviour::kLateUpdate: return 2;
        default: return 3;  // kOnGUI
    }
}

static constexpr unsigned kPassBits[4] = {Behaviour::kFixedUpdate, Behaviour::kUpdate, Behaviour::kLateUpdate,
                                          Behaviour::kOnGUI};

void Runtime::queueLiveCheck(Behaviour* b, bool soon) {
    liveSoon_ = liveSoon_ || soon;
    if (b->liveQueued_) return;
    b->liveQueued_ = true;
    liveQueue_.emplace_back(b);
}

void Runtime::joinPass(int pass, Behaviour* b) {
    std::vector<PassEntry>& list = passes_[pass];
    auto at = byOrder(list, b->order_);
    if (at != list.end() && at->order == b->order_) {
        at->behaviour = b;  // a hole left by an earlier leave
        return;
    }
    list.insert(at, {b->order_, b});
}

void Runtime::leavePass(int pass, Behaviour* b) {
    std::vector<PassEntry>& list = passes_[pass];
    auto at = byOrder(list, b->order_);
    if (at == list.end() || at->order != b->order_) return;
    // A hole, not an erase: a pass may be walking this list right now.
    at->behaviour = nullptr;
    passHoles_ = true;
}

void Runtime::leavePasses(Behaviour* b) {
    for (int p = 0; p < 4; ++p)
        if (b->inPasses_ & kPassBits[p]) leavePass(p, b);
    b->inPasses_ = 0;
}

void Runtime::rebuildPasses() {
    for (auto& list : passes_) list.clear();
    passHoles_ = false;
    for (Behaviour* b : loop_) {
        if (!b) continue;
        b->liveQueued_ = false;
        b->inPasses_ = wantedPasses(*b);
        for (int p = 0; p < 4; ++p)
            if (b->inPasses_ & kPassBits[p]) passes_[p].push_back({b->order_, b});
    }
}

void Runtime::applyLiveChecks() {
    liveSoon_ = false;
    if (liveQueue_.empty()) return;
    // Swapped with a member, not a local: both keep their storage, so
    // switching objects on and off in steady play allocates nothing.
    std::vector<Ref<Behaviour>>& queue = liveTaken_;
    queue.swap(liveQueue_);
    if (queue.size() > kRebuildAbove) {
        queue.clear();
        rebuildPasses();
        return;
    }
    for (const Ref<Behaviour>& r : queue) {
        Behaviour* b = r.get();
        if (!b) continue;
        b->liveQueued_ = false;
        const unsigned wanted = wantedPasses(*b);
        const unsigned changed = wanted ^ b->inPasses_;
        for (int p = 0; p < 4; ++p) {
            if (!(changed & kPassBits[p])) continue;
            if (wanted & kPassBits[p]) joinPass(p, b);
            else leavePass(p, b);
        }
        b->inPasses_ = wanted;
    }
    queue.clear();
}

std::size_t Runtime::passSize(unsigned callbackBit) {
    applyLiveChecks();
    const auto& list = passes_[passIndex(callbackBit)];
    return std::size_t(std::count_if(list.begin(), list.end(), [](const PassEntry& e) { return e.behaviour != nullptr; }));
}

void Runtime::compactPasses() {
    if (!passHoles_) return;
    for (auto& list : passes_)
        list.erase(std::remove_if(list.begin(), list.end(), [](const PassEntry& e) { return !e.behaviour; }), list.end());
    passHoles_ = false;
}

}  // namespace eng
