// The decoders on files sox, oggenc, vorbiscomment and lame made, and on
// damaged files: each damaged one is refused, none crashes or hangs.
#include "platform/soundkit/SoundDecoder.h"
#include "platform/soundkit/SoundKit.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// Opens sound files from disk and from memory, then compares what the decoder reports (rate,
// channels, length, tags) with what it delivers when read to the end. Fixtures come from a folder
// under the build directory, so they have to be there before the tests run. Files for the refusal
// test are built or cut in memory: Wav writes headers with chosen fields, and ReadFixture supplies
// real Ogg and MP3 bytes to shorten.
const std::string kFixtures = TestPath(QZ_BUILD_DIR "/sound-fixtures/");

std::unique_ptr<SoundDecoder> OpenFixture(const std::string& name)
{
    return SoundDecoder::Open(SoundSource::OpenFile(kFixtures + name));
}

std::vector<uint8_t> ReadFixture(const std::string& name)
{
    // A file that cannot be opened gives an empty vector; callers must check for that before
    // cutting pieces out of it.
    std::vector<uint8_t> bytes;
    FILE* file = fopen((kFixtures + name).c_str(), "rb");
    if (file == nullptr)
        return bytes;
    // An int, because EOF must stay distinct from the byte 0xFF.
    int c;
    while ((c = fgetc(file)) != EOF)
        bytes.push_back(static_cast<uint8_t>(c));
    fclose(file);
    return bytes;
}

// Reads the whole stream; the frames read and the largest sample.
int64_t DecodeAll(SoundDecoder& decoder, float& peak)
{
    // Read counts in frames, one sample per channel, so the buffer holds 512 times the channel
    // count and the peak loop covers got times that count.
    std::vector<float> frames(512 * static_cast<size_t>(decoder.Channels()));
    int64_t total = 0;
    peak = 0;
    for (size_t got; (got = decoder.Read(frames.data(), 512)) > 0; total += static_cast<int64_t>(got))
        for (size_t i = 0; i < got * decoder.Channels(); ++i)
            peak = std::max(peak, frames[i] < 0 ? -frames[i] : frames[i]);
    return total;
}

struct FormatCase
{
    const char* file;
    int rate;
    int64_t frames;  // -1: about `seconds` long (the encoders pad)
    // Compared only when frames is -1.
    double seconds;
};

TEST(SoundDecoder, FixturesDecodeWithTheirFormatAndLength)
{
    // Exact lengths are rate times duration: 22050 * 1.5 = 33075 and 44100 * 0.3 = 13230 frames.
    const FormatCase cases[] = {
        {"tone8-22050.wav", 22050, 22050, 1},   {"tone16-44100.wav", 44100, 44100, 1},
        {"tone24-44100.wav", 44100, 44100, 1},  {"tone-1.5s-22050.wav", 22050, 33075, 1.5},
        {"five-seconds.ogg", 44100, 220500, 5}, {"short-a.ogg", 44100, 13230, 0.3},
        {"tagged.mp3", 44100, -1, 0.3},         {"untagged.mp3", 44100, -1, 0.3},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<SoundDecoder> decoder = OpenFixture(c.file);
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->Rate(), c.rate);
        EXPECT_EQ(decoder->Channels(), 1);
        // An MP3 length may be off by 0.06 s, which is 2646 frames at 44100.
        if (c.frames >= 0)
            EXPECT_EQ(decoder->LengthFrames(), c.frames);
        else
            EXPECT_NEAR(decoder->LengthFrames() / double(c.rate), c.seconds, 0.06);
        float peak = 0;
        EXPECT_EQ(DecodeAll(*decoder, peak), decoder->LengthFrames());
        // A sine at half scale: loud enough to be the tone, never clipped.
        EXPECT_GT(peak, 0.4f);
        EXPECT_LT(peak, 0.6f);
        // Seeking to the middle leaves half to read.
        ASSERT_TRUE(decoder->Seek(decoder->LengthFrames() / 2));
        // Half of an odd length is rounded down: 33075 / 2 seeks to 16537 and leaves 16538 frames
        // against 16537.5, hence a tolerance.
        EXPECT_NEAR(double(DecodeAll(*decoder, peak)), decoder->LengthFrames() / 2.0, 2);
        EXPECT_FALSE(decoder->Seek(decoder->LengthFrames() + 1));
        EXPECT_FALSE(decoder->Seek(-1));
    }
}

TEST(SoundDecoder, OggCommentsAreReadAsTheStreamSpellsThem)
{
    std::unique_ptr<SoundDecoder> decoder = OpenFixture("five-seconds.ogg");
    ASSERT_NE(decoder, nullptr);
    ASSERT_EQ(decoder->Tags().size(), 2u);
    EXPECT_EQ(decoder->Tags()[0].kind, SOUNDKIT_TAG_VORBISCOMMENT);
    EXPECT_EQ(decoder->Tags()[0].name + "=" + decoder->Tags()[0].value, "TITLE=a");
    EXPECT_EQ(decoder->Tags()[1].name + "=" + decoder->Tags()[1].value, "VERSION=b");
    decoder = OpenFixture("lower-case.ogg");
    ASSERT_EQ(decoder->Tags().size(), 1u);
    EXPECT_EQ(decoder->Tags()[0].name, "artist");
    EXPECT_TRUE(OpenFixture("no-comments.ogg")->Tags().empty());
}

