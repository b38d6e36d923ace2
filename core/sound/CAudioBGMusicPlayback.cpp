// The background music's advance through its playlist, on the music channel
// of the document's sound manager (the playlist itself is a project record).
#include "core/document/CRuntimeDoc.h"
#include "core/records/CAudioBGMusic.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/sound/CRandomValueMaker.h"

void CAudioBGMusic::PlayNextTrack(BOOL bFirst)
{
    if (g_pRuntimeDoc == nullptr)
        return;
    CQZSoundManager& sound = g_pRuntimeDoc->GetSoundManager();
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
    if (strTrack == m_strCurrentTrack) {
        sound.Play(nMusic);
        return;
    }
    if (sound.Load(nMusic, ResolveSourcePath(strTrack), FALSE) != 0)
        return;
    sound.Play(nMusic);
    m_strCurrentTrack = strTrack;
    if (bFirst)
        sound.SetVolume(nMusic, m_nMusicVolume);
}
