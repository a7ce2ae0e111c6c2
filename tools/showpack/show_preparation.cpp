/*
 * Prepares every picture of a show on up to two worker threads and hands the results back in job
 * order. Workers take job indices from a shared atomic counter. Each stores its finished Slot
 * under the mutex and wakes the caller, which waits for slot 0, then 1, then 2, and so on.
 * Progress lines and the returned pictures therefore follow the jobs even when a later picture is
 * done first. The first failure in job order sets the stop flag and is raised. FormatTotals turns
 * the summed totals into one summary line.
 */
#include "tools/showpack/show_preparation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "tools/showpack/message_text.h"
#include "tools/showpack/ini_file.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

constexpr size_t kWorkers = 2;

std::string SizeText(PictureSize size) { return std::to_string(size.Width) + "x" + std::to_string(size.Height); }

// "[ 37/300] IMG_1234.HEIC 4032x3024 -> 2880x2160", or "... 1920x1080 kept".
std::string ProgressLine(size_t index, size_t count, const fs::path& file, const PreparedPicture& picture) {
  const std::string total = std::to_string(count);
  std::string number = std::to_string(index + 1);
  // Pads the number to the width of the total. Index 36 of 300 gives " 37", so the line starts "[
  // 37/300]".
  number.insert(0, total.size() - number.size(), ' ');
  std::string line = "[" + number + "/" + total + "] " + Shortened(file.filename().string());
  // A stored width of zero leaves the original size out of the line.
  if (picture.Stored.Width > 0) line += " " + SizeText(picture.Stored);
  line += picture.Kept ? " kept" : " -> " + SizeText(picture.Packed);
  return line;
}

std::string ByteText(int64_t bytes) {
  char text[32];
  if (bytes < 1000) {
    std::snprintf(text, sizeof text, "%lld bytes", static_cast<long long>(bytes));
  } else {
    const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1000;
    size_t unit = 0;
    // Divides by 1000 per step and stops at TB. For example, 12,300,000 bytes gives 12300, then
    // 12.3, which prints as "12.3 MB"; anything under 1000 is printed as whole bytes.
    for (; value >= 1000 && unit + 1 < std::size(units); ++unit) value /= 1000;
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
  }
  return text;
}

std::string LeftOutText(int captionsLeftOut) {
  if (captionsLeftOut == 0) return "";
  return std::to_string(captionsLeftOut) + " without " + (captionsLeftOut == 1 ? "its caption" : "their captions") +
         " (GIF, icon or metafile); ";
}

// Holds one job's outcome. Finished is what the caller waits on; Picture is set on success and
// Failure when PreparePicture threw.
struct Slot {
  bool Finished = false;
  std::optional<PreparedPicture> Picture;
  std::exception_ptr Failure;
};

}  // namespace

PreparedShow PrepareShowPictures(const std::vector<PictureJob>& jobs, const PictureOptions& options,
                                 const fs::path& manifestFile, const fs::path& scratch, ProgressOutput progress) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<Slot> slots(jobs.size());
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  const auto work = [&] {
    // Each next++ hands one index to exactly one worker. Checking stop lets the workers end after
    // the picture they are on once the caller has met a failure.
    for (size_t i; !stop && (i = next++) < jobs.size();) {
      Slot slot{true, std::nullopt, nullptr};
      try {
        // Scratch files are numbered from 1 by job position, so job index 2 writes "3.jpg".
        slot.Picture = PreparePicture(jobs[i].File, scratch / (std::to_string(i + 1) + ".jpg"), options, jobs[i].Caption);
      } catch (...) {
        slot.Failure = std::current_exception();
      }
      {
        const std::lock_guard lock(mutex);
        // The whole slot is replaced under the lock, so the caller only ever sees Finished
        // together with its result.
        slots[i] = std::move(slot);
      }
      finished.notify_all();
    }
  };

  PreparedShow show;
  {
    // Declared after what they use, so they are joined before any of it goes away.
    std::vector<std::jthread> workers;
    // No more threads start than there are jobs; with no jobs none start and the loop below does
    // nothing.
    for (size_t k = 0; k < std::min(kWorkers, jobs.size()); ++k) workers.emplace_back(work);
    for (size_t i = 0; i < jobs.size(); ++i) {
      std::unique_lock lock(mutex);
      finished.wait(lock, [&] { return slots[i].Finished; });
      Slot slot = std::move(slots[i]);
      lock.unlock();
      // The newline ends the rewritten terminal line so the error starts on a line of its own.
      // Only PictureFileError becomes a ManifestError naming the manifest line; other exceptions
      // leave rethrow_exception unchanged. Leaving the block joins the workers before anything
      // they use goes away.
      if (slot.Failure) {
        stop = true;
        if (progress.Terminal) progress.Out << "\n";
        try {
          std::rethrow_exception(slot.Failure);
        } catch (const PictureFileError& e) {
          throw ManifestError(manifestFile.string(), jobs[i].Line,
                              "cannot read the picture \"" + Shortened(jobs[i].File.filename().string()) + "\": " + e.what());
        }
      }
      const PreparedPicture& picture = *slot.Picture;
      (picture.Kept ? show.Totals.Kept : show.Totals.Converted) += 1;
      show.Totals.CaptionsLeftOut += picture.CaptionLeftOut;
      show.Totals.BytesIn += picture.BytesIn;
      show.Totals.BytesOut += picture.BytesOut;
      const std::string line = ProgressLine(i, jobs.size(), jobs[i].File, picture);
      if (progress.Terminal) {
        // The carriage return and the erase-to-end-of-line sequence rewrite the single terminal
        // line in place, clearing what remains of a longer previous line.
        progress.Out << "\r" << line << "\x1b[K" << std::flush;
      } else {
        progress.Out << line << "\n";
      }
      show.Pictures.push_back(std::move(*slot.Picture));
    }
  }
  // Ends the last rewritten line, which the per-picture loop left open.
  if (progress.Terminal && !jobs.empty()) progress.Out << "\n";
  show.Totals.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return show;
}

std::string FormatTotals(const PreparationTotals& totals) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s", totals.Seconds);
  return std::to_string(totals.Kept + totals.Converted) + " pictures: " + std::to_string(totals.Kept) +
         " kept as they were, " + std::to_string(totals.Converted) + " converted; " + ByteText(totals.BytesIn) +
         " in -> " + ByteText(totals.BytesOut) + " out; " + LeftOutText(totals.CaptionsLeftOut) + seconds;
}

}  // namespace showpack
