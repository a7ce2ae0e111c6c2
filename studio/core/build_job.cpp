/*
 * Runs one show build on the job's own thread and reports on it in two ways. The event queue
 * receives each picture's progress through the Observer and then the BuildResult last. result_
 * keeps that same result for Result(). The constructor starts Run at once. Cancel and the
 * destructor set cancel_, which the engine reads through the Observer. Run turns the engine's
 * std::exception errors into an outcome, so a result is still queued when the build fails.
 */
#include "studio/core/build_job.h"

namespace studio {

showpack::BuildOutputs OutputsOf(const showpack::Manifest& manifest, const std::filesystem::path& player,
                                 const std::filesystem::path& installer) {
  showpack::BuildOutputs outputs;
  outputs.Player = player;
  outputs.Show = manifest.Output;
  outputs.Setup = manifest.Setup;
  if (!outputs.Setup.empty()) outputs.Installer = installer;
  return outputs;
}

// Bridges the engine and the job: progress goes into the event queue, and the engine polls the
// job's cancel flag.
class BuildJob::Observer : public showpack::BuildObserver {
 public:
  explicit Observer(BuildJob& job) : job_(job) {}
  void PictureDone(const showpack::PictureProgress& progress) override { job_.events_.Put(progress); }
  const std::atomic<bool>& CancelFlag() const override { return job_.cancel_; }

 private:
  BuildJob& job_;
};

BuildJob::BuildJob(showpack::Manifest manifest, showpack::BuildOutputs outputs, std::function<void()> notify)
    : manifest_(std::move(manifest)), outputs_(std::move(outputs)), events_(std::move(notify)), worker_([this] { Run(); }) {}

// Run takes no stop token, so the jthread's own stop request would go unseen; cancel_ is what
// makes the engine stop before the join.
BuildJob::~BuildJob() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

// The result is copied out under the lock, because the worker writes result_ concurrently.
std::optional<BuildResult> BuildJob::Result() const {
  const std::lock_guard lock(resultMutex_);
  return result_;
}

void BuildJob::Run() {
  BuildResult result;
  try {
    Observer observer(*this);
    result.Report = showpack::BuildShow(manifest_, outputs_, observer);
    result.Outcome = BuildOutcome::Built;
  } catch (const showpack::UnreadablePicturesError& e) {
    result.Outcome = BuildOutcome::Unreadable;
    result.Unreadable = e.Pictures;
    result.Error = e.what();
  } catch (const showpack::BuildCancelled& e) {
    result.Outcome = BuildOutcome::Cancelled;
    result.Error = e.what();
  } catch (const std::exception& e) {
    result.Outcome = BuildOutcome::Failed;
    result.Error = e.what();
  }
  {
    // Stored before finished_ is set, so a caller who sees Finished() true also gets a value from
    // Result().
    const std::lock_guard lock(resultMutex_);
    result_ = result;
  }
  finished_ = true;
  events_.Put(std::move(result));
}

}  // namespace studio
