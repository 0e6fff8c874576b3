// The scene tile: its renderer takes the ready advert's picture, and a press
// begun and ended over its collider opens the link; a press that ends
// elsewhere does not.
#include "AdvertFixture.h"
#include "engine/core/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/OpenUrl.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "game/ads/IAS_Handler.h"

namespace {

using adtest::slot;

// Plays a scene tile through whole frames, from a loaded picture to an opened link. The fixture
// adds physics to the runtime for the press to hit the collider, and an injector that feeds
// pointer events to the input system. The test writes the advert data by hand before the tile
// exists, so no feed or download takes part.
class IasSceneTile : public adtest::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // The size fixes the pointer positions used later: the middle of 800 by 480 is 400, 240,
        // over the board, while 5, 5 lies outside it.
        eng::Screen::set(800, 480, 96);
        rt.addModule(&physics);
    }
    eng::PhysicsWorld physics;
    eng::InputSystem input;
    eng::InputInjector pointer{input};
};

TEST_F(IasSceneTile, ShowsThePictureAndOpensTheLinkOnAPressOverIt) {
    IAS_Manager* m = startManager();
    m->advertData.resize(1);
    m->advertData[0].slotInts.push_back(slot(1, {{'a', "p.a"}, {'b', "p.b"}}));
    m->advertTextures.push_back(eng::Texture::fromImage(eng::Image(6, 6, 4)));
    // Only b gets a picture. The slot counts a, at index 0, as last shown, so b is the advert
    // whose turn it is.
    AdData& b = m->advertData[0].slotInts[0].advert[1];
    b.adTextureId = 0;
    b.isTextureReady = true;

    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<eng::Camera>();
    eng::GameObject* board = eng::GameObject::Create("Board");
    board->transform().setPosition({0, 0, 6});
    board->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(2, 2), eng::Material::create("board"));
    board->AddComponent<eng::BoxCollider>()->setSize({2, 2, 0.1f});
    auto* tile = board->AddComponent<IAS_Handler>();
    rt.runFrames(2);
    ASSERT_TRUE(tile->isTextureAssigned);
    EXPECT_EQ(board->GetComponent<eng::MeshRenderer>()->material()->mainTexture, m->advertTextures[0]);

    eng::UrlRecorder links;
    const eng::Vec2 centre{400, 240}, corner{5, 5};
    // A frame runs between press and release, so that the tile meets them as two separate events.
    pointer.pressMouseButton(0, centre);
    rt.runFrames(1);
    pointer.releaseMouseButton(0, corner);  // slid off: no click
    rt.runFrames(1);
    EXPECT_TRUE(links.requested().empty());
    pointer.pressMouseButton(0, centre);
    rt.runFrames(1);
    pointer.releaseMouseButton(0, centre);
    rt.runFrames(1);
    // Comparing the whole list also shows that the press that slid off left no late click behind.
    EXPECT_EQ(links.requested(), std::vector<std::string>{"market://details?id=p.b"});
}

}  // namespace
