#pragma once
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Runtime.h"

// A runtime with input and a 800x480 screen; frames of 20 ms.
class InputFixture : public ::testing::Test {
protected:
    InputFixture() { eng::Screen::set(800, 480, 96); }
    void frame(int n = 1) { rt.runFrames(n, 0.02f); }

    eng::Runtime rt;
    eng::InputSystem input;
    eng::InputInjector inject{input};
};
