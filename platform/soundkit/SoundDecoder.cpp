/*
 * Reads a source's first twelve bytes and rewinds it before handing it to the matching decoder,
 * with MP3 as the fallback; a source that cannot supply twelve yields null.
 */
#include "platform/soundkit/SoundDecoder.h"

#include <string.h>

std::unique_ptr<SoundDecoder> SoundDecoder::Open(std::unique_ptr<SoundSource> source)
{
    char head[12] = {};
    if (source == nullptr || !source->ReadExact(head, sizeof(head)) || !source->Seek(0, SEEK_SET))
        return nullptr;
    if (memcmp(head, "RIFF", 4) == 0 && memcmp(head + 8, "WAVE", 4) == 0)
        return OpenWavDecoder(std::move(source));
    if (memcmp(head, "OggS", 4) == 0)
        return OpenOggDecoder(std::move(source));
    return OpenMp3Decoder(std::move(source));
}
