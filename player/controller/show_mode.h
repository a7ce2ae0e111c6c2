#pragma once
// What the player was started to show, as the controller hands it to the show.

namespace controller {

enum class ShowMode { Configuration, Preview, FullScreen };

}  // namespace controller
