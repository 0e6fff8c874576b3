/*
 * Assembles a low-poly figure from primitive meshes and gives it keyed poses. Joints are bare
 * objects set at the pivots and the visible parts hang from them, so turning a joint swings
 * everything below it. buildPoliceOfficer creates the joint tree from the pelvis outwards, with
 * one set of materials passed to the limb builders, and then animate binds the pose table to the
 * joints by name. The tree must therefore be complete before animate runs. The phone is the one
 * part handed back by a builder, because a pose state refers to it.
 */
#include "content/menu/PoliceOfficer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/menu/FigureMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/menu/ManAnimMenu.h"
#include "game/menu/PoseAnimation.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
using figuremesh::taperedBox;

// Materials of one figure, held by shared pointers so that many parts can use the same one. look()
// fills this struct by position, so a field added or moved here needs the same change in its list.
struct Look {
    std::shared_ptr<eng::Material> navy, shirt, vest, stripe, skin, dark, gold, black;
};

std::shared_ptr<eng::Material> material(const char* name, const Color& c, float specular = 0.15f) {
    auto m = eng::Material::create(name);
    m->color = c;
    m->specular = specular;
    return m;
}

Look look() {
    return {material("Uniform", {0.09f, 0.12f, 0.25f, 1}), material("Shirt", {0.56f, 0.7f, 0.9f, 1}),
            material("Vest", {0.72f, 0.93f, 0.18f, 1}, 0.3f), material("Reflector", {0.86f, 0.88f, 0.92f, 1}, 0.9f),
            material("Skin", {0.94f, 0.75f, 0.6f, 1}), material("Eyes", {0.12f, 0.09f, 0.08f, 1}),
            material("Brass", {1.f, 0.78f, 0.3f, 1}, 0.8f), material("Leather", {0.05f, 0.05f, 0.06f, 1}, 0.5f)};
}

// A joint has no renderer; it is only a pivot. Its position is relative to the parent joint, so
// moving one joint shifts the whole chain below it.
GameObject* joint(const char* name, GameObject* parent, const Vec3& at) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().setLocalPosition(at);
    return g;
}

// Scale is set on parts and not on joints, because a scaled joint would pass its scale on to
// everything beneath it.
GameObject* part(const char* name, GameObject* parent, std::shared_ptr<eng::Mesh> mesh, const std::shared_ptr<eng::Material>& mat,
                 const Vec3& at, const Vec3& euler = eng::vec::zero, const Vec3& scale = eng::vec::one) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().setLocalPosition(at);
    g->transform().setLocalEulerAngles(euler);
    g->transform().setLocalScale(scale);
    g->AddComponent<eng::MeshRenderer>(std::move(mesh), mat);
    return g;
}

void buildHead(GameObject* neck, const Look& l) {
    part("NeckSkin", neck, eng::MeshBuilder::cylinder(0.055f, 0.11f, 10), l.skin, {0, 0.04f, 0});
    GameObject* head = joint("Head", neck, {0, 0.08f, 0});
    // The scale makes the head narrower and taller. Its side reaches 0.115 * 0.95 = 0.109 and its
    // front 0.005 + 0.115 = 0.12, so the ears at 0.11 and the nose at 0.117 sit half sunk in the
    // surface.
    part("Face", head, eng::MeshBuilder::sphere(0.115f, 12, 9), l.skin, {0, 0.11f, 0.005f}, eng::vec::zero, {0.95f, 1.05f, 1.f});
    part("Nose", head, eng::MeshBuilder::box({0.03f, 0.045f, 0.035f}), l.skin, {0, 0.095f, 0.117f});
    // Both sides get the same part names. That is harmless because the pose table refers to joints
    // only, and those have distinct names.
    for (float s : {-1.f, 1.f}) {
        part("Eye", head, eng::MeshBuilder::box({0.026f, 0.018f, 0.01f}), l.dark, {s * 0.042f, 0.128f, 0.108f});
        part("Ear", head, eng::MeshBuilder::box({0.025f, 0.05f, 0.04f}), l.skin, {s * 0.11f, 0.11f, 0});
    }
    // Peaked cap: band, crown, visor, badge.
    part("CapBand", head, eng::MeshBuilder::cylinder(0.121f, 0.05f, 16), l.black, {0, 0.19f, 0});
    part("CapCrown", head, eng::MeshBuilder::cylinder(0.138f, 0.055f, 16), l.navy, {0, 0.24f, -0.006f}, {-4, 0, 0}, {1, 1, 1.08f});
    part("Visor", head, eng::MeshBuilder::box({0.2f, 0.014f, 0.09f}), l.black, {0, 0.172f, 0.135f}, {14, 0, 0});
    part("CapBadge", head, eng::MeshBuilder::box({0.045f, 0.045f, 0.012f}), l.gold, {0, 0.222f, 0.128f});
}

