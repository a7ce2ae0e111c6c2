#pragma once
// The show's melodies played with the preview (F5) as the player plays them: the player's own
// Music and MelodyQueue (the [music] order or shuffled rounds, once or looping; nothing when
// the show is muted) through the media player role, from the manifest's own files rather than
// the copies the built show makes of them. A melody starts the next when the media player
// says it has played to its end.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/media_player.h"
#include "base/random.h"
#include "builder/manifest.h"
#include "player/show/music.h"

namespace studio {

class PreviewMusic {
 public:
  // `media` outlives the music; `seed` shuffles the melodies.
  PreviewMusic(const showpack::Manifest& manifest, base::MediaPlayer& media, uint32_t seed);
  // Stops the melody playing.
  ~PreviewMusic();
  PreviewMusic(const PreviewMusic&) = delete;
  PreviewMusic& operator=(const PreviewMusic&) = delete;

  // The first melody, with the preview's first picture; nothing when the show is muted.
  void Start();
  // A completion notice of the media player: the next melody after one played to its end.
  void OnNotice(base::NotifyResult result);
  // The music ends with the preview, without a notice. A device that fails to stop is let be.
  void Stop();
  // The melody playing, as its place in the manifest's melodies; -1 when none is.
  int32_t Playing() const;

 private:
  class ManifestMelodies : public show::MelodyFiles {
   public:
    explicit ManifestMelodies(std::vector<std::string> files) : files_(std::move(files)) {}
    int32_t Count() const override { return int32_t(files_.size()); }
    std::string Ready(int32_t index) override { return files_.at(size_t(index)); }
    void Done(int32_t) override {}

   private:
    std::vector<std::string> files_;
  };

  const bool mute_, shuffle_, loop_;
  bool playing_ = false;
  base::RandomGenerator random_;
  ManifestMelodies melodies_;
  show::Music music_;
};

}  // namespace studio
