// The minimap as it is drawn: its sizes from the map button and the screen,
// the small window following the car, the arrow turning with the car, the
// grow and shrink between the small and the whole map, and the numbered
// mission places on the whole map.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/immediate/GuiStyle.h"
#include "engine/ui/text/Font.h"
#include "game/core/Config.h"
#include "game/missions/StartMission.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/MapGui.h"

using eng::GameObject;
using eng::Vec2;

namespace {

std::shared_ptr<eng::Texture> pixel(std::uint8_t shade) {
    eng::Image image(1, 1, 4);
    image.at(0, 0)[0] = shade;
    image.at(0, 0)[3] = 255;
    return eng::Texture::fromImage(std::move(image));
}

struct Quad {
    eng::Vertex2D v[4];
    Vec2 centre() const { return (v[0].pos + v[1].pos + v[2].pos + v[3].pos) * 0.25f; }
    // Screen position of a point given in the texture's own uv (rows top-down), by the quad's corners.
    Vec2 uvAt(Vec2 screen) const {
        Vec2 lo = v[0].pos, hi = v[0].pos, uvLo = v[0].uv, uvHi = v[0].uv;
        for (const auto& p : v) lo = glm::min(lo, p.pos), hi = glm::max(hi, p.pos);
        for (const auto& p : v)
            if (p.pos == lo) uvLo = p.uv;
            else if (p.pos == hi) uvHi = p.uv;
        return uvLo + (uvHi - uvLo) * (screen - lo) / (hi - lo);
    }
    // Unit direction from the centre to the middle of the picture's top edge (uv row 0).
    Vec2 up() const {
        Vec2 top{0, 0};
        for (const auto& p : v)
            if (p.uv.y == 0.f) top += p.pos * 0.5f;
        return glm::normalize(top - centre());
    }
};

// Every quad the last GUI pass drew with this texture.
std::vector<Quad> quads(const std::shared_ptr<const eng::Texture>& texture) {
    const eng::DrawList2D& list = eng::frameOverlay();
    std::vector<Quad> out;
    for (const eng::DrawCmd2D& cmd : list.commands) {
        if (cmd.texture != texture) continue;
        for (std::uint32_t i = 0; i + 6 <= cmd.indexCount; i += 6) {
            const std::uint32_t base = list.indices[cmd.firstIndex + i];
            Quad q;
            for (int k = 0; k < 4; ++k) q.v[k] = list.vertices[base + std::uint32_t(k)];
            out.push_back(q);
        }
    }
    return out;
}

// The map button and its minimap as the controls build them, the car on
// "Player" and mission places below "Missions".
class Minimap : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        auto skin = std::make_shared<eng::GUISkin>();
        eng::GUIStyle number("GameLabelMission");
        number.alignment = eng::TextAnchor::MiddleCenter;
        number.normal.textColor = kNumberColour;
        skin->addStyle(number);
        Config::guiskin = skin;
    }
    void TearDown() override { Config::ResetToInitialValues(); }

    struct Place {
        int id;
        float x, z;
    };
    void build(int W, int H, const std::vector<Place>& places = {}) {
        eng::Screen::set(W, H, 96);
        Config::WidthRatio = float(W) / 800.f;
        eng::Runtime::Batch batch;
        car = GameObject::Create("Player");
        GameObject* missions = GameObject::Create("Missions");
        for (const Place& p : places) {
            GameObject* g = GameObject::Create("StartMission " + std::to_string(p.id), missions);
            g->transform().setPosition({p.x, 3.f, p.z});
            g->AddComponent<StartMission>()->ID = p.id;
        }
        GameObject* button = GameObject::Create("MapButton");
        const float w = float(W) / 7.f;
        button->AddComponent<GuiButtonRect>()->myRect = {float(W) - w, float(H) - w, w, w};
        sound = button->AddComponent<eng::AudioSource>();
        sound->clip = eng::synthClick();
        sound->playOnAwake = false;
        map = button->AddComponent<MapGui>();
        map->txtMap = mapPicture;
        map->txtPlayer = arrow;
        map->txtLevel = badge;
    }
    void frames(int n, float dt = 0.01f) { rt.runFrames(n, dt); }
    void place(float x, float z, float yaw) {
        car->transform().setPosition({x, 0.5f, z});
        car->transform().setEulerAngles({0, yaw, 0});
    }
    void openWhole() {
        map->wholemapShow();
        frames(12);  // 0.12 s, past the 0.1 s grow
        ASSERT_EQ(map->Step, MapGui::kWhole);
    }

    inline static const eng::Color kNumberColour{1, 0.25f, 0.5f, 1};
    eng::Runtime rt;
    eng::UiSystem ui;
    std::shared_ptr<eng::Texture> mapPicture = pixel(10), arrow = pixel(20), badge = pixel(30);
    GameObject* car = nullptr;
    eng::AudioSource* sound = nullptr;
    MapGui* map = nullptr;
};

}  // namespace