void buildTorso(GameObject* spine, const Look& l) {
    part("Shirt", spine, taperedBox({0.36f, 0.21f}, {0.42f, 0.23f}, 0.44f), l.shirt, {0, 0.22f, 0});
    // The vest is wider and deeper than the shirt but shorter, 0.34 against 0.44, so the shirt
    // shows above and below it.
    part("Vest", spine, taperedBox({0.385f, 0.235f}, {0.435f, 0.25f}, 0.34f), l.vest, {0, 0.2f, 0});
    // The width follows the taper of the vest: 0.418 + 0.13 * 0.06 = 0.4258 for the lower band and
    // 0.4324 for the upper. The depth of 0.252 just clears the vest's largest depth of 0.25, which
    // keeps the two surfaces from coinciding.
    for (float y : {0.13f, 0.24f})
        part("Reflector", spine, eng::MeshBuilder::box({0.418f + y * 0.06f, 0.032f, 0.252f}), l.stripe, {0, y, 0});
    part("ChestBadge", spine, eng::MeshBuilder::box({0.05f, 0.06f, 0.012f}), l.gold, {-0.1f, 0.31f, 0.124f});
    part("Collar", spine, eng::MeshBuilder::box({0.22f, 0.05f, 0.2f}), l.navy, {0, 0.45f, 0});
    for (float s : {-1.f, 1.f}) part("Epaulette", spine, eng::MeshBuilder::box({0.11f, 0.03f, 0.13f}), l.navy, {s * 0.16f, 0.445f, 0});
}

// Builds either arm from the same numbers, with s mirroring the shoulder across x. Only the right
// arm writes phoneOut; the left one leaves it untouched.
void buildArm(GameObject* spine, const Look& l, bool right, GameObject** phoneOut) {
    const float s = right ? 1.f : -1.f;
    GameObject* shoulder = joint(right ? "ShoulderR" : "ShoulderL", spine, {s * 0.235f, 0.405f, 0});
    part("UpperArm", shoulder, taperedBox({0.09f, 0.095f}, {0.115f, 0.115f}, 0.3f), l.shirt, {0, -0.14f, 0});
    GameObject* elbow = joint(right ? "ElbowR" : "ElbowL", shoulder, {0, -0.29f, 0});
    part("Forearm", elbow, taperedBox({0.075f, 0.08f}, {0.092f, 0.092f}, 0.25f), l.shirt, {0, -0.125f, 0});
    part("Hand", elbow, taperedBox({0.06f, 0.04f}, {0.075f, 0.05f}, 0.1f), l.skin, {0, -0.3f, 0});
    if (right) {
        // As a child of the elbow the phone follows the forearm through every pose and needs no
        // track of its own.
        GameObject* phone = part("Phone", elbow, eng::MeshBuilder::box({0.045f, 0.095f, 0.014f}), l.black, {-0.02f, -0.31f, 0.03f});
        *phoneOut = phone;
    }
}

void buildLeg(GameObject* pelvis, const Look& l, bool right) {
    const float s = right ? 1.f : -1.f;
    GameObject* hip = joint(right ? "HipR" : "HipL", pelvis, {s * 0.095f, -0.05f, 0});
    part("Thigh", hip, taperedBox({0.13f, 0.15f}, {0.16f, 0.18f}, 0.46f), l.navy, {0, -0.225f, 0});
    GameObject* knee = joint(right ? "KneeR" : "KneeL", hip, {0, -0.45f, 0});
    part("Shin", knee, taperedBox({0.11f, 0.12f}, {0.13f, 0.14f}, 0.38f), l.navy, {0, -0.19f, 0});
    part("Boot", knee, taperedBox({0.12f, 0.27f}, {0.115f, 0.2f}, 0.11f), l.black, {0, -0.425f, 0.035f});
}

using Keys = std::vector<PoseKey>;
// One named pose loop in plain data. Each joint maps to keys made of a time and Euler angles in
// degrees, and the key times rise and stay below length.
struct StateData {
    const char* name;
    float length;
    std::map<std::string, Keys> joints;
};

