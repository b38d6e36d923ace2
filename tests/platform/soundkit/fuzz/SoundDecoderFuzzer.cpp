// Opens arbitrary bytes as a sound file from memory (WAV, Ogg or MP3 by their
// first bytes), decodes all of it, seeks into the middle and reads on.
#include "platform/soundkit/SoundDecoder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<SoundDecoder> decoder = SoundDecoder::Open(SoundSource::FromMemory(data, size));
    if (decoder == nullptr)
        return 0;
    std::vector<float> frames(1024 * static_cast<size_t>(decoder->Channels()));
    while (decoder->Read(frames.data(), 1024) > 0) {
    }
    if (decoder->Seek(decoder->LengthFrames() / 2))
        decoder->Read(frames.data(), 1024);
    return 0;
}
