// Where the mixer's blocks go: interleaved 16-bit stereo frames at the mix
// rate. The mixer paces itself by a real-time clock, so an output only takes
// the blocks; it never decides the timing.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <memory>

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    virtual bool Open(int rate) = 0;
    virtual void Write(const int16_t* frames, size_t count) = 0;
    // Everything written has been heard and nothing follows for now.
    virtual void Idle() {}

    // The output of a SoundKitOutput value; null for one this system lacks.
    static std::unique_ptr<SoundOutput> Create(int output);
    // Whether this system has such an output at all; no device is asked.
    static bool Exists(int output);
};

// Outputs that only Windows has.
std::unique_ptr<SoundOutput> CreateWaveOutput();
std::unique_ptr<SoundOutput> CreateDirectSoundOutput();
