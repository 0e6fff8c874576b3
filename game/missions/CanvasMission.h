#pragma once
// The offer panel: the free-driving view with the coin balance and the call
// view that analyses, then types out the dispatcher's call with its accept
// countdown. It only displays; its buttons call the dispatcher.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace eng {
class AudioSource;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

class CanvasMission : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> FreeFlight;
    eng::Ref<eng::GameObject> Instruction;
    eng::Ref<eng::ui::Text> TotalCoin;
    eng::Ref<eng::ui::Text> call911Title;
    eng::Ref<eng::ui::Text> call911Explication;
    eng::Ref<eng::ui::Text> call911AnalyseData;
    eng::Ref<eng::ui::Image> ProgresseBar;
    eng::Ref<eng::GameObject> Progress;
    eng::Ref<eng::GameObject> btAccept;
    eng::Ref<eng::ui::Text> txtAccept;
    eng::Ref<eng::GameObject> btRefuse;
    eng::Ref<eng::AudioSource> audioTypeWriter;
    eng::Ref<eng::ui::Text> call911CashPrice;
    int StepInstruction = -1;
    float countTimeStep = 0;
    int countLettreInstruction = 0;
    float countTimeInstruction = 0;

    void Awake() override;
    void Update() override;

    void ShowDialog(int i);
    void LaunchInstruction(bool isDebug);
    void AnalyseData();
    void SetCanvasCall911();
    void EndInstruction();
    void RefreshTimeAccept(float t);
    void RefreshTotalCoin();

    static constexpr float kAnalyseSeconds = 1.9f;
    static constexpr float kLetterSeconds = 0.06f;

private:
    void typeStep();
    // The accept countdown is asked for every frame; it is written only when its whole second changes.
    int shownAcceptSeconds_ = -1;
    std::string shownAcceptText_;
};