TEST_F(Minimap, SizesFollowTheMapButtonAndTheScreen) {
    const struct {
        int W, H;
        float mini, whole;
    } cases[] = {
        {1920, 1080, 274.29f, 905.14f},  // the whole map is 3.3 small maps
        {800, 480, 114.29f, 377.14f},
        {2400, 600, 342.86f, 600.f},  // a very wide screen: the height limits it
    };
    for (const auto& c : cases) {
        build(c.W, c.H);
        frames(1);
        EXPECT_NEAR(map->wMiniMap, c.mini, 0.01f) << c.W;
        EXPECT_NEAR(map->wWholeMap, c.whole, 0.01f) << c.W;
        EXPECT_NEAR(map->ratioMap2D3D, c.whole / 3400.f, 1e-5f) << c.W;
        EXPECT_EQ(map->rectMap, eng::Rect(float(c.W) - map->wMiniMap, 0, map->wMiniMap, map->wMiniMap)) << c.W;
        EXPECT_NEAR(map->wMiniPlayer, 0.1f * c.mini, 0.01f);
        EXPECT_NEAR(map->wWholeLevel, 0.05f * c.whole, 0.01f);
        for (const char* name : {"Player", "Missions", "MapButton"}) eng::Destroy(GameObject::Find(name));
        frames(1);
    }
}

TEST_F(Minimap, TheSmallMapShowsThePictureAroundTheCarNorthUp) {
    build(1920, 1080);
    frames(1);
    const struct {
        float x, z;
        eng::Rect window;  // picture units, v up
    } cases[] = {
        {0, 0, {0.35f, 0.35f, 0.3f, 0.3f}},
        {340, 680, {0.45f, 0.55f, 0.3f, 0.3f}},
        {-1020, -340, {0.05f, 0.25f, 0.3f, 0.3f}},
        {1250, 1250, {0.7176f, 0.7176f, 0.3f, 0.3f}},  // the playable square's corner
    };
    for (const auto& c : cases) {
        place(c.x, c.z, 0);
        frames(1);
        EXPECT_NEAR(map->rectMiniMap.x, c.window.x, 1e-3f) << c.x << ", " << c.z;
        EXPECT_NEAR(map->rectMiniMap.y, c.window.y, 1e-3f) << c.x << ", " << c.z;
        EXPECT_NEAR(map->rectMiniMap.width, 0.3f, 1e-6f);
        // What the player sees: the small map's centre shows the picture where the car is
        // (rows run top-down from the north edge), and its top edge lies north of the car.
        const auto drawnMap = quads(mapPicture);
        ASSERT_EQ(drawnMap.size(), 1u);
        const Vec2 centre = map->rectMap.center();
        const Vec2 uv = drawnMap[0].uvAt(centre);
        EXPECT_NEAR(uv.x, c.x / 3400.f + 0.5f, 1e-3f) << c.x << ", " << c.z;
        EXPECT_NEAR(uv.y, 0.5f - c.z / 3400.f, 1e-3f) << c.x << ", " << c.z;
        EXPECT_LT(drawnMap[0].uvAt({centre.x, map->rectMap.y}).y, uv.y);
        EXPECT_NEAR(drawnMap[0].centre().x, 1920.f - 274.29f / 2.f, 0.05f) << "in the top-right corner";
        EXPECT_NEAR(drawnMap[0].centre().y, 274.29f / 2.f, 0.05f);
    }
}

TEST_F(Minimap, TheArrowTurnsWithTheCarClockwiseFromNorth) {
    build(1280, 720, {{1, 500, -500}});
    frames(1);
    for (float yaw : {0.f, 90.f, 180.f, -90.f, 30.f, 225.f}) {
        place(200, 100, yaw);
        const Vec2 nose{std::sin(yaw * eng::kDeg2Rad), -std::cos(yaw * eng::kDeg2Rad)};  // screen y runs down
        frames(1);
        auto small = quads(arrow);
        ASSERT_EQ(small.size(), 1u) << yaw;
        EXPECT_NEAR(glm::dot(small[0].up(), nose), 1.f, 1e-3f) << "small map, yaw " << yaw;
        EXPECT_NEAR(glm::length(small[0].centre() - map->rectMap.center()), 0.f, 0.05f) << "always at the centre";
    }
    place(-850, 850, 135);
    openWhole();
    auto whole = quads(arrow);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_NEAR(glm::dot(whole[0].up(), glm::normalize(Vec2(1, 1))), 1.f, 1e-3f) << "south-east";
    // A quarter of the way in from the top-left corner, as (-850, 850) is of the world square.
    const eng::Rect r = map->rectMap;
    EXPECT_NEAR(whole[0].centre().x, r.x + 0.25f * r.width, 0.05f);
    EXPECT_NEAR(whole[0].centre().y, r.y + 0.25f * r.height, 0.05f);
}

