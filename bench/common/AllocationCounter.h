#pragma once
// Heap allocations made by the whole program so far (every operator new).
// Linking this replaces the global operator new with a counting one.
namespace bench {
long allocationCount();
// While on, every allocation also writes its call stack to stderr, up to
// `limit` stacks in all: where a frame that should not allocate does.
void traceAllocations(bool on, int limit = 50);
}
