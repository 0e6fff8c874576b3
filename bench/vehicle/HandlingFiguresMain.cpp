// Handling figures of every player car on the proving ground, driven by the
// keyboard: for a held arrow at 20, 60 and 120 km/h (as the dashboard shows
// them), coasting and at full throttle, the turning radius over the last
// second and the peak slip angle (heading against direction of travel); and
// the 0-100 km/h time (true km/h) from a standing start. Each car twice: with
// the package's stability assist, and without it (the handling before it).
//   bench_handling_figures [FIRST_CAR [LAST_CAR]]
#include <cstdio>
#include <cstdlib>

#include "content/provingground/HandlingRuns.h"
#include "game/vehicle/CarPhysics.h"
#include "packages/vehicle/CarController.h"

int main(int argc, char** argv) {
    const int first = argc > 1 ? std::atoi(argv[1]) : 1;
    const int last = argc > 2 ? std::atoi(argv[2]) : 10;
    content::proving::HandlingRuns runs;
    const float speeds[] = {20, 60, 120};
    std::printf("car   assist  0-100 s | held right for 3 s: radius m / peak slip deg, coast | full throttle\n");
    for (int number = first; number <= last; ++number) {
        for (const bool assist : {true, false}) {
            if (!runs.useCar(number)) {
                std::printf("Car%d: no such car\n", number);
                break;
            }
            runs.car()->vehicleController->stabilityAssist = assist;
            const float launch = runs.timeTo(100);
            std::printf("Car%-2d  %-4s  %6.2f  |", number, assist ? "on" : "off", double(launch));
            for (const float kmh : speeds) {
                const auto coast = runs.holdRight(kmh, false, 3);
                const auto full = runs.holdRight(kmh, true, 3);
                std::printf(" %3.0f: %6.1f/%5.1f | %6.1f/%5.1f ;", double(kmh), double(coast.radius), double(coast.peakSlip),
                            double(full.radius), double(full.peakSlip));
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
