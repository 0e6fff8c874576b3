#pragma once
#include "engine/scene/Runtime.h"

// Keeps its object alive across scene loads (the persistent service objects carry it).
class DontDestroy : public eng::Behaviour {
public:
    void Awake() override { eng::DontDestroyOnLoad(gameObject()); }
};
