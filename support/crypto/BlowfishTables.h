// The initial state of every Blowfish key schedule.
#pragma once

#include <cstdint>

enum { kBlowfishRounds = 16 };

extern const uint32_t kBlowfishInitialP[kBlowfishRounds + 2];
extern const uint32_t kBlowfishInitialS[4][256];
