/*
 * Tries the kit's init up to three times; after a failure it closes the kit before choosing the
 * next output, and a success ends the search.
 */
#include "core/sound/SoundSystemStart.h"

#include "platform/soundkit/SoundKit.h"

const SoundStartCalls kSoundKitCalls = {SoundKit_Init, SoundKit_Close, SoundKit_SetOutput};

BOOL StartSoundSystem(const SoundStartCalls& calls)
{
    const int kMixRate = 44100;
    const int kChannels = 11;
    if (calls.init(kMixRate, kChannels, 0))
        return TRUE;
    for (int nOutput : {SOUNDKIT_OUTPUT_WAVE, SOUNDKIT_OUTPUT_DSOUND}) {
        calls.close();
        calls.setOutput(nOutput);
        if (calls.init(kMixRate, kChannels, 0))
            return TRUE;
    }
    return FALSE;
}
