// The kit's state: channels, open streams and the one mixer thread. The
// mixer works in blocks of 10 ms and stays at most 100 ms ahead of a
// real-time clock that starts when sound starts, so positions and ends keep
// real time whatever pace the output takes blocks at. A stream's end is
// reported when it is heard, not when it is mixed. With nothing to play the
// thread waits and never wakes.
#include "platform/soundkit/SoundKit.h"

#include "platform/soundkit/SoundDecoder.h"
#include "platform/soundkit/SoundOutput.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

// A finishing stream has had its last frames mixed but not yet heard; it keeps its channel until
// endDue, when FireDueEnds detaches it and makes it stopped.
enum class StreamState { stopped, playing, finishing };

struct SoundKitStream
{
    std::unique_ptr<SoundDecoder> decoder;
    // Tells this stream from a later one that happens to get the same address; see DueEnd.
    uint64_t serial = 0;
    bool loop = false;
    StreamState state = StreamState::stopped;
    bool ended = false;  // played to its end; the next play starts it again
    int channel = -1;
    Clock::time_point endDue;
    SOUNDKIT_ENDCALLBACK callback = nullptr;
    void* userData = nullptr;
    // Decoded frames; buffer frame 0 is the file's frame bufferStart (after a
    // loop's wrap that may be negative: the frames after it start again at 0).
    std::vector<float> buffer;
    size_t bufferFrames = 0;
    int64_t bufferStart = 0;
    double cursor = 0;  // frames into the buffer
};

namespace {

const size_t kBufferFrames = 4096;
const std::chrono::milliseconds kLead(100);

struct Channel
{
    SoundKitStream* stream = nullptr;
    int volume = 255;
    bool paused = false;
};

// An end noted under the kit's lock and reported after it is released. The pointer may be stale by
// then, so it is looked up in m_streams, and the serial compared, before it is followed.
struct DueEnd
{
    SoundKitStream* stream;
    uint64_t serial;
};

// Atomic because SoundKit_GetError and the failures in SoundKit_StreamOpen use it without a lock.
std::atomic<int> g_error{SOUNDKIT_ERR_NONE};
// Held while an end callback runs, and by the calls that withdraw one: taken
// before any other lock of the kit.
std::recursive_mutex g_callbackMutex;
int g_output = SOUNDKIT_OUTPUT_DEFAULT;

bool Fail(int error)
{
    g_error = error;
    return false;
}

class Kit
{
public:
    // No device is touched here: opening one costs a program that may never
    // sound a large part of its start.
    Kit(int rate, int channels, std::vector<int> outputs) : m_outputs(std::move(outputs))
    {
        m_rate = rate;
        // Ten milliseconds, rounded down: 441 frames at 44100 Hz, 110 at 11025.
        m_blockFrames = static_cast<size_t>(rate / 100);
        m_channels.assign(static_cast<size_t>(channels), Channel());
    }

