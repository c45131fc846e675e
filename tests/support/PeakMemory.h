#pragma once
// The process's peak resident memory (Linux's VmHWM), and setting it back to what is resident
// now, so that a test can measure the peak of one stretch of work. Memory figures, not time.

#include <cstddef>

namespace test_support {

// Sets the peak back to the memory resident now; false where the system does not allow it
// (the measuring tests skip then).
bool resetPeakMemory();
// The peak resident memory since the last reset (or the start), in bytes; 0 when unknown.
std::size_t peakMemoryBytes();
// The memory resident now, in bytes; 0 when unknown.
std::size_t residentMemoryBytes();

}  // namespace test_support
