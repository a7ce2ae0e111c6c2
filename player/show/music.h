#pragma once
// The show's music: the melodies of the queue, one after another, each played from a
// temporary copy of its member ("SSSND" + its extension) through the host's media player. A
// melody that ends successfully starts the next; the copy of the one before goes first.
#include <cstdint>
#include <string>

#include "player/show/melody_queue.h"
#include "player/show/show_loader.h"
#include "player/show/show_host.h"

namespace show {

class Music {
 public:
  // `show` is the loaded show the melodies come from; it outlives the music.
  Music(ShowFiles& files, MediaPlayer& media, const LoadedShow& show, base::RandomGenerator& random)
      : files_(files), media_(media), show_(show), queue_(random) {}

  // Plays the first melody: the table's first, or the first of a shuffled round.
  void Start();
  // A completion notice of the media player.
  void OnNotice(NotifyResult result);
  // Stops the device without a notice (which would start the next melody). Throws when the
  // device fails.
  void Stop();
  // Removes the current melody's copy.
  void RemoveCopy();

  const MelodyQueue& Queue() const { return queue_; }

 private:
  void PlayNext();
  void Play(int32_t index);
  std::string CopyPath(int32_t index) const;

  ShowFiles& files_;
  MediaPlayer& media_;
  const LoadedShow& show_;
  MelodyQueue queue_;
};

}  // namespace show
