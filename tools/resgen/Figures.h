#pragma once
// The program's pictures, each drawn in the pixel grid of its target size.
#include "Supersampler.h"

namespace resgen {

// The "Tests" button, 32 × 32: a blue cog wheel seen slightly from the side.
Figure CogWheel();

// The "Fermer" button, 32 × 32: a white on/off symbol on a red rounded square.
Figure PowerSymbol();

// The program's icon, size × size: a grey disk drive on a network cable.
Figure NetworkDrive(int size);

}  // namespace resgen
