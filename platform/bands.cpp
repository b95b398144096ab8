#include "platform/bands.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <utility>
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

namespace kelvaro {

BandStream::BandStream(std::size_t bands, int cores,
                       std::function<void(std::size_t, std::size_t)> work)
    : work_(std::move(work)),
      bands_(bands),
      threads_(std::min(bands, static_cast<std::size_t>(std::max(1, cores))) - 1),
      done_(bands, 0),
      busy_(bands, 0) {
  // While the parts come, a few threads keep up with the one that makes them; more would only
  // take the cores it needs from it. The rest join in once it finishes.
  start(std::min<std::size_t>(threads_, whileMaking));
}

void BandStream::start(std::size_t count) {
  try {
    // Each thread starts its search at a band of its own, so that they seldom meet.
    while (workers_.size() < count) {
      const std::size_t t = workers_.size();
      workers_.emplace_back([this, t] { take(bands_ * t / threads_); });
    }
  } catch (const std::system_error&) {
    // No more threads to be had: the caller does what is left when it finishes.
  }
}

BandStream::~BandStream() { finish(); }

void BandStream::publish() {
  bool wake;
  {
    const std::lock_guard lock(mutex_);
    ++published_;
    wake = waiting_ > 0;
  }
  // Threads still busy find the new part when they look for more.
  if (wake) more_.notify_all();
}

void BandStream::take(std::size_t start) {
  std::unique_lock lock(mutex_);
  for (;;) {
    std::size_t band = bands_;
    for (std::size_t i = 0; i < bands_; ++i) {
      const std::size_t b = (start + i) % bands_;
      if (!busy_[b] && done_[b] < published_) {
        band = b;
        break;
      }
    }
    if (band == bands_) {
      // Once nothing more comes, a band still busy is finished by the thread that has it.
      if (finishing_) return;
      ++waiting_;
      more_.wait(lock);
      --waiting_;
      continue;
    }
    busy_[band] = 1;
    const std::size_t from = done_[band], to = published_;
    lock.unlock();
    for (std::size_t part = from; part < to; ++part) work_(band, part);
    lock.lock();
    done_[band] = to;
    busy_[band] = 0;
    start = band + 1;
  }
}

void BandStream::finish() {
  {
    const std::lock_guard lock(mutex_);
    if (finishing_ && workers_.empty()) return;
    finishing_ = true;
  }
  more_.notify_all();
  start(threads_);
  take(0);
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

}  // namespace kelvaro