    ~Kit()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Set under the lock so the mixer cannot miss it between testing m_quit and starting
            // to wait.
            m_quit = true;
        }
        m_wake.notify_all();
        // The mixer has to be gone before the streams it reads are deleted. Without a successful
        // HaveOutput there is no thread to join.
        if (m_thread.joinable())
            m_thread.join();
        for (auto& entry : m_streams)
            delete entry.first;
    }

    // Opens the first output of the list that opens, and starts the mixer
    // on it; called with the kit's lock held. One that failed is not tried
    // again, so a system without sound pays for the attempt once.
    bool HaveOutput()
    {
        if (m_output != nullptr || m_outputFailed)
            return m_output != nullptr;
        for (int output : m_outputs) {
            std::unique_ptr<SoundOutput> opened = SoundOutput::Create(output);
            if (opened != nullptr && opened->Open(m_rate)) {
                m_output = std::move(opened);
                // Run uses m_output, so that is set first. The new thread then blocks on the kit's
                // lock until the caller lets go of it.
                m_thread = std::thread([this] { Run(); });
                return true;
            }
        }
        m_outputFailed = true;
        return false;
    }

    bool IsOutputOpen() const { return m_output != nullptr; }

    std::mutex& Mutex() { return m_mutex; }
    void Wake() { m_wake.notify_all(); }

    bool IsStream(SoundKitStream* stream) const { return m_streams.count(stream) != 0; }
    bool IsChannel(int channel) const { return channel >= 0 && channel < static_cast<int>(m_channels.size()); }
    Channel& ChannelAt(int channel) { return m_channels[static_cast<size_t>(channel)]; }
    std::vector<Channel>& Channels() { return m_channels; }

    void Add(SoundKitStream* stream)
    {
        stream->serial = ++m_serial;
        m_streams[stream] = stream->serial;
    }

    void Remove(SoundKitStream* stream)
    {
        Detach(*stream);
        m_streams.erase(stream);
    }

    // Leaves the buffer and cursor alone, so a stream pushed off its channel resumes where it was
    // when played again.
    void Detach(SoundKitStream& stream)
    {
        if (IsChannel(stream.channel) && ChannelAt(stream.channel).stream == &stream)
            ChannelAt(stream.channel).stream = nullptr;
        stream.channel = -1;
        stream.state = StreamState::stopped;
    }

