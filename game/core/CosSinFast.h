#pragma once
// Sine and cosine by table lookup, for code that runs for every traffic car
// every frame. No interpolation: the value at the start of the bucket.
#include <vector>

class CosSinFast {
public:
    CosSinFast() = delete;
    static constexpr int lookupTableSize = 1024;
    static inline std::vector<float> mSin;
    static inline std::vector<float> mCos;
    static inline float mconst = 0.f;

    static void InitTab();
    static float Sine(float radians);
    static float Cose(float radians);

private:
    static int index(float radians);
};
