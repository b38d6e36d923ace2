// Ogg Vorbis files over libvorbisfile, read through the kit's source. A
// chained file whose later links change rate or channels ends where they do.
#include "platform/soundkit/SoundDecoder.h"

#include "platform/soundkit/SoundKit.h"

// Only our own callbacks: the header's stdio ones would go unused.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <string.h>

namespace {

size_t ReadSource(void* buffer, size_t size, size_t count, void* source)
{
    // The return value counts items, as fread's does, so a size of 0 would divide by zero below.
    if (size == 0)
        return 0;
    return static_cast<SoundSource*>(source)->Read(buffer, size * count) / size;
}

int SeekSource(void* source, ogg_int64_t offset, int origin)
{
    return static_cast<SoundSource*>(source)->Seek(offset, origin) ? 0 : -1;
}

long TellSource(void* source)
{
    return static_cast<long>(static_cast<SoundSource*>(source)->Tell());
}

// The close callback is null because m_source owns the source; ov_clear leaves it alone.
const ov_callbacks kSourceCallbacks = {ReadSource, SeekSource, nullptr, TellSource};

class OggDecoder : public SoundDecoder
{
public:
    ~OggDecoder() override
    {
        // m_file holds nothing to clear until ov_open_callbacks has succeeded.
        if (m_open)
            ov_clear(&m_file);
    }

    bool Open(std::unique_ptr<SoundSource> source)
    {
        m_source = std::move(source);
        if (ov_open_callbacks(m_source.get(), &m_file, nullptr, 0, kSourceCallbacks) != 0)
            return false;
        // Set before the checks below, so a file they refuse is still cleared by the destructor.
        m_open = true;
        // Here -1 means the current link, while for ov_pcm_total it means all links together.
        const vorbis_info* info = ov_info(&m_file, -1);
        const ogg_int64_t total = ov_pcm_total(&m_file, -1);
        if (info == nullptr || !IsPlayableFormat(info->rate, info->channels) || total < 0)
            return false;
        m_rate = static_cast<int>(info->rate);
        m_channels = info->channels;
        m_length = total;
        ReadComments();
        return true;
    }

    size_t Read(float* out, size_t frames) override
    {
        size_t done = 0;
        while (done < frames) {
            float** pcm = nullptr;
            int link = 0;
            const int want = static_cast<int>(frames - done > 4096 ? 4096 : frames - done);
            const long got = ov_read_float(&m_file, &pcm, want, &link);
            // A hole is a gap in the data; decoding can go on after it, so the loop asks again.
            if (got == OV_HOLE)
                continue;
            // Zero is the end and a negative value an error. The link is checked before the copy,
            // because m_channels must match the arrays in pcm; frames of a differing link are
            // dropped.
            if (got <= 0 || !SameFormat(link))
                break;
            // The library returns one array per channel; the output wants the channels
            // interleaved.
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < m_channels; ++c)
                    out[(done + i) * m_channels + c] = pcm[c][i];
            done += static_cast<size_t>(got);
        }
        return done;
    }

    bool Seek(int64_t frame) override { return frame >= 0 && frame <= m_length && ov_pcm_seek(&m_file, frame) == 0; }

private:
    bool SameFormat(int link)
    {
        const vorbis_info* info = ov_info(&m_file, link);
        return info != nullptr && info->rate == m_rate && info->channels == m_channels;
    }

    void ReadComments()
    {
        const vorbis_comment* comments = ov_comment(&m_file, -1);
        if (comments == nullptr)
            return;
        // Comments carry their own lengths, which are used in place of a search for a closing
        // zero.
        for (int i = 0; i < comments->comments; ++i) {
            const std::string text(comments->user_comments[i], comments->comment_lengths[i]);
            // Only the first equals sign splits: "TITLE=a=b" gives TITLE and "a=b". Text without
            // one becomes a name with an empty value.
            const size_t equals = text.find('=');
            SoundTag tag{SOUNDKIT_TAG_VORBISCOMMENT, text.substr(0, equals),
                         equals == std::string::npos ? "" : text.substr(equals + 1)};
            m_tags.push_back(std::move(tag));
        }
    }

    std::unique_ptr<SoundSource> m_source;
    OggVorbis_File m_file;
    bool m_open = false;
};

}  // namespace

std::unique_ptr<SoundDecoder> OpenOggDecoder(std::unique_ptr<SoundSource> source)
{
    auto decoder = std::make_unique<OggDecoder>();
    if (!decoder->Open(std::move(source)))
        return nullptr;
    return decoder;
}
