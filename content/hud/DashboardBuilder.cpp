// The driving dashboard: a child of the driving controls, so it hides with
// them whenever a dialog or the pause takes over.
#include "content/hud/Hud.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/ui/ToolBoard.h"

namespace content {

void buildDashboard() {
    registerHudAssets();
    eng::Runtime::Batch batch;  // its pictures are in place before it wakes
    eng::GameObject* controls = eng::GameObject::FindIncludingInactive("GuiControl");
    if (!controls) eng::logLine("Dashboard: no \"GuiControl\" to hang under, it stays shown through the dialogs");
    auto* board = eng::GameObject::Create("ToolBoard", controls)->AddComponent<ToolBoard>();
    board->SpeedTxt = eng::Assets::Load<eng::Texture>(kPictureSpeedPlate);
    board->JaugeFuel = eng::Assets::Load<eng::Texture>(kPictureFuelFrame);
    board->JaugeFill = eng::Assets::Load<eng::Texture>(kPictureFuelFill);
    board->missionNormal = eng::Assets::Load<eng::Texture>(kPictureRankButton);
    board->missionActive = eng::Assets::Load<eng::Texture>(kPictureRankButtonLit);
}

}  // namespace content
