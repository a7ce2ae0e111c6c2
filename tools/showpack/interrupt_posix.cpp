#include "tools/showpack/interrupt.h"

// Interrupts keep their default action here for now.
void CancelOnInterrupt(std::atomic<bool>&) {}