private:
    bool IsMixing(const Channel& channel) const
    {
        return channel.stream != nullptr && !channel.paused && channel.stream->state == StreamState::playing;
    }

    bool AnyMixing() const
    {
        return std::any_of(m_channels.begin(), m_channels.end(), [this](const Channel& c) { return IsMixing(c); });
    }

    // The moment the last mixed frame is due to be heard: 4410 frames at 44100 Hz end 100 ms after
    // m_clockStart.
    Clock::time_point HeardUntil() const
    {
        return m_clockStart + std::chrono::microseconds(static_cast<int64_t>(m_mixed) * 1000000 / m_rate);
    }

    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Starts as true, so Idle is not called on an output that has had no block yet.
        bool idle = true;
        while (!m_quit) {
            FireDueEnds(lock);
            // FireDueEnds gives up the lock while it runs callbacks, so m_quit may have changed.
            if (m_quit)
                break;
            if (!AnyMixing()) {
                // Wake for the next end to report and for the last block
                // to be heard; after that, only for new work.
                Clock::time_point next = Clock::time_point::max();
                if (Clock::now() < HeardUntil())
                    next = HeardUntil();
                for (const Channel& c : m_channels)
                    if (c.stream != nullptr && c.stream->state == StreamState::finishing)
                        next = std::min(next, c.stream->endDue);
                if (next != Clock::time_point::max()) {
                    m_wake.wait_until(lock, next);
                } else if (!idle) {
                    idle = true;
                    lock.unlock();
                    // By the kit's clock nothing is left to be heard when this is reached. The
                    // lock is released for the call, and the loop then looks again for work that
                    // arrived meanwhile.
                    m_output->Idle();
                    lock.lock();
                } else {
                    m_wake.wait(lock);
                }
                continue;
            }
            idle = false;
            // The clock has passed everything mixed: at the first block, after a silence or when
            // the mixer fell behind. Starting it afresh avoids a rush of blocks to catch up.
            if (Clock::now() > HeardUntil()) {
                m_clockStart = Clock::now();
                m_mixed = 0;
            }
            MixBlock();
            lock.unlock();
            // Only this thread uses m_block, so a slow output can be waited for without holding up
            // the kit's calls.
            m_output->Write(m_block.data(), m_blockFrames);
            lock.lock();
            m_mixed += m_blockFrames;
            // At 44100 Hz ten blocks reach 100 ms and need no wait; after the eleventh the mixer
            // sleeps until 10 ms past the clock's start.
            const Clock::time_point resume = HeardUntil() - kLead;
            while (!m_quit && Clock::now() < resume)
                m_wake.wait_until(lock, resume);
        }
    }

    // Ends that are heard by now: the streams leave their channels, then the
    // callbacks run outside the kit's lock, each checked again under the
    // callback lock so that a stream closed or disarmed meanwhile stays quiet.
    void FireDueEnds(std::unique_lock<std::mutex>& lock)
    {
        std::vector<DueEnd> due;
        const Clock::time_point now = Clock::now();
        for (Channel& c : m_channels) {
            SoundKitStream* s = c.stream;
            if (s != nullptr && s->state == StreamState::finishing && s->endDue <= now) {
                // Detached before the callback runs, so the callback finds the channel free.
                Detach(*s);
                due.push_back({s, s->serial});
            }
        }
        if (due.empty())
            return;
        // A callback may call the kit, which locks the same non-recursive mutex, and
        // g_callbackMutex must be taken before it.
        lock.unlock();
        for (const DueEnd& end : due) {
            std::lock_guard<std::recursive_mutex> callbackLock(g_callbackMutex);
            SOUNDKIT_ENDCALLBACK callback = nullptr;
            void* userData = nullptr;
            {
                std::lock_guard<std::mutex> stateLock(m_mutex);
                auto found = m_streams.find(end.stream);
                if (found == m_streams.end() || found->second != end.serial)
                    continue;
                callback = end.stream->callback;
                userData = end.stream->userData;
            }
            if (callback != nullptr)
                callback(end.stream, nullptr, 0, userData);
        }
        lock.lock();
    }

    void MixBlock()
    {
        m_mix.assign(m_blockFrames * 2, 0.0f);
        for (Channel& c : m_channels) {
            if (!IsMixing(c))
                continue;
            SoundKitStream& s = *c.stream;
            const size_t mixed = MixStream(s, c.volume / 255.0f);
            if (mixed < m_blockFrames) {
                s.state = StreamState::finishing;
                s.ended = true;
                // The end falls inside the block: with 44100 frames mixed at 44100 Hz and 220 more
                // from this one, it is due 1.004988 s after the clock's start.
                s.endDue =
                    m_clockStart + std::chrono::microseconds(static_cast<int64_t>(m_mixed + mixed) * 1000000 / m_rate);
                s.bufferStart = s.decoder->LengthFrames();
                s.bufferFrames = 0;
                s.cursor = 0;
            }
        }
        m_block.resize(m_blockFrames * 2);
        // Channels are summed in float without a limit and clipped only here: a sum of 1.5 would
        // be 49150 and becomes 32767.
        for (size_t i = 0; i < m_mix.size(); ++i)
            m_block[i] = static_cast<int16_t>(std::clamp(m_mix[i] * 32767.0f, -32768.0f, 32767.0f));
    }

    // Adds the stream, resampled by linear interpolation, to the block; the
    // frames mixed, fewer than a block when it ended.
    size_t MixStream(SoundKitStream& s, float gain)
    {
        const int channels = s.decoder->Channels();
        // File frames per output frame: 0.5 for a 22050 Hz file mixed at 44100.
        const double step = static_cast<double>(s.decoder->Rate()) / m_rate;
        for (size_t i = 0; i < m_blockFrames; ++i) {
            if (!HaveNextFrame(s))
                return i;
            // A cursor of 10.25 takes frame 10 plus a quarter of the way to frame 11.
            // HaveNextFrame has made sure both are in the buffer.
            const size_t k = static_cast<size_t>(s.cursor);
            const float t = static_cast<float>(s.cursor - k);
            const float* a = &s.buffer[k * channels];
            const float* b = a + channels;
            // Mono goes to both sides; of more than two channels only the first two are heard.
            const int right = channels > 1 ? 1 : 0;
            m_mix[i * 2] += (a[0] + (b[0] - a[0]) * t) * gain;
            m_mix[i * 2 + 1] += (a[right] + (b[right] - a[right]) * t) * gain;
            s.cursor += step;
        }
        return m_blockFrames;
    }

    // Makes the frames at the cursor and after it decoded; false at the end
    // of a stream that does not loop.
    bool HaveNextFrame(SoundKitStream& s)
    {
        const size_t channels = static_cast<size_t>(s.decoder->Channels());
        while (static_cast<size_t>(s.cursor) + 1 >= s.bufferFrames) {
            // The frames before the cursor are dropped, and keep is their number. With 4096 in the
            // buffer and the cursor at 4095.25, 4095 go, one moves to the front and the cursor
            // becomes 0.25. The minimum matters when a large step has carried the cursor past the
            // buffer.
            const size_t keep = std::min(static_cast<size_t>(s.cursor), s.bufferFrames);
            std::copy(s.buffer.begin() + keep * channels, s.buffer.begin() + s.bufferFrames * channels,
                      s.buffer.begin());
            s.bufferFrames -= keep;
            s.bufferStart += static_cast<int64_t>(keep);
            s.cursor -= static_cast<double>(keep);
            // At most one frame is left over here, so there is always room to read into.
            s.buffer.resize(kBufferFrames * channels);
            size_t got = s.decoder->Read(&s.buffer[s.bufferFrames * channels], kBufferFrames - s.bufferFrames);
            if (got == 0) {
                if (!s.loop || !s.decoder->Seek(0))
                    return false;
                // A second read of 0 straight after the rewind means the file gives no frames;
                // without the test below a looping stream would spin here forever.
                got = s.decoder->Read(&s.buffer[s.bufferFrames * channels], kBufferFrames - s.bufferFrames);
                if (got == 0)
                    return false;
                // The frame left from the last pass sits just before the file's frame 0, so one
                // left over makes the start -1 and the interpolation runs across the seam.
                s.bufferStart = -static_cast<int64_t>(s.bufferFrames);
            }
            s.bufferFrames += got;
        }
        return true;
    }

    // Guards the channels, the streams and the clock; m_mix and m_block belong to the mixer thread
    // alone.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_quit = false;
    int m_rate = 44100;
    size_t m_blockFrames = 441;
    std::vector<Channel> m_channels;
    std::map<SoundKitStream*, uint64_t> m_streams;
    uint64_t m_serial = 0;
    std::vector<int> m_outputs;
    std::unique_ptr<SoundOutput> m_output;
    bool m_outputFailed = false;
    Clock::time_point m_clockStart;
    uint64_t m_mixed = 0;
    std::vector<float> m_mix;
    std::vector<int16_t> m_block;
};

