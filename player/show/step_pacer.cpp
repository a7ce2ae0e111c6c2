/*
 * Sleeps through the host for positive pauses; otherwise awaits the refresh.
 */
#include "player/show/step_pacer.h"

namespace show {

void StepPacer::Sleep(int32_t milliseconds) {
  if (milliseconds > 0) {
    host_.Sleep(milliseconds);
  } else {
    refresh_.AwaitRefresh();
  }
}


}  // namespace show
