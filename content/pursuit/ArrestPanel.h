#pragma once
// The arrest mission panel, a canvas at the top of the screen: radar dial and
// needle, the objective, the suspect's profile, the time left and the arrest
// progress bar. Builds it under `parent` and points the procedure's fields at it.
class ArrestationMain;
namespace eng {
class GameObject;
}

namespace content {

eng::GameObject* buildArrestPanel(eng::GameObject* parent, ArrestationMain& procedure);

}  // namespace content
