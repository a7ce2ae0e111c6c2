#include "player/show/ss_window.h"

#include <utility>

#include "player/package/extract_range.h"
#include "player/package/package_reader.h"

namespace show {

void TSSWindow::LoadMelody(int32_t index) {
  const auto& music = Load.MusicTable;
  if (index < 0 || size_t(index) >= music.size()) return;
  const package::MemberEntry& entry = music[size_t(index)];
  const std::string path = host_.TempFolder() + "SSSND" + entry.Ext;
  try {
    const package::ByteRange range = package::MelodyRange(Load.ShowHeader, entry);
    package::ExtractRange(host_.Files(), host_.OwnFilePath(), path, range.Offset, range.Size);
    host_.Media().Open(path);
    host_.Media().Play();
  } catch (...) {
    // A melody that cannot be copied or played ends the music; the pictures go on. The device
    // lets go of the copy (without a notice, which would start the next melody) before it goes.
    try {
      host_.Media().SetNotify(false);
      host_.Media().Close();
    } catch (...) {
    }
    host_.Files().Remove(path);
  }
}

void TSSWindow::OnMediaNotify(NotifyResult result) {
  LastNotifyResult = result;
  MPlayNotify();
}

void TSSWindow::MPlayNotify() {
  try {
    if (LastNotifyResult != NotifyResult::Successful) return;
    const auto& music = Load.MusicTable;
    const int32_t n = int32_t(music.size());
    if (n == 0) return;
    host_.Media().SetNotify(false);
    host_.Media().Close();
    int32_t& current = Load.MelodyIndex;
    if (current >= 0 && current < n) {
      host_.Files().Remove(host_.TempFolder() + "SSSND" + music[size_t(current)].Ext);
    }
    if (Load.ShowHeader.Shuffle) {
      if (MelodyBag.empty() && !BagExhausted) {
        MelodyBag.resize(size_t(n));
        for (int32_t i = 0; i < n; ++i) MelodyBag[size_t(i)] = i;
        for (int32_t j = 0; j < n; ++j) std::swap(MelodyBag[size_t(j)], MelodyBag[size_t(Random.Random(n))]);
      }
      if (!MelodyBag.empty()) {
        current = MelodyBag.back();
        MelodyBag.pop_back();
        if (MelodyBag.empty() && !Load.ShowHeader.Loop) BagExhausted = true;
      } else {
        current = -1;
      }
    } else {
      ++current;
      if (current >= n && Load.ShowHeader.Loop) current = 0;
    }
    if (current >= 0 && current < n) LoadMelody(current);
  } catch (...) {
    // The music never interrupts the show.
  }
}

}  // namespace show
