/*
 * Drives the sound kit's streams by channel number, where a channel's number here is also its
 * number in the kit. Operations such as Load and Play first put the number through Refusal,
 * SingleRefusal or IsValidChannel; after that StreamOf and the helpers index m_channels unchecked.
 * Load has to come before a channel can sound: it replaces what the channel held and hooks up the
 * end callback, which posts from the mixer thread through the channel's EndTarget. Play, Stop and
 * Pause report a single channel's new state through NotifyAudioState.
 */
#include "core/sound/CQZSoundManager.h"

#include "core/app/CRuntimeApp.h"
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/sound/SoundModes.h"
#include "core/view/CRuntimeView.h"
#include "ui/messages/EngineMessages.h"

namespace {

const char* const kStandardTagNames[] = {"TITLE",     "VERSION",  "TRACKNUMBER",  "ARTIST",      "PERFORMER",
                                         "COPYRIGHT", "LICENSE",  "ORGANIZATION", "DESCRIPTION", "GENRE",
                                         "DATE",      "LOCATION", "CONTACT",      "ISRC",        "ALBUM"};
const int kStandardTagCount = sizeof(kStandardTagNames) / sizeof(kStandardTagNames[0]);

// Run by the kit on its mixer thread when a stream's end is heard.
int StreamEndCallback(SoundKitStream*, void* pBuffer, int, void* pUserData)
{
    if (pBuffer != nullptr)
        return TRUE;
    // The target lies inside the manager's m_channels. Its fields are atomic because
    // ClearEndCallback may empty them on another thread while this runs.
    const CQZSoundManager::EndTarget* pTarget = static_cast<const CQZSoundManager::EndTarget*>(pUserData);
    const int nChannel = pTarget->nChannel;
    const HWND hWnd = pTarget->hWnd;
    // Channel 0 stands both for a withdrawn target and for the object channel, so the end of an
    // object's sound is not posted. Posting, unlike sending, does not hold up the mixer.
    if (nChannel != 0 && hWnd != nullptr && ::IsWindow(hWnd))
        ::PostMessageA(hWnd, WM_QZ_STREAMEND, static_cast<WPARAM>(nChannel), 0);
    return TRUE;
}

int StateCode(LPCTSTR pszState)
{
    const CString state(pszState);
    if (state == "Pause")
        return 1;
    if (state == "Play")
        return 2;
    if (state == "Stop")
        return 3;
    return 0;
}

// The focused window when it is the page view or the top dialog's window
// (their handlers run "On Audio"); otherwise the top dialog's window, else
// the page view, so that a focused control or the debug window loses nothing.
HWND AudioStateTarget()
{
    const HWND hView = g_pRuntimeView != nullptr ? g_pRuntimeView->GetSafeHwnd() : nullptr;
    CWnd* pDialog = GetTopDialogWnd();
    const HWND hDialog = pDialog != nullptr ? pDialog->GetSafeHwnd() : nullptr;
    const HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && (hFocus == hView || hFocus == hDialog))
        return hFocus;
    return hDialog != nullptr ? hDialog : hView;
}

}  // namespace

CQZSoundManager::CQZSoundManager(CRuntimeDoc* pDocument) : m_pDocument(pDocument)
{
    // The flag is copied once here: a manager built before the sound system started stays off.
    const CRuntimeApp* pApp = GetRuntimeApp();
    m_bInitialized = pApp != nullptr && pApp->m_bSoundInitialized;
}

CQZSoundManager::~CQZSoundManager()
{
    // Member destruction alone would not do: end, declared after pSound, would be gone before the
    // stream that calls back through it was closed.
    CloseAll();
}

BOOL CQZSoundManager::IsValidChannel(int nChannel, BOOL bAllowAll) const
{
    // As unsigned, -1 becomes 4294967295 and fails the one comparison; -3 passes only when the
    // caller takes all channels.
    return m_bInitialized && (static_cast<unsigned>(nChannel) < kChannels || (bAllowAll && nChannel == kAllChannels));
}

