/*
 * Creates a camera that wipes the frame to near-black and carries the scene's audio listener.
 */
#include "content/menu/ScreenCamera.h"

#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace content {

void buildScreenCamera() {
    eng::GameObject* g = eng::GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    auto* cam = g->AddComponent<eng::Camera>();
    cam->clearFlags = eng::CameraClear::SolidColor;
    cam->backgroundColor = {0.01f, 0.015f, 0.04f, 1};
    // An empty mask matches no layer, so scene objects are all culled.
    cam->cullingMask = 0;
    g->AddComponent<eng::AudioListener>();
}

}  // namespace content
