// PCM WAV files, 8 (unsigned), 16, 24 and 32-bit, plain or extensible.
// Every chunk must lie inside the file: a size running past its end marks a
// damaged file, which is refused rather than guessed at.
#include "platform/soundkit/SoundDecoder.h"

#include <string.h>

namespace {

const uint16_t kFormatPcm = 1;
const uint16_t kFormatExtensible = 0xFFFE;
// The tail of the PCM sub-format GUID, after its first two bytes (1, 0).
const uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
const size_t kReadBlockBytes = 16384;

// Values are put together byte by byte, so neither the host's byte order nor the alignment of p
// matters.
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

class WavDecoder : public SoundDecoder
{
public:
    // Walks the chunks from byte 12, just past the RIFF header, and stops at the data chunk,
    // leaving the source at the first sample. Chunks of other kinds are skipped.
    bool Open(std::unique_ptr<SoundSource> source)
    {
        m_source = std::move(source);
        const int64_t size = m_source->Size();
        if (!m_source->Seek(12, SEEK_SET))
            return false;
        bool haveFormat = false;
        uint8_t head[8];
        while (m_source->ReadExact(head, sizeof(head))) {
            const int64_t chunkSize = U32(head + 4);
            const int64_t start = m_source->Tell();
            // Compared with the bytes left, in 64 bits, so a size near 4 GB cannot wrap.
            if (chunkSize > size - start)
                return false;
            if (memcmp(head, "fmt ", 4) == 0) {
                if (!ReadFormat(chunkSize))
                    return false;
                haveFormat = true;
            } else if (memcmp(head, "data", 4) == 0) {
                // The format has to come first, because StartData divides by the block size that
                // ReadFormat sets.
                return haveFormat && StartData(start, chunkSize);
            }
            // Chunks are padded to an even length: one of 5 bytes starting at 20 is followed by
            // the next header at 26.
            const int64_t next = start + chunkSize + (chunkSize & 1);
            if (next > size || !m_source->Seek(next, SEEK_SET))
                return false;
        }
        return false;
    }

    // Clips the request to the frames left, so chunks behind the samples are never played as
    // sound. The result is smaller than asked at the end or when the source runs short, and 0 once
    // the end is reached.
    size_t Read(float* out, size_t frames) override
    {
        const int64_t left = m_length - m_frame;
        if (static_cast<int64_t>(frames) > left)
            frames = static_cast<size_t>(left);
        // Whole frames per block: 16-bit stereo takes 4 bytes a frame, so 4096 frames; 24-bit
        // stereo takes 6, so 2730 frames and 16380 bytes.
        const size_t blockFrames = kReadBlockBytes / m_blockAlign;
        size_t done = 0;
        while (done < frames) {
            const size_t now = frames - done < blockFrames ? frames - done : blockFrames;
            if (!m_source->ReadExact(m_bytes.data(), now * m_blockAlign))
                break;
            Convert(m_bytes.data(), out + done * m_channels, now * m_channels);
            done += now;
            m_frame += static_cast<int64_t>(now);
        }
        return done;
    }

    bool Seek(int64_t frame) override
    {
        // The end itself is a valid target; the next Read then returns 0.
        if (frame < 0 || frame > m_length || !m_source->Seek(m_dataStart + frame * m_blockAlign, SEEK_SET))
            return false;
        m_frame = frame;
        return true;
    }

private:
    bool ReadFormat(int64_t chunkSize)
    {
        uint8_t fmt[40] = {};
        // A chunk of 16 to 39 bytes has just its first 16 read. The rest needs no skipping here,
        // since Open seeks onward from the chunk's start.
        if (chunkSize < 16 || !m_source->ReadExact(fmt, chunkSize >= 40 ? 40 : 16))
            return false;
        const uint16_t tag = U16(fmt);
        const uint32_t rate = U32(fmt + 4);
        const uint16_t channels = U16(fmt + 2);
        m_blockAlign = U16(fmt + 12);
        m_bits = U16(fmt + 14);
        if (tag == kFormatExtensible) {
            // The sub-format GUID begins at byte 24: its first two bytes carry the format code,
            // the other 14 are fixed.
            if (chunkSize < 40 || U16(fmt + 24) != kFormatPcm || memcmp(fmt + 26, kPcmGuidTail, 14) != 0)
                return false;
        } else if (tag != kFormatPcm) {
            return false;
        }
        // Samples must be tightly packed, for example 6 bytes a frame for 24-bit stereo, because
        // Convert steps by m_bits / 8 and would drift over padding.
        if (!IsPlayableFormat(rate, channels) || (m_bits != 8 && m_bits != 16 && m_bits != 24 && m_bits != 32) ||
            m_blockAlign != channels * (m_bits / 8))
            return false;
        m_rate = static_cast<int>(rate);
        m_channels = channels;
        return true;
    }

    bool StartData(int64_t start, int64_t size)
    {
        m_dataStart = start;
        // An incomplete last frame is dropped: 1003 bytes at 4 bytes a frame give 250 frames.
        m_length = size / m_blockAlign;
        m_bytes.resize(kReadBlockBytes);
        return true;
    }

    void Convert(const uint8_t* in, float* out, size_t samples) const
    {
        const size_t step = m_bits / 8;
        for (size_t i = 0; i < samples; ++i, in += step) {
            switch (m_bits) {
            // Unsigned with its middle at 128: 0 becomes -1, 128 becomes 0 and 255 about 0.99.
            case 8: out[i] = (in[0] - 128) / 128.0f; break;
            case 16: out[i] = static_cast<int16_t>(U16(in)) / 32768.0f; break;
            case 24:
                // The three bytes go to the top of the 32-bit value so that their sign bit becomes
                // its sign bit. FF FF FF becomes -256, which divided by 2^31 is one 24-bit step
                // below zero.
                out[i] = static_cast<int32_t>((in[0] << 8) | (in[1] << 16) | (static_cast<uint32_t>(in[2]) << 24)) /
                         2147483648.0f;
                break;
            default: out[i] = static_cast<int32_t>(U32(in)) / 2147483648.0f; break;
            }
        }
    }

    std::unique_ptr<SoundSource> m_source;
    std::vector<uint8_t> m_bytes;
    int64_t m_dataStart = 0;
    int64_t m_frame = 0;
    unsigned m_blockAlign = 0;
    unsigned m_bits = 0;
};

}  // namespace

std::unique_ptr<SoundDecoder> OpenWavDecoder(std::unique_ptr<SoundSource> source)
{
    auto decoder = std::make_unique<WavDecoder>();
    if (!decoder->Open(std::move(source)))
        return nullptr;
    return decoder;
}
