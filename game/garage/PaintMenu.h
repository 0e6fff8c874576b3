#pragma once
// The paint workshop, the panel of the garage's paint view: three tools in a
// left/right carousel (paint brush, decal, full repaint) with their sizes,
// the decal list and the colour wheel, undo, reset to the factory paint,
// save, and the body's reflection. It drives the texture painter.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Slider.h"
#include "engine/ui/retained/Text.h"

class CamGarage;
class CarInfo;
class TexturePainter;

class PaintMenu : public eng::Behaviour {
public:
    static constexpr float kDecalCell = 100.f;  // canvas units of one decal entry
    static constexpr int kDecalColumns = 2;

    eng::Ref<TexturePainter> myTexturePainter;
    eng::Ref<CamGarage> myGarage;
    eng::Ref<eng::GameObject> ColorPicker;  // the colour wheel panel
    eng::Ref<eng::GameObject> flecheLeft, flecheRight;
    eng::Ref<CarInfo> infoCar;
    std::filesystem::path FilePathTexture;
    std::vector<eng::Ref<eng::ui::RectTransform>> allRectDecal;
    eng::Ref<eng::GameObject> toolPaint, toolDecal, toolRender, toolRepaint;
    eng::Ref<eng::ui::Text> txtSelectTool;
    float defautlBrushSize = 0.35f;
    eng::Ref<eng::ui::Image> BrushColor, RepaintColor;
    eng::Ref<eng::ui::Slider> BrushSize;
    float defautlDecalSize = 0.2f;
    std::vector<std::shared_ptr<eng::ui::Sprite>> allDecals;
    eng::Ref<eng::GameObject> ScrollContent;
    eng::Ref<eng::ui::RectTransform> ScrollContentSize;
    std::shared_ptr<eng::Prefab> DecalPrefab;  // one decal entry, carrying OneDecal
    eng::Ref<eng::ui::RectTransform> SelectSprite;
    eng::Ref<eng::ui::Slider> DecalRotation, DecalSize;
    int selectTool = 0;  // 0 paint brush, 1 decal, 2 repaint

    void Awake() override;
    // Finishes a save once its file is written: leaves the paint view, or tells the player it failed.
    void Update() override;

    void BeginPaint();
    // Leaves the paint view without saving: the stamps go, the painter hides.
    void EndPaint();
    void OnClickSelectTool(int sens);
    void OnBrushSizeChanged();
    void OnDecalSizeChanged();
    void OnDecalRotationChanged();
    void OnUndo();
    void ResetTexture();
    void SaveTexture();
    void OnCickRenderMaterial(int effect);
    void SetColorPick(const eng::Color& c);
    void SetCurrentDecal(int id);
    void HidePainter();

private:
    void SwitchTool();
    void BuildDecalList();
    eng::Routine SelectFirstDecalNextFrame();
    void playClick();
    void showSaveFailed();
    bool savePending_ = false;
    bool leaveWhenSaved_ = false;
};
