#include "player/show/music.h"

#include "package/extract_range.h"
#include "package/package_reader.h"

namespace show {

std::string PackageMelodies::CopyPath(int32_t index) const {
  return files_.TempFolder() + "SSSND" + show_.MusicTable[size_t(index)].Ext;
}

std::string PackageMelodies::Ready(int32_t index) {
  const std::string path = CopyPath(index);
  const package::ByteRange range = package::MelodyRange(show_.Header, show_.MusicTable[size_t(index)]);
  package::ExtractRange(files_.Files(), files_.OwnFilePath(), path, range.Offset, range.Size);
  return path;
}

void PackageMelodies::Done(int32_t index) { files_.Files().Remove(CopyPath(index)); }

void Music::Start(bool shuffle, bool loop) {
  queue_.Reset(melodies_.Count(), shuffle, loop);
  if (shuffle) {
    PlayNext();
  } else if (queue_.HasCurrent()) {
    Play(queue_.Current());
  }
}

void Music::OnNotice(NotifyResult result) {
  if (result == NotifyResult::Successful) PlayNext();
}

void Music::Stop() {
  media_.SetNotify(false);
  media_.Close();
}

void Music::RemoveCopy() {
  if (queue_.HasCurrent()) melodies_.Done(queue_.Current());
}

void Music::PlayNext() {
  try {
    if (melodies_.Count() == 0) return;
    Stop();
    RemoveCopy();
    queue_.Advance();
    if (queue_.HasCurrent()) Play(queue_.Current());
  } catch (...) {
    // The music never interrupts the show.
  }
}

void Music::Play(int32_t index) {
  try {
    media_.Open(melodies_.Ready(index));
    media_.Play();
  } catch (...) {
    // A melody that cannot be made ready or played ends the music; the pictures go on. The
    // device lets go of the file before it goes.
    try {
      Stop();
    } catch (...) {
    }
    try {
      melodies_.Done(index);
    } catch (...) {
    }
  }
}

}  // namespace show