// Left and right joints mirror each other by opposite z signs, as in -7 and 7 for the idle
// shoulders. No track names a hip or a knee, so these poses leave the legs in the straight stance
// they were built in. Joint names must match those given to joint().
std::vector<StateData> poses() {
    return {
        {"idle", 4.f,
         {{"Spine", {{0, {0, 0, 0}}, {2, {-2, 0, 0}}}},
          {"Head", {{0, {0, 0, 0}}, {2, {2, 6, 0}}}},
          {"ShoulderL", {{0, {0, 0, -7}}, {2, {2, 0, -8.5f}}}},
          {"ShoulderR", {{0, {0, 0, 7}}, {2, {2, 0, 8.5f}}}},
          {"ElbowL", {{0, {-10, 0, 0}}}},
          {"ElbowR", {{0, {-10, 0, 0}}}}}},
        // The right hand holds the phone at the ear; the head nods along.
        {"phonelong", 3.f,
         {{"Spine", {{0, {0, 6, 0}}, {1.5f, {-1, 8, 0}}}},
          {"Head", {{0, {0, 10, -8}}, {1.5f, {4, 14, -9}}}},
          {"ShoulderL", {{0, {0, 0, -7}}, {1.5f, {2, 0, -8}}}},
          {"ShoulderR", {{0, {-97, 0, 23}}, {1.5f, {-95, 0, 25}}}},
          {"ElbowL", {{0, {-12, 0, 0}}}},
          {"ElbowR", {{0, {-146, 0, -19}}}}}},
        // Hands on the belt, looking up and down the street.
        {"waiting", 6.f,
         {{"Spine", {{0, {0, 0, 0}}, {3, {-2, 0, 0}}}},
          {"Head", {{0, {0, 0, 0}}, {1.5f, {0, -26, 0}}, {3, {0, 0, 0}}, {4.5f, {0, 26, 0}}}},
          {"ShoulderL", {{0, {17, 0, -37}}}},
          {"ShoulderR", {{0, {17, 0, 37}}}},
          {"ElbowL", {{0, {-86, 0, 62}}}},
          {"ElbowR", {{0, {-86, 0, -62}}}}}},
    };
}

// Turns the pose table into states whose tracks point straight at the figure's transforms. Those
// pointers belong to the figure's own objects, so a joint must not be destroyed while the
// animation uses it.
PoseAnimation* animate(GameObject* figure, GameObject* phone) {
    auto* anim = figure->AddComponent<PoseAnimation>();
    for (const StateData& data : poses()) {
        PoseState state;
        state.name = data.name;
        state.length = data.length;
        for (const auto& [jointName, keys] : data.joints) {
            eng::Transform* found = nullptr;
            // Joints are unique by name inside the figure.
            std::vector<eng::Transform*> stack{&figure->transform()};
            // Depth-first search from the figure itself, ending at the first match. A name that
            // matches nothing leaves found null and the track is still added, so rename a joint
            // here and in the table together.
            while (!stack.empty() && !found) {
                eng::Transform* t = stack.back();
                stack.pop_back();
                if (t->gameObject()->name == jointName) found = t;
                for (eng::Transform* c : t->children()) stack.push_back(c);
            }
            state.tracks.push_back({found, keys});
        }
        // The phone is listed as a prop of the call state alone; the figure is built with it
        // hidden.
        if (state.name == "phonelong") state.props.push_back(phone);
        anim->states.push_back(std::move(state));
    }
    // Must equal the name of one of the states in poses().
    anim->initialState = "idle";
    return anim;
}

}  // namespace

GameObject* buildPoliceOfficer(GameObject* parent) {
    const Look l = look();
    GameObject* figure = GameObject::Create("PoliceOfficer", parent);
    // This height is the length of a leg: 0.05 down to the hip, 0.45 to the knee, 0.425 to the
    // boot's centre and 0.055 for half the boot make 0.98, which puts the soles at the figure's
    // origin. Change a leg measure and this must follow.
    GameObject* pelvis = joint("Pelvis", figure, {0, 0.98f, 0});
    part("Hips", pelvis, taperedBox({0.35f, 0.21f}, {0.36f, 0.215f}, 0.2f), l.navy, {0, 0, 0});
    part("Belt", pelvis, eng::MeshBuilder::box({0.372f, 0.06f, 0.225f}), l.black, {0, 0.075f, 0});
    part("Buckle", pelvis, eng::MeshBuilder::box({0.06f, 0.04f, 0.012f}), l.gold, {0, 0.075f, 0.115f});
    GameObject* spine = joint("Spine", pelvis, {0, 0.08f, 0});
    buildTorso(spine, l);
    buildHead(joint("Neck", spine, {0, 0.46f, 0}), l);
    GameObject* phone = nullptr;
    buildArm(spine, l, false, &phone);
    buildArm(spine, l, true, &phone);
    buildLeg(pelvis, l, false);
    buildLeg(pelvis, l, true);
    // Valid only after the right arm has been built, since that call is what sets phone.
    phone->SetActive(false);
    animate(figure, phone);
    figure->AddComponent<ManAnimMenu>();
    return figure;
}

}  // namespace content
