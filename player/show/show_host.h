#pragma once
// The whole host of a show: every role of host_roles.h and the media player (base/media_player.h).
#include <string>

#include "base/media_player.h"
#include "player/show/host_roles.h"

namespace show {

using base::MediaPlayer;
using base::NotifyResult;

class ShowHost : public ShowSurface, public ShowTimer, public ShowShell, public ShowSettings, public ShowFiles {
 public:
  virtual MediaPlayer& Media() = 0;
};

}  // namespace show