std::mutex g_lifeMutex;  // start and close
Kit* g_kit = nullptr;

// The kit's lock for one call, or a failure when the kit is not running.
class Call
{
public:
    // g_lifeMutex is held for the whole call, so the kit cannot be deleted under it; the kit's own
    // lock is taken second and, being the later member, released first.
    Call() : m_life(g_lifeMutex)
    {
        g_error = SOUNDKIT_ERR_NONE;
        if (g_kit == nullptr) {
            Fail(SOUNDKIT_ERR_UNINITIALIZED);
            return;
        }
        m_state = std::unique_lock<std::mutex>(g_kit->Mutex());
    }

    explicit operator bool() const { return m_state.owns_lock(); }
    Kit& kit() { return *g_kit; }

    bool Stream(SoundKitStream* stream)
    {
        // The pointer is only compared with the registered ones, so a closed or null stream is
        // refused without being read.
        return *this && (g_kit->IsStream(stream) || Fail(SOUNDKIT_ERR_INVALID_PARAM));
    }
    bool Channel(int channel) { return *this && (g_kit->IsChannel(channel) || Fail(SOUNDKIT_ERR_INVALID_PARAM)); }
    bool ChannelOrAll(int channel) { return channel == SOUNDKIT_ALL_CHANNELS ? bool(*this) : Channel(channel); }

private:
    std::lock_guard<std::mutex> m_life;
    std::unique_lock<std::mutex> m_state;
};

// Runs fn on the channel, or on every channel for SOUNDKIT_ALL_CHANNELS.
template <typename Fn>
void ForChannels(Kit& kit, int channel, Fn fn)
{
    if (channel != SOUNDKIT_ALL_CHANNELS) {
        fn(kit.ChannelAt(channel));
        return;
    }
    for (::Channel& c : kit.Channels())
        fn(c);
}

