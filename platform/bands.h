#pragma once
// Work on horizontal bands of a picture side by side, on the cores this process may run on.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kelvaro {

/// The cores this process may run on (its affinity), not those of the machine: pinned to one
/// core, the bands are done one after another on it.
int usableCores();

/// Runs work(b) for every band b from 0 to bands - 1, side by side on up to `cores` threads
/// (the caller's among them); the bands that no thread can be had for run in the caller. Returns
/// once every band is done.
void onBands(std::size_t bands, int cores, const std::function<void(std::size_t)>& work);

}  // namespace kelvaro

namespace kelvaro {

/// Work on bands that arrives in parts while it is being done: every band does the parts one
/// after another in the order they were published, the bands side by side on a few threads of
/// their own while the caller goes on making the next parts, and on up to `cores` threads, the
/// caller's among them, once it finishes. work(band, part) is never called for the same band
/// twice at once.
class BandStream {
 public:
  BandStream(std::size_t bands, int cores,
             std::function<void(std::size_t band, std::size_t part)> work);
  /// Waits for the work, as finish() does.
  ~BandStream();
  BandStream(const BandStream&) = delete;
  BandStream& operator=(const BandStream&) = delete;

  /// Part number `parts()` is ready: the bands may do it from now on.
  void publish();
  std::size_t parts() const { return published_; }
  /// Does its share of what is left and returns once every band has done every part published.
  void finish();

 private:
  static constexpr std::size_t whileMaking = 3;  // threads of its own while parts still come
  void take(std::size_t start);
  void start(std::size_t threads);

  std::function<void(std::size_t, std::size_t)> work_;
  std::size_t bands_;
  std::size_t threads_;  // threads of its own at most
  std::mutex mutex_;
  std::condition_variable more_;
  std::size_t published_ = 0;
  bool finishing_ = false;
  int waiting_ = 0;                // threads waiting for more
  std::vector<std::size_t> done_;  // each band's parts done
  std::vector<char> busy_;         // whether a thread is doing a band's parts
  std::vector<std::thread> workers_;
};

}  // namespace kelvaro
