/*
 * Runs the call view as a small state machine on StepInstruction: 0 fills the analysis bar, 1
 * types the message, -1 does nothing. LaunchInstruction starts it, and Update moves it from 0 to 1
 * through SetCanvasCall911, which fills in the title and reward and shows the buttons. When typing
 * ends only the state changes, so the call view stays up until EndInstruction or another
 * ShowDialog. The mission is read from Config::currentRMISSION, and without one the texts are
 * empty and the reward is 0.
 */
#include "game/missions/CanvasMission.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "engine/ui/text/Utf8.h"
#include "game/core/Config.h"
#include "game/core/Texts.h"
#include "game/missions/OneRMission.h"

namespace {

void setText(const eng::Ref<eng::ui::Text>& t, std::string s) {
    if (eng::ui::Text* text = t.get()) text->text = std::move(s);
}
void setActive(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}

}  // namespace

void CanvasMission::Awake() { ShowDialog(0); }

// Both views go off first, so an i other than 0 or 1 leaves neither showing.
void CanvasMission::ShowDialog(int i) {
    setActive(FreeFlight, false);
    setActive(Instruction, false);
    if (i == 1) setActive(Instruction, true);
    if (i == 0) setActive(FreeFlight, true);
}

void CanvasMission::LaunchInstruction(bool isDebug) {
    ShowDialog(1);
    StepInstruction = 0;
    AnalyseData();
    // Must follow AnalyseData, which zeroes the count; 999 is past kAnalyseSeconds, so the next
    // Update goes straight to the call.
    if (isDebug) countTimeStep = 999;
}

void CanvasMission::AnalyseData() {
    setText(call911Title, "");
    setText(call911CashPrice, "");
    setText(call911Explication, "");
    setText(call911AnalyseData, tr(TextId::AnalysingData));
    setActive(Progress, true);
    if (eng::ui::Image* bar = ProgresseBar.get()) bar->fillAmount = 0;
    setActive(btAccept, false);
    setActive(btRefuse, false);
    countTimeStep = 0;
    countLettreInstruction = 0;
    countTimeInstruction = 0;
}

void CanvasMission::SetCanvasCall911() {
    const OneRMission* mission = Config::currentRMISSION.get();
    setText(call911Title, mission ? mission->Titre911 : std::string());
    setText(call911CashPrice, texts::Format(TextId::CallReward, {std::to_string(mission ? mission->EarnCoin : 0)}));
    setText(call911Explication, "");
    setActive(Progress, false);
    setText(call911AnalyseData, "");
    setActive(btAccept, true);
    setActive(btRefuse, true);
    if (eng::AudioSource* typing = audioTypeWriter.get(); typing && typing->isActiveAndEnabled()) typing->Play();
}

void CanvasMission::EndInstruction() {
    ShowDialog(0);
    StepInstruction = -1;
}

void CanvasMission::RefreshTimeAccept(float t) {
    // Rounded up: 9.2 shows 10, and 0 appears only once no time is left.
    const int seconds = int(std::ceil(t));
    eng::ui::Text* label = txtAccept.get();
    // The text is compared too, so a label changed from elsewhere is written again.
    if (label && seconds == shownAcceptSeconds_ && label->text == shownAcceptText_) return;
    shownAcceptSeconds_ = seconds;
    shownAcceptText_ = texts::Format(TextId::Accept, {std::to_string(seconds)});
    setText(txtAccept, shownAcceptText_);
}

void CanvasMission::RefreshTotalCoin() { setText(TotalCoin, std::to_string(Config::COINS)); }

void CanvasMission::Update() {
    switch (StepInstruction) {
        case 0: {
            countTimeStep += eng::Time::deltaTime();
            if (eng::ui::Image* bar = ProgresseBar.get()) bar->fillAmount = std::min(1.f, countTimeStep / kAnalyseSeconds);
            if (countTimeStep >= kAnalyseSeconds) {
                StepInstruction = 1;
                SetCanvasCall911();
            }
            break;
        }
        case 1: typeStep(); break;
        default: break;
    }
}

void CanvasMission::typeStep() {
    const OneRMission* mission = Config::currentRMISSION.get();
    const std::string_view message = mission ? std::string_view(mission->Message911) : std::string_view();
    // Counted like the managed strings the timing was tuned on: UTF-16 units.
    if (eng::utf8::utf16Length(message) < std::size_t(countLettreInstruction)) {
        // Reached only when the count has passed the length: a message of 5 units is shown with
        // counts 0 to 5 and ends at 6.
        StepInstruction = -1;
        if (eng::AudioSource* typing = audioTypeWriter.get(); typing && typing->isPlaying()) typing->Stop();
        return;
    }
    countTimeInstruction += eng::Time::deltaTime();
    // In place: the text keeps its storage as the message grows letter by letter.
    if (eng::ui::Text* text = call911Explication.get()) text->text.assign(eng::utf8::utf16Prefix(message, std::size_t(countLettreInstruction)));
    // At most one letter a frame: slow frames type slower rather than in bursts.
    if (countTimeInstruction > kLetterSeconds) {
        // Keeps the remainder, so a frame that ends at 0.07 carries 0.01 into the next letter.
        countTimeInstruction -= kLetterSeconds;
        ++countLettreInstruction;
    }
}
