// The scale that fits one rectangle into another keeping its aspect.
#pragma once

#include "platform/afx/Afx.h"

// The smaller of the width and height ratios, outer to inner; a ratio
// whose inner side is 0 counts as 1.
double GetFitScale(const RECT& inner, const RECT& outer);
