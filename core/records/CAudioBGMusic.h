// The background-music playlist of the project settings and its play state.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CArray.h"
#include "platform/afx/CStringList.h"

class CQZSoundManager;

class CAudioBGMusic : public CObject
{
    DECLARE_SERIAL(CAudioBGMusic)

public:
    CAudioBGMusic() { Reset(); }

    // Empty playlist, order mode, looping, both volumes 255, nothing playing.
    void Reset();
    // The pool of tracks to play: the whole playlist, in order.
    void FillTrackPool();
    // Plays the next track on the music channel of the document's sound
    // manager; the first one of the run also sets the music volume.
    void PlayNextTrack(CQZSoundManager& sound, BOOL bFirst);
    // Stream: version (written as 1, not checked), random, loop, music
    // volume, object-sound volume, the playlist. Reading fills the pool.
    void Serialize(CArchive& ar) override;

    CStringList m_playlist;  // paths relative to the executable's folder
    BOOL m_bRandom;
    BOOL m_bLoop;
    int m_nMusicVolume;        // 0-255, channel 5 when the music starts
    int m_nObjectSoundVolume;  // 0-255, channel 0 at the first object sound
    CString m_strCurrentTrack;
    CArray<CString, const CString&> m_trackPool;
    int m_nPosition;
};
