#pragma once
// The publisher's advert when a scene opens: the banner in the menu (not
// when the menu only passes through on its way to the city), the native
// advert in the garage unless the publisher blocks it in this region.
#include "engine/scene/Behaviour.h"

class OpenAd : public eng::Behaviour {
public:
    void Awake() override;
    void Start() override;

private:
    // The menu clears the direct-start flag on its first frame, which may come
    // before or after this one's: the flag is read at creation instead.
    bool directStartAtCreation_ = false;
};
