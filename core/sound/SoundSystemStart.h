// The application's start of the sound kit: 44100 Hz, 11 channels, on the
// kit's default output, else the wave output, else DirectSound.
#pragma once

#include "platform/afx/Afx.h"

// The kit calls the start makes; a test gives its own to see the order.
struct SoundStartCalls
{
    bool (*init)(int nMixRate, int nChannels, unsigned nFlags);
    void (*close)();
    bool (*setOutput)(int nOutput);
};

extern const SoundStartCalls kSoundKitCalls;

// TRUE when one of the three tries started the kit; nothing is shown when
// none did.
BOOL StartSoundSystem(const SoundStartCalls& calls = kSoundKitCalls);
