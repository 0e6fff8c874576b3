#pragma once
// The credits, drawn in immediate mode over the whole screen while their
// object is shown: titles and lines stacked about the screen's middle,
// sized to the virtual screen on the first frame.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/immediate/GuiStyle.h"

class CreditText : public eng::Behaviour {
public:
    int sizeTitre = 30;
    int sizeText = 20;

    // The lines that name the game's makers (set in the scene).
    std::string creditTitle;
    std::string developer;  // and year
    std::string contact;
    std::string composer;
    std::string rightsHeading;
    std::string assetCredit;

    struct Line {
        int slot;  // distance from the middle, in title heights x 0.9
        bool title;
        std::string text;
    };
    std::vector<Line> lines() const;
    // Where a line of that slot is drawn on a screen of that size.
    eng::Rect lineRect(int slot, float screenWidth, float screenHeight) const;

    void Start() override;
    void OnGUI() override;

private:
    // Styles of the game's skin, or the look they would have when it lacks them.
    eng::GUIStyle& style(const char* name, eng::GUIStyle& fallback);
    eng::GUIStyle titleFallback_{"CreditTitre"};
    eng::GUIStyle textFallback_{"CreditText"};
};