int CQZSoundManager::Refusal(int nChannel, BOOL bAllowAll) const
{
    // Sound off is asked first, so even channel 9 gives 3 then, and 1 only once the system runs.
    if (!m_bInitialized)
        return 3;
    return IsValidChannel(nChannel, bAllowAll) ? 0 : 1;
}

int CQZSoundManager::SingleRefusal(int nChannel) const
{
    // All channels are let through this first test, so that -3 ends as 4 and not as 1.
    if (const int nRefusal = Refusal(nChannel, TRUE))
        return nRefusal;
    return nChannel == kAllChannels ? 4 : 0;
}

// Null both for an empty channel and for one whose file failed to open, as Load keeps the CQZSound
// then. The index is not checked: callers must have ruled out -3 and other numbers outside 0 to 6.
SoundKitStream* CQZSoundManager::StreamOf(int nChannel) const
{
    const CQZSound* pSound = m_channels[nChannel].pSound.get();
    return pSound != nullptr ? pSound->GetStream() : nullptr;
}

int CQZSoundManager::Load(int nChannel, const CString& strPath, BOOL bLoop)
{
    if (const int nRefusal = SingleRefusal(nChannel))
        return nRefusal;
    Channel& channel = m_channels[nChannel];
    // Must be read before CloseChannel empties pSound; read later, each load on channel 0 would
    // count as the first and put the project's volume over one set since.
    const BOOL bFirstObjectSound = nChannel == kObjectChannel && channel.pSound == nullptr;
    CloseChannel(nChannel);
    channel.pSound = std::make_unique<CQZSound>(nChannel);
    channel.bLoop = bLoop;
    channel.strFile = strPath;
    // A path whose attributes cannot be read is reported as missing (2); a file that is there but
    // was refused gives 3.
    if (!channel.pSound->Open(strPath, bLoop))
        return ::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES ? 2 : 3;
    SetEndCallback(nChannel);
    if (bFirstObjectSound && m_pDocument != nullptr)
        SetVolume(kObjectChannel, m_pDocument->GetProjectInfo().m_music.m_nObjectSoundVolume);
    return 0;
}

void CQZSoundManager::SetEndCallback(int nChannel)
{
    Channel& channel = m_channels[nChannel];
    CWnd* pMainWnd = AfxGetMainWnd();
    channel.end.nChannel = nChannel;
    channel.end.hWnd = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    SoundKit_StreamSetEndCallback(StreamOf(nChannel), StreamEndCallback, &channel.end);
}

void CQZSoundManager::ClearEndCallback(int nChannel)
{
    Channel& channel = m_channels[nChannel];
    // Emptied first, so that a callback reading the target from here on posts nothing, even before
    // the kit has dropped it.
    channel.end.nChannel = 0;
    channel.end.hWnd = nullptr;
    if (StreamOf(nChannel) != nullptr)
        SoundKit_StreamSetEndCallback(StreamOf(nChannel), nullptr, nullptr);
}

void CQZSoundManager::ApplyVolume(int nChannel)
{
    // Muting leaves nVolume alone: a channel at 180 is set to 0 while muted and returns to 180
    // afterwards.
    const Channel& channel = m_channels[nChannel];
    SoundKit_ChannelSetVolume(nChannel, channel.bMuted ? 0 : channel.nVolume);
}

