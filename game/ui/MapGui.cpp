#include "game/ui/MapGui.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/immediate/Gui.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/missions/StartMission.h"
#include "game/ui/GuiButtonRect.h"

namespace {

constexpr int kGuiDepth = 2;
constexpr const char* kWho = "Minimap";
constexpr const char* kFrameStyle = "MiniMapFrame";

}  // namespace

// --- set-up ----------------------------------------------------------------------------

void MapGui::Awake() {
    myButton = gameObject()->GetComponent<GuiButtonRect>();
    if (!mapSound) mapSound = gameObject()->GetComponent<eng::AudioSource>();
}

void MapGui::Start() { StartMe(); }

void MapGui::findPartners() {
    if (eng::GameObject* car = partner::FindObject("Player")) playerPosition = car;
    else eng::logLine(std::string(kWho) + ": no scene object \"Player\", the map shows no car");
    allLevelPositions.clear();
    if (eng::GameObject* missions = partner::FindObject("Missions"))
        for (StartMission* marker : missions->GetComponentsInChildren<StartMission>(true)) allLevelPositions.push_back(marker);
}

void MapGui::StartMe() {
    initFont = false;
    isActive = true;
    findPartners();
    layoutSizes();
    Step = kSmall;
    timeStep = 0;
    wholeMapShown = false;
}

void MapGui::Relayout() {
    const bool whole = Step == kWhole || Step == kGrowing;
    layoutSizes();
    initFont = false;
    Step = whole ? kWhole : kSmall;
    timeStep = 0;
    if (whole) {
        currentW = wFrom = wWholeMap;
        rectMap = {float(eng::Screen::width()) - currentW, 0, currentW, currentW};
    }
}

void MapGui::layoutSizes() {
    const float W = float(eng::Screen::width()), H = float(eng::Screen::height());
    if (!myButton) myButton = gameObject()->GetComponent<GuiButtonRect>();
    const GuiButtonRect* button = myButton.get();
    // Without its button the map keeps the button's usual size, a seventh of the width.
    wMiniMap = button && button->myRect.width > 0 ? button->myRect.width : W / 7.f;
    wWholeMap = std::min(H, 3.3f * wMiniMap);
    ZoomMiniMapDIV2 = ZoomMiniMap / 2.f;
    currentW = wMiniMap;
    wFrom = wMiniMap;
    wMiniPlayer = 0.1f * wMiniMap;
    wWholePlayer = wWholeLevel = 0.05f * wWholeMap;
    wStar = 0.6f * wWholePlayer;
    ratioMap2D3D = wWholeMap / kWorldSide;
    rectMap = {W - wMiniMap, 0, wMiniMap, wMiniMap};
    centerPlayer = rectMap.center();
    rectMiniPlayer = {centerPlayer.x - wMiniPlayer / 2.f, centerPlayer.y - wMiniPlayer / 2.f, wMiniPlayer, wMiniPlayer};
    rectMiniMap = {0, 0, ZoomMiniMap, ZoomMiniMap};
}

// --- showing and hiding ---------------------------------------------------------------

void MapGui::wholemapShow() {
    if (!isActive) return;
    beginTransition(kGrowing);
    wholeMapShown = true;
}

void MapGui::wholemapHide() {
    if (!isActive) return;
    beginTransition(kShrinking);
    wholeMapShown = false;
}

void MapGui::beginTransition(int towards) {
    // From the current size, so a tap in mid-transition turns it round smoothly.
    Step = towards;
    timeStep = 0;
    wFrom = currentW;
    if (eng::AudioSource* sound = mapSound.get(); sound && sound->clip) sound->Play();
}

void MapGui::Update() { advanceTransition(eng::Time::deltaTime()); }

void MapGui::advanceTransition(float dt) {
    if (Step != kGrowing && Step != kShrinking) return;
    const float target = Step == kGrowing ? wWholeMap : wMiniMap;
    timeStep += dt * Speed;
    if (timeStep < 1.f) {
        currentW = wFrom + (target - wFrom) * timeStep;
    } else {
        currentW = target;
        Step = Step == kGrowing ? kWhole : kSmall;
    }
    rectMap = {float(eng::Screen::width()) - currentW, 0, currentW, currentW};
}

