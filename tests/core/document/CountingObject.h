// A page object of a given kind that notes what a page change asks of it:
// how often it let go of its window, the run's destroying flag the last time
// it did, and the size its parent gave it last.
#pragma once

#include "core/document/CRunState.h"
#include "objects/CQuorvelaBaseObject.h"

class CountingObject : public CQuorvelaBaseObject
{
public:
    CountingObject(int nType, const char* pszName, const CRunState& state)
        : CQuorvelaBaseObject(nType, RECT{10, 10, 50, 30}), m_state(state)
    {
        m_strObjectName = pszName;
    }
    CWnd* GetControlWnd(BOOL) const override { return nullptr; }
    void DestroyControl() override
    {
        ++m_nReleases;
        m_nDestroyingFlag = m_state.m_bDestroyingObjects;
    }
    void OnParentResize(int nWidth, int nHeight) override { m_lastParentSize = {nWidth, nHeight}; }

    const CRunState& m_state;
    int m_nReleases = 0;
    int m_nDestroyingFlag = -1;
    SIZE m_lastParentSize = {0, 0};
};
