// The Windows multimedia wave output: a ring of buffers handed to the wave
// mapper. The mixer's pacing keeps about 100 ms queued, well inside the ring.
#include "platform/soundkit/SoundOutput.h"

#include <windows.h>
#include <mmsystem.h>

#include <string.h>

#include <vector>

namespace {

const size_t kBuffers = 32;

// Each Write fills the next slot of the ring. The device reads a slot's header and samples until
// it sets WHDR_DONE, so neither may move or change before that; both outer vectors are sized once
// in Open and never grow.
class WaveOutput : public SoundOutput
{
public:
    ~WaveOutput() override
    {
        if (m_device == nullptr)
            return;
        // The reset hands back every queued buffer. Without it, unpreparing and closing would fail
        // while buffers are still playing.
        waveOutReset(m_device);
        for (WAVEHDR& header : m_headers)
            if (header.dwFlags & WHDR_PREPARED)
                waveOutUnprepareHeader(m_device, &header, sizeof(header));
        waveOutClose(m_device);
    }

    bool Open(int rate) override
    {
        WAVEFORMATEX format = {};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = static_cast<DWORD>(rate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = 4;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        if (waveOutGetNumDevs() == 0 ||
            waveOutOpen(&m_device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            // Null tells the destructor that there is nothing to close.
            m_device = nullptr;
            return false;
        }
        m_headers.assign(kBuffers, WAVEHDR());
        m_data.assign(kBuffers, std::vector<int16_t>());
        return true;
    }

    void Write(const int16_t* frames, size_t count) override
    {
        WAVEHDR& header = m_headers[m_next];
        std::vector<int16_t>& data = m_data[m_next];
        m_next = (m_next + 1) % kBuffers;
        // A device slower than real time: wait a little for the buffer, then
        // drop the block rather than stall the mixer.
        for (int i = 0; i < 200 && (header.dwFlags & WHDR_PREPARED) && !(header.dwFlags & WHDR_DONE); ++i)
            Sleep(5);
        if ((header.dwFlags & WHDR_PREPARED) && !(header.dwFlags & WHDR_DONE))
            return;
        // Must come before the assign below, which may reallocate the memory the prepared header
        // points to.
        if (header.dwFlags & WHDR_PREPARED)
            waveOutUnprepareHeader(m_device, &header, sizeof(header));
        data.assign(frames, frames + count * 2);
        header = WAVEHDR();
        header.lpData = reinterpret_cast<LPSTR>(data.data());
        // The length is in bytes: 441 stereo frames are 882 samples, so 1764 bytes.
        header.dwBufferLength = static_cast<DWORD>(data.size() * sizeof(int16_t));
        if (waveOutPrepareHeader(m_device, &header, sizeof(header)) == MMSYSERR_NOERROR)
            waveOutWrite(m_device, &header, sizeof(header));
    }

private:
    HWAVEOUT m_device = nullptr;
    std::vector<WAVEHDR> m_headers;
    std::vector<std::vector<int16_t>> m_data;
    size_t m_next = 0;
};

}  // namespace

std::unique_ptr<SoundOutput> CreateWaveOutput()
{
    return std::make_unique<WaveOutput>();
}
