/*
 * Makes thumbnails on worker threads and hands them to an EventQueue for the window's thread.
 * Enqueue appends a job and wakes one worker; a worker takes the front job under mutex_, makes the
 * thumbnail with the lock released, and keeps the result only if generation_ is unchanged.
 * running_ counts jobs in hand, so Outstanding includes them.
 */
#include "studio/core/thumbnail_queue.h"

#include <algorithm>

#include "builder/vips_images.h"

namespace studio {

namespace fs = std::filesystem;

ThumbnailResult MakeThumbnailResult(uint64_t id, const fs::path& file, showpack::PictureSize box,
                                    raster::ColorRef backColor) {
  ThumbnailResult result;
  result.Id = id;
  try {
    showpack::PictureThumbnail thumbnail = showpack::MakeThumbnail(file, box, backColor);
    result.Pixels = std::move(thumbnail.Pixels);
    result.Size = thumbnail.Size;
    // No exception but no pixels: a metafile, kept Readable with a reason.
    if (result.Pixels.Width() == 0) result.Reason = "a metafile: Windows draws it";
  } catch (const std::exception& e) {
    result.Readable = false;
    result.Reason = e.what();
  }
  return result;
}

ThumbnailQueue::ThumbnailQueue(std::function<void()> notify, size_t workers, raster::ColorRef backColor)
    : backColor_(backColor), results_(std::move(notify)) {
  showpack::StartVips();
  // At least one worker even when 0 is asked, or jobs would never run.
  for (size_t i = 0; i < std::max<size_t>(1, workers); ++i) workers_.emplace_back([this] { Work(); });
}

ThumbnailQueue::~ThumbnailQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    // Bumping the generation drops the results of pictures still being made.
    ++generation_;
  }
  wake_.notify_all();
  workers_.clear();  // joins
}

void ThumbnailQueue::Enqueue(uint64_t id, const fs::path& file, showpack::PictureSize box) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({id, file, box});
  }
  wake_.notify_one();
}

void ThumbnailQueue::CancelAll() {
  const std::lock_guard lock(mutex_);
  jobs_.clear();
  ++generation_;
  results_.Clear();
}

size_t ThumbnailQueue::Outstanding() const {
  const std::lock_guard lock(mutex_);
  return jobs_.size() + running_;
}

void ThumbnailQueue::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    const Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Taken with the job, so a CancelAll made while it is being made is seen when the result comes
    // back.
    const uint64_t generation = generation_;
    ++running_;
    lock.unlock();
    ThumbnailResult result = MakeThumbnailResult(job.Id, job.File, job.Box, backColor_);
    lock.lock();
    --running_;
    // Put under the lock, so a CancelAll either comes first and drops the result or comes
    // after and clears it.
    if (generation == generation_) results_.Put(std::move(result));
  }
}

}  // namespace studio
