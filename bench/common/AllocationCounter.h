#pragma once
// Heap allocations made by the whole program so far (every operator new).
// Linking this replaces the global operator new with a counting one.
namespace bench {
long allocationCount();
}
