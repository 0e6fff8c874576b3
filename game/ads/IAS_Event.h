#pragma once
// A process-wide notification the tiles subscribe to while enabled, keyed by
// the subscriber. A handler answers false once its subscriber is gone (a
// scene torn down without callbacks), and is then dropped.
#include <functional>
#include <utility>
#include <vector>

class IAS_Event {
public:
    void Add(const void* owner, std::function<bool()> handler) {
        Remove(owner);
        handlers_.emplace_back(owner, std::move(handler));
    }
    void Remove(const void* owner) {
        std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
    }
    void Raise() {
        // A handler may subscribe or unsubscribe: call the list as it was.
        const auto snapshot = handlers_;
        for (const auto& h : snapshot)
            if (!h.second()) Remove(h.first);
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<const void*, std::function<bool()>>> handlers_;
};
