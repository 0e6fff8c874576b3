#pragma once
// Handlers bound to a UI element (a button's click, a slider's change).
// A handler that throws is logged and the others still run: a faulty
// handler never takes the frame loop down.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng::ui {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler h) {
        if (h) handlers_.push_back(std::move(h));
    }
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t listenerCount() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        // A handler may add or remove handlers; call the list as it was.
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) {
            try {
                h(args...);
            } catch (const std::exception& e) {
                logLine(std::string("UI handler failed: ") + e.what());
            } catch (...) {
                logLine("UI handler failed");
            }
        }
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace eng::ui