int CQZSoundManager::Play(int nChannel)
{
    if (const int nRefusal = Refusal(nChannel, TRUE))
        return nRefusal;
    if (nChannel != kAllChannels)
        return PlayOne(nChannel);
    // Empty channels are passed over and running ones left alone, where PlayOne would restart
    // them. The first start the kit refuses ends the loop with 3, so higher channels stay as they
    // were.
    for (int i = 0; i < kChannels; ++i) {
        SoundKitStream* pStream = StreamOf(i);
        if (pStream == nullptr)
            continue;
        if (!SoundKit_ChannelIsPlaying(i)) {
            if (SoundKit_StreamPlay(i, pStream) == 0)
                return 3;
        } else if (SoundKit_ChannelGetPaused(i)) {
            SoundKit_ChannelSetPaused(i, false);
        } else {
            continue;
        }
        // Only an operation on one channel is announced to the page.
        ApplyVolume(i);
    }
    return 0;
}

int CQZSoundManager::PlayOne(int nChannel)
{
    SoundKitStream* pStream = StreamOf(nChannel);
    if (pStream == nullptr)
        return 2;
    if (!SoundKit_ChannelIsPlaying(nChannel)) {
        if (SoundKit_StreamPlay(nChannel, pStream) == 0)
            return 3;
    } else if (SoundKit_ChannelGetPaused(nChannel)) {
        // Resumed without an announcement, since the "Play" below tells the page; announcing here
        // would post "Pause" as well.
        Pause(nChannel, FALSE, FALSE);
    } else {
        // Running: it starts again from the beginning.
        if (!SoundKit_ChannelSetPosition(nChannel, 0))
            return 0;
        if (SoundKit_StreamPlay(nChannel, pStream) == 0) {
            ApplyVolume(nChannel);
            return 0;
        }
    }
    ApplyVolume(nChannel);
    NotifyAudioState(nChannel, "Play");
    return 0;
}

int CQZSoundManager::Stop(int nChannel)
{
    if (const int nRefusal = Refusal(nChannel, TRUE))
        return nRefusal;
    // For all channels the kit's answers are ignored and the page is told nothing.
    if (nChannel == kAllChannels) {
        for (int i = 0; i < kChannels; ++i)
            if (StreamOf(i) != nullptr)
                SoundKit_StreamStop(StreamOf(i));
        return 0;
    }
    if (StreamOf(nChannel) == nullptr)
        return 2;
    if (!SoundKit_StreamStop(StreamOf(nChannel)))
        return 3;
    NotifyAudioState(nChannel, "Stop");
    return 0;
}

int CQZSoundManager::Pause(int nChannel, BOOL bPause, BOOL bAnnounce)
{
    if (const int nRefusal = Refusal(nChannel, TRUE))
        return nRefusal;
    if (nChannel != kAllChannels && StreamOf(nChannel) == nullptr)
        return 2;
    if (!SoundKit_ChannelSetPaused(nChannel, bPause != FALSE))
        return 3;
    if (bAnnounce && nChannel != kAllChannels)
        NotifyAudioState(nChannel, "Pause");
    return 0;
}

int CQZSoundManager::TogglePlay(int nChannel)
{
    if (const int nRefusal = Refusal(nChannel, TRUE))
        return nRefusal;
    if (nChannel != kAllChannels) {
        TogglePlayChannel(nChannel);
        return 0;
    }
    // Goes on past empty channels, which answer 0, and ends at the first whose start the kit
    // refuses.
    for (int i = 0; i < kChannels && TogglePlayChannel(i) == 0; ++i) {
    }
    return 0;
}

int CQZSoundManager::TogglePlayChannel(int nChannel)
{
    SoundKitStream* pStream = StreamOf(nChannel);
    if (SoundKit_ChannelIsPlaying(nChannel)) {
        // Read before the switch, because it names the state to announce: a channel that was
        // paused now plays.
        const bool bPaused = SoundKit_ChannelGetPaused(nChannel);
        if (SoundKit_ChannelSetPaused(nChannel, !bPaused)) {
            NotifyAudioState(nChannel, bPaused ? "Play" : "Pause");
            return 0;
        }
        // It cannot pause: it starts again from the beginning.
        if (!SoundKit_ChannelSetPosition(nChannel, 0))
            return 0;
    }
    if (pStream == nullptr)
        return 0;
    if (SoundKit_StreamPlay(nChannel, pStream) == 0)
        return 3;
    NotifyAudioState(nChannel, "Play");
    return 0;
}

