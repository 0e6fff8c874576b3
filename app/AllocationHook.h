#pragma once
// Heap allocations made through operator new since the program started. The
// game binary replaces the global operator new with a counting one (a relaxed
// atomic add per allocation) so --stats can show allocations per frame.
long allocationCount();
