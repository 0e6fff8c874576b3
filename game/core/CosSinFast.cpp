#include "game/core/CosSinFast.h"

#include <algorithm>
#include <cmath>

#include "game/core/Config.h"

void CosSinFast::InitTab() {
    mSin.assign(lookupTableSize, 0.f);
    mCos.assign(lookupTableSize, 0.f);
    mconst = float(lookupTableSize) / Config::TwoPi;
    const float step = Config::TwoPi / float(lookupTableSize);
    float a = 0.f;  // accumulated in single precision on purpose: the table is defined that way
    for (int i = 0; i < lookupTableSize; ++i) {
        mSin[std::size_t(i)] = std::sin(a);
        mCos[std::size_t(i)] = std::cos(a);
        a += step;
    }
}

int CosSinFast::index(float radians) {
    if (mSin.empty()) InitTab();  // a lookup before start-up still gives a value
    const float twoPi = Config::TwoPi;
    float r = radians - std::floor(radians / twoPi) * twoPi;
    r = std::clamp(r, 0.f, twoPi);
    int i = static_cast<int>(std::floor(r * mconst));
    return std::clamp(i, 0, lookupTableSize - 1);
}

float CosSinFast::Sine(float radians) { return mSin[std::size_t(index(radians))]; }
float CosSinFast::Cose(float radians) { return mCos[std::size_t(index(radians))]; }