int CQZSoundManager::SetVolume(int nChannel, int nVolume)
{
    if (const int nRefusal = Refusal(nChannel, TRUE))
        return nRefusal;
    // Every channel remembers the new volume, loaded or not, and a later Play applies it.
    if (nChannel == kAllChannels) {
        SoundKit_ChannelSetVolume(kAllChannels, nVolume);
        for (Channel& channel : m_channels)
            channel.nVolume = nVolume;
        return 0;
    }
    if (StreamOf(nChannel) == nullptr)
        return 2;
    if (!SoundKit_ChannelSetVolume(nChannel, nVolume))
        return 3;
    m_channels[nChannel].nVolume = nVolume;
    return 0;
}

int CQZSoundManager::GetVolume(int nChannel, int& nVolume) const
{
    if (const int nRefusal = SingleRefusal(nChannel))
        return nRefusal;
    if (StreamOf(nChannel) == nullptr)
        return 2;
    // This is the kit's present volume, not nVolume: a channel silenced by ApplyVolume reads 0. As
    // 0 may also mean a failed read, the kit's error code decides between 0 and 3.
    nVolume = SoundKit_ChannelGetVolume(nChannel);
    return nVolume == 0 && SoundKit_GetError() != SOUNDKIT_ERR_NONE ? 3 : 0;
}

int CQZSoundManager::ToggleMute(int nChannel)
{
    if (!IsValidChannel(nChannel, TRUE))
        return 1;
    const int nFirst = nChannel == kAllChannels ? 0 : nChannel;
    const int nLast = nChannel == kAllChannels ? kChannels - 1 : nChannel;
    // Each flag flips on its own: with channel 1 muted and channel 2 not, toggling all swaps them.
    // Empty channels flip too, and the flag holds for the next file played there.
    for (int i = nFirst; i <= nLast; ++i) {
        Channel& channel = m_channels[i];
        channel.bMuted = !channel.bMuted;
        ApplyVolume(i);
    }
    return 0;
}

BOOL CQZSoundManager::SetLooping(int nChannel, BOOL bLoop)
{
    if (!IsValidChannel(nChannel, TRUE))
        return FALSE;
    const int nFirst = nChannel == kAllChannels ? 0 : nChannel;
    const int nLast = nChannel == kAllChannels ? kChannels - 1 : nChannel;
    BOOL bAny = FALSE;
    for (int i = nFirst; i <= nLast; ++i) {
        // Empty channels keep their flag as it is; TRUE needs at least one open stream.
        if (StreamOf(i) == nullptr)
            continue;
        m_channels[i].bLoop = bLoop;
        SoundKit_StreamSetMode(StreamOf(i), bLoop ? kSoundModeLooping : kSoundModeOnce);
        bAny = TRUE;
    }
    return bAny;
}

BOOL CQZSoundManager::IsLooping(int nChannel) const
{
    return IsValidChannel(nChannel, FALSE) && m_channels[nChannel].bLoop;
}

int CQZSoundManager::GetLength(int nChannel) const
{
    if (!IsValidChannel(nChannel, FALSE) || StreamOf(nChannel) == nullptr)
        return 0;
    const int nLength = SoundKit_StreamGetLengthMs(StreamOf(nChannel));
    return nLength > 0 ? nLength : 0;
}

int CQZSoundManager::GetCurrentPos(int nChannel, int& nMilliseconds) const
{
    if (const int nRefusal = SingleRefusal(nChannel))
        return nRefusal;
    if (StreamOf(nChannel) == nullptr)
        return 2;
    // The kit tells a stream's start (0) from a failed read (-1).
    nMilliseconds = SoundKit_StreamGetTime(StreamOf(nChannel));
    return nMilliseconds < 0 ? 3 : 0;
}

