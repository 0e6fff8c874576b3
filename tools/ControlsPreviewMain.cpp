// Draws the driving controls off screen over a plain sky and saves the frame:
// `controls_preview --size WxH [--dpi D] [--pad 0|1|2] [--left] [--wheel DEG] --out FILE`.
// For checking the layout and the pictures at phone and desktop sizes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/gui/DrivingControls.h"
#include "content/gui/GuiAssets.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/immediate/GuiStyle.h"
#include "game/core/Config.h"
#include "game/core/StartUp.h"
#include "game/ui/GuiSteerWheel.h"

// Options are read first, then the stage, the settings and the controls are set up in that order,
// and two frames are run before the picture is taken. Unknown arguments are skipped without a
// message. The exit code is 1 if the platform does not open or the PNG is not saved.
int main(int argc, char** argv) {
    int w = 800, h = 480, pad = 1;
    float dpi = 160, wheelAngle = 0;
    bool left = false;
    std::string out = "controls.png";
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Guards each argv[++i] below: an option that needs a value is ignored when it is the last
        // argument.
        const bool more = i + 1 < argc;
        // Fields that do not parse keep their defaults: "640" alone gives 640x480.
        if (a == "--size" && more) std::sscanf(argv[++i], "%dx%d", &w, &h);
        else if (a == "--dpi" && more) dpi = std::strtof(argv[++i], nullptr);
        else if (a == "--pad" && more) pad = std::atoi(argv[++i]);
        else if (a == "--wheel" && more) wheelAngle = std::strtof(argv[++i], nullptr);
        else if (a == "--left") left = true;
        else if (a == "--out" && more) out = argv[++i];
    }
    eng::Runtime rt;
    eng::Platform platform;
    eng::PlatformOptions po;
    po.mode = eng::PlatformMode::Offscreen;
    po.width = w;
    po.height = h;
    po.dpi = dpi;
    po.fallBack = false;
    if (!platform.open(po)) return 1;
    platform.attach(rt);
    eng::UiSystem ui;

    content::registerGuiAssets();
    StartUp::ClassifyScreen(w, h, dpi);
    Config::guiskin = eng::Assets::Load<eng::GUISkin>("MainGui");
    Config::PadMode = pad;
    Config::leftHand = left;
    Config::Step = Config::stepInGameButNotReady;

    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<eng::Camera>();
    content::buildDrivingControls();
    // Pad 1 keeps only RightPad active and pad 2 only SteerPad; 0 or any other number hides both.
    if (pad != 1) eng::GameObject::Find("RightPad")->SetActive(false);
    if (pad != 2) eng::GameObject::Find("SteerPad")->SetActive(false);
    // SteerPad was just switched off unless pad is 2, so the lookup has to include inactive
    // objects.
    if (auto* wheel = eng::GameObject::FindIncludingInactive("SteerPad")->GetComponent<GuiSteerWheel>()) {
        wheel->wheelAngle = wheelAngle;
        wheel->status = Config::touchMove;  // held, so it does not spin back
    }
    rt.runFrames(2, 0.02f);
    return eng::Platform::savePng(platform.renderer().readFrame(), out) ? 0 : 1;
}