TEST(SoundDecoder, Mp3TagsAreId3FieldsAndAnUntaggedFileHasNone)
{
    std::unique_ptr<SoundDecoder> decoder = OpenFixture("tagged.mp3");
    ASSERT_NE(decoder, nullptr);
    bool title = false;
    // Which field holds the title is left open: one tag with the right value is enough, but none
    // may claim to be a Vorbis comment.
    for (const SoundTag& tag : decoder->Tags()) {
        EXPECT_NE(tag.kind, SOUNDKIT_TAG_VORBISCOMMENT);
        title = title || tag.value == "tagged";
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(OpenFixture("untagged.mp3")->Tags().empty());
}

// A PCM WAV header: 12 bytes RIFF, a fmt chunk of 16 and a data chunk.
std::vector<uint8_t> Wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataSize,
                         size_t dataBytes)
{
    std::vector<uint8_t> w;
    // WAV numbers are little-endian: low byte first here, low half first in u32.
    auto u16 = [&w](uint32_t v) {
        w.push_back(v & 0xFF);
        w.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto text = [&w](const char* t) { w.insert(w.end(), t, t + 4); };
    const uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    text("RIFF");
    // 36 is what follows this field before the samples: 4 bytes for WAVE, 24 for the fmt chunk
    // with its head, 8 for the data head.
    u32(36 + dataSize);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(tag);
    u16(channels);
    u32(rate);
    u32(rate * align);
    u16(align);
    u16(bits);
    text("data");
    // The size claimed and the bytes really appended are separate arguments, so a header can
    // promise 1000 bytes while 10 follow.
    u32(dataSize);
    w.resize(w.size() + dataBytes, 0x80);
    return w;
}

TEST(SoundDecoder, DamagedFilesAreRefused)
{
    std::vector<uint8_t> ogg = ReadFixture("short-a.ogg");
    std::vector<uint8_t> mp3 = ReadFixture("untagged.mp3");
    ASSERT_FALSE(ogg.empty());
    ASSERT_FALSE(mp3.empty());
    std::vector<uint8_t> garbage(5000);
    // The values repeat every 251 bytes and stay within 0 to 250; 0xFF, with which an MP3 frame
    // begins, does not occur.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 7919 % 251);
    std::vector<uint8_t> oggGarbage = garbage;
    // Only the signature is made right, so it is the bytes after it that have to fail.
    memcpy(oggGarbage.data(), "OggS", 4);
    std::vector<uint8_t> wavChunkPastEnd = Wav(1, 1, 8000, 16, 100, 0);
    // 44 bytes of header minus 8 leave 36, which end right after the fmt chunk.
    wavChunkPastEnd.resize(wavChunkPastEnd.size() - 8);  // the data chunk's head cut short
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"data chunk past the end", Wav(1, 1, 8000, 16, 1000, 10)},
        {"data chunk head cut", wavChunkPastEnd},
        {"zero rate", Wav(1, 1, 0, 16, 100, 100)},
        {"huge rate", Wav(1, 1, 0xFFFFFFFFu, 16, 100, 100)},
        {"zero channels", Wav(1, 0, 8000, 16, 100, 100)},
        {"huge channel count", Wav(1, 0xFFFF, 8000, 16, 100, 100)},
        {"12 bits", Wav(1, 1, 8000, 12, 100, 100)},
        {"not PCM", Wav(3, 1, 8000, 32, 100, 100)},
        {"extensible without its extension", Wav(0xFFFE, 1, 8000, 16, 100, 100)},
        {"Ogg head only", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 200)},
        {"Ogg garbage", oggGarbage},
        {"MP3 cut inside its first frame", std::vector<uint8_t>(mp3.begin(), mp3.begin() + 60)},
        {"garbage", garbage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SoundDecoder::Open(SoundSource::FromMemory(c.bytes.data(), c.bytes.size())), nullptr);
    }
    // A sound WAV of the same making opens: the cases above fail for their fault.
    std::vector<uint8_t> sound = Wav(1, 1, 8000, 16, 100, 100);
    EXPECT_NE(SoundDecoder::Open(SoundSource::FromMemory(sound.data(), sound.size())), nullptr);
}

TEST(SoundDecoder, FoldersAndMissingFilesHaveNoSource)
{
    EXPECT_EQ(SoundSource::OpenFile(TestPath(QZ_BUILD_DIR)), nullptr);
    EXPECT_EQ(SoundSource::OpenFile(kFixtures + "missing.ogg"), nullptr);
}

}  // namespace
