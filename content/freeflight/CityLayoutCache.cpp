#include "content/freeflight/CityLayoutCache.h"

namespace content {

const city::CityLayout& cityLayout() {
    static const city::CityLayout layout = city::generateCity(kCitySeed);
    return layout;
}

}  // namespace content
