#pragma once
// Thumbnails of a show's pictures, made in the background so the picture list is there at once
// and fills in. Each picture goes through the engine's MakeThumbnail (libvips's thumbnail with
// shrink-on-load, or the player's own decoders for the formats the player reads itself), on a
// few worker threads; results wait in a queue for the window's thread (event_queue.h).
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "builder/picture_preparation.h"
#include "raster/bitmap.h"
#include "studio/core/event_queue.h"

namespace studio {

struct ThumbnailResult {
  uint64_t Id = 0;
  // The picture fitted into the box asked for (never enlarged), upright, flattened over the
  // back colour: 32-bit B, G, R, X rows top-down. Empty when there is none.
  raster::Bitmap Pixels;
  showpack::PictureSize Size;  // the picture's own pixel size, upright; 0 × 0 when unknown
  // Empty on success; else why the picture cannot be read (the decoder's reason), or, for a
  // picture only Windows can draw (WMF, EMF), why there are no pixels (Readable stays true).
  std::string Reason;
  bool Readable = true;
};

class ThumbnailQueue {
 public:
  static constexpr size_t kDefaultWorkers = 2;

  // `notify` runs on a worker when results start waiting (see EventQueue).
  explicit ThumbnailQueue(std::function<void()> notify, size_t workers = kDefaultWorkers,
                          raster::ColorRef backColor = 0xFFFFFF);
  // Drops what is pending and waits for the pictures being made; no notify after it returns.
  ~ThumbnailQueue();
  ThumbnailQueue(const ThumbnailQueue&) = delete;
  ThumbnailQueue& operator=(const ThumbnailQueue&) = delete;

  // Pictures are made in the order enqueued.
  void Enqueue(uint64_t id, const std::filesystem::path& file, showpack::PictureSize box);
  // Forgets every picture not yet made and every result not yet taken; the pictures being made
  // when it is called are never delivered. For a document closed or changed.
  void CancelAll();
  // The results made since the last call.
  std::vector<ThumbnailResult> TakeResults() { return results_.Take(); }
  // Pictures enqueued and not yet delivered (waiting or being made).
  size_t Outstanding() const;

 private:
  struct Job {
    uint64_t Id;
    std::filesystem::path File;
    showpack::PictureSize Box;
  };
  void Work();

  raster::ColorRef backColor_;
  EventQueue<ThumbnailResult> results_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  uint64_t generation_ = 0;  // CancelAll's count: a result of an older generation is dropped
  size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::jthread> workers_;  // last: joined before the rest goes away
};

// The engine's thumbnail of one picture as a result (never throws for a picture's fault).
ThumbnailResult MakeThumbnailResult(uint64_t id, const std::filesystem::path& file, showpack::PictureSize box,
                                    raster::ColorRef backColor);

}  // namespace studio
