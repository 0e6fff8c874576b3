#include "engine/scene/Object.h"

#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* ptr = nullptr;
    std::uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = registry();
    if (!r.freeList.empty()) {
        slot_ = r.freeList.back();
        r.freeList.pop_back();
    } else {
        slot_ = std::uint32_t(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[slot_].ptr = this;
    generation_ = r.slots[slot_].generation;
    ++r.live;
}

Object::~Object() {
    Registry& r = registry();
    Slot& s = r.slots[slot_];
    s.ptr = nullptr;
    if (++s.generation == 0) s.generation = 1;
    r.freeList.push_back(slot_);
    --r.live;
}

Object* Object::resolve(std::uint32_t slot, std::uint32_t generation) {
    const Registry& r = registry();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.ptr : nullptr;
}

std::size_t Object::liveCount() { return registry().live; }

}  // namespace eng
