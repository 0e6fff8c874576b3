// Every text of the consent screen and of every menu screen fits its box
// on the screen shapes the game supports, in Chinese and in English.
#include <string>

#include "ShellFixture.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Texts.h"

namespace {

// The texts shown now whose wrapped height or single word run past their box.
std::vector<std::string> overflowing() {
    std::vector<std::string> out;
    for (eng::ui::Text* t : eng::FindObjectsOfType<eng::ui::Text>()) {
        if (t->text.empty() || !t->isActiveAndEnabled()) continue;
        const eng::Rect box = t->rectTransform()->rect();
        const bool tooWide = !t->wordWrap && t->preferredWidth() > box.width + 0.5f;
        if (tooWide || t->preferredHeight() > box.height + 0.5f) out.push_back(t->gameObject()->name + ": " + t->text);
    }
    return out;
}

TEST_F(Shell, EveryTextFitsItsBox) {
    const struct {
        int width, height;
    } shapes[] = {{1280, 720}, {800, 480}, {2340, 1080}, {1024, 768}};
    for (const auto& s : shapes)
    for (texts::Language language : {texts::Language::Chinese, texts::Language::English}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " " + texts::LanguageCode(language));
        texts::SetLanguage(language);
        eng::Screen::set(s.width, s.height, 96);
        start("Consent");
        EXPECT_EQ(overflowing(), std::vector<std::string>{});
        start("Menu");
        for (const char* screen : {"Menu", "Option", "About", "StoryMode", "Ads", "Loading"}) {
            menu()->SelectUi(screen);
            frames(1);
            EXPECT_EQ(overflowing(), std::vector<std::string>{}) << screen;
        }
    }
    texts::SetLanguage(texts::Language::Chinese);
}

}  // namespace
