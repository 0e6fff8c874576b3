#pragma once
// Items finished on a worker thread, collected by the main thread between
// frames. The main thread swaps the whole batch out under the lock, so it
// never waits for the worker's work, only for a pointer swap.
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class HandoffQueue {
public:
    void post(T item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
        size_.store(items_.size(), std::memory_order_release);
    }

    // Replaces `out` with everything posted so far. `out` should be empty; its
    // storage is reused for the next batch.
    void takeAll(std::vector<T>& out) {
        out.clear();
        if (size_.load(std::memory_order_acquire) == 0) return;  // the common, lock-free case
        std::lock_guard lock(mutex_);
        std::swap(out, items_);
        size_.store(0, std::memory_order_release);
    }

    std::size_t size() const { return size_.load(std::memory_order_acquire); }

private:
    std::mutex mutex_;
    std::vector<T> items_;
    std::atomic<std::size_t> size_{0};
};

}  // namespace eng
