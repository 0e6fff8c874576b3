#pragma once
// The arrest call's asset "mission/M1-prefab" (every arrest call shares it):
// the arrest procedure and its mission panel. Instantiating it also gives the
// city's checkpoint networks their connections, once, if nothing did yet.
namespace content {

void registerPursuitAssets();

}  // namespace content
