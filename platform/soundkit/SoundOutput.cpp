/*
 * Turns a SoundKitOutput value into an output object. The two device outputs are compiled in only
 * on Windows, so the cases in Create and Exists have to change together.
 */
#include "platform/soundkit/SoundOutput.h"

#include "platform/soundkit/SoundKit.h"

namespace {

class NullOutput : public SoundOutput
{
public:
    bool Open(int) override { return true; }
    void Write(const int16_t*, size_t) override {}
};

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::Create(int output)
{
    switch (output) {
    case SOUNDKIT_OUTPUT_NULL: return std::make_unique<NullOutput>();
#ifdef _WIN32
    case SOUNDKIT_OUTPUT_WAVE: return CreateWaveOutput();
    case SOUNDKIT_OUTPUT_DSOUND: return CreateDirectSoundOutput();
#endif
    // SOUNDKIT_OUTPUT_DEFAULT ends here too, since it names no single output.
    default: return nullptr;
    }
}

bool SoundOutput::Exists(int output)
{
#ifdef _WIN32
    if (output == SOUNDKIT_OUTPUT_WAVE || output == SOUNDKIT_OUTPUT_DSOUND)
        return true;
#endif
    return output == SOUNDKIT_OUTPUT_NULL;
}
