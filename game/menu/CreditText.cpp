/*
 * Lays out and draws the credits. Start derives both font sizes from the width ratio, and OnGUI
 * rebuilds the list of lines and places each one by its slot, so screen size changes are followed
 * while the font sizes stay as Start set them.
 */
#include "game/menu/CreditText.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/immediate/Gui.h"
#include "game/core/Config.h"
#include "game/core/Texts.h"

std::vector<CreditText::Line> CreditText::lines() const {
    return {
        {-7, true, creditTitle},       {-6, false, developer},   {-5, false, contact},
        {-3, true, tr(TextId::CreditMusicHeading)},           {-2, false, composer},    {1, true, rightsHeading},
        {2, false, assetCredit},       {5, true, tr(TextId::CreditThanks)},
    };
}

// Slot 0 begins at mid-screen and negative slots lie above it. With sizeTitre 30 a step is 27, so
// on a screen 720 high slot -7 starts at 360 - 189 = 171.
eng::Rect CreditText::lineRect(int slot, float screenWidth, float screenHeight) const {
    const float step = float(sizeTitre) * 0.9f;
    return {0.f, screenHeight * 0.5f + float(slot) * step, screenWidth, float(sizeTitre)};
}

void CreditText::Start() {
    sizeTitre = int(std::lround(Config::WidthRatio * 30.f));
    sizeText = int(std::lround(Config::WidthRatio * 20.f));
    titleFallback_.alignment = textFallback_.alignment = eng::TextAnchor::MiddleCenter;
    titleFallback_.normal.textColor = {1.f, 0.78f, 0.25f, 1.f};
    textFallback_.normal.textColor = {0.92f, 0.94f, 1.f, 1.f};
}

// Returns a reference, so the font size OnGUI sets lands in the style that is drawn, whether it
// came from the skin or is the fallback.
eng::GUIStyle& CreditText::style(const char* name, eng::GUIStyle& fallback) {
    if (Config::guiskin)
        if (eng::GUIStyle* s = Config::guiskin->FindStyle(name)) return *s;
    return fallback;
}

void CreditText::OnGUI() {
    if (Config::guiskin) eng::GUI::skin = Config::guiskin;
    eng::GUIStyle& titleStyle = style("CreditTitre", titleFallback_);
    eng::GUIStyle& textStyle = style("CreditText", textFallback_);
    titleStyle.fontSize = sizeTitre;
    textStyle.fontSize = sizeText;
    const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
    for (const Line& line : lines())
        eng::GUI::Label(lineRect(line.slot, w, h), line.text, line.title ? titleStyle : textStyle);
}
