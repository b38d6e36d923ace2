// The DirectSound output: one looping secondary buffer of a second, written
// at a running offset a little ahead of the play cursor. When the mixer goes
// idle the buffer is stopped and cleared, so it never repeats old sound.
#include "platform/soundkit/SoundOutput.h"

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <string.h>

namespace {

class DirectSoundOutput : public SoundOutput
{
public:
    ~DirectSoundOutput() override
    {
        // The buffer goes before the device object that made it. Either is null when Open stopped
        // part way or was never called.
        if (m_buffer != nullptr) {
            m_buffer->Stop();
            m_buffer->Release();
        }
        if (m_sound != nullptr)
            m_sound->Release();
    }

    bool Open(int rate) override
    {
        WAVEFORMATEX format = {};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = static_cast<DWORD>(rate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = 4;
        // Two 16-bit samples make a 4-byte frame, so at 44100 Hz this is 176400 bytes, one second,
        // which also becomes the buffer size.
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        DSBUFFERDESC desc = {};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
        desc.dwBufferBytes = format.nAvgBytesPerSec;
        desc.lpwfxFormat = &format;
        // The cooperative level has to be set before a buffer is created. The first failure ends
        // the chain, and the destructor releases what was made.
        if (FAILED(DirectSoundCreate(nullptr, &m_sound, nullptr)) ||
            FAILED(m_sound->SetCooperativeLevel(GetDesktopWindow(), DSSCL_PRIORITY)) ||
            FAILED(m_sound->CreateSoundBuffer(&desc, &m_buffer, nullptr)))
            return false;
        m_size = desc.dwBufferBytes;
        Clear();
        return true;
    }

    void Write(const int16_t* frames, size_t count) override
    {
        if (!m_playing) {
            DWORD play = 0, write = 0;
            // The system may already be taking sound between its play and write cursors, so a
            // fresh start begins at the write cursor.
            m_buffer->GetCurrentPosition(&play, &write);
            m_offset = write;
            m_playing = SUCCEEDED(m_buffer->Play(0, 0, DSBPLAY_LOOPING));
        }
        const DWORD bytes = static_cast<DWORD>(count * 4);
        void* first = nullptr;
        void* second = nullptr;
        DWORD firstBytes = 0, secondBytes = 0;
        // A range that runs past the end comes back as two pieces. With 176400 bytes, offset
        // 175000 and 1764 to write, first gets 1400, second 364, and the next offset is 364. When
        // the lock fails the block is dropped and the offset stays.
        if (bytes > m_size || FAILED(m_buffer->Lock(m_offset, bytes, &first, &firstBytes, &second, &secondBytes, 0)))
            return;
        memcpy(first, frames, firstBytes);
        if (second != nullptr)
            memcpy(second, reinterpret_cast<const char*>(frames) + firstBytes, secondBytes);
        m_buffer->Unlock(first, firstBytes, second, secondBytes);
        m_offset = (m_offset + bytes) % m_size;
    }

    void Idle() override
    {
        m_buffer->Stop();
        m_playing = false;
        Clear();
    }

private:
    void Clear()
    {
        void* data = nullptr;
        DWORD bytes = 0;
        // The flag locks the whole buffer whatever size is passed, so there is no second piece.
        if (SUCCEEDED(m_buffer->Lock(0, 0, &data, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER))) {
            memset(data, 0, bytes);
            m_buffer->Unlock(data, bytes, nullptr, 0);
        }
    }

    IDirectSound* m_sound = nullptr;
    IDirectSoundBuffer* m_buffer = nullptr;
    DWORD m_size = 0;
    DWORD m_offset = 0;
    bool m_playing = false;
};

}  // namespace

std::unique_ptr<SoundOutput> CreateDirectSoundOutput()
{
    return std::make_unique<DirectSoundOutput>();
}
