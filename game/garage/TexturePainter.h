#pragma once
// Paints the shown car's body on the model itself. A press on the car becomes
// a point of the body's texture space (the hit's texture coordinate); there a
// flat stamp (a brush dab, a decal or a full repaint) is placed on a hidden
// canvas that an orthographic camera films, with the current paint behind
// it, into the canvas texture the car shows while painting. Stamps stay
// separate objects until they are merged: the canvas is read back into a
// texture that becomes the new backing (at a tool change, every 1000
// actions and on save, which also writes the painted-texture file).
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Sprite.h"

enum class Painter_BrushMode { PAINT = 0, DECAL = 1, REPAINT = 2, RENDER = 3 };

// One unmerged stamp, in placement order.
struct SaveBrushAndNb {
    eng::Ref<eng::GameObject> tBrush;
    int nbBrushed = 0;  // its place in its stroke: 1, 2, 3 ...
    bool isDecal = false;
    long placedInFrame = 0;  // the canvas camera films it from the next frame on
};

class TexturePainter : public eng::Behaviour {
public:
    static constexpr const char* kBrushEntity = "TexturePainter-Instances/BrushEntity";
    static constexpr const char* kDecalEntity = "TexturePainter-Instances/DecalEntity";
    static constexpr const char* kRepaintEntity = "TexturePainter-Instances/RepaintEntity";
    static constexpr float kRepaintScale = 0.00003f;
    static constexpr float kRayLength = 200.f;

    eng::Ref<eng::GameObject> brushCursor;     // carries the cursor's Billboard
    eng::Ref<eng::GameObject> brushContainer;  // parent of the stamps; local coordinates are canvas coordinates
    eng::Ref<eng::Camera> sceneCamera;
    eng::Ref<eng::Camera> canvasCam;
    std::shared_ptr<eng::ui::Sprite> cursorPaint, cursorDecal;
    std::shared_ptr<eng::RenderTexture> canvasTexture;
    std::shared_ptr<eng::Material> baseMaterial;  // of the backing quad; its main texture is the merged paint
    Painter_BrushMode mode = Painter_BrushMode::PAINT;
    float brushSize = 0.35f;
    eng::Color brushColor{75.f / 255.f, 150.f / 255.f, 1.f, 1.f};
    int brushCounter = 0;
    int MAX_BRUSH_COUNT = 1000;
    float decalSize = 0.02f;
    // Canvas units of a stamp (and the cursor) at scale 1: the scales above
    // multiply these, so a brush of size 0.35 covers 3.5 % of the texture.
    float paintSpriteSize = 0.1f;
    float decalSpriteSize = 10.f;
    float decalRot = 0;
    bool saving = false;
    bool isPainting = false;
    std::vector<SaveBrushAndNb> allBrushes;
    int nbBrushFromLastClick = 0;
    std::filesystem::path currentFilePath;

    TexturePainter();

    void Init();
    void SetBrushMode(Painter_BrushMode brushMode);
    void SetBrushSize(float newBrushSize);
    void SetBrushColor(const eng::Color& c) { brushColor = c; }
    void SetDecalSprite(std::shared_ptr<eng::ui::Sprite> s);
    void SetDecalRotation(float newY);
    void SetDecalSize(float newSize);
    // Merges the filmed stamps into the backing (and saves the file when
    // asked: encoded here, written in the background; paintfile::saveResult()
    // tells whether it reached the disk). False, with the backing, the stamps
    // and the file untouched, when the canvas cannot be read back or encoded.
    bool SaveTexture(bool SaveOnHDD);
    void ClearBrushes();
    void UndoLastBrush();
    bool SaveTextureOnHDD(const std::filesystem::path& filePath);

    // The place on the canvas under the pointer, when the pointer is over the car's paint.
    bool HitTestUVPosition(eng::Vec3& uvWorldPosition) const;
    // The same for any screen point (pixels, origin bottom-left).
    bool HitTestScreenPoint(eng::Vec2 screenPoint, eng::Vec3& canvasPoint) const;
    void DoAction();
    void DoActionAt(eng::Vec2 screenPoint);
    void ShowCursor();
    static bool IsADecal(const SaveBrushAndNb& s) { return s.isDecal; }

    void Update() override;
    void OnDisable() override;

private:
    void UpdateBrushCursor();
    void HideCursor();
    void PlaceStamp(const eng::Vec3& canvasPoint);
    void SetCursorSprite(const std::shared_ptr<eng::ui::Sprite>& s, float spriteSize, float scale, float rotation);
    SaveBrushAndNb* LastDecal();
    eng::Image ReadCanvas();
    void SaveTextureToFile(const eng::Image& savedTexture);
    bool lastSaveWritten_ = false;
};
