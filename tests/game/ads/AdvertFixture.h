#pragma once
// Adverts built by hand for the rotation: a manager on its object in a
// runtime, offline (no advert host), with the slots a test gives it.
#include <gtest/gtest.h>

#include <string>

#include "../../engine/prefs/TempDir.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/ads/IAS_Manager.h"
#include "game/core/Config.h"

namespace adtest {

struct Ad {
    char letter;
    std::string package;
    bool active = true;
    bool self = false;
    bool installed = false;
};

inline AdSlotData slot(int number, std::initializer_list<Ad> ads, int last = 0) {
    AdSlotData s(number);
    for (const Ad& a : ads) {
        AdData d(char16_t(a.letter));
        d.fileName = std::to_string(number) + a.letter + ".png";
        d.packageName = a.package;
        d.adUrl = "market://details?id=" + a.package;
        d.isActive = a.active;
        d.isSelf = a.self;
        d.isInstalled = a.installed;
        s.advert.push_back(d);
    }
    s.lastSlotId = last;
    return s;
}

class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Settings::clear();
        eng::DataFolder::reset();
        eng::DataFolder::setOverride(dir.path / "data");
        eng::Prefs::open(dir.path / "profile.db");
        IAS_Manager::Instance.reset();
    }
    void TearDown() override {
        rt.runFrames(1);
        eng::Prefs::close();
        eng::DataFolder::reset();
        eng::Settings::clear();
        IAS_Manager::Instance.reset();
    }
    IAS_Manager* startManager() {
        eng::GameObject* g = eng::GameObject::Create("IASController");
        auto* m = g->AddComponent<IAS_Manager>();
        rt.runFrames(2);
        return m;
    }
    TempDir dir;
    eng::Runtime rt;
};

}  // namespace adtest
