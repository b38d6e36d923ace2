// MPEG audio files over mpg123, read through the kit's source. The whole file
// is scanned at open, so the length is exact and seeking lands on the frame
// asked for. A stream that changes its format part way ends there.
#include "platform/soundkit/SoundDecoder.h"
#include "platform/soundkit/SoundKit.h"

#include <mpg123.h>

#include <sys/types.h>

namespace {

mpg123_ssize_t ReadSource(void* source, void* buffer, size_t count)
{
    return static_cast<mpg123_ssize_t>(static_cast<SoundSource*>(source)->Read(buffer, count));
}

// Answers as lseek does: the position reached, or -1 on failure.
off_t SeekSource(void* source, off_t offset, int origin)
{
    SoundSource* s = static_cast<SoundSource*>(source);
    return s->Seek(offset, origin) ? static_cast<off_t>(s->Tell()) : -1;
}

const char* const kId3v1Names[] = {"TITLE", "ARTIST", "ALBUM", "YEAR", "COMMENT"};

// ID3v1 fields have a fixed width and need not end in a zero byte, so the size bounds the scan;
// padding blanks at the end are then dropped.
std::string FixedText(const char* text, size_t size)
{
    size_t n = 0;
    while (n < size && text[n] != '\0')
        ++n;
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return std::string(text, n);
}

class Mp3Decoder : public SoundDecoder
{
public:
    ~Mp3Decoder() override
    {
        // This body runs before m_source is destroyed, so the handle does not outlive the source
        // its callbacks read.
        if (m_handle != nullptr) {
            mpg123_close(m_handle);
            mpg123_delete(m_handle);
        }
    }

    bool Open(std::unique_ptr<SoundSource> source)
    {
        m_source = std::move(source);
        m_handle = mpg123_new(nullptr, nullptr);
        if (m_handle == nullptr || !AcceptSixteenBitOnly())
            return false;
        mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // The callbacks must be in place before the handle is opened on the source; the null
        // cleanup leaves the source in m_source's ownership.
        if (mpg123_replace_reader_handle(m_handle, ReadSource, SeekSource, nullptr) != MPG123_OK ||
            mpg123_open_handle(m_handle, m_source.get()) != MPG123_OK || mpg123_scan(m_handle) != MPG123_OK)
            return false;
        long rate = 0;
        int channels = 0, encoding = 0;
        const off_t length = mpg123_length(m_handle);
        if (mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK || !IsPlayableFormat(rate, channels) ||
            length < 0)
            return false;
        m_rate = static_cast<int>(rate);
        m_channels = channels;
        m_length = length;
        ReadTags();
        return true;
    }

    size_t Read(float* out, size_t frames) override
    {
        size_t done = 0;
        while (done < frames) {
            // Reading in steps of at most 4096 frames bounds m_pcm whatever the caller asks for.
            const size_t want = frames - done > 4096 ? 4096 : frames - done;
            m_pcm.resize(want * m_channels);
            size_t bytes = 0;
            const int result = mpg123_read(m_handle, m_pcm.data(), m_pcm.size() * sizeof(int16_t), &bytes);
            // Bytes to whole frames: 16384 bytes of stereo are 4096 frames.
            const size_t got = bytes / (sizeof(int16_t) * m_channels);
            for (size_t i = 0; i < got * m_channels; ++i)
                out[done * m_channels + i] = m_pcm[i] / 32768.0f;
            done += got;
            // MPG123_NEW_FORMAT is a notice, not an error. If it brought no samples and the rate
            // and channels are still those of Open, reading goes on.
            if (result == MPG123_NEW_FORMAT && got == 0 && SameFormat())
                continue;
            // Samples that came with the final result are already counted in done, so the last
            // short piece is not lost.
            if (result != MPG123_OK || got == 0)
                break;
        }
        return done;
    }

    bool Seek(int64_t frame) override
    {
        // The length itself is an accepted target: the end of the file.
        return frame >= 0 && frame <= m_length && mpg123_seek(m_handle, static_cast<off_t>(frame), SEEK_SET) >= 0;
    }

private:
    bool SameFormat()
    {
        long rate = 0;
        int channels = 0, encoding = 0;
        return mpg123_getformat(m_handle, &rate, &channels, &encoding) == MPG123_OK && rate == m_rate &&
               channels == m_channels;
    }

    // Clears the handle's formats, then allows signed 16-bit alone at the library's rates. Read
    // depends on this, since it takes the bytes in m_pcm as int16_t.
    bool AcceptSixteenBitOnly()
    {
        const long* rates = nullptr;
        size_t count = 0;
        mpg123_rates(&rates, &count);
        if (mpg123_format_none(m_handle) != MPG123_OK)
            return false;
        for (size_t i = 0; i < count; ++i)
            mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        return true;
    }

    void ReadTags()
    {
        mpg123_id3v1* v1 = nullptr;
        mpg123_id3v2* v2 = nullptr;
        // The tag structures belong to the handle; their text is copied into m_tags.
        if ((mpg123_meta_check(m_handle) & MPG123_ID3) == 0 || mpg123_id3(m_handle, &v1, &v2) != MPG123_OK)
            return;
        if (v1 != nullptr) {
            const char* fields[] = {v1->title, v1->artist, v1->album, v1->year, v1->comment};
            const size_t sizes[] = {sizeof(v1->title), sizeof(v1->artist), sizeof(v1->album), sizeof(v1->year),
                                    sizeof(v1->comment)};
            for (size_t i = 0; i < 5; ++i)
                m_tags.push_back({SOUNDKIT_TAG_ID3V1, kId3v1Names[i], FixedText(fields[i], sizes[i])});
        }
        for (size_t i = 0; v2 != nullptr && i < v2->texts; ++i) {
            const mpg123_text& text = v2->text[i];
            // The fill count includes the closing zero, so "Song" has fill 5 and gives 4
            // characters; testing for 0 first keeps the subtraction from wrapping.
            const std::string value = text.text.fill > 0 ? std::string(text.text.p, text.text.fill - 1) : "";
            // A frame id is four characters with no closing zero, hence the explicit length.
            m_tags.push_back({SOUNDKIT_TAG_ID3V2, std::string(text.id, 4), value});
        }
    }

    std::unique_ptr<SoundSource> m_source;
    mpg123_handle* m_handle = nullptr;
    std::vector<int16_t> m_pcm;
};

}  // namespace

std::unique_ptr<SoundDecoder> OpenMp3Decoder(std::unique_ptr<SoundSource> source)
{
    auto decoder = std::make_unique<Mp3Decoder>();
    if (!decoder->Open(std::move(source)))
        return nullptr;
    return decoder;
}
