/*
 * Paints the car by placing billboard stamps on a canvas that a camera films into a render
 * texture. Each frame Update turns the pointer into a stroke, a ray from the scene camera finds
 * the texture coordinate under it, and PlaceStamp puts a stamp at the matching canvas point.
 * allBrushes holds the stamps not yet merged, which undo and the decal settings work on.
 * SaveTexture reads the canvas back, makes it the new base texture, destroys the stamps it
 * contains and, on request, hands the picture to paintfile. The saving flag blocks new stamps for
 * a moment after each merge.
 */
#include "game/garage/TexturePainter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Billboard.h"
#include "engine/scene/Runtime.h"
#include "game/garage/PaintedTextureFile.h"
#include "game/garage/PrimaryPointer.h"
#include "game/garage/TextureSpace.h"

namespace {

eng::Billboard* billboardOf(eng::GameObject* g) { return g ? g->GetComponent<eng::Billboard>() : nullptr; }

// Billboards draw a whole texture or a part of it; a UI sprite names both.
void showSprite(eng::Billboard& b, const std::shared_ptr<eng::ui::Sprite>& s) {
    // The UV range is reset as well, so the part used by an earlier sprite does not linger.
    if (!s) {
        b.texture = nullptr;
        b.uvMin = {0, 0};
        b.uvMax = {1, 1};
        return;
    }
    // The renderer only reads the picture; the sprite keeps it const for the UI.
    b.texture = std::const_pointer_cast<eng::Texture>(s->texture);
    // The sprite gives a corner and a size, the billboard wants two corners: x 0.25 with width 0.5
    // becomes 0.25 to 0.75.
    const eng::Rect uv = s->uv();
    b.uvMin = {uv.x, uv.y};
    b.uvMax = {uv.x + uv.width, uv.y + uv.height};
}

}  // namespace

// Invoke and CancelInvoke find the method by this string, so it must match the one used in Init
// and SaveTexture.
TexturePainter::TexturePainter() { registerInvocable("ShowCursor", &TexturePainter::ShowCursor); }

void TexturePainter::Init() {
    // A visit never inherits the last one's stroke: painting starts with a press.
    ClearBrushes();
    isPainting = false;
    saving = false;
    brushCounter = 0;
    // A call still pending from an earlier merge would clear the saving flag too early during the
    // next one.
    CancelInvoke("ShowCursor");
    HideCursor();
    if (canvasTexture) eng::logLine("TexturePainter: canvas " + std::to_string(canvasTexture->width()) + "x" +
                                    std::to_string(canvasTexture->height()) + " RGBA render target");
    else eng::logLine("TexturePainter: no canvas texture; painting shows nothing");
}

// --- settings -------------------------------------------------------------------------

void TexturePainter::SetCursorSprite(const std::shared_ptr<eng::ui::Sprite>& s, float spriteSize, float scale, float rotation) {
    eng::GameObject* cursor = brushCursor.get();
    eng::Billboard* b = billboardOf(cursor);
    if (!b) return;
    showSprite(*b, s);
    b->size = {spriteSize, spriteSize};
    // Without a sprite the cursor turns transparent instead of inactive; its active state is left
    // to UpdateBrushCursor and HideCursor.
    b->color.a = s ? 1.f : 0.f;
    cursor->transform().setLocalScale(eng::Vec3(scale));
    cursor->transform().setLocalEulerAngles({0, 0, rotation});
}

void TexturePainter::SetBrushMode(Painter_BrushMode brushMode) {
    mode = brushMode;
    switch (mode) {
        case Painter_BrushMode::PAINT: SetCursorSprite(cursorPaint, paintSpriteSize, brushSize, 0); break;
        // The decal angle is negated here, in SetDecalRotation and in PlaceStamp; all three must
        // agree, or the stamp would land at another angle than the cursor showed. A decalRot of 30
        // gives -30.
        case Painter_BrushMode::DECAL: SetCursorSprite(cursorDecal, decalSpriteSize, decalSize, -decalRot); break;
        default: SetCursorSprite(nullptr, paintSpriteSize, 1, 0); break;
    }
}

void TexturePainter::SetBrushSize(float newBrushSize) {
    brushSize = newBrushSize;
    // In another mode the size is just stored, and SetBrushMode applies it when the brush is
    // chosen again.
    if (mode == Painter_BrushMode::PAINT)
        if (eng::GameObject* c = brushCursor.get()) c->transform().setLocalScale(eng::Vec3(brushSize));
}

