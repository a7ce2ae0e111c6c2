#pragma once
// The media player role: one device at a time, opened by file name, with a completion notice
// when a file has played. The player's music and the Studio's preview play through it; on
// Windows MCI plays (win32common/mci_media_player.h), in tests a fake.
#include <string>

namespace base {

// Result codes of a media completion notice.
enum class NotifyResult { Successful, Superseded, Aborted, Failure };

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;
  virtual void Open(const std::string& fileName) = 0;  // throws base::Error when no device opens it
  virtual void Play() = 0;                             // from the start, completion notice requested
  virtual void SetNotify(bool notify) = 0;             // false: the next command sends no notice
  virtual void Close() = 0;
};

}  // namespace base
