/*
 * Wraps the player's Music around the manifest's melody files, held as UTF-8 text, and takes mute,
 * shuffle and loop from the show's settings. playing_ gates notices and Stop, so a muted or
 * unstarted preview ignores both. Members are built in declaration order, so random_ and melodies_
 * exist before music_ is made from them.
 */
#include "studio/core/preview_music.h"

#include <utility>

#include "builder/path_text.h"

namespace studio {

namespace {

std::vector<std::string> MelodyFilesOf(const showpack::Manifest& manifest) {
  std::vector<std::string> files;
  for (const package::MemberSource& melody : manifest.Contents.Melodies) files.push_back(showpack::Utf8OfPath(melody.File));
  return files;
}

}  // namespace

PreviewMusic::PreviewMusic(const showpack::Manifest& manifest, base::MediaPlayer& media, uint32_t seed)
    : mute_(manifest.Contents.Settings.Mute), shuffle_(manifest.Contents.Settings.Shuffle),
      loop_(manifest.Contents.Settings.Loop), random_{seed}, melodies_(MelodyFilesOf(manifest)),
      music_(melodies_, media, random_) {}

PreviewMusic::~PreviewMusic() { Stop(); }

void PreviewMusic::Start() {
  if (mute_) return;
  music_.Start(shuffle_, loop_);
  playing_ = true;
}

void PreviewMusic::OnNotice(base::NotifyResult result) {
  if (playing_) music_.OnNotice(result);
}

void PreviewMusic::Stop() {
  // Clearing the flag first makes a second Stop do nothing, such as the destructor's after an
  // explicit one.
  if (!std::exchange(playing_, false)) return;
  try {
    music_.Stop();
  } catch (...) {
    // The preview ends all the same.
  }
}

int32_t PreviewMusic::Playing() const {
  // Also -1 while the queue has no current melody.
  return playing_ && music_.Queue().HasCurrent() ? music_.Queue().Current() : -1;
}

}  // namespace studio