void TexturePainter::SetDecalSprite(std::shared_ptr<eng::ui::Sprite> s) {
    cursorDecal = std::move(s);
    if (mode == Painter_BrushMode::DECAL)
        if (eng::Billboard* b = billboardOf(brushCursor.get())) showSprite(*b, cursorDecal);
}

// Searches from the newest stamp back to the first decal whose object still exists, so rotation
// and size changes also adjust a decal already placed, until it is merged. The pointer leads into
// allBrushes and must not be kept once stamps are added or removed.
SaveBrushAndNb* TexturePainter::LastDecal() {
    for (auto it = allBrushes.rbegin(); it != allBrushes.rend(); ++it)
        if (IsADecal(*it) && it->tBrush) return &*it;
    return nullptr;
}

void TexturePainter::SetDecalRotation(float newY) {
    decalRot = newY;
    if (mode == Painter_BrushMode::DECAL)
        if (eng::GameObject* c = brushCursor.get()) c->transform().setLocalEulerAngles({0, 0, -decalRot});
    if (SaveBrushAndNb* last = LastDecal()) last->tBrush->transform().setLocalEulerAngles({0, 0, -decalRot});
}

void TexturePainter::SetDecalSize(float newSize) {
    // The stored scale is a tenth of the value passed in: 0.2 becomes 0.02.
    decalSize = newSize * 0.1f;
    if (mode == Painter_BrushMode::DECAL)
        if (eng::GameObject* c = brushCursor.get()) c->transform().setLocalScale(eng::Vec3(decalSize));
    if (SaveBrushAndNb* last = LastDecal()) last->tBrush->transform().setLocalScale(eng::Vec3(decalSize));
}

// --- input ----------------------------------------------------------------------------

bool TexturePainter::HitTestScreenPoint(eng::Vec2 screenPoint, eng::Vec3& canvasPoint) const {
    const eng::Camera* cam = sceneCamera.get();
    const eng::Camera* canvas = canvasCam.get();
    if (!cam || !canvas) return false;
    eng::Vec3 origin, direction;
    cam->screenPointToRay(screenPoint, origin, direction);
    // The car may have just been scaled in by the garage's swap.
    eng::Physics::SyncTransforms();
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, direction, hit, kRayLength)) return false;
    // The first thing the ray meets must be a mesh collider with a mesh, as the texture coordinate
    // comes from it. A collider of another kind in front of the car makes this a miss.
    const auto* mesh = dynamic_cast<const eng::MeshCollider*>(hit.collider);
    if (!mesh || !mesh->sharedMesh()) return false;
    // The result is in the local space of brushContainer: PlaceStamp uses it as a local position,
    // and UpdateBrushCursor transforms it to the world.
    canvasPoint = texspace::canvasPointOf(hit.textureCoord, canvas->orthographicSize);
    return true;
}

bool TexturePainter::HitTestUVPosition(eng::Vec3& uvWorldPosition) const {
    return HitTestScreenPoint(garage::PrimaryPointer::now().position, uvWorldPosition);
}

void TexturePainter::Update() {
    const garage::PrimaryPointer pointer = garage::PrimaryPointer::now();
    eng::Vec3 unused;
    // A press on a control of the workshop is not a brush stroke.
    const bool pressOnCar = pointer.down && !pointer.overUi() && HitTestUVPosition(unused);
    switch (mode) {
        case Painter_BrushMode::PAINT:
            if (pressOnCar) {
                nbBrushFromLastClick = 0;
                isPainting = true;
            }
            // The release is handled before stamping, so its frame adds no dab. While the pointer
            // is held, DoAction runs once per frame.
            if (pointer.up && isPainting) {
                isPainting = false;
                HideCursor();
            }
            if (isPainting) {
                UpdateBrushCursor();
                DoAction();
            }
            break;
        case Painter_BrushMode::DECAL:
            if (pressOnCar) {
                nbBrushFromLastClick = 0;
                isPainting = true;
            }
            if (isPainting) UpdateBrushCursor();
            // A decal follows the pointer as a cursor and is stamped once, where the pointer is
            // let go. A release off the car places nothing but still ends the stroke.
            if (pointer.up && isPainting) {
                DoAction();
                isPainting = false;
                HideCursor();
            }
            break;
        case Painter_BrushMode::REPAINT:
            if (pressOnCar) {
                nbBrushFromLastClick = 0;
                isPainting = true;
                // A repaint is a single stamp on the press; holding the pointer adds no more.
                DoAction();
            }
            if (pointer.up) isPainting = false;
            break;
        case Painter_BrushMode::RENDER: isPainting = false; break;
    }
}