// Discards the decoded frames along with the move. A finishing stream goes back to playing, which
// cancels its pending end; a failed seek changes none of these fields.
bool Rewind(SoundKitStream& s, int64_t frame)
{
    if (!s.decoder->Seek(frame))
        return false;
    s.bufferStart = frame;
    s.bufferFrames = 0;
    s.cursor = 0;
    s.ended = false;
    if (s.state == StreamState::finishing)
        s.state = StreamState::playing;
    return true;
}

int64_t PositionFrames(const SoundKitStream& s)
{
    // Counts what has been mixed, which may be about 100 ms ahead of what is heard. Just after a
    // loop's wrap the sum can be -1 and reads as 0.
    return std::max<int64_t>(0, s.bufferStart + static_cast<int64_t>(s.cursor));
}

// Both conversions round to the nearest, so a time set reads back the same.
int FramesToMs(int64_t frames, int rate)
{
    // At 11025 Hz 10 ms become 110 frames, and (110000 + 5512) / 11025 gives 10 ms again. A result
    // too large for int is capped.
    return static_cast<int>(std::min<int64_t>((frames * 1000 + rate / 2) / rate, INT32_MAX));
}

int64_t MsToFrames(int milliseconds, int rate)
{
    // Widened before the product, which at 44100 Hz would overflow an int after about 48 seconds.
    return (static_cast<int64_t>(milliseconds) * rate + 500) / 1000;
}

}  // namespace

bool SoundKit_SetOutput(int output)
{
    std::lock_guard<std::mutex> life(g_lifeMutex);
    g_error = SOUNDKIT_ERR_NONE;
    if (g_kit != nullptr)
        return Fail(SOUNDKIT_ERR_BUSY);
    if (output != SOUNDKIT_OUTPUT_DEFAULT && output != SOUNDKIT_OUTPUT_WAVE && output != SOUNDKIT_OUTPUT_DSOUND &&
        output != SOUNDKIT_OUTPUT_NULL)
        return Fail(SOUNDKIT_ERR_INVALID_PARAM);
    g_output = output;
    return true;
}

int SoundKit_GetOutput()
{
    return g_output;
}

bool SoundKit_Init(int mixRate, int channels, unsigned)
{
    std::lock_guard<std::mutex> life(g_lifeMutex);
    g_error = SOUNDKIT_ERR_NONE;
    if (g_kit != nullptr)
        return Fail(SOUNDKIT_ERR_BUSY);
    if (mixRate < 8000 || mixRate > 192000 || channels < 1 || channels > 64)
        return Fail(SOUNDKIT_ERR_INVALID_PARAM);
    std::vector<int> tries{g_output};
    if (g_output == SOUNDKIT_OUTPUT_DEFAULT)
        tries = {SOUNDKIT_OUTPUT_WAVE, SOUNDKIT_OUTPUT_DSOUND};
    // Only asks whether an output exists; the first SoundKit_StreamPlay opens one and may still
    // fail.
    if (std::none_of(tries.begin(), tries.end(), SoundOutput::Exists))
        return Fail(SOUNDKIT_ERR_INIT);
    g_kit = new Kit(mixRate, channels, std::move(tries));
    return true;
}

void SoundKit_Close()
{
    std::lock_guard<std::mutex> life(g_lifeMutex);
    delete g_kit;
    g_kit = nullptr;
}

int SoundKit_GetError()
{
    // Does without Call, which would clear the very error asked for.
    return g_error;
}

bool SoundKit_IsOutputOpen()
{
    std::lock_guard<std::mutex> life(g_lifeMutex);
    if (g_kit == nullptr)
        return false;
    std::lock_guard<std::mutex> state(g_kit->Mutex());
    return g_kit->IsOutputOpen();
}