int CQZSoundManager::Seek(int nChannel, int nMilliseconds)
{
    // Seek treats -3 as an invalid channel (1), where GetCurrentPos answers 4.
    if (const int nRefusal = Refusal(nChannel, FALSE))
        return nRefusal;
    if (StreamOf(nChannel) == nullptr)
        return 2;
    return SoundKit_StreamSetTime(StreamOf(nChannel), nMilliseconds) ? 0 : 3;
}

CString CQZSoundManager::GetFilename(int nChannel) const
{
    return IsValidChannel(nChannel, FALSE) ? m_channels[nChannel].strFile : CString();
}

int CQZSoundManager::GetOggTags(int nChannel, COggTagList& tags) const
{
    if (const int nRefusal = SingleRefusal(nChannel))
        return nRefusal;
    SoundKitStream* pStream = StreamOf(nChannel);
    if (pStream == nullptr)
        return 5;
    tags.clear();
    int nResult = 0, nFields = 0;
    bool seen[kStandardTagCount] = {};
    CString strRaw;
    // nFields starts at 0, so if the kit fills nothing in, the loop is skipped and the standard
    // names follow, all empty.
    SoundKit_StreamGetNumTagFields(pStream, &nFields);
    for (int i = 0; i < nFields; ++i) {
        int nKind = 0, nLength = 0;
        const char* pszName = nullptr;
        const char* pszValue = nullptr;
        if (!SoundKit_StreamGetTagField(pStream, i, &nKind, &pszName, &pszValue, &nLength))
            continue;
        // The loop goes on, so the caller gets 2 together with the Vorbis comments that were read.
        if (nKind != SOUNDKIT_TAG_VORBISCOMMENT) {
            nResult = 2;
            continue;
        }
        const CString strName(pszName);
        const CString strValue(pszValue, nLength);
        strRaw += strName + "=" + strValue + ",";
        tags.push_back(std::make_unique<COggTag>(strName, strValue));
        // The comparison minds case: a comment named "title" does not mark TITLE, so the list gets
        // both, TITLE empty.
        for (int n = 0; n < kStandardTagCount; ++n)
            seen[n] = seen[n] || strName == kStandardTagNames[n];
    }
    for (int n = 0; n < kStandardTagCount; ++n)
        if (!seen[n])
            tags.push_back(std::make_unique<COggTag>(kStandardTagNames[n], CString()));
    // Takes off the separator left by the last comment: "ARTIST=A,TITLE=B," becomes
    // "ARTIST=A,TITLE=B". Without comments there is no RAWTAGS entry.
    strRaw.TrimRight(',');
    if (!strRaw.IsEmpty())
        tags.push_back(std::make_unique<COggTag>("RAWTAGS", strRaw));
    return nResult;
}

void CQZSoundManager::NotifyAudioState(int nChannel, LPCTSTR pszState) const
{
    if (nChannel == kObjectChannel || m_pDocument == nullptr || m_pDocument->GetCurrentPage() == nullptr)
        return;
    const HWND hTarget = AudioStateTarget();
    // Posting to a null window would put the message in the thread's own queue, hence the test.
    if (hTarget != nullptr)
        ::PostMessageA(hTarget, WM_QZ_AUDIOSTATE, static_cast<WPARAM>(StateCode(pszState)),
                       static_cast<LPARAM>(nChannel));
}

void CQZSoundManager::CloseChannel(int nChannel)
{
    // Must precede the reset, which closes the stream: the callback can only be taken off a stream
    // that is still open.
    ClearEndCallback(nChannel);
    Channel& channel = m_channels[nChannel];
    channel.pSound.reset();
    channel.bLoop = FALSE;
    channel.strFile.Empty();
}

void CQZSoundManager::CloseAll()
{
    for (int i = 0; i < kChannels; ++i)
        CloseChannel(i);
}