void TexturePainter::OnDisable() {
    // A release that happens while disabled would go unseen, and the stroke would carry on without
    // a press after enabling.
    isPainting = false;
    HideCursor();
}

// --- stamps -----------------------------------------------------------------------------

void TexturePainter::DoAction() { DoActionAt(garage::PrimaryPointer::now().position); }

void TexturePainter::DoActionAt(eng::Vec2 screenPoint) {
    // Returns before the counter, so calls made just after a merge neither stamp nor bring the
    // next merge closer.
    if (saving) return;
    eng::Vec3 canvasPoint;
    if (HitTestScreenPoint(screenPoint, canvasPoint)) PlaceStamp(canvasPoint);
    // Misses count too, so a finger held off the car still reaches the merge.
    ++brushCounter;
    // Merges without writing a file, which keeps the number of live stamps from growing with the
    // length of the painting.
    if (brushCounter >= MAX_BRUSH_COUNT) SaveTexture(false);
}

void TexturePainter::PlaceStamp(const eng::Vec3& canvasPoint) {
    eng::GameObject* container = brushContainer.get();
    if (!container) return;
    // RENDER falls through to the repaint entity in this choice, but the next line returns before
    // anything is loaded.
    const char* asset = mode == Painter_BrushMode::DECAL ? kDecalEntity : mode == Painter_BrushMode::PAINT ? kBrushEntity : kRepaintEntity;
    if (mode == Painter_BrushMode::RENDER) return;
    auto prefab = eng::Assets::LoadPrefab(asset);
    eng::GameObject* stamp = prefab ? eng::Instantiate(*prefab) : nullptr;
    if (!stamp) return;
    stamp->layer = container->layer;
    eng::Billboard* b = billboardOf(stamp);
    eng::Transform& t = stamp->transform();
    if (mode == Painter_BrushMode::DECAL) {
        if (b) {
            showSprite(*b, cursorDecal);
            b->size = {decalSpriteSize, decalSpriteSize};
        }
        t.setLocalScale(eng::Vec3(decalSize));
        t.setLocalEulerAngles({0, 0, -decalRot});
    } else if (mode == Painter_BrushMode::PAINT) {
        if (b) {
            b->color = brushColor;
            b->size = {paintSpriteSize, paintSpriteSize};
        }
        // Only the first dab of a colour keeps its transparency.
        brushColor.a = 1;
        t.setLocalScale(eng::Vec3(brushSize));
    } else {
        if (b) b->color = brushColor;
        t.setLocalScale(eng::Vec3(kRepaintScale));
    }
    t.SetParent(&container->transform(), false);
    // Set after parenting, because canvasPoint is relative to the container.
    t.setLocalPosition(canvasPoint);
    // Numbers the stamps within one stroke: three dabs are stored as 1, 2 and 3, so the last one
    // tells undo how many belong together. A decal or a repaint gets 1.
    ++nbBrushFromLastClick;
    allBrushes.push_back({stamp, nbBrushFromLastClick, mode == Painter_BrushMode::DECAL, eng::Time::frameCount()});
}

void TexturePainter::UpdateBrushCursor() {
    eng::GameObject* cursor = brushCursor.get();
    eng::GameObject* container = brushContainer.get();
    if (!cursor || !container) return;
    eng::Vec3 canvasPoint;
    // Off the car, or while a merge settles, no stamp would be placed, so the cursor is hidden
    // too.
    if (saving || !HitTestUVPosition(canvasPoint)) {
        HideCursor();
        return;
    }
    cursor->SetActive(true);
    cursor->transform().setPosition(container->transform().TransformPoint(canvasPoint));
}

void TexturePainter::HideCursor() {
    if (eng::GameObject* cursor = brushCursor.get()) cursor->SetActive(false);
}

// Ends the pause after a merge by clearing the flag; the cursor itself reappears with the next
// UpdateBrushCursor that hits the car.
void TexturePainter::ShowCursor() { saving = false; }

// Drops the unmerged stamps only. Paint already merged lives in the base material's texture and
// stays.
void TexturePainter::ClearBrushes() {
    for (SaveBrushAndNb& s : allBrushes)
        if (eng::GameObject* g = s.tBrush.get()) eng::Destroy(g);
    allBrushes.clear();
    nbBrushFromLastClick = 0;
}

