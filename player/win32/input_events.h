#pragma once
// The show's input from the messages the player's loop takes from its queue.
#include <windows.h>

#include <optional>

#include "player/show/input_event.h"
#include "raster/rect.h"

namespace saver {

// The input a message stands for; nothing for a message the show does not look at.
// `clientOrigin` is where the client area of the message's window lies on the virtual screen:
// (0, 0) for the show's own window, a monitor's top-left corner for the window covering it.
std::optional<show::InputEvent> InputEventOf(const MSG& message, raster::Point clientOrigin);

}  // namespace saver