SoundKitStream* SoundKit_StreamOpen(const char* path, unsigned mode, int offset, int length)
{
    {
        Call call;
        if (!call)
            return nullptr;
        if (path == nullptr || offset != 0 || length != 0) {
            Fail(SOUNDKIT_ERR_INVALID_PARAM);
            return nullptr;
        }
    }
    // Decoding starts outside the kit's lock: an MP3 is scanned whole.
    std::unique_ptr<SoundSource> source = SoundSource::OpenFile(path);
    if (source == nullptr) {
        Fail(SOUNDKIT_ERR_FILE_NOTFOUND);
        return nullptr;
    }
    std::unique_ptr<SoundDecoder> decoder = SoundDecoder::Open(std::move(source));
    if (decoder == nullptr) {
        Fail(SOUNDKIT_ERR_FILE_FORMAT);
        return nullptr;
    }
    // The kit may have been closed while the file was scanned, so it is checked anew; on failure
    // the decoder is freed on return.
    Call call;
    if (!call)
        return nullptr;
    SoundKitStream* stream = new SoundKitStream();
    stream->decoder = std::move(decoder);
    stream->loop = (mode & SOUNDKIT_LOOP_NORMAL) != 0;
    call.kit().Add(stream);
    return stream;
}

bool SoundKit_StreamClose(SoundKitStream* stream)
{
    // Waits out an end callback running on another thread, so the stream is not deleted beneath
    // it. A callback may make this call itself, as the mutex is recursive.
    std::lock_guard<std::recursive_mutex> callbackLock(g_callbackMutex);
    {
        Call call;
        if (!call.Stream(stream))
            return false;
        call.kit().Remove(stream);
    }
    // Out of the registry and its channel, the stream is beyond the mixer's reach, so it is
    // deleted without the kit's lock.
    delete stream;
    return true;
}

int SoundKit_StreamPlay(int channel, SoundKitStream* stream)
{
    Call call;
    if (!call.Stream(stream) || !call.Channel(channel))
        return 0;
    Kit& kit = call.kit();
    ::Channel& target = kit.ChannelAt(channel);
    if (target.stream != nullptr && target.stream != stream)
        kit.Detach(*target.stream);
    // Frees a channel the stream may hold elsewhere and drops an end still pending.
    kit.Detach(*stream);
    // The output is opened by the first play. If that fails, both streams are already detached.
    if (!kit.HaveOutput())
        return Fail(SOUNDKIT_ERR_INIT);
    // A stream that played out starts over; one merely detached goes on from its cursor.
    if (stream->ended && !Rewind(*stream, 0))
        return Fail(SOUNDKIT_ERR_FILE_FORMAT);
    stream->channel = channel;
    stream->state = StreamState::playing;
    target.stream = stream;
    target.paused = false;
    kit.Wake();
    return 1;
}

bool SoundKit_StreamStop(SoundKitStream* stream)
{
    Call call;
    if (!call.Stream(stream))
        return false;
    call.kit().Detach(*stream);
    Rewind(*stream, 0);
    return true;
}

bool SoundKit_StreamSetEndCallback(SoundKitStream* stream, SOUNDKIT_ENDCALLBACK callback, void* userData)
{
    // Once this returns, the former callback is not running on another thread, so its userData can
    // be released.
    std::lock_guard<std::recursive_mutex> callbackLock(g_callbackMutex);
    Call call;
    if (!call.Stream(stream))
        return false;
    stream->callback = callback;
    stream->userData = userData;
    return true;
}

bool SoundKit_StreamSetTime(SoundKitStream* stream, int milliseconds)
{
    Call call;
    if (!call.Stream(stream))
        return false;
    const int64_t frame = MsToFrames(milliseconds, stream->decoder->Rate());
    if (milliseconds < 0 || frame > stream->decoder->LengthFrames())
        return Fail(SOUNDKIT_ERR_INVALID_PARAM);
    if (!Rewind(*stream, frame))
        return Fail(SOUNDKIT_ERR_FILE_FORMAT);
    // The mixer may be asleep until an end that Rewind has just cancelled.
    call.kit().Wake();
    return true;
}