void TexturePainter::UndoLastBrush() {
    if (allBrushes.empty()) return;
    // The newest stamp carries the size of its stroke. With stored counts 1, 2, 1, 2, 3 the last
    // is 3, so three stamps go and the next undo finds 2.
    const int n = allBrushes.back().nbBrushed;
    if (n <= 0 || int(allBrushes.size()) < n) return;
    for (int i = 0; i < n; ++i) {
        if (eng::GameObject* g = allBrushes.back().tBrush.get()) eng::Destroy(g);
        allBrushes.pop_back();
    }
    // The counter can be smaller than the stroke, since a failed merge resets it and keeps the
    // stamps: 0 - 3 is held at 0.
    brushCounter = std::max(0, brushCounter - n);
}

// --- merge and save -------------------------------------------------------------------------

eng::Image TexturePainter::ReadCanvas() {
    if (!canvasTexture) return {};
    eng::Image shot = canvasTexture->readPixels();
    // Accepts the picture only if its size matches the canvas and its buffer is exactly full: 1024
    // x 1024 with 4 channels needs 4,194,304 bytes. The multiplication is done in size_t so that
    // it does not overflow an int.
    if (shot.empty() || shot.width != canvasTexture->width() || shot.height != canvasTexture->height() ||
        (shot.channels != 3 && shot.channels != 4) ||
        shot.pixels.size() != std::size_t(shot.width) * std::size_t(shot.height) * std::size_t(shot.channels))
        return {};
    // Kept as read back: the encoder takes RGBA and drops the alpha, and the
    // body and the backing are opaque, so a copy into RGB would buy nothing.
    return shot;
}

bool TexturePainter::SaveTexture(bool SaveOnHDD) {
    // With no stamps there is nothing to merge, but a save to disk goes on, because earlier merges
    // may have changed the base texture.
    if (allBrushes.empty() && !SaveOnHDD) return true;
    // Reset before the read-back, so a failed merge is tried again after another MAX_BRUSH_COUNT
    // actions and not on the very next one.
    brushCounter = 0;
    eng::Image merged = ReadCanvas();
    if (merged.empty()) {
        // Nothing trustworthy came back: keep the paint as it is and write nothing.
        eng::logLine("TexturePainter: the canvas could not be read back; the paint stays unmerged and nothing was saved");
        return false;
    }
    // The file comes first: the picture is moved into the texture further down, and if no write
    // could be started, the stamps and the base texture stay untouched.
    if (SaveOnHDD) {
        SaveTextureToFile(merged);
        if (!lastSaveWritten_) return false;
    }
    HideCursor();
    saving = true;
    if (baseMaterial)
        baseMaterial->mainTexture = eng::Texture::fromImage(std::move(merged), {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
    // Only stamps the canvas camera has filmed are in the picture; one placed
    // this frame stays a stamp over the new backing.
    const long now = eng::Time::frameCount();
    std::vector<SaveBrushAndNb> unfilmed;
    for (SaveBrushAndNb& s : allBrushes) {
        // With now at 500, a stamp from frame 499 is in the picture and is destroyed, while one
        // from frame 500 is kept.
        if (s.placedInFrame >= now) unfilmed.push_back(s);
        else if (eng::GameObject* g = s.tBrush.get()) eng::Destroy(g);
    }
    allBrushes = std::move(unfilmed);
    // Merged stamps can no longer be undone, so the next one placed counts from 1 again, even in
    // the middle of a stroke.
    nbBrushFromLastClick = 0;
    Invoke("ShowCursor", 0.1f);
    return true;
}

void TexturePainter::SaveTextureToFile(const eng::Image& savedTexture) {
    // Encoded now; the disk's part runs on a worker and reports through paintfile::saveResult().
    lastSaveWritten_ = paintfile::saveInBackground(savedTexture, currentFilePath);
    // Despite its name, the flag says only that the picture was encoded and handed to the worker;
    // whether the disk write succeeded is known later.
    if (!lastSaveWritten_) eng::logLine("TexturePainter: the painted texture was not saved to " + currentFilePath.string());
}

// The path is remembered in currentFilePath, where SaveTextureToFile picks it up. True means the
// merge is done and the write has started, so the caller still has to ask paintfile::saveResult()
// how it ended.
bool TexturePainter::SaveTextureOnHDD(const std::filesystem::path& filePath) {
    currentFilePath = filePath;
    return SaveTexture(true);
}
