#pragma once
// The live, enabled instances of one component type, so the renderer walks
// short lists instead of every object of every scene each frame. Components
// add themselves in OnEnable and leave in OnDisable and their destructor.
#include <algorithm>
#include <vector>

namespace eng {

template <class T>
class EnabledList {
public:
    static const std::vector<T*>& all() { return items(); }
    static void add(T* t) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
    }
    static void remove(T* t) {
        auto& v = items();
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
    }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> v;
        return v;
    }
};

}  // namespace eng
