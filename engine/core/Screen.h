#pragma once
// Size of the drawable surface in pixels and its density. Written by the
// platform (window size, full screen, --screen, --dpi); read by layout code.
// Layout that was computed from the size subscribes to changes and lays
// itself out again with the rules it used at start.
#include <cstddef>
#include <functional>

namespace eng {

struct Screen {
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    // Tells every subscriber when width, height or density changed.
    static void set(int width, int height, float dpi);
    static void setFullScreen(bool on);

    // Ends its subscription when destroyed; move-only.
    class Subscription {
    public:
        Subscription() = default;
        ~Subscription() { reset(); }
        Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        void reset();
        bool active() const { return id_ != 0; }

    private:
        friend struct Screen;
        explicit Subscription(std::size_t id) : id_(id) {}
        std::size_t id_ = 0;
    };

    // Subscribers run in the order they subscribed, so a rule other layout
    // depends on (the device class, the virtual screen) subscribes first.
    // A subscriber may subscribe or unsubscribe others while it runs; those
    // added then first hear the next change.
    [[nodiscard]] static Subscription onChange(std::function<void()> listener);
    // Changes seen since the process started.
    static unsigned changeCount();
};

}  // namespace eng
