#pragma once
// Named pictures of the city: "img/minimap" (the map picture, exactly the
// world square, north up), "img/city-facades" and "img/city-water".
namespace content {

void registerCityAssets();

}  // namespace content
