#pragma once
// A low-poly traffic police officer built from jointed parts, with the idle,
// phone-call and waiting poses the menu's idle animation plays.
namespace eng {
class GameObject;
}

namespace content {
// Under `parent`, feet at its origin, facing +z; carries PoseAnimation and ManAnimMenu.
eng::GameObject* buildPoliceOfficer(eng::GameObject* parent);
}
