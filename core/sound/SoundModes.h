// The stream modes the engine opens and re-sets its streams with: 2D,
// 16-bit signed mono default format, with normal looping or without.
#pragma once

#include "platform/soundkit/SoundKit.h"

const unsigned kSoundOpen = SOUNDKIT_2D | SOUNDKIT_SIGNED | SOUNDKIT_MONO | SOUNDKIT_16BITS;  // 0x2130
const unsigned kSoundOpenLooping = kSoundOpen | SOUNDKIT_LOOP_NORMAL;                         // 0x2132
// SetLooping's modes carry accurate MPEG seeking and the loop bit either way.
const unsigned kSoundModeLooping = kSoundOpenLooping | SOUNDKIT_MPEG_ACCURATE;            // 0x22132
const unsigned kSoundModeOnce = kSoundOpen | SOUNDKIT_LOOP_OFF | SOUNDKIT_MPEG_ACCURATE;  // 0x22131
