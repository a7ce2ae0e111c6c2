#pragma once
// The whole host of a show: every role of host_roles.h and the media player.
#include <string>

#include "player/show/host_roles.h"

namespace show {

// Result codes of a media completion notice.
enum class NotifyResult { Successful, Superseded, Aborted, Failure };

// The media player component: one device at a time, opened by file name.
class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;
  virtual void Open(const std::string& fileName) = 0;  // throws base::Error when no device opens it
  virtual void Play() = 0;                             // from the start, completion notice requested
  virtual void SetNotify(bool notify) = 0;             // false: the next command sends no notice
  virtual void Close() = 0;
};

class ShowHost : public ShowSurface, public ShowTimer, public ShowShell, public ShowSettings, public ShowFiles {
 public:
  virtual MediaPlayer& Media() = 0;
};

}  // namespace show
