// A decoder of one sound file: its format, length, tags and its samples as
// interleaved floats, read in order, with seeking to a frame.
#pragma once

#include "platform/soundkit/SoundSource.h"

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

// The limits a file must keep to be decoded at all.
const int kSoundMinRate = 1000;
const int kSoundMaxRate = 384000;
const int kSoundMaxChannels = 8;

struct SoundTag
{
    int kind;  // a SoundKitTagKind
    std::string name;
    std::string value;
};

class SoundDecoder
{
public:
    virtual ~SoundDecoder() = default;

    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    // Frames in the file; the decoders know it exactly once opened.
    int64_t LengthFrames() const { return m_length; }
    const std::vector<SoundTag>& Tags() const { return m_tags; }

    // Reads up to `frames` frames into out (frames * Channels() floats in
    // -1..1); 0 at the end or on a damaged part (which ends the stream).
    virtual size_t Read(float* out, size_t frames) = 0;
    // Moves to a frame inside 0..LengthFrames().
    virtual bool Seek(int64_t frame) = 0;

    // Opens the source by what its first bytes hold (RIFF WAVE, Ogg, else
    // MP3); null when it is none of them or does not decode.
    static std::unique_ptr<SoundDecoder> Open(std::unique_ptr<SoundSource> source);

protected:
    // Whether a format read from a file is one the kit plays.
    static bool IsPlayableFormat(int64_t rate, int64_t channels)
    {
        return rate >= kSoundMinRate && rate <= kSoundMaxRate && channels >= 1 && channels <= kSoundMaxChannels;
    }

    int m_rate = 0;
    int m_channels = 0;
    int64_t m_length = 0;
    std::vector<SoundTag> m_tags;
};

std::unique_ptr<SoundDecoder> OpenWavDecoder(std::unique_ptr<SoundSource> source);
std::unique_ptr<SoundDecoder> OpenOggDecoder(std::unique_ptr<SoundSource> source);
std::unique_ptr<SoundDecoder> OpenMp3Decoder(std::unique_ptr<SoundSource> source);
