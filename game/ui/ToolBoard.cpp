#include "game/ui/ToolBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/immediate/Gui.h"
#include "engine/ui/retained/Sprite.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/missions/ManageMission.h"
#include "game/ui/ManageGUI.h"
#include "game/vehicle/CarPhysics.h"

namespace {

constexpr float kOdometerPerMetre = 0.003f;  // the odometer counts three of its kilometres per 1000 m
constexpr float kFuelPerMetre = 0.00015f;    // a full tank lasts 6 667 m of travel
constexpr float kBlinkClockRate = 2.f;       // the blink phase flips every 0.5 s
constexpr float kBlinkClockEnd = 40.f;       // 20 s of blinking
constexpr int kGuiDepth = 2;
constexpr int kRankLowest = -1;
constexpr int kRankHighest = ManageMission::PALIER_RANK * ManageMission::NB_RANK - 1;

// Rounded half away from zero; a figure that rounds to zero never shows "-0".
std::string figure(float value, int decimals) {
    if (!std::isfinite(value)) value = 0.f;
    const float scale = decimals > 0 ? std::pow(10.f, float(decimals)) : 1.f;
    float rounded = std::round(value * scale) / scale;
    if (rounded == 0.f) rounded = 0.f;  // also turns -0 into +0
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(rounded));
    return buf;
}

float speedOf(const eng::Ref<CarPhysics>& car) {
    const CarPhysics* c = car.get();
    return c ? c->Speed : 0.f;
}

}  // namespace

std::string ToolBoard::SpeedLabel(float metresPerSecond) {
    return figure(metresPerSecond * Config::SpeedAdjust, 0) + " km/h";
}

int ToolBoard::RankStep(int rankPoints) {
    const int points = std::clamp(rankPoints, kRankLowest, kRankHighest);
    return points < 0 ? -1 : points / ManageMission::PALIER_RANK;
}

// --- creation ------------------------------------------------------------------------

void ToolBoard::Awake() {
    initFont = false;
    myGui = partner::Find<ManageGUI>("GuiControl", "Dashboard");
    // The car is created by start-up in the same scene build; Start asks again if it is late.
    myAircraft = partner::FindOptional<CarPhysics>("Player");
    loadFuel();
    Config::DistanceKM = profile::Get(profile::distanceKm);
    Config::MaxSpeed = profile::Get(profile::maxSpeed);
    correctSavedRank();
}

void ToolBoard::loadFuel() {
    const float stored = profile::Get(profile::fuel);
    FillFuelCL = stored;
    // A NaN would never empty and be saved back for ever; above 1 the gauge overflows.
    if (!std::isfinite(stored) || stored <= 0.f || stored > 1.f) {
        eng::logLine("Dashboard: saved fuel " + std::to_string(stored) + " is outside (0, 1], starting with a full tank");
        FillFuelCL = 1.f;
        profile::Set(profile::fuel, 1.f);
        profile::Flush();
    }
    fuelRead = true;
}

void ToolBoard::correctSavedRank() {
    // Every reader of the rank (pictures, the rank panel, the payouts) assumes the ladder's range.
    if (Config::RANK >= kRankLowest && Config::RANK <= kRankHighest) return;
    const int corrected = std::clamp(Config::RANK, kRankLowest, kRankHighest);
    eng::logLine("Dashboard: saved rank points " + std::to_string(Config::RANK) + " are outside -1.." +
                 std::to_string(kRankHighest) + ", playing on with " + std::to_string(corrected));
    Config::RANK = corrected;
}

void ToolBoard::Start() {
    if (!myAircraft) myAircraft = partner::Find<CarPhysics>("Player", "Dashboard");
    layout();
}

void ToolBoard::Relayout() {
    layout();
    initFont = false;
}

void ToolBoard::layout() {
    const float r = Config::WidthRatio;
    const float w = 256.f * 0.45f * r, h = 50.f * 0.45f * r;
    const ManageGUI* gui = myGui.get();
    const eng::Rect pause = gui ? gui->rectPause : eng::Rect{};
    rectImgSpeed = {0, pause.y + pause.height - 2.f * r, w, h};
    tailleTexte = int(std::lround(16.f * r));
    rectLabelSpeed = {0.296875f * w, rectImgSpeed.y, 6.f * float(tailleTexte), h};
    fillwaterMax = 0.95703125f * w;
    fillwaterMin = 0.2265625f * w;
    rectTexture = {0, rectImgSpeed.yMax() + 4.f * r, w, h};
    rectTextureFill = {rectTexture.x + fillwaterMin, rectTexture.y, 0, h};
    rectMissions = {0, rectTexture.yMax() + 4.f * r, w, 0.5f * w};
    const float side = 0.44f * w;
    const eng::Vec2 c = rectMissions.center();
    rectRank = {c.x - side * 0.5f, c.y - side * 0.5f, side, side};
}

// --- every frame -----------------------------------------------------------------------

