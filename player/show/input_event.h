#pragma once
// The input the show's filter sees: what the host read from its windows' queue, each event a
// kind of its own. Input the show never looks at (a button released, the wheel, painting) is
// not handed over.
#include "raster/rect.h"

namespace show {

enum class InputKind {
  KeyDown,
  KeyUp,
  SystemKeyDown,  // with Alt held, or F10
  SystemKeyUp,
  Activation,     // a window of the program, or the program, activated or deactivated
  ButtonDown,     // the left, the right or the middle mouse button
  PointerMove,
};

// The keys the show gives a meaning of its own.
enum class Key { Other, F1, F2 };

struct InputEvent {
  InputKind Kind = InputKind::KeyDown;
  Key Pressed = Key::Other;  // the key events'
  raster::Point Position;    // PointerMove: where the pointer is, on the virtual screen
};

inline InputEvent KeyEvent(InputKind kind, Key key = Key::Other) { return InputEvent{kind, key, {}}; }
inline InputEvent PointerMoveTo(raster::Point at) { return InputEvent{InputKind::PointerMove, Key::Other, at}; }

}  // namespace show
