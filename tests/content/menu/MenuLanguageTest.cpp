// The language choice of the options screen: the menu shows it at once, the
// profile keeps it, and the scenes built later speak it.
#include <string>

#include "ShellFixture.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Texts.h"

namespace {

// The caption of a named button (its child "Caption" text).
std::string caption(const char* button) {
    eng::GameObject* g = eng::GameObject::FindIncludingInactive(button);
    if (!g) return "<no " + std::string(button) + ">";
    for (eng::ui::Text* t : g->GetComponentsInChildren<eng::ui::Text>(true)) return t->text;
    return "<no text>";
}

class MenuLanguage : public Shell {
protected:
    void TearDown() override {
        texts::SetLanguage(texts::Language::Chinese);
        Shell::TearDown();
    }
};

TEST_F(MenuLanguage, ChoosingEnglishRetextsTheMenuAtOnceAndIsKept) {
    start("Menu");
    EXPECT_EQ(caption("Play"), "开始巡逻");
    tap("Options");
    tap("optEnglish");
    frames(2);  // the menu is built again, on its options screen
    EXPECT_EQ(texts::Current(), texts::Language::English);
    EXPECT_EQ(eng::Prefs::GetString("language"), "en");
    EXPECT_TRUE(shown("uiOption"));
    EXPECT_EQ(caption("Back"), "Back");
    tap("Back");
    EXPECT_TRUE(shown("uiMenu"));
    EXPECT_EQ(caption("Play"), "Start patrol");
    EXPECT_EQ(caption("Garage"), "Garage");

    // A later start reads the choice back, whatever the system says.
    texts::SetLanguage(texts::Language::Chinese);
    texts::LoadLanguage("zh_CN.UTF-8");
    start("Menu");
    EXPECT_EQ(caption("Play"), "Start patrol");

    tap("Options");
    tap("optChinese");
    frames(2);
    EXPECT_EQ(eng::Prefs::GetString("language"), "zh");
    EXPECT_TRUE(shown("uiOption"));
    tap("Back");
    EXPECT_EQ(caption("Play"), "开始巡逻");
}

TEST_F(MenuLanguage, TappingTheCurrentLanguageKeepsTheMenuAsItIs) {
    start("Menu");
    tap("Options");
    Menu46* before = menu();
    tap("optChinese");
    frames(2);
    EXPECT_EQ(menu(), before) << "the menu was rebuilt for no change";
    EXPECT_FALSE(eng::Prefs::HasKey("language"));
}

TEST_F(MenuLanguage, TheGarageBuiltAfterTheChangeIsInEnglish) {
    start("Menu");
    tap("Options");
    tap("optEnglish");
    frames(2);
    tap("Back");
    tap("Garage");
    frames(3);
    EXPECT_EQ(caption("BtBack"), "Back");
    EXPECT_EQ(caption("BtViewTire"), "Tyres");
}

}  // namespace