int SoundKit_StreamGetTime(SoundKitStream* stream)
{
    Call call;
    if (!call.Stream(stream))
        return -1;
    return FramesToMs(PositionFrames(*stream), stream->decoder->Rate());
}

int SoundKit_StreamGetLengthMs(SoundKitStream* stream)
{
    Call call;
    if (!call.Stream(stream))
        return -1;
    return FramesToMs(stream->decoder->LengthFrames(), stream->decoder->Rate());
}

bool SoundKit_StreamSetMode(SoundKitStream* stream, unsigned mode)
{
    Call call;
    if (!call.Stream(stream))
        return false;
    // Looked at when the decoder runs dry, so clearing it lets the current pass finish.
    stream->loop = (mode & SOUNDKIT_LOOP_NORMAL) != 0;
    return true;
}

bool SoundKit_StreamGetNumTagFields(SoundKitStream* stream, int* count)
{
    Call call;
    if (!call.Stream(stream) || (count == nullptr && Fail(SOUNDKIT_ERR_INVALID_PARAM)))
        return false;
    *count = static_cast<int>(stream->decoder->Tags().size());
    return true;
}

bool SoundKit_StreamGetTagField(SoundKitStream* stream, int index, int* kind, const char** name, const char** value,
                                int* length)
{
    Call call;
    if (!call.Stream(stream))
        return false;
    const std::vector<SoundTag>& tags = stream->decoder->Tags();
    if (index < 0 || static_cast<size_t>(index) >= tags.size() || kind == nullptr || name == nullptr ||
        value == nullptr || length == nullptr)
        return Fail(SOUNDKIT_ERR_INVALID_PARAM);
    // The pointers handed out point into the stream's tags and hold until it is closed. The length
    // counts bytes and tells the size of a value that contains a zero.
    const SoundTag& tag = tags[static_cast<size_t>(index)];
    *kind = tag.kind;
    *name = tag.name.c_str();
    *value = tag.value.c_str();
    *length = static_cast<int>(tag.value.size());
    return true;
}

bool SoundKit_ChannelSetVolume(int channel, int volume)
{
    Call call;
    if (!call.ChannelOrAll(channel))
        return false;
    if (volume < 0 || volume > 255)
        return Fail(SOUNDKIT_ERR_INVALID_PARAM);
    ForChannels(call.kit(), channel, [volume](::Channel& c) { c.volume = volume; });
    return true;
}

int SoundKit_ChannelGetVolume(int channel)
{
    Call call;
    // A refused channel reads as volume 0 too; SoundKit_GetError tells them apart.
    return call.Channel(channel) ? call.kit().ChannelAt(channel).volume : 0;
}

bool SoundKit_ChannelSetPaused(int channel, bool paused)
{
    Call call;
    if (!call.ChannelOrAll(channel))
        return false;
    // Blocks already mixed are still heard, so a pause can take about 100 ms to show.
    ForChannels(call.kit(), channel, [paused](::Channel& c) { c.paused = paused; });
    call.kit().Wake();
    return true;
}

bool SoundKit_ChannelGetPaused(int channel)
{
    Call call;
    return call.Channel(channel) && call.kit().ChannelAt(channel).paused;
}

bool SoundKit_ChannelSetPosition(int channel, unsigned frame)
{
    Call call;
    if (!call.Channel(channel))
        return false;
    SoundKitStream* stream = call.kit().ChannelAt(channel).stream;
    if (stream == nullptr || frame > stream->decoder->LengthFrames())
        return Fail(SOUNDKIT_ERR_INVALID_PARAM);
    if (!Rewind(*stream, frame))
        return Fail(SOUNDKIT_ERR_FILE_FORMAT);
    call.kit().Wake();
    return true;
}

bool SoundKit_ChannelIsPlaying(int channel)
{
    Call call;
    if (!call.ChannelOrAll(channel))
        return false;
    bool playing = false;
    // Having a stream is what counts, so a paused channel or one whose end is not yet heard is
    // playing too.
    ForChannels(call.kit(), channel, [&playing](::Channel& c) { playing = playing || c.stream != nullptr; });
    return playing;
}
