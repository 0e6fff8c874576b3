#include "tests/engine/physics/PhysicsFixture.h"
