#pragma once
// The parts of the garage scene, each built by its own file, in the order
// buildGarageScene calls them. Every part fills the fields of the garage
// controller (and the workshop) that belong to it.
#include "engine/scene/GameObject.h"

class CamGarage;
class TexturePainter;

namespace eng {
class Camera;
}

namespace content::garagebuild {

inline constexpr int kCanvasLayer = 30;  // the paint canvas; only its own camera films it

// Floor, walls, lights and the turntable.
void buildStage();
// "Main Camera" with the garage controller, its music and sounds, the view anchors and the smoke emitters.
CamGarage* buildGarageCamera();
// The hidden canvas the painter stamps on, filmed into the texture the car shows while painting.
TexturePainter* buildPaintCanvas(eng::Camera* sceneCamera);

// The UI: the root canvas "Canvas" and its panels.
eng::GameObject* buildCanvasRoot();
void buildMenuBar(eng::GameObject* root, CamGarage* garage);
void buildCarPanel(eng::GameObject* root, CamGarage* garage);
void buildTyrePanel(eng::GameObject* root, CamGarage* garage);
void buildSmokePanel(eng::GameObject* root, CamGarage* garage);
void buildPaintPanel(eng::GameObject* root, CamGarage* garage, TexturePainter* painter);
void buildOverlays(eng::GameObject* root, CamGarage* garage);

}  // namespace content::garagebuild
