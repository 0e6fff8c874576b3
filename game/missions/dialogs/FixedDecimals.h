#pragma once
// Numbers shown with a fixed count of decimals ("12.5 km", "240 km/h"):
// halves round away from zero and a value that rounds to zero never reads "-0".
#include <string>

std::string FixedDecimals(double value, int decimals);