void ToolBoard::Update() {
    curPalierRank = RankStep(Config::RANK);
    const float dt = eng::Time::deltaTime();
    if (warnMission) {
        mActive = int(std::floor(countM)) % 2 == 1;
        countM += kBlinkClockRate * dt;
        if (countDisable > 0 || countM >= kBlinkClockEnd) {
            mActive = false;
            warnMission = false;
        }
    }
    if (Config::Step != Config::stepInGame) return;
    const float metres = std::abs(speedOf(myAircraft)) * dt;
    if (!std::isfinite(metres)) return;  // a broken speed must not poison the totals that get saved
    Config::DistanceKM += metres * kOdometerPerMetre;
    if (Config::MissionStep != Config::mstepNone) return;
    FillFuelCL -= metres * kFuelPerMetre;
    if (FillFuelCL <= 0.f) refill();
}

void ToolBoard::refill() {
    FillFuelCL = 1.f;
    profile::Set(profile::fuel, 1.f);
    profile::Flush();
    if (ManageMission* missions = Config::myMissionManager.get()) missions->LoadingRefuel();
    else eng::logLine("Dashboard: the tank ran empty but no mission manager opens the refuel screen");
}

void ToolBoard::OnDisable() {
    if (countDisable <= 0) ++countDisable;
}

// --- drawing ---------------------------------------------------------------------------

void ToolBoard::sizeFonts() {
    eng::GUISkin& skin = eng::GUI::currentSkin();
    skin.GetStyle("GameLabelSpeed").fontSize = tailleTexte;
    skin.GetStyle("GameLabelDist").fontSize = int(std::lround(0.8f * float(tailleTexte)));
    skin.GetStyle("MissionsBT").fontSize = int(std::lround(1.1f * float(tailleTexte)));
    initFont = true;
}

void ToolBoard::OnGUI() {
    eng::GUI::skin = Config::guiskin;
    eng::GUI::depth = kGuiDepth;
    if (!initFont) sizeFonts();
    if (warnMissionGUI) {
        if (eng::GUIStyle* button = eng::GUI::currentSkin().FindStyle("MissionsBT"))
            button->normal.background = mActive ? missionActive : missionNormal;
        if (!warnMission) warnMissionGUI = false;  // the last picture stays
    }

    if (SpeedTxt) eng::GUI::DrawTexture(rectImgSpeed, SpeedTxt);
    eng::GUI::Label(rectLabelSpeed, SpeedLabel(speedOf(myAircraft)), "GameLabelSpeed");
    if (Config::MissionStep != Config::mstepNone) return;

    rectTextureFill.width = (fillwaterMax - fillwaterMin) * FillFuelCL;
    if (JaugeFill) eng::GUI::DrawTexture(rectTextureFill, JaugeFill);
    if (JaugeFuel) eng::GUI::DrawTexture(rectTexture, JaugeFuel);

    // Over the pause menu, a dialog or the refuel screen the panel would strand the game.
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    if (eng::GUI::Button(rectMissions, "", "MissionsBT")) {
        if (ManageMission* missions = Config::myMissionManager.get()) missions->onClickMissionsShow();
    }
    drawRankPicture();
}

void ToolBoard::drawRankPicture() {
    const ManageMission* missions = Config::myMissionManager.get();
    const std::shared_ptr<eng::ui::Sprite> picture = missions ? missions->RankPicture(Config::RANK) : nullptr;
    if (!picture || !picture->texture) return;
    // Sprites count rows from the top; the GUI's texture coordinates run up.
    const eng::Rect uv = picture->uv();
    eng::GUI::DrawTextureWithTexCoords(rectRank, picture->texture, {uv.x, 1.f - uv.yMax(), uv.width, uv.height});
}

// --- the bottom readout ------------------------------------------------------------------

std::string ToolSpeed::SpeedFigure(float metresPerSecond) { return figure(metresPerSecond * Config::SpeedAdjust, 1); }

void ToolSpeed::Start() {
    myAircraft = partner::Find<CarPhysics>("Player", "Speed readout");
    myGui = partner::FindOptional<ManageGUI>("GuiControl");
    Relayout();
}

void ToolSpeed::Relayout() {
    initFont = false;
    tailleTexte = int(std::lround(20.f * Config::WidthRatio));
    const float size = float(tailleTexte);
    const float pad = myGui ? myGui->pad_32 : 32.f * Config::WidthRatio;
    const float W = float(eng::Screen::width()), H = float(eng::Screen::height());
    rectLabel = {W / 2.f - 5.f * size, H - size - 0.25f * pad, 10.f * size, size};
}

void ToolSpeed::OnGUI() {
    eng::GUI::skin = Config::guiskin;
    if (!initFont) {
        eng::GUI::currentSkin().GetStyle("GameLabelSpeed").fontSize = tailleTexte;
        initFont = true;
    }
    eng::GUI::Label(rectLabel, SpeedFigure(speedOf(myAircraft)), "GameLabelSpeed");
}
