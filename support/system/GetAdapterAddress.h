// The hardware addresses of the first two network adapters, as the network
// basic input/output interface reports them.
#pragma once

#include "platform/afx/Afx.h"

// -1 when listing or resetting an adapter fails; else the number of
// adapters (also above 2). An address is written only when its adapter's
// status could be read.
int GetAdapterAddress(BYTE (&first)[6], BYTE (&second)[6]);
