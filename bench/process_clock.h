#pragma once
// Elapsed and processor time of a benchmark's phases.

#include <chrono>
#include <ctime>

namespace tarvo::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of all the process's threads: on a shared machine the
// work done, where the elapsed time also holds the waits for a core.
inline double processorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace tarvo::bench
