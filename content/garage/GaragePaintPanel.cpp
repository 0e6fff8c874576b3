// The paint workshop's panel ("PAINT"): the tool carousel, the settings of
// each tool on the left, the colour wheel and the reflection choice on the
// right, and undo, reset and save.
#include "content/cars/CarAssets.h"
#include "content/garage/GarageBuild.h"
#include "content/garage/GaragePictures.h"
#include "content/garage/GarageWidgets.h"
#include "engine/scene/Assets.h"
#include "engine/ui/retained/ScrollList.h"
#include "game/core/Texts.h"
#include "game/garage/CamGarage.h"
#include "game/garage/ColorPicker.h"
#include "game/garage/OneDecal.h"
#include "game/garage/PaintMenu.h"
#include "game/garage/TexturePainter.h"

namespace content::garagebuild {

using namespace garageui;

namespace {

constexpr const char* kDecalEntry = "garage/DecalEntry";

eng::GameObject* toolPanel(eng::GameObject* tools, const char* name) { return filler(tools, name)->gameObject(); }

// One entry of the decal list: the picture on a button that chooses it.
eng::GameObject* decalEntry() {
    eng::GameObject* g = eng::GameObject::Create("DecalEntry");
    auto* rt = g->AddComponent<eng::ui::RectTransform>();
    rt->sizeDelta = {88, 88};
    auto* back = g->AddComponent<eng::ui::Image>();
    back->sprite = garagepictures::roundedBox();
    back->type = eng::ui::ImageType::Sliced;
    back->color = palette::panelLight;
    eng::ui::Image* img = picture(g, "Picture", nullptr, {{0.5f, 0.5f}, {0, 0}, {70, 70}});
    auto* one = g->AddComponent<OneDecal>();
    one->imgDecal = img;
    auto* b = g->AddComponent<eng::ui::Button>();
    b->onClick.AddListener(call(one, &OneDecal::OnClickDecal));
    return g;
}

}  // namespace

void buildPaintPanel(eng::GameObject* root, CamGarage* garage, TexturePainter* painter) {
    if (!eng::Assets::exists(kDecalEntry)) eng::Assets::registerPrefab(kDecalEntry, decalEntry);
    eng::GameObject* view = filler(root, "PAINT")->gameObject();
    garage->CanvasPAINT = view;
    auto* menu = view->AddComponent<PaintMenu>();
    garage->myPainter = menu;
    menu->myGarage = garage;
    menu->myTexturePainter = painter;

    // The tool carousel under the title.
    menu->flecheLeft = iconButton(view, "BtToolPrev", garagepictures::arrow(false), {{0.5f, 1}, {-116, -96}, {32, 46}},
                                  call(menu, &PaintMenu::OnClickSelectTool, -1))->gameObject();
    menu->flecheRight = iconButton(view, "BtToolNext", garagepictures::arrow(true), {{0.5f, 1}, {116, -96}, {32, 46}},
                                   call(menu, &PaintMenu::OnClickSelectTool, 1))->gameObject();
    eng::ui::Image* toolBox = panel(view, "ToolName", {{0.5f, 1}, {0, -96}, {170, 42}}, palette::panel);
    toolBox->raycastTarget = false;
    menu->txtSelectTool = label(toolBox->gameObject(), "Label", tr(TextId::ToolPaint), 22, {});
    menu->txtSelectTool->rectTransform()->stretchToParent();

    // Tool settings on the left.
    eng::GameObject* tools = panel(view, "Tools", {{0, 0.5f}, {14, 6}, {236, 270}, {0, 0.5f}}, palette::panel)->gameObject();
    eng::GameObject* brush = toolPanel(tools, "ToolPaint");
    label(brush, "SizeCaption", tr(TextId::BrushSize), 16, {{0, 1}, {14, -12}, {200, 24}, {0, 1}}, eng::TextAnchor::MiddleLeft, palette::softText);
    menu->BrushSize = slider(brush, "BrushSize", {{0.5f, 1}, {0, -52}, {210, 34}}, 0.1f, 1.f, menu->defautlBrushSize,
                             call(menu, &PaintMenu::OnBrushSizeChanged));
    label(brush, "ColourCaption", tr(TextId::CurrentColour), 16, {{0, 1}, {14, -92}, {200, 24}, {0, 1}}, eng::TextAnchor::MiddleLeft, palette::softText);
    menu->BrushColor = picture(brush, "BrushColor", garagepictures::disc(), {{0.5f, 1}, {0, -156}, {84, 84}});
    label(brush, "Hint", tr(TextId::PaintHint), 15, {{0.5f, 0}, {0, 14}, {220, 24}, {0.5f, 0}}, eng::TextAnchor::MiddleCenter, palette::softText);
    menu->toolPaint = brush;

    eng::GameObject* decal = toolPanel(tools, "ToolDecal");
    eng::ui::RectTransform* viewport = element(decal, "DecalList", {{0.5f, 1}, {0, -10}, {212, 150}, {0.5f, 1}});
    viewport->gameObject()->AddComponent<eng::ui::Image>()->color = {0, 0, 0, 0.25f};
    eng::ui::RectTransform* content = element(viewport->gameObject(), "Content", {{0.5f, 1}, {0, 0}, {200, 100}, {0.5f, 1}});
    auto* scroll = viewport->gameObject()->AddComponent<eng::ui::ScrollList>();
    scroll->content = content;
    eng::ui::Image* frame = panel(content->gameObject(), "SelectSprite", {{0.5f, 1}, {-50, -50}, {98, 98}}, palette::selected);
    frame->sprite = garagepictures::roundedFrame();
    frame->raycastTarget = false;
    menu->SelectSprite = frame->rectTransform();
    menu->ScrollContent = content->gameObject();
    menu->ScrollContentSize = content;
    menu->allDecals = garagepictures::decals();
    menu->DecalPrefab = eng::Assets::LoadPrefab(kDecalEntry);
    label(decal, "SizeCaption", tr(TextId::DecalSize), 15, {{0, 1}, {12, -170}, {50, 24}, {0, 1}}, eng::TextAnchor::MiddleLeft, palette::softText);
    menu->DecalSize = slider(decal, "DecalSize", {{0, 1}, {60, -182}, {168, 32}, {0, 0.5f}}, 0.05f, 1.f, menu->defautlDecalSize,
                             call(menu, &PaintMenu::OnDecalSizeChanged));
    label(decal, "RotationCaption", tr(TextId::DecalRotation), 15, {{0, 1}, {12, -210}, {50, 24}, {0, 1}}, eng::TextAnchor::MiddleLeft, palette::softText);
    menu->DecalRotation = slider(decal, "DecalRotation", {{0, 1}, {60, -222}, {168, 32}, {0, 0.5f}}, 0.f, 360.f, 0.f,
                                 call(menu, &PaintMenu::OnDecalRotationChanged));
    label(decal, "Hint", tr(TextId::DecalHint), 14, {{0.5f, 0}, {0, 6}, {220, 22}, {0.5f, 0}}, eng::TextAnchor::MiddleCenter, palette::softText);
    menu->toolDecal = decal;

    eng::GameObject* repaint = toolPanel(tools, "ToolRepaint");
    label(repaint, "Caption", tr(TextId::FullRepaint), 18, {{0.5f, 1}, {0, -14}, {200, 28}, {0.5f, 1}});
    menu->RepaintColor = picture(repaint, "RepaintColor", garagepictures::disc(), {{0.5f, 0.5f}, {0, 6}, {104, 104}});
    label(repaint, "Hint", tr(TextId::RepaintHint), 15, {{0.5f, 0}, {0, 14}, {220, 24}, {0.5f, 0}}, eng::TextAnchor::MiddleCenter, palette::softText);
    menu->toolRepaint = repaint;
    menu->toolRender = toolPanel(tools, "ToolRender");

    // The colour wheel on the right.
    eng::ui::Image* wheelPanel = panel(view, "ColorPicker", {{1, 0.5f}, {-14, 50}, {190, 190}, {1, 0.5f}}, palette::panel);
    eng::ui::Image* wheel = picture(wheelPanel->gameObject(), "Wheel", garagepictures::colourWheel(), {{0.5f, 0.5f}, {0, 0}, {172, 172}});
    wheel->raycastTarget = true;
    auto* marker = picture(wheel->gameObject(), "Marker", garagepictures::wheelMarker(), {{0.5f, 0.5f}, {0, 0}, {22, 22}});
    auto* picker = wheel->gameObject()->AddComponent<ColorPicker>();
    picker->pickerObj = marker->rectTransform();
    picker->myPaintMenu = menu;
    picker->imgColorPick = wheel;
    picker->thisRect = wheel->rectTransform();
    menu->ColorPicker = wheelPanel->gameObject();

    // Reflections under it.
    eng::ui::Image* shine = panel(view, "Reflections", {{1, 0.5f}, {-14, -80}, {190, 62}, {1, 0.5f}}, palette::panel);
    label(shine->gameObject(), "Caption", tr(TextId::PaintShine), 14, {{0.5f, 1}, {0, -3}, {180, 20}, {0.5f, 1}}, eng::TextAnchor::MiddleCenter, palette::softText);
    const auto& choices = reflectionChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const float x = (float(i) - float(choices.size() - 1) * 0.5f) * 44.f;
        button(shine->gameObject(), ("BtShine" + std::to_string(choices[i].effect)).c_str(), tr(choices[i].name), {{0.5f, 0}, {x, 20}, {40, 28}},
               palette::panelLight, call(menu, &PaintMenu::OnCickRenderMaterial, choices[i].effect), 13);
    }

    // Undo, reset, save.
    button(view, "BtSave", tr(TextId::PaintSave), {{1, 0}, {-14, 74}, {96, 44}, {1, 0}}, palette::play, call(menu, &PaintMenu::SaveTexture), 20);
    button(view, "BtReset", tr(TextId::PaintReset), {{1, 0}, {-118, 74}, {80, 44}, {1, 0}}, palette::danger, call(menu, &PaintMenu::ResetTexture), 18);
    button(view, "BtUndo", tr(TextId::PaintUndo), {{1, 0}, {-206, 74}, {80, 44}, {1, 0}}, palette::quiet, call(menu, &PaintMenu::OnUndo), 18);
}

}  // namespace content::garagebuild
