#pragma once
// The middle of a few whole-process samples: one slow start (a busy machine)
// must not move the figure as it would an average.
#include <algorithm>
#include <vector>

namespace bench {

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace bench