// --- where things land ----------------------------------------------------------------

eng::Rect MapGui::MiniWindow(float x, float z) const {
    if (wWholeMap <= 0) return {0.5f - ZoomMiniMapDIV2, 0.5f - ZoomMiniMapDIV2, ZoomMiniMap, ZoomMiniMap};
    const float u = (ratioMap2D3D * x + wWholeMap / 2.f) / wWholeMap - ZoomMiniMapDIV2;
    const float v = (ratioMap2D3D * z + wWholeMap / 2.f) / wWholeMap - ZoomMiniMapDIV2;
    return {u, v, ZoomMiniMap, ZoomMiniMap};
}

eng::Rect MapGui::WholeMapSquare(float x, float z, float side) const {
    const float cx = rectMap.x + ProjectionMap(x), cy = rectMap.y + ProjectionMap(-z);
    return {cx - side / 2.f, cy - side / 2.f, side, side};
}

float MapGui::HeadingOnMap(const eng::Transform& car) {
    // From the nose's direction, so a car on its side or roof still points the right way.
    const eng::Vec3 f = car.forward();
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return car.eulerAngles().y;
    return std::atan2(f.x, f.z) * eng::kRad2Deg;
}

// --- drawing --------------------------------------------------------------------------

void MapGui::OnGUI() {
    if (!isActive) return;
    eng::GUI::skin = Config::guiskin;
    eng::GUI::depth = kGuiDepth;
    if (!initFont) {
        eng::GUI::currentSkin().GetStyle("GameLabelMission").fontSize = int(std::lround(10.f * Config::WidthRatio));
        initFont = true;
    }
    if (Step == kSmall || Step == kShrinking) drawSmall();
    else drawWhole();
    if (const eng::GUIStyle* frame = eng::GUI::currentSkin().FindStyle(kFrameStyle)) eng::GUI::Box(rectMap, "", *frame);
}

void MapGui::drawSmall() {
    const eng::GameObject* player = playerPosition.get();
    const eng::Transform* car = player ? &player->transform() : nullptr;
    if (car) rectMiniMap = MiniWindow(car->position().x, car->position().z);
    if (txtMap) eng::GUI::DrawTextureWithTexCoords(rectMap, txtMap, rectMiniMap);
    if (!car) return;
    // The arrow stays at the centre of the small map, which only grows or shrinks about the corner.
    const float side = wMiniPlayer * currentW / std::max(1.f, wMiniMap);
    const eng::Vec2 c = rectMap.center();
    centerPlayer = c;
    rectMiniPlayer = {c.x - side / 2.f, c.y - side / 2.f, side, side};
    drawArrow(rectMiniPlayer);
}

void MapGui::drawWhole() {
    if (txtMap) eng::GUI::DrawTexture(rectMap, txtMap);
    if (Step != kWhole) return;
    for (const eng::Ref<StartMission>& ref : allLevelPositions) {
        const StartMission* marker = ref.get();
        if (!marker) continue;
        const eng::Vec3 at = marker->transform().position();
        const eng::Rect square = WholeMapSquare(at.x, at.z, wWholeLevel);
        if (txtLevel) eng::GUI::DrawTexture(square, txtLevel);
        eng::GUI::Label({square.x, square.y + 0.16f * square.width, square.width, wStar}, std::to_string(marker->ID),
                        "GameLabelMission");
    }
    if (const eng::GameObject* player = playerPosition.get())
        drawArrow(WholeMapSquare(player->transform().position().x, player->transform().position().z, wWholePlayer));
}

void MapGui::drawArrow(const eng::Rect& square) {
    const eng::GameObject* player = playerPosition.get();
    const eng::Transform* car = player ? &player->transform() : nullptr;
    if (!car || !txtPlayer) return;
    const eng::Mat4 before = eng::GUI::matrix;
    eng::GUIUtility::RotateAroundPivot(HeadingOnMap(*car), square.center());
    eng::GUI::DrawTexture(square, txtPlayer);
    eng::GUI::matrix = before;
}
