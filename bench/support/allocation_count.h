#pragma once

/// Heap allocations made by the whole process so far. Linking this library replaces the global operator new
/// with one that counts, so a benchmark can show that its measured frames allocate nothing.
long long AllocationCount();
