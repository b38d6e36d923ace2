// One channel's open stream of the sound kit; destroying it closes the stream.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/soundkit/SoundKit.h"

class CQZSound : public CObject
{
public:
    explicit CQZSound(int nChannel) : m_nChannel(nChannel) {}
    ~CQZSound() override;
    CQZSound(const CQZSound&) = delete;
    CQZSound& operator=(const CQZSound&) = delete;

    // Opens the file, looping or not; FALSE when the kit refuses it.
    BOOL Open(const CString& strPath, BOOL bLoop);
    SoundKitStream* GetStream() const { return m_pStream; }
    int GetChannel() const { return m_nChannel; }

private:
    SoundKitStream* m_pStream = nullptr;
    int m_nChannel = -1;
};
