#pragma once
// When the dialogs show an interstitial advert. The win and lost dialogs
// share one counter of closings (an advert every Config::PubHz-th, the first
// closing of the process included); the refuel screen has its own (an advert
// every second one). A due advert that has not loaded is requested and the
// counter waits, so the next closing tries again.
class AdmobController;

namespace interstitial {

void ResultDialogClosed(AdmobController* hooks);
void RefuelDialogClosed(AdmobController* hooks);

}  // namespace interstitial
