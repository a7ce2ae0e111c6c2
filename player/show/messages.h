#pragma once
// The window messages the show's input filter looks at, by value, and the message record the
// host hands it for every message taken from the queue.
#include <cstdint>

#include "raster/rect.h"

namespace show {

struct QueuedMessage {
  uint32_t Msg = 0;
  uint32_t WParam = 0;
  uint32_t LParam = 0;
  // Where the client area of the message's window lies on the virtual screen: (0, 0) for the
  // show's own window, a monitor's top-left corner for the background window covering it.
  raster::Point ClientOrigin;
};

namespace msg {
inline constexpr uint32_t Activate = 0x0006;
inline constexpr uint32_t ActivateApp = 0x001C;
inline constexpr uint32_t NcActivate = 0x0086;
inline constexpr uint32_t KeyDown = 0x0100;
inline constexpr uint32_t KeyUp = 0x0101;
inline constexpr uint32_t SysKeyDown = 0x0104;
inline constexpr uint32_t SysKeyUp = 0x0105;
inline constexpr uint32_t MouseMove = 0x0200;
inline constexpr uint32_t LButtonDown = 0x0201;
inline constexpr uint32_t RButtonDown = 0x0204;
inline constexpr uint32_t MButtonDown = 0x0207;
}  // namespace msg

inline constexpr uint32_t kVkF1 = 0x70;
inline constexpr uint32_t kVkF2 = 0x71;

// The packed pointer position of a mouse message: x the low 16 bits, y the high 16 bits, in
// client coordinates of the window at `clientOrigin`.
inline QueuedMessage MouseMoveAt(int32_t x, int32_t y, raster::Point clientOrigin = {}) {
  return QueuedMessage{msg::MouseMove, 0, uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16), clientOrigin};
}

// The pointer position of a mouse message on the virtual screen: the packed client
// coordinates, each a signed 16-bit number (left of or above a window's client area they are
// negative), moved by the window's client origin.
inline raster::Point MousePosition(const QueuedMessage& message) {
  return raster::Point{int32_t(int16_t(message.LParam & 0xFFFF)) + message.ClientOrigin.X,
                       int32_t(int16_t(message.LParam >> 16)) + message.ClientOrigin.Y};
}

}  // namespace show
