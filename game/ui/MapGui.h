#pragma once
// The minimap ("MapButton"), drawn in immediate mode in the top-right corner:
// a small north-up window into the map picture that scrolls with the car,
// with the car's arrow turning at its centre; a tap on the map button grows
// it in 0.1 s into the whole-city map with the numbered mission places, the
// next tap shrinks it back. `isActive` is cleared while an offer or a mission
// runs: nothing is drawn and show/hide do nothing, the view keeps its state.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

class GuiButtonRect;
class StartMission;
namespace eng {
class AudioSource;
class Transform;
}  // namespace eng

class MapGui : public eng::Behaviour {
public:
    // View states.
    static constexpr int kSmall = 0, kGrowing = 1, kShrinking = 2, kWhole = 3;
    // The world square the map picture covers, in metres per side.
    static constexpr float kWorldSide = 3400.f;

    // Pictures, set in the scene: the map (exactly the world square, north up),
    // the car arrow (pointing up) and the mission marker. The star pictures are
    // carried for the scene's sake and not drawn. A skin style "MiniMapFrame",
    // when there is one, frames the map.
    std::shared_ptr<const eng::Texture> txtMap, txtPlayer, txtLevel, txtStarOn, txtStarOff;
    float Speed = 10;  // a whole grow or shrink takes 1 / Speed seconds
    float ZoomMiniMap = 0.3f;
    float ZoomMiniMapDIV2 = 0.15f;
    eng::Rect rectMap;         // screen pixels, origin top-left
    eng::Rect rectMiniPlayer;  // screen pixels
    eng::Rect rectMiniMap;     // picture units, origin bottom-left, v up
    float wMiniMap = 0, wWholeMap = 0, wFrom = 0, currentW = 0;
    float wMiniPlayer = 0, wWholePlayer = 0, wWholeLevel = 0, wStar = 0;
    eng::Vec2 centerPlayer{0, 0};
    int Step = kSmall;
    float timeStep = 0;
    float ratioMap2D3D = 0;  // whole-map pixels per metre
    bool initFont = false;
    eng::Ref<eng::GameObject> playerPosition;  // the car ("Player"), read through its transform
    std::vector<eng::Ref<StartMission>> allLevelPositions;
    eng::Ref<GuiButtonRect> myButton;
    eng::Ref<eng::AudioSource> mapSound;  // the map's sound, on the same object
    bool isActive = true;
    // The whole map is open or opening (what the input sources remember as "map open").
    bool wholeMapShown = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void StartMe();
    // Sizes again for the current screen and map button, keeping the view's
    // state: an open whole map stays open (a transition under way completes).
    void Relayout();
    void wholemapShow();
    void wholemapHide();
    // A world coordinate to a pixel offset in the whole map (z goes in negated: screen y runs down).
    float ProjectionMap(float v) const { return ratioMap2D3D * v + wWholeMap / 2.f; }

    // Where one marker or the car lands in the whole map, as a square of this side centred on it.
    eng::Rect WholeMapSquare(float x, float z, float side) const;
    // The small window's part of the map picture for a car at world (x, z).
    eng::Rect MiniWindow(float x, float z) const;
    // The car's heading on the map: degrees clockwise from north (up).
    static float HeadingOnMap(const eng::Transform& car);

private:
    void findPartners();
    void layoutSizes();
    void advanceTransition(float dt);
    void beginTransition(int towards);
    void drawSmall();
    void drawWhole();
    void drawArrow(const eng::Rect& square);
};
