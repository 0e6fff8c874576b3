// The slow-frame offer: when the city keeps running slowly the game pauses
// and offers a lower quality. Its buttons answer through the frame-rate
// watchdog's own handlers.
#include "content/dialogs/DialogPanels.h"
#include "content/dialogs/DialogWidgets.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Fps.h"
#include "game/core/Partner.h"
#include "game/core/Texts.h"

namespace content::dialogs {


namespace {
using eng::GameObject;
using eng::TextAnchor;
using DialogPictures::Icon;
}  // namespace

eng::GameObject* BuildSlowFrameBox(const DialogContext& ctx) {
    GameObject* panel = Panel(ctx.canvas, "PauseLowFps");
    GameObject* card = Card(panel, {480, 260});
    CardHeader(card, palette::kAmber, Icon::Warning, tr(TextId::SlowGameTitle));
    Label(card, "Message", tr(TextId::SlowGameQuestion), {0.5f, 0.5f}, {0, 22}, {420, 60},
          {20, palette::kTextSoft, TextAnchor::MiddleCenter, false});
    // The watchdog lives with the city's quality manager, built before the dialogs.
    eng::Ref<Fps> fps = partner::Find<Fps>("Fps", "Slow-frame dialog");
    Button(card, "No", tr(TextId::KeepAsIs), {0.5f, 0}, {-105, 26}, {186, 52}, palette::kSecondary, ButtonLook::Secondary,
           ctx.clicked([fps] {
               if (Fps* f = fps.get()) f->onClick_FpsNo();
           }));
    Button(card, "Yes", tr(TextId::LowerQuality), {0.5f, 0}, {105, 26}, {186, 52}, palette::kGo, ButtonLook::Primary,
           ctx.clicked([fps] {
               if (Fps* f = fps.get()) f->onClick_FpsIncreasePerf();
           }));
    return panel;
}

}  // namespace content::dialogs
