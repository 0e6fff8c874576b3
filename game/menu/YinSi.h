#pragma once
// The consent screen, first scene of the game. On the first start its
// dialog (the object's second child) waits for the player; accepting
// remembers the consent and moves on to the menu after a short pause, and
// later starts skip the dialog. Refusing closes the game.
#include "engine/scene/Behaviour.h"

class YinSi : public eng::Behaviour {
public:
    static constexpr float kSecondsBeforeMenu = 2.f;

    YinSi();
    void Awake() override;
    void Start() override;

    void Accept();
    void Refuse();
    void Next();

private:
    eng::GameObject* dialog() const;
};
