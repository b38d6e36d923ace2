/*
 * Resets, saves and loads the background-music settings. The current track, the pool and the
 * position are not stored: loading rebuilds the pool from the playlist and leaves the other two
 * alone.
 */
#include "core/records/CAudioBGMusic.h"

IMPLEMENT_SERIAL(CAudioBGMusic, CObject, VERSIONABLE_SCHEMA | 1)

void CAudioBGMusic::Reset()
{
    m_playlist.RemoveAll();
    m_bRandom = FALSE;
    m_bLoop = TRUE;
    m_nMusicVolume = 255;
    m_nObjectSoundVolume = 255;
    m_strCurrentTrack.Empty();
    m_trackPool.RemoveAll();
    m_nPosition = -1;
}

void CAudioBGMusic::FillTrackPool()
{
    m_trackPool.RemoveAll();
    for (POSITION pos = m_playlist.GetHeadPosition(); pos;)
        m_trackPool.Add(m_playlist.GetNext(pos));
}

void CAudioBGMusic::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_bRandom << m_bLoop << m_nMusicVolume << m_nObjectSoundVolume;
        m_playlist.Serialize(ar);
        return;
    }
    ar >> nVersion >> m_bRandom >> m_bLoop >> m_nMusicVolume >> m_nObjectSoundVolume;
    // Reading a string list appends to it, so old entries must go first.
    m_playlist.RemoveAll();
    m_playlist.Serialize(ar);
    FillTrackPool();
}
