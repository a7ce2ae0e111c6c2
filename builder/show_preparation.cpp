#include "builder/show_preparation.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace showpack {

namespace fs = std::filesystem;

namespace {

constexpr size_t kWorkers = 2;
// How often the waiting thread looks at the cancel flag: a signal handler cannot notify.
constexpr auto kCancelPoll = std::chrono::milliseconds(50);

struct Slot {
  bool Finished = false;
  PictureOutcome Outcome;
  std::exception_ptr WriteFailure;  // writing the converted picture failed: the build stops
};

}  // namespace

std::vector<PictureOutcome> PrepareShowPictures(const std::vector<PictureJob>& jobs, const PictureOptions& options,
                                                const fs::path& scratch, const std::atomic<bool>& cancel,
                                                const std::function<void(size_t, const PictureOutcome&)>& done,
                                                base::FileSystem& files) {
  std::vector<Slot> slots(jobs.size());
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  const auto work = [&] {
    for (size_t i; !stop && !cancel && (i = next++) < jobs.size();) {
      Slot slot{true, {}, nullptr};
      try {
        slot.Outcome.Picture =
            PreparePicture(jobs[i].File, scratch / (std::to_string(i + 1) + ".jpg"), options, jobs[i].Caption, files);
      } catch (const PictureFileError& e) {
        slot.Outcome.Failure = e.what();
      } catch (const base::IoError&) {
        // A full disk is no fault of the picture, and every later picture would fail the same way.
        slot.WriteFailure = std::current_exception();
        stop = true;
      } catch (const std::exception& e) {
        slot.Outcome.Failure = e.what();
      }
      {
        const std::lock_guard lock(mutex);
        slots[i] = std::move(slot);
      }
      finished.notify_all();
    }
  };

  std::vector<PictureOutcome> outcomes;
  // Declared after what they use, so they are joined before any of it goes away.
  std::vector<std::jthread> workers;
  // Leaving early (cancelled, or `done` threw) stops the workers after their current picture.
  struct StopOnExit {
    std::atomic<bool>& Stop;
    ~StopOnExit() { Stop = true; }
  } stopOnExit{stop};
  for (size_t k = 0; k < std::min(kWorkers, jobs.size()); ++k) workers.emplace_back(work);
  for (size_t i = 0; i < jobs.size(); ++i) {
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, kCancelPoll, [&] { return slots[i].Finished; })) {
      if (cancel) throw BuildCancelled();
    }
    if (slots[i].WriteFailure) std::rethrow_exception(slots[i].WriteFailure);
    outcomes.push_back(std::move(slots[i].Outcome));
    lock.unlock();
    if (cancel) throw BuildCancelled();
    done(i, outcomes.back());
  }
  return outcomes;
}

}  // namespace showpack
