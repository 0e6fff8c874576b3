#pragma once
// Base of everything a scene owns (objects and components) and the weak
// handle to it. A handle is a slot index plus a generation: once the target
// is destroyed the slot's generation moves on and every old handle reads as
// empty, so a stale reference is a null check, never a dangling pointer.
#include <cstdint>
#include <string>
#include <type_traits>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

    // Resolves a handle; null when the target is gone.
    static Object* resolve(std::uint32_t slot, std::uint32_t generation);
    static std::size_t liveCount();

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit, like assigning a pointer
        if (target) {
            slot_ = static_cast<const Object*>(target)->slot();
            gen_ = static_cast<const Object*>(target)->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (gen_ == 0) return nullptr;
        return static_cast<T*>(Object::resolve(slot_, gen_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { gen_ = 0; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;  // 0 never names a live object
};

}  // namespace eng
