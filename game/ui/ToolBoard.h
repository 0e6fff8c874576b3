#pragma once
// The driving dashboard under the pause button: speed plate, fuel gauge and
// the blinking rank button. Keeps the odometer and the fuel level; an empty
// tank sends the game to the refuel screen.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

class CarPhysics;
class ManageGUI;

class ToolBoard : public eng::Behaviour {
public:
    eng::Ref<ManageGUI> myGui;
    eng::Rect rectLabelSpeed, rectImgSpeed, rectMissions, rectRank;
    eng::Ref<CarPhysics> myAircraft;
    bool initFont = false;
    int tailleTexte = 16;
    std::shared_ptr<const eng::Texture> JaugeFuel, JaugeFill, SpeedTxt;
    eng::Rect rectTexture, rectTextureFill;
    float fillwaterMax = 0, fillwaterMin = 0;
    float FillFuelCL = 1;
    std::shared_ptr<const eng::Texture> missionNormal, missionActive;
    int countDisable = -1;
    float countM = 0;
    bool mActive = false;
    bool warnMission = true;
    bool warnMissionGUI = true;
    int curPalierRank = -1;
    // Set once FillFuelCL holds the saved level: until then there is nothing
    // of ours to save, and saving would overwrite the stored tank.
    bool fuelRead = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDisable() override;
    // The rectangles and fonts again for the current screen and pause button.
    void Relayout();

    // "90 km/h" for 22.5 m/s: the game's km/h, rounded half away from zero.
    static std::string SpeedLabel(float metresPerSecond);
    // The rank step of these points, -1 for no rank yet, clamped into the ladder.
    static int RankStep(int rankPoints);

private:
    void loadFuel();
    void correctSavedRank();
    void layout();
    void sizeFonts();
    void refill();
    void drawRankPicture();
};

// The simpler speed readout centred at the bottom of the screen.
class ToolSpeed : public eng::Behaviour {
public:
    eng::Ref<CarPhysics> myAircraft;
    eng::Ref<ManageGUI> myGui;  // for the layout's bottom padding
    int tailleTexte = 20;
    eng::Rect rectLabel;
    bool initFont = false;

    void Start() override;
    void OnGUI() override;
    void Relayout();

    // "90.0" for 22.5 m/s: one decimal, no unit.
    static std::string SpeedFigure(float metresPerSecond);
};
