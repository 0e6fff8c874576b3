#pragma once
// A scene owns its objects. The runtime keeps the active scene, the scene of
// objects that survive loads, and at most one scene being loaded in the
// background.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
void DontDestroyOnLoad(GameObject* object);

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

private:
    friend class Runtime;
    friend class GameObject;
    friend void DontDestroyOnLoad(GameObject*);
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// Loading progress, like engines report it: 0..0.9 while building, held at 0.9
// until activation is allowed, 1 when the new scene is live.
class AsyncOperation {
public:
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone() const { return done_; }

private:
    friend class Runtime;
    bool done_ = false;
    bool built_ = false;
    std::string sceneName;
};

}  // namespace eng
