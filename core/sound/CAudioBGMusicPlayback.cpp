// The background music's advance through its playlist, on the music channel
// of the document's sound manager (the playlist itself is a project record).
#include "core/sound/CQZSoundManager.h"
#include "core/paths/ProjectPaths.h"
#include "core/records/CAudioBGMusic.h"
#include "core/sound/CRandomValueMaker.h"

void CAudioBGMusic::PlayNextTrack(CQZSoundManager& sound, BOOL bFirst)
{
    const int nMusic = CQZSoundManager::kMusicChannel;
    CString strTrack;
    if (m_bRandom) {
        if (!m_bLoop && m_trackPool.GetSize() == 0) {
            sound.CloseChannel(nMusic);
            return;
        }
        if (m_trackPool.GetSize() == 0)
            FillTrackPool();
        if (m_trackPool.GetSize() == 0) {
            sound.CloseChannel(nMusic);
            return;
        }
        const int nIndex = CRandomValueMaker().GetRandom(0, static_cast<int>(m_trackPool.GetSize()) - 1);
        strTrack = m_trackPool[nIndex];
        m_trackPool.RemoveAt(nIndex);
    } else {
        if (m_trackPool.GetSize() == 0)
            return;
        if (++m_nPosition >= m_trackPool.GetSize()) {
            if (!m_bLoop) {
                sound.CloseChannel(nMusic);
                return;
            }
            m_nPosition = 0;
        }
        strTrack = m_trackPool[m_nPosition];
    }
    if (strTrack.IsEmpty())
        return;
    // The same track again plays on without a reload, as long as the music
    // channel still holds it (a script or the end of the music may have
    // closed or reloaded it since).
    const CString strPath = ResolveSourcePath(strTrack);
    if (strTrack == m_strCurrentTrack && sound.GetFilename(nMusic) == strPath && sound.GetLength(nMusic) > 0) {
        sound.Play(nMusic);
        return;
    }
    if (sound.Load(nMusic, strPath, FALSE) != 0)
        return;
    sound.Play(nMusic);
    m_strCurrentTrack = strTrack;
    if (bFirst)
        sound.SetVolume(nMusic, m_nMusicVolume);
}
