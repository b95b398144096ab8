#pragma once
// Pins the process to the first core it may run on for as long as it lives, as a user's
// `taskset` would, and gives it back all of its cores afterwards.

#include <sched.h>

namespace kelvaro::testing {

class OneCore {
 public:
  OneCore() {
    ok_ = sched_getaffinity(0, sizeof all_, &all_) == 0;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; ok_ && cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &all_)) {
        CPU_SET(cpu, &one);
        break;
      }
    ok_ = ok_ && sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OneCore() {
    if (ok_) sched_setaffinity(0, sizeof all_, &all_);
  }
  OneCore(const OneCore&) = delete;
  OneCore& operator=(const OneCore&) = delete;
  /// Whether the process runs on one core now.
  bool pinned() const { return ok_; }

 private:
  cpu_set_t all_;
  bool ok_ = false;
};

}  // namespace kelvaro::testing
