// Pointer routing in the retained UI: the top-most element takes the press,
// controls react by their rules, and hidden or disabled ones do not.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/ScrollList.h"
#include "engine/ui/retained/Slider.h"
#include "engine/ui/retained/Text.h"
#include "engine/ui/retained/Toggle.h"

using namespace eng;
using namespace eng::ui;
using uitest::UiFixture;

namespace {

class Retained : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = canvas(1);
    }
    // A button with an image, pixels from the top-left of the 800 x 480 screen.
    Button* button(GameObject* parent, const char* name, Rect px, int* clicks) {
        RectTransform* rt = element(parent, name, {0, 1}, {0, 1}, {0, 1}, {px.x, -px.y}, {px.width, px.height});
        rt->gameObject()->AddComponent<ui::Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    GameObject* root = nullptr;
};

}  // namespace

TEST_F(Retained, ButtonClicksOnlyWhenInteractableVisibleAndReleasedOnIt) {
    int clicks = 0;
    Button* b = button(root, "Go", {100, 100, 200, 80}, &clicks);
    const struct {
        std::function<void()> setup;
        Vec2 press, release;
        int clicks;
        const char* what;
    } cases[] = {
        {[] {}, {150, 120}, {160, 130}, 1, "plain click"},
        {[] {}, {150, 120}, {500, 400}, 0, "released elsewhere"},
        {[] {}, {50, 50}, {150, 120}, 0, "pressed elsewhere"},
        {[b] { b->interactable = false; }, {150, 120}, {150, 120}, 0, "not interactable"},
        {[b] { b->gameObject()->SetActive(false); }, {150, 120}, {150, 120}, 0, "object hidden"},
        {[this] { root->AddComponent<CanvasGroup>()->interactable = false; }, {150, 120}, {150, 120}, 0, "group off"},
    };
    for (const auto& c : cases) {
        clicks = 0;
        b->interactable = true;
        b->gameObject()->SetActive(true);
        for (CanvasGroup* g : root->GetComponents<CanvasGroup>()) Destroy(g);
        rt.step(0.02f);
        c.setup();
        pointer(PointerPhase::Began, c.press.x, c.press.y);
        rt.step(0.02f);
        pointer(PointerPhase::Moved, c.release.x, c.release.y);
        pointer(PointerPhase::Ended, c.release.x, c.release.y);
        rt.step(0.02f);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(Retained, TopMostElementTakesThePress) {
    int lowClicks = 0, highClicks = 0, otherCanvasClicks = 0;
    button(root, "Low", {100, 100, 200, 200}, &lowClicks);
    button(root, "High", {150, 150, 200, 200}, &highClicks);  // later sibling: drawn on top
    tap(200, 200);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    tap(120, 120);
    EXPECT_EQ(lowClicks, 1);

    // A canvas with a higher sort order is on top of everything here.
    GameObject* dialogs = canvas(1, 10);
    button(dialogs, "Dialog", {0, 0, 400, 400}, &otherCanvasClicks);
    tap(200, 200);
    EXPECT_EQ(otherCanvasClicks, 1);
    EXPECT_EQ(highClicks, 1);

    // A plain panel image blocks what is under it, a label does not.
    dialogs->SetActive(false);
    RectTransform* label = element(root, "Label", {0, 1}, {0, 1}, {0, 1}, {100, -100}, {50, 50});
    label->gameObject()->AddComponent<ui::Text>()->text = "接受";
    tap(120, 120);
    EXPECT_EQ(lowClicks, 2);
    RectTransform* panel = element(root, "Panel", {0, 1}, {0, 1}, {0, 1}, {100, -100}, {50, 50});
    panel->gameObject()->AddComponent<ui::Image>();
    tap(120, 120);
    EXPECT_EQ(lowClicks, 2);
    EXPECT_TRUE(ui.isPointerOverUi(120, 120));
    EXPECT_FALSE(ui.isPointerOverUi(700, 460));
}

TEST_F(Retained, ClickOnAButtonFoundThroughItsChildImage) {
    int clicks = 0;
    button(root, "Accept", {100, 100, 200, 80}, &clicks);
    GameObject* btn = GameObject::Find("Accept");
    RectTransform* icon = element(btn, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    icon->gameObject()->AddComponent<ui::Image>();
    tap(200, 140);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Retained, SliderFollowsPressAndDragAndMovesItsFill) {
    RectTransform* track = element(root, "Slider", {0, 1}, {0, 1}, {0, 1}, {100, -100}, {400, 40});
    track->gameObject()->AddComponent<ui::Image>();
    RectTransform* fill = element(track->gameObject(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill->gameObject()->AddComponent<ui::Image>()->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    slider->SetValueWithoutNotify(0);

    pointer(PointerPhase::Began, 200, 120);  // a quarter along
    rt.step(0.02f);
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4);
    pointer(PointerPhase::Moved, 400, 130);
    rt.step(0.02f);
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4);
    EXPECT_NEAR(fill->anchorMax.x, 0.75f, 1e-4);
    pointer(PointerPhase::Moved, 900, 130);  // past the end
    pointer(PointerPhase::Ended, 900, 130);
    rt.step(0.02f);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(changes.size(), 3u);

    slider->wholeNumbers = true;
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(Retained, ToggleFlipsAndShowsItsCheck) {
    RectTransform* box = element(root, "Sound", {0, 1}, {0, 1}, {0, 1}, {100, -100}, {40, 40});
    box->gameObject()->AddComponent<ui::Image>();
    RectTransform* check = element(box->gameObject(), "Check", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* checkImage = check->gameObject()->AddComponent<ui::Image>();
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = checkImage;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ASSERT_TRUE(toggle->isOn());
    tap(120, 120);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(checkImage->enabled());
    tap(120, 120);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Retained, ScrollListDragsContentWithinBoundsAndSuppressesClicks) {
    RectTransform* view = element(root, "List", {0, 1}, {0, 1}, {0, 1}, {100, -100}, {300, 200});
    view->gameObject()->AddComponent<ui::Image>();
    auto* list = view->gameObject()->AddComponent<ScrollList>();
    RectTransform* content = element(view->gameObject(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
    list->content = content;
    int clicks = 0;
    button(content->gameObject(), "Item", {0, 0, 300, 60}, &clicks);

    // A tap on the item clicks it.
    tap(150, 120);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);

    // Dragging up by 100 px scrolls by 100 units and the item does not click.
    pointer(PointerPhase::Began, 150, 250);
    rt.step(0.02f);
    pointer(PointerPhase::Moved, 150, 200);
    pointer(PointerPhase::Moved, 150, 150);
    rt.step(0.02f);
    pointer(PointerPhase::Ended, 150, 150);
    rt.step(0.02f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    EXPECT_EQ(clicks, 1);

    // Small steps from a control inside, or from the list's own background:
    // the distance moved before the drag was recognised counts once.
    for (float pressY : {130.f, 250.f}) {
        list->scrollBy({0, -5000});
        pointer(PointerPhase::Began, 150, pressY);
        for (int k = 1; k <= 8; ++k) pointer(PointerPhase::Moved, 150, pressY - float(6 * k));
        pointer(PointerPhase::Ended, 150, pressY - 48);
        rt.step(0.02f);
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, 48) << "pressed at " << pressY;
    }
    EXPECT_EQ(clicks, 1);

    // Far past the end it stops with the content's bottom on the viewport's.
    list->scrollBy({0, 5000});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);
    list->scrollBy({0, -5000});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    list->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);

    // The wheel scrolls the list under the pointer.
    ui.scrollEvent(150, 150, -1);
    rt.step(0.02f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 230);
}

TEST_F(Retained, HandlerThatThrowsIsLoggedAndOthersStillRun) {
    LogCapture capture;
    int clicks = 0;
    Button* b = button(root, "Go", {100, 100, 200, 80}, &clicks);
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    b->onClick.AddListener([&] { ++clicks; });
    tap(150, 120);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(capture.count("boom"), 1);
}

TEST_F(Retained, DestroyedPressedButtonIsForgottenSafely) {
    int clicks = 0;
    Button* b = button(root, "Go", {100, 100, 200, 80}, &clicks);
    pointer(PointerPhase::Began, 150, 120);
    rt.step(0.02f);
    Destroy(b->gameObject());
    rt.step(0.02f);
    pointer(PointerPhase::Ended, 150, 120);
    rt.step(0.02f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Retained, TapByNameClicksTheNamedButtonInOneFrame) {
    LogCapture capture;
    int clicks = 0;
    button(root, "BtAccept", {100, 100, 200, 80}, &clicks);
    EXPECT_TRUE(ui.tap("BtAccept"));
    rt.step(0.02f);
    EXPECT_EQ(clicks, 1);
    GameObject::Find("BtAccept")->SetActive(false);
    EXPECT_FALSE(ui.tap("BtAccept"));
    EXPECT_FALSE(ui.tap("NoSuchButton"));
    EXPECT_EQ(capture.count("NoSuchButton"), 1);
}
