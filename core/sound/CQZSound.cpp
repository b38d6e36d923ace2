/*
 * Opens one kit stream and closes it on destruction; a refused open leaves nothing to close.
 */
#include "core/sound/CQZSound.h"

#include "core/sound/SoundModes.h"

CQZSound::~CQZSound()
{
    if (m_pStream != nullptr)
        SoundKit_StreamClose(m_pStream);
}

BOOL CQZSound::Open(const CString& strPath, BOOL bLoop)
{
    m_pStream = SoundKit_StreamOpen(strPath, bLoop ? kSoundOpenLooping : kSoundOpen, 0, 0);
    return m_pStream != nullptr;
}
