#include "player/show/music.h"

#include "package/extract_range.h"
#include "package/package_reader.h"

namespace show {

std::string Music::CopyPath(int32_t index) const {
  return files_.TempFolder() + "SSSND" + show_.MusicTable[size_t(index)].Ext;
}

void Music::Start() {
  const package::ShowHeader& header = show_.Header;
  queue_.Reset(int32_t(show_.MusicTable.size()), header.Shuffle, header.Loop);
  if (header.Shuffle) {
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
  if (queue_.HasCurrent()) files_.Files().Remove(CopyPath(queue_.Current()));
}

void Music::PlayNext() {
  try {
    if (show_.MusicTable.empty()) return;
    Stop();
    RemoveCopy();
    queue_.Advance();
    if (queue_.HasCurrent()) Play(queue_.Current());
  } catch (...) {
    // The music never interrupts the show.
  }
}

void Music::Play(int32_t index) {
  const package::MemberEntry& entry = show_.MusicTable[size_t(index)];
  const std::string path = CopyPath(index);
  try {
    const package::ByteRange range = package::MelodyRange(show_.Header, entry);
    package::ExtractRange(files_.Files(), files_.OwnFilePath(), path, range.Offset, range.Size);
    media_.Open(path);
    media_.Play();
  } catch (...) {
    // A melody that cannot be copied or played ends the music; the pictures go on. The device
    // lets go of the copy before it goes.
    try {
      Stop();
    } catch (...) {
    }
    files_.Files().Remove(path);
  }
}

}  // namespace show
