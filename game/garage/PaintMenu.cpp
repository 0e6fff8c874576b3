/*
 * Runs the workshop's paint view. A visit starts with BeginPaint, which sets the car and file path
 * that reset, save and reflection rely on, and shows the painter's canvas on the car's body. The
 * tools, sliders and colour wheel then feed the painter through this class. Saving spans several
 * frames: SaveTexture starts it, and Update polls for the result and leaves the view on success.
 */
#include "game/garage/PaintMenu.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/CubeMap.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/core/Toast.h"
#include "game/garage/CamGarage.h"
#include "game/garage/CarInfo.h"
#include "game/garage/OneDecal.h"
#include "game/garage/PaintedTextureFile.h"
#include "game/garage/TexturePainter.h"

namespace {
void show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void PaintMenu::Awake() { BuildDecalList(); }

void PaintMenu::BuildDecalList() {
    if (eng::ui::RectTransform* area = ScrollContentSize.get())
        area->sizeDelta.y = float(allDecals.size()) * kDecalCell * 0.5f;
    eng::GameObject* content = ScrollContent.get();
    if (!DecalPrefab || !content) return;
    for (std::size_t i = 0; i < allDecals.size(); ++i) {
        eng::GameObject* entry = eng::Instantiate(*DecalPrefab);
        if (!entry) continue;
        entry->transform().SetParent(&content->transform(), false);
        if (auto* one = entry->GetComponent<OneDecal>()) {
            one->ID = int(i);
            if (!one->imgDecal) one->imgDecal = entry->GetComponentInChildren<eng::ui::Image>(true);
            if (eng::ui::Image* img = one->imgDecal.get()) img->sprite = allDecals[i];
        }
        auto* rect = entry->GetComponent<eng::ui::RectTransform>();
        if (rect) {
            // A grid of two columns from the top of the content area.
            const int column = int(i) % kDecalColumns, row = int(i) / kDecalColumns;
            rect->setAnchors({0.5f, 1}, {0.5f, 1});
            // Positions are cell centres measured from the top middle: entry 3 is column 1, row 1,
            // so it sits half a cell to the right and one and a half cells down.
            rect->anchoredPosition = {(float(column) - (kDecalColumns - 1) * 0.5f) * kDecalCell, -(float(row) + 0.5f) * kDecalCell};
        }
        // Added even when the entry has no rect, so that such an entry does not shift the indexes
        // of those after it.
        allRectDecal.emplace_back(rect);
    }
}

void PaintMenu::playClick() {
    if (CamGarage* g = myGarage.get()) g->playClick();
}

void PaintMenu::HidePainter() {
    if (TexturePainter* p = myTexturePainter.get()) p->gameObject()->SetActive(false);
}

// --- a visit ------------------------------------------------------------------------------------

void PaintMenu::BeginPaint() {
    // Drops a leave request from an earlier visit, so a save that finishes late cannot close this
    // one.
    leaveWhenSaved_ = false;
    selectTool = 0;
    SwitchTool();
    show(flecheLeft, true);
    show(flecheRight, true);
    TexturePainter* painter = myTexturePainter.get();
    if (painter) {
        painter->gameObject()->SetActive(true);
        painter->Init();
    }
    CamGarage* garage = myGarage.get();
    infoCar = garage ? garage->shownCarInfo() : nullptr;
    CarInfo* car = infoCar.get();
    // Without a shown car the path is empty.
    FilePathTexture = car ? paintfile::pathFor(car->ID) : std::filesystem::path();
    eng::Material* body = car ? car->bodyMaterial() : nullptr;
    if (painter && body) {
        // The order matters: the painter takes the body's present texture as its base before the
        // body is switched to the canvas. The other way round, the canvas would become its own
        // base.
        if (painter->baseMaterial) painter->baseMaterial->mainTexture = body->mainTexture;
        if (painter->canvasTexture) body->mainTexture = painter->canvasTexture->texture();
    }
    // The sliders are set without firing their callbacks, so the three calls below hand the
    // starting values to the painter.
    if (eng::ui::Slider* s = BrushSize.get()) s->SetValueWithoutNotify(defautlBrushSize);
    if (eng::ui::Slider* s = DecalSize.get()) s->SetValueWithoutNotify(defautlDecalSize);
    if (eng::ui::Slider* s = DecalRotation.get()) s->SetValueWithoutNotify(0);
    OnDecalSizeChanged();
    OnDecalRotationChanged();
    OnBrushSizeChanged();
}

void PaintMenu::EndPaint() {
    leaveWhenSaved_ = false;  // a save still being written is only reported
    if (TexturePainter* painter = myTexturePainter.get()) {
        painter->ClearBrushes();
        painter->isPainting = false;
    }
    HidePainter();
}

// --- tools ----------------------------------------------------------------------------------------

void PaintMenu::SwitchTool() {
    playClick();
    // Everything that belongs to a tool is hidden first; each case then shows just its own parts.
    for (auto* panel : {&toolPaint, &toolDecal, &toolRender, &toolRepaint}) show(*panel, false);
    show(ColorPicker, false);
    TexturePainter* painter = myTexturePainter.get();
    // Runs before SetBrushMode below, while the painter is still in the previous tool's mode.
    if (painter) painter->SaveTexture(false);
    show(flecheLeft, false);
    show(flecheRight, false);
    auto label = [this](const char* s) {
        if (eng::ui::Text* t = txtSelectTool.get()) t->text = s;
    };
    // The arrows mark the ends of the row: tool 0 shows only the right one, tool 2 only the left
    // one, and tool 1 both.
    switch (selectTool) {
        case 0:
            show(flecheRight, true);
            show(ColorPicker, true);
            show(toolPaint, true);
            label(tr(TextId::ToolPaint));
            if (painter) painter->SetBrushMode(Painter_BrushMode::PAINT);
            break;
        case 1:
            show(flecheLeft, true);
            show(flecheRight, true);
            show(toolDecal, true);
            label(tr(TextId::ToolDecal));
            if (painter) painter->SetBrushMode(Painter_BrushMode::DECAL);
            StartCoroutine(SelectFirstDecalNextFrame());
            break;
        case 2:
            show(flecheLeft, true);
            show(ColorPicker, true);
            show(toolRepaint, true);
            label(tr(TextId::TabPaint));
            if (painter) painter->SetBrushMode(Painter_BrushMode::REPAINT);
            break;
        default: break;
    }
}

// Runs after SwitchTool has finished, on the next frame. Each opening of the decal tool therefore
// goes back to the first decal, whatever was chosen before.
eng::Routine PaintMenu::SelectFirstDecalNextFrame() {
    co_await eng::NextFrame{};
    SetCurrentDecal(0);
}

// Moves along the tools by sens. A step past either end is undone without calling SwitchTool: from
// 2, a step of 1 gives 3, which is clamped to 2 with no click sound and no change of panels.
void PaintMenu::OnClickSelectTool(int sens) {
    selectTool += sens;
    if (selectTool >= 0 && selectTool <= 2) SwitchTool();
    else selectTool = std::clamp(selectTool, 0, 2);
}

void PaintMenu::OnBrushSizeChanged() {
    if (TexturePainter* p = myTexturePainter.get(); p && BrushSize) p->SetBrushSize(BrushSize->value());
}

void PaintMenu::OnDecalSizeChanged() {
    if (TexturePainter* p = myTexturePainter.get(); p && DecalSize) p->SetDecalSize(DecalSize->value());
}

void PaintMenu::OnDecalRotationChanged() {
    if (TexturePainter* p = myTexturePainter.get(); p && DecalRotation) p->SetDecalRotation(DecalRotation->value());
}

// Both swatches and the brush take the same colour, so a colour picked for painting is also the
// one shown for repainting.
void PaintMenu::SetColorPick(const eng::Color& c) {
    if (eng::ui::Image* i = BrushColor.get()) i->color = c;
    if (eng::ui::Image* i = RepaintColor.get()) i->color = c;
    if (TexturePainter* p = myTexturePainter.get()) p->brushColor = c;
}

void PaintMenu::SetCurrentDecal(int id) {
    // Entries and pictures come from the scene; an id outside both is ignored.
    if (id < 0 || id >= int(allDecals.size()) || id >= int(allRectDecal.size())) return;
    if (eng::ui::RectTransform* frame = SelectSprite.get())
        if (const eng::ui::RectTransform* entry = allRectDecal[std::size_t(id)].get()) {
            // The anchors are copied along with the position, because an anchored position means
            // the same place only under the same anchors.
            frame->setAnchors(entry->anchorMin, entry->anchorMax);
            frame->anchoredPosition = entry->anchoredPosition;
        }
    if (TexturePainter* p = myTexturePainter.get()) p->SetDecalSprite(allDecals[std::size_t(id)]);
}

void PaintMenu::OnUndo() {
    playClick();
    if (TexturePainter* p = myTexturePainter.get()) p->UndoLastBrush();
}

// --- reset, save, reflection ------------------------------------------------------------------

void PaintMenu::ResetTexture() {
    playClick();
    TexturePainter* painter = myTexturePainter.get();
    if (painter) {
        painter->ClearBrushes();
        CarInfo* car = infoCar.get();
        // The base returns to the factory texture. With no car, or no factory material, the base
        // stays as it is, though the strokes are still cleared.
        if (painter->baseMaterial && car && car->MainTexture) painter->baseMaterial->mainTexture = car->MainTexture->mainTexture;
    }
    // With the file gone, CamGarage::SetMainTexture finds no painted texture and falls back to the
    // factory one.
    paintfile::remove(FilePathTexture);
}

void PaintMenu::SaveTexture() {
    playClick();
    TexturePainter* painter = myTexturePainter.get();
    if (!painter) return;
    if (!painter->SaveTextureOnHDD(FilePathTexture)) {
        // The player's strokes are still on the canvas; leaving now would lose them.
        showSaveFailed();
        return;
    }
    // The file is written in the background: the view is left once it is on disk (Update).
    savePending_ = true;
    // Kept apart from savePending_ so that EndPaint can cancel the leaving while the write still
    // runs and its outcome is still awaited.
    leaveWhenSaved_ = true;
}

// Does nothing unless a save is pending. An empty result means the write is still going on, so the
// flags stay set and the next frame asks again.
void PaintMenu::Update() {
    if (!savePending_) return;
    const std::optional<bool> written = paintfile::saveResult();
    if (!written) return;
    savePending_ = false;
    // The flag is copied and cleared before the outcome is examined, so a failed save leaves no
    // request behind for a later one.
    const bool leave = leaveWhenSaved_;
    leaveWhenSaved_ = false;
    if (!*written) {
        // The paint is merged and still shown, so a second try can save it.
        showSaveFailed();
        return;
    }
    if (!leave) return;
    HidePainter();
    if (CamGarage* g = myGarage.get()) g->SelectCustumView(0);
}

void PaintMenu::showSaveFailed() {
    if (Toast* t = Config::myToast.get()) t->showToast(tr(TextId::PaintSaveFailed));
}

void PaintMenu::OnCickRenderMaterial(int effect) {
    playClick();
    CarInfo* car = infoCar.get();
    if (!car) return;
    const std::string cube = "renderer/cuberenderer" + std::to_string(effect);
    // Checked before anything is changed: an effect without a cube map is neither applied nor
    // stored for the car.
    if (!eng::Assets::exists(cube)) {
        eng::logLine("PaintMenu: no reflection " + cube);
        return;
    }
    if (eng::Material* body = car->bodyMaterial()) body->reflection = eng::Assets::Load<eng::CubeMap>(cube);
    // Stored under the car's own key, which CamGarage::SetMainTexture reads to restore the
    // reflection. This happens even when the body material is missing.
    profile::Set(profile::carRenderer(car->ID), effect);
    profile::Flush();
}
