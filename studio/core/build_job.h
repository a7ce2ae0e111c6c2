#pragma once
// A build on a worker thread, so the window stays responsive: the engine's BuildShow with its
// progress queued for the window's thread (event_queue.h) and its cancel flag. Destroying a job
// that is still running cancels it and waits for it (within the time one picture takes); a
// cancelled or failed build leaves no output behind, as BuildShow promises.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "builder/build_show.h"
#include "studio/core/event_queue.h"

namespace studio {

enum class BuildOutcome {
  Built,       // Report holds the totals and sizes
  Unreadable,  // pictures cannot be read: Unreadable lists them; nothing was written
  Cancelled,   // nothing was written
  Failed,      // Error says why; nothing was written
};

struct BuildResult {
  BuildOutcome Outcome = BuildOutcome::Failed;
  showpack::BuildReport Report;                         // with Built
  std::vector<showpack::UnreadablePicture> Unreadable;  // with Unreadable
  std::string Error;  // the engine's message (every outcome but Built)
};

// What the window's thread takes from the job: progress per picture, then one result last.
using BuildEvent = std::variant<showpack::PictureProgress, BuildResult>;

// The outputs the manifest's [build] section names (the installer only when `setup` is set),
// built from the player and installer programs given; empty paths where the manifest names none.
showpack::BuildOutputs OutputsOf(const showpack::Manifest& manifest, const std::filesystem::path& player,
                                 const std::filesystem::path& installer);

class BuildJob {
 public:
  // Starts building at once. `outputs` as for BuildShow (SkipUnreadable for the retry without
  // the unreadable pictures). `notify` runs on the worker when events start waiting.
  BuildJob(showpack::Manifest manifest, showpack::BuildOutputs outputs, std::function<void()> notify);
  ~BuildJob();
  BuildJob(const BuildJob&) = delete;
  BuildJob& operator=(const BuildJob&) = delete;

  // Asks the engine to stop; the result (Cancelled, or what had already ended) still comes.
  void Cancel() { cancel_ = true; }
  // The events since the last call.
  std::vector<BuildEvent> TakeEvents() { return events_.Take(); }
  // The result once the build has ended (whether or not its event was taken).
  std::optional<BuildResult> Result() const;
  bool Finished() const { return finished_; }

  const showpack::Manifest& Manifest() const { return manifest_; }
  const showpack::BuildOutputs& Outputs() const { return outputs_; }

 private:
  class Observer;
  void Run();

  showpack::Manifest manifest_;
  showpack::BuildOutputs outputs_;
  EventQueue<BuildEvent> events_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> finished_{false};
  mutable std::mutex resultMutex_;
  std::optional<BuildResult> result_;
  std::jthread worker_;  // last: started after everything it uses, joined first
};

}  // namespace studio