TEST_F(Minimap, GrowsToTheWholeMapInATenthOfASecondAndBackFromWhereverItIs) {
    build(1280, 720);
    frames(1);
    const float mini = map->wMiniMap, whole = map->wWholeMap;
    map->wholemapShow();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(map->Step, MapGui::kGrowing);
    frames(5);  // 0.05 s: half way
    EXPECT_NEAR(map->currentW, mini + 0.5f * (whole - mini), 0.5f);
    EXPECT_EQ(map->rectMap, eng::Rect(1280.f - map->currentW, 0, map->currentW, map->currentW)) << "grows from its corner";
    EXPECT_TRUE(quads(badge).empty()) << "the places show once it is whole";
    // Turned round half way: it shrinks from the size it had, in a full tenth of a second.
    const float halfWay = map->currentW;
    map->wholemapHide();
    EXPECT_EQ(map->Step, MapGui::kShrinking);
    frames(5);
    EXPECT_NEAR(map->currentW, halfWay + 0.5f * (mini - halfWay), 0.5f);
    frames(6);
    EXPECT_EQ(map->Step, MapGui::kSmall);
    EXPECT_EQ(map->currentW, mini);
    // Hiding the small map plays the sound again and stays small.
    sound->Stop();
    map->wholemapHide();
    EXPECT_TRUE(sound->isPlaying());
    frames(11);
    EXPECT_EQ(map->Step, MapGui::kSmall);
    EXPECT_EQ(map->currentW, mini);
    openWhole();
    EXPECT_EQ(map->currentW, whole);
    EXPECT_EQ(map->rectMap, eng::Rect(1280.f - whole, 0, whole, whole));
}

TEST_F(Minimap, TheWholeMapNumbersEveryMissionPlaceWhereItIs) {
    const std::vector<Place> places = {{7, 1700, -1700}, {12, -1700, 1700}, {3, 0, 0}, {15, 850, 425}};
    build(1280, 720, places);
    place(0, -600, 0);
    frames(1);
    EXPECT_TRUE(quads(badge).empty()) << "the small map shows no places";
    openWhole();
    const eng::Rect r = map->rectMap;
    const std::vector<Vec2> expected = {
        {r.xMax(), r.yMax()},  // south-east corner of the world: the map's bottom-right corner
        {r.x, r.y},            // north-west: top-left
        r.center(),
        {r.x + 0.75f * r.width, r.y + 0.375f * r.height},
    };
    const auto badges = quads(badge);
    ASSERT_EQ(badges.size(), places.size());
    const auto font = eng::Font::defaultFont();
    const eng::DrawList2D& list = eng::frameOverlay();
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_NEAR(badges[i].centre().x, expected[i].x, 0.05f) << places[i].id;
        EXPECT_NEAR(badges[i].centre().y, expected[i].y, 0.05f) << places[i].id;
        EXPECT_NEAR(glm::length(badges[i].v[2].pos - badges[i].v[0].pos), std::sqrt(2.f) * map->wWholeLevel, 0.05f);
        // The number's glyphs sit in the badge's label box: one glyph per digit.
        const eng::Rect box{badges[i].centre().x - map->wWholeLevel / 2.f,
                            badges[i].centre().y - 0.34f * map->wWholeLevel, map->wWholeLevel, map->wStar};
        int glyphs = 0;
        for (const eng::DrawCmd2D& cmd : list.commands) {
            if (cmd.texture != font->atlas().page(0)) continue;
            for (std::uint32_t k = 0; k + 6 <= cmd.indexCount; k += 6) {
                const std::uint32_t base = list.indices[cmd.firstIndex + k];
                const eng::Vertex2D& a = list.vertices[base];
                const eng::Vertex2D& b = list.vertices[base + 2];
                if (a.color == kNumberColour && box.contains((a.pos + b.pos) * 0.5f)) ++glyphs;
            }
        }
        EXPECT_EQ(glyphs, int(std::to_string(places[i].id).size())) << "number of place " << places[i].id;
    }
    EXPECT_EQ(quads(arrow).size(), 1u) << "and the car";
    map->wholemapHide();
    frames(12);
    EXPECT_TRUE(quads(badge).empty());
}

TEST_F(Minimap, SwitchedOffItDrawsNothingAndIgnoresTapsButKeepsItsView) {
    build(1280, 720, {{4, 100, 100}});
    frames(1);
    openWhole();
    map->isActive = false;  // what the dispatcher and the lifecycle do for an offer or a mission
    frames(1);
    EXPECT_TRUE(quads(mapPicture).empty());
    EXPECT_TRUE(quads(badge).empty());
    map->wholemapHide();
    frames(12);
    EXPECT_EQ(map->Step, MapGui::kWhole) << "hiding does nothing while off";
    map->isActive = true;
    frames(1);
    EXPECT_EQ(quads(badge).size(), 1u) << "back as it was";
}
