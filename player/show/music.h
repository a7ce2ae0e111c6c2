#pragma once
// The show's music: the melodies of the queue, one after another, each played from a file its
// MelodyFiles makes ready through the host's media player. A melody that ends successfully
// starts the next; the file of the one before goes first. The player plays temporary copies of
// its members (PackageMelodies); the Studio's preview plays the manifest's own files.
#include <cstdint>
#include <string>

#include "player/show/melody_queue.h"
#include "player/show/show_loader.h"
#include "player/show/show_host.h"

namespace show {

// Where the melodies' files come from while they play.
class MelodyFiles {
 public:
  virtual ~MelodyFiles() = default;
  virtual int32_t Count() const = 0;
  // The file the media player opens for melody `index`. Throws when it cannot be made.
  virtual std::string Ready(int32_t index) = 0;
  // Melody `index` plays no more: what Ready made for it goes.
  virtual void Done(int32_t index) = 0;
};

// The player's melodies: each copied out of the player file to a temporary copy ("SSSND" + its
// extension) while it plays.
class PackageMelodies : public MelodyFiles {
 public:
  // `show` is the loaded show the melodies come from; it outlives them.
  PackageMelodies(ShowFiles& files, const LoadedShow& show) : files_(files), show_(show) {}

  int32_t Count() const override { return int32_t(show_.MusicTable.size()); }
  std::string Ready(int32_t index) override;
  void Done(int32_t index) override;

 private:
  std::string CopyPath(int32_t index) const;

  ShowFiles& files_;
  const LoadedShow& show_;
};

class Music {
 public:
  Music(MelodyFiles& melodies, MediaPlayer& media, base::RandomGenerator& random)
      : melodies_(melodies), media_(media), queue_(random) {}

  // Plays the first melody: the list's first, or the first of a shuffled round.
  void Start(bool shuffle, bool loop);
  // A completion notice of the media player.
  void OnNotice(NotifyResult result);
  // Stops the device without a notice (which would start the next melody). Throws when the
  // device fails.
  void Stop();
  // What the current melody's file left behind goes (the player's temporary copy).
  void RemoveCopy();

  const MelodyQueue& Queue() const { return queue_; }

 private:
  void PlayNext();
  void Play(int32_t index);

  MelodyFiles& melodies_;
  MediaPlayer& media_;
  MelodyQueue queue_;
};

}  // namespace show
