#pragma once
// The city's layout (street plan, terrain, lanes, places) is plain data: a
// worker makes it while the menu shows, so that building "FreeFlight" behind
// the loading screen finds it ready instead of making it on a watched frame.

namespace content {

// Starts the worker once per process; later calls do nothing.
void prepareCityInBackground();
// Whether the layout is made (without waiting; false before the worker starts).
bool cityPrepared();
// Main thread: returns once the worker (if one was started) has finished.
void waitForPreparedCity();

}  // namespace content
