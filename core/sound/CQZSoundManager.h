// The document's sound channels 0 to 6 over the sound kit: channel 0 plays
// the page objects' sounds, 5 the background music, scripts use any. Each
// channel remembers its file, loop flag, volume and mute flag; its stream's
// end is posted to the main window as WM_USER+0x42, and changes of play state
// are announced to the page as WM_USER+9 ("On Audio"), except for channel 0.
//
// Results: 0 done, 1 invalid channel, 2 nothing loaded (for Load: no such
// file), 3 sound system off or the kit refused, 4 "all channels" (-3) not
// allowed, 5 no stream (tags only).
#pragma once

#include "core/sound/COggTag.h"
#include "core/sound/CQZSound.h"

#include <atomic>
#include <memory>
#include <vector>

using COggTagList = std::vector<std::unique_ptr<COggTag>>;

class CRuntimeDoc;

class CQZSoundManager
{
public:
    static const int kChannels = 7;
    static const int kObjectChannel = 0;
    static const int kMusicChannel = 5;
    static const int kAllChannels = SOUNDKIT_ALL_CHANNELS;

    // Takes the application's sound-started flag. The document's page hears
    // the play states and its music settings give the objects' volume; a
    // manager without one announces nothing.
    explicit CQZSoundManager(CRuntimeDoc* pDocument = nullptr);
    virtual ~CQZSoundManager();
    CQZSoundManager(const CQZSoundManager&) = delete;
    CQZSoundManager& operator=(const CQZSoundManager&) = delete;

    BOOL IsInitialized() const { return m_bInitialized; }

    // Opens the file on the channel, stopped; volume and mute flag stay.
    int Load(int nChannel, const CString& strPath, BOOL bLoop);
    int Play(int nChannel);
    int Stop(int nChannel);
    int Pause(int nChannel, BOOL bPause, BOOL bAnnounce);
    int TogglePlay(int nChannel);
    int SetVolume(int nChannel, int nVolume);
    int GetVolume(int nChannel, int& nVolume) const;
    int ToggleMute(int nChannel);
    BOOL SetLooping(int nChannel, BOOL bLoop);
    BOOL IsLooping(int nChannel) const;
    // Milliseconds; 0 when there is no stream to measure.
    int GetLength(int nChannel) const;
    int GetCurrentPos(int nChannel, int& nMilliseconds) const;
    int Seek(int nChannel, int nMilliseconds);
    CString GetFilename(int nChannel) const;
    // Every comment of the stream under its own spelling, then each of the
    // fifteen standard names it lacks with an empty value, then RAWTAGS with
    // every comment; 2 when a tag of another kind was met.
    int GetOggTags(int nChannel, COggTagList& tags) const;
    // Posts WM_USER+9 (state code, channel) to the focused page view or
    // dialog window, else to the page view; nothing for channel 0 or before
    // a page is shown.
    void NotifyAudioState(int nChannel, LPCTSTR pszState) const;
    // Withdraws the end callback and closes the stream; volume and mute stay.
    void CloseChannel(int nChannel);
    void CloseAll();

    // The end callback's user data: the window to tell and the channel.
    struct EndTarget
    {
        std::atomic<HWND> hWnd{nullptr};
        std::atomic<int> nChannel{0};
    };

private:
    struct Channel
    {
        std::unique_ptr<CQZSound> pSound;
        CString strFile;
        BOOL bLoop = FALSE;
        int nVolume = 255;
        BOOL bMuted = FALSE;
        EndTarget end;
    };

    BOOL IsValidChannel(int nChannel, BOOL bAllowAll) const;
    // 3 while the sound system is off, 1 for a channel not valid here, else 0.
    int Refusal(int nChannel, BOOL bAllowAll) const;
    // The refusal of what only one channel at a time can do: as Refusal, and
    // 4 for all channels.
    int SingleRefusal(int nChannel) const;
    SoundKitStream* StreamOf(int nChannel) const;
    void SetEndCallback(int nChannel);
    void ClearEndCallback(int nChannel);
    // The remembered volume, or silence while the channel is muted.
    void ApplyVolume(int nChannel);
    int PlayOne(int nChannel);
    int TogglePlayChannel(int nChannel);

    CRuntimeDoc* m_pDocument;
    BOOL m_bInitialized = FALSE;
    Channel m_channels[kChannels];
};
