// What canvases put into the frame's 2D layer: fills, visibility, fading,
// clipping, sort order, text, and the immediate-mode GUI on top.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/immediate/Gui.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/ScrollList.h"
#include "engine/ui/retained/Shadow.h"
#include "engine/ui/retained/Text.h"

using namespace eng;
using uitest::UiFixture;

namespace {

std::shared_ptr<Texture> picture() {
    Image img(8, 8, 4);
    std::fill(img.pixels.begin(), img.pixels.end(), 255);
    return Texture::fromImage(std::move(img));
}

struct Drawn {
    float area = 0;
    Rect bounds;
    std::vector<const DrawCmd2D*> commands;
};

// Area and bounds of everything drawn with `tex`.
Drawn drawnWith(const DrawList2D& list, const std::shared_ptr<const Texture>& tex) {
    Drawn d;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const DrawCmd2D& c : list.commands) {
        if (c.texture != tex) continue;
        d.commands.push_back(&c);
        for (std::uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
            const Vec2 a = list.vertices[list.indices[c.firstIndex + i]].pos;
            const Vec2 b = list.vertices[list.indices[c.firstIndex + i + 1]].pos;
            const Vec2 e = list.vertices[list.indices[c.firstIndex + i + 2]].pos;
            d.area += std::abs((b.x - a.x) * (e.y - a.y) - (e.x - a.x) * (b.y - a.y)) * 0.5f;
            for (Vec2 p : {a, b, e}) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    if (x1 >= x0) d.bounds = Rect::minMax(x0, y0, x1, y1);
    return d;
}

class RetainedDraw : public UiFixture {
protected:
    ui::Image* image(GameObject* parent, const char* name, Rect px, const std::shared_ptr<Texture>& tex) {
        ui::RectTransform* r = element(parent, name, {0, 1}, {0, 1}, {0, 1}, {px.x, -px.y}, {px.width, px.height});
        auto* img = r->gameObject()->AddComponent<ui::Image>();
        img->sprite = ui::Sprite::whole(tex);
        return img;
    }
};

}  // namespace

TEST_F(RetainedDraw, FillAmountCoversTheRightPart) {
    GameObject* root = canvas(1);
    auto tex = picture();
    ui::Image* bar = image(root, "Bar", {100, 100, 200, 200}, tex);
    bar->type = ui::ImageType::Filled;
    const struct {
        ui::FillMethod method;
        int origin;
        float amount;
        Rect bounds;
        float areaFraction;
    } cases[] = {
        {ui::FillMethod::Horizontal, 0, 0.25f, {100, 100, 50, 200}, 0.25f},
        {ui::FillMethod::Horizontal, 1, 0.25f, {250, 100, 50, 200}, 0.25f},
        {ui::FillMethod::Vertical, 0, 0.5f, {100, 200, 200, 100}, 0.5f},
        {ui::FillMethod::Vertical, 1, 0.5f, {100, 100, 200, 100}, 0.5f},
        {ui::FillMethod::Radial360, 0, 0.25f, {100, 200, 100, 100}, 0.25f},  // bottom, clockwise: lower-left quarter
        {ui::FillMethod::Radial360, 2, 0.5f, {200, 100, 100, 200}, 0.5f},    // from the top: the right half
        {ui::FillMethod::Radial360, 0, 0.75f, {100, 100, 200, 200}, 0.75f},
        {ui::FillMethod::Radial360, 0, 1.f, {100, 100, 200, 200}, 1.f},
        {ui::FillMethod::Horizontal, 0, 7.f, {100, 100, 200, 200}, 1.f},  // clamped
    };
    for (const auto& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillAmount = c.amount;
        rt.step(0.02f);
        Drawn d = drawnWith(overlay(), tex);
        EXPECT_NEAR(d.area, 200 * 200 * c.areaFraction, 1) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(d.bounds.x, c.bounds.x, 1e-3) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(d.bounds.y, c.bounds.y, 1e-3) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(d.bounds.width, c.bounds.width, 1e-3) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(d.bounds.height, c.bounds.height, 1e-3) << int(c.method) << " " << c.amount;
    }
    bar->fillAmount = 0;
    rt.step(0.02f);
    EXPECT_EQ(drawnWith(overlay(), tex).area, 0);
}

TEST_F(RetainedDraw, HiddenDisabledAndFadedElements) {
    GameObject* root = canvas(1);
    auto a = picture(), b = picture(), c = picture();
    ui::Image* shown = image(root, "Shown", {0, 0, 10, 10}, a);
    ui::Image* hiddenParent = image(root, "Panel", {20, 0, 10, 10}, b);
    image(hiddenParent->gameObject(), "Child", {0, 0, 10, 10}, c);
    hiddenParent->gameObject()->SetActive(false);
    rt.step(0.02f);
    EXPECT_GT(drawnWith(overlay(), a).area, 0);
    EXPECT_EQ(drawnWith(overlay(), b).area, 0);
    EXPECT_EQ(drawnWith(overlay(), c).area, 0) << "children of a hidden object are hidden";

    hiddenParent->gameObject()->SetActive(true);
    hiddenParent->setEnabled(false);  // the image off, its child still drawn
    auto* group = hiddenParent->gameObject()->AddComponent<ui::CanvasGroup>();
    group->alpha = 0.5f;
    shown->color = Color(1, 0, 0, 0.8f);
    rt.step(0.02f);
    EXPECT_EQ(drawnWith(overlay(), b).area, 0);
    ASSERT_GT(drawnWith(overlay(), c).area, 0);
    for (const Vertex2D& v : overlay().vertices) {
        if (v.pos.x >= 20 && v.pos.x <= 30) {
            EXPECT_FLOAT_EQ(v.color.a, 0.5f);
        } else {
            EXPECT_EQ(v.color, Color(1, 0, 0, 0.8f));
        }
    }
}

TEST_F(RetainedDraw, ScrollListClipsItsContentToTheViewport) {
    GameObject* root = canvas(1);
    auto inside = picture();
    ui::Image* view = image(root, "List", {100, 100, 300, 200}, picture());
    view->gameObject()->AddComponent<ui::ScrollList>();
    image(view->gameObject(), "Row", {0, 150, 300, 100}, inside);  // half of it below the viewport
    rt.step(0.02f);
    Drawn d = drawnWith(overlay(), inside);
    ASSERT_EQ(d.commands.size(), 1u);
    const DrawCmd2D& cmd = *d.commands[0];
    EXPECT_TRUE(cmd.clip);
    EXPECT_EQ(cmd.clipX, 100);
    EXPECT_EQ(cmd.clipY, 100);
    EXPECT_EQ(cmd.clipW, 300);
    EXPECT_EQ(cmd.clipH, 200);
}

TEST_F(RetainedDraw, CanvasesDrawBySortOrderAndTheImmediateGuiLast) {
    auto low = picture(), high = picture(), gui = picture();
    GameObject* top = canvas(1, 5);
    GameObject* bottom = canvas(1, -1);
    image(top, "High", {0, 0, 50, 50}, high);
    image(bottom, "Low", {0, 0, 50, 50}, low);
    struct Draw : Behaviour {
        std::shared_ptr<Texture> tex;
        void OnGUI() override { GUI::DrawTexture({0, 0, 10, 10}, tex); }
    };
    GameObject::Create("Hud")->AddComponent<Draw>()->tex = gui;
    rt.step(0.02f);
    auto index = [&](const std::shared_ptr<Texture>& t) {
        for (std::size_t i = 0; i < overlay().commands.size(); ++i)
            if (overlay().commands[i].texture == t) return int(i);
        return -1;
    };
    ASSERT_GE(index(low), 0);
    EXPECT_LT(index(low), index(high));
    EXPECT_LT(index(high), index(gui));
}

TEST_F(RetainedDraw, ChineseTextOnAScaledCanvasIsSharpAndColoured) {
    Screen::set(1920, 1080, 160);
    GameObject* root = canvas(2.25f);
    ui::RectTransform* box = element(root, "Reward", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {400, 60});
    auto* text = box->gameObject()->AddComponent<ui::Text>();
    text->text = "奖励 : <color=lime>800</color>";
    text->fontSize = 20;
    text->color = Color(1, 1, 1, 1);
    rt.step(0.02f);
    const TextLayout& layout = text->lastLayout();
    ASSERT_EQ(layout.quads.size(), 6u);  // 奖 励 : 8 0 0
    // Rasterised at 45 px, not scaled up from 20.
    EXPECT_GT(layout.quads[0].box.height, 30);
    EXPECT_EQ(layout.quads[0].color, Color::white());
    EXPECT_EQ(layout.quads[5].color, Color(0, 1, 0, 1));
    // Placed inside the box's pixels: x from 22.5, y from 22.5.
    auto page = layout.font->atlas().page(0);
    Drawn d = drawnWith(overlay(), page);
    EXPECT_GE(d.bounds.x, 22);
    EXPECT_GE(d.bounds.y, 22);
    EXPECT_LE(d.bounds.xMax(), 22.5f + 400 * 2.25f);
    // Unchanged text keeps its layout between frames.
    const GlyphQuad first = layout.quads[0];
    rt.step(0.02f);
    EXPECT_EQ(text->lastLayout().quads[0].box, first.box);
}

TEST_F(RetainedDraw, SlicedImageKeepsItsCornersAtScale) {
    Screen::set(1600, 960, 160);
    GameObject* root = canvas(2);
    Image img(16, 16, 4);
    std::fill(img.pixels.begin(), img.pixels.end(), 255);
    auto tex = Texture::fromImage(std::move(img));
    ui::Image* panel = image(root, "Panel", {10, 10, 100, 40}, tex);
    panel->sprite->border = {4, 4, 4, 4};
    panel->type = ui::ImageType::Sliced;
    rt.step(0.02f);
    Drawn d = drawnWith(overlay(), tex);
    ASSERT_EQ(d.commands.size(), 1u);
    EXPECT_EQ(d.commands[0]->indexCount, 9u * 6);
    EXPECT_NEAR(d.area, 200 * 80, 1e-2);
    // The first part is the top-left corner: 4 sprite pixels, 8 screen pixels at scale 2.
    const Vertex2D* v = &overlay().vertices[overlay().indices[d.commands[0]->firstIndex]];
    const Vertex2D& br = v[2];
    EXPECT_FLOAT_EQ(v[0].pos.x, 20);
    EXPECT_FLOAT_EQ(br.pos.x - v[0].pos.x, 8);
    EXPECT_FLOAT_EQ(br.pos.y - v[0].pos.y, 8);
    EXPECT_FLOAT_EQ(br.uv.x, 0.25f);
    EXPECT_FLOAT_EQ(br.uv.y, 0.25f);
}

TEST_F(RetainedDraw, ShadowDrawsTheGlyphsOffsetUnderTheText) {
    Screen::set(1600, 960, 160);
    GameObject* root = canvas(2);
    ui::RectTransform* box = element(root, "Speed", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 40});
    auto* text = box->gameObject()->AddComponent<ui::Text>();
    text->text = "9<color=lime>0</color>";
    auto* shadow = box->gameObject()->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.5f);
    shadow->effectDistance = {2, -3};
    rt.step(0.02f);
    const auto& v = overlay().vertices;
    ASSERT_EQ(v.size(), 4u * 4);  // two shadow glyphs, then two glyphs
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v[std::size_t(i)].color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(v[12].color, Color(0, 1, 0, 1));
    // Down-right by (2, 3) canvas units = (4, 6) pixels.
    EXPECT_FLOAT_EQ(v[0].pos.x - v[8].pos.x, 4);
    EXPECT_FLOAT_EQ(v[0].pos.y - v[8].pos.y, 6);
    shadow->outline = true;
    rt.step(0.02f);
    EXPECT_EQ(overlay().vertices.size(), 4u * 10);
}
