#include "engine/core/Screen.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {
namespace {
int g_width = 800;
int g_height = 480;
float g_dpi = 96.f;
bool g_full = false;
unsigned g_changes = 0;

struct Listener {
    std::size_t id;
    std::function<void()> call;
};

// Never freed: subscriptions held by statics may end after this file's own
// statics would have been destroyed.
std::vector<Listener>& listeners() {
    static auto* list = new std::vector<Listener>();
    return *list;
}
std::size_t g_nextId = 1;

void notify() {
    // By id, not by position: a subscriber may change the list while it runs.
    std::vector<std::size_t> ids;
    ids.reserve(listeners().size());
    for (const Listener& l : listeners()) ids.push_back(l.id);
    for (std::size_t id : ids) {
        auto& list = listeners();
        auto it = std::find_if(list.begin(), list.end(), [id](const Listener& l) { return l.id == id; });
        if (it == list.end()) continue;
        std::function<void()> call = it->call;  // a copy survives its own unsubscription
        call();
    }
}
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
bool Screen::fullScreen() { return g_full; }

void Screen::set(int w, int h, float d) {
    if (w == g_width && h == g_height && d == g_dpi) return;
    g_width = w;
    g_height = h;
    g_dpi = d;
    ++g_changes;
    notify();
}

void Screen::setFullScreen(bool on) { g_full = on; }

unsigned Screen::changeCount() { return g_changes; }

Screen::Subscription Screen::onChange(std::function<void()> listener) {
    if (!listener) return Subscription();
    const std::size_t id = g_nextId++;
    listeners().push_back({id, std::move(listener)});
    return Subscription(id);
}

Screen::Subscription& Screen::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void Screen::Subscription::reset() {
    if (id_ == 0) return;
    auto& list = listeners();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Listener& l) { return l.id == id_; }), list.end());
    id_ = 0;
}

}  // namespace eng
