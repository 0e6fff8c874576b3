#pragma once
// Sun, sky and fog of the city, and its quality objects: "Fps" with
// ManageQuality and Fps, the ManageObject culler and the sky box transform.
namespace content {

void buildCityAtmosphere();

}  // namespace content
