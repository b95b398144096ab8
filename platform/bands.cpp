#include "platform/bands.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace kelvaro {

int usableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void onBands(std::size_t bands, int cores, const std::function<void(std::size_t)>& work) {
  if (bands == 0) return;
  const std::size_t threads = std::min(bands, static_cast<std::size_t>(std::max(1, cores))) - 1;
  std::vector<std::thread> workers;
  std::atomic<std::size_t> next{0};
  const auto take = [&] {
    for (std::size_t b; (b = next.fetch_add(1)) < bands;) work(b);
  };
  try {
    for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(take);
  } catch (const std::system_error&) {
    // No more threads to be had: the caller takes the bands left.
  }
  take();
  for (std::thread& t : workers) t.join();
}

}  // namespace kelvaro
