// A host that records what page objects ask of the engine, installed for
// one test's life.
#pragma once

#include "objects/CQuorvelaBaseObject.h"
#include "ui/windowids/CUniqueWindowIDMgr.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Page objects reach the engine through one installed host, and this one answers from plain fields
// and keeps a record of the requests. Constructing it installs it and destroying it leaves no
// host, so it must outlive the objects' use of it and two should not exist at once. Tests set the
// answer fields and callbacks first, let objects act, then compare the recorded vectors and
// counters, which keep the order of the calls.
class FakeObjectHost : public CPageObjectHost
{
public:
    FakeObjectHost() { CQuorvelaBaseObject::SetHost(this); }
    ~FakeObjectHost() override { CQuorvelaBaseObject::SetHost(nullptr); }

    struct Run
    {
        std::string script, location, prefix;
    };

    CString GetEventContainerName() const override { return m_strContainer; }
    void RunEventScript(const CString& strScript, const CString& strLocation, const CString& strPrefix) override
    {
        // The run is recorded before the callback, so a callback that destroys a control or looks
        // at m_runs already finds this run in the list.
        m_runs.push_back({strScript.GetString(), strLocation.GetString(), strPrefix.GetString()});
        if (m_onRun)
            m_onRun(strScript.GetString());
    }
    void GetProjectPageSize(int& nWidth, int& nHeight) const override
    {
        nWidth = m_nProjectWidth;
        nHeight = m_nProjectHeight;
    }
    BOOL GetViewClientSize(int& nWidth, int& nHeight) const override
    {
        // The sizes are filled in even when the answer is FALSE; the caller has to go by the
        // return value.
        nWidth = m_nViewWidth;
        nHeight = m_nViewHeight;
        return m_bView;
    }
    BOOL GetOpenDialogSize(int& nWidth, int& nHeight) const override
    {
        nWidth = m_nDialogWidth;
        nHeight = m_nDialogHeight;
        return m_bDialog;
    }
    void InvalidateActiveRect(const RECT& rect) override { m_invalidated.push_back(rect); }
    void RedrawActiveFrame() override { ++m_nFrameRedraws; }
    void SetObjectCursor(int nCode) override { m_cursors.push_back(nCode); }
    void SendMouseMoveToView() override
    {
        ++m_nMouseMoves;
        if (m_onMouseMove)
            m_onMouseMove();
    }
    CString GetStandardSound(BOOL bClick) const override { return bClick ? "click.wav" : "over.wav"; }
    // Absolute paths stay as they are, as the engine keeps them.
    CString ResolveSourcePath(const CString& strPath) const override
    {
        // A leading slash or backslash, or a colon as second character, makes a path absolute:
        // "D:\a.wav" stays, "tick.wav" becomes "C:\Run\tick.wav".
        const bool bAbsolute = (!strPath.IsEmpty() && (strPath[0] == '/' || strPath[0] == '\\')) ||
                               (strPath.GetLength() > 1 && strPath[1] == ':');
        return bAbsolute ? strPath : "C:\\Run\\" + strPath;
    }
    void PlayObjectSound(const CString& strPath) override { m_sounds.push_back(strPath.GetString()); }
    // A pool per kind over the type table's range, made when first asked for.
    CUniqueWindowIDMgr* GetControlIdPool(int nType) const override
    {
        const CQuorvelaBaseObject::TypeInfo* pType = CQuorvelaBaseObject::FindTypeInfo(nType);
        // A type missing from the table, or one whose first id is 0, has no pool.
        if (pType == nullptr || pType->nFirstId == 0)
            return nullptr;
        std::unique_ptr<CUniqueWindowIDMgr>& pPool = m_pools[nType];
        if (!pPool) {
            pPool.reset(new CUniqueWindowIDMgr);
            pPool->Init(pType->nFirstId, pType->nLastId);
        }
        // The host keeps ownership, and later calls for the same type get the same pool, so ids
        // given back can be handed out again.
        return pPool.get();
    }
    void MoveTabFocus(BOOL bForward) override { m_tabMoves.push_back(bForward); }
    CString GetPluginsFolder() const override { return m_strPluginsFolder; }

    CString m_strContainer = "Page1";
    CString m_strPluginsFolder;
    int m_nProjectWidth = 800, m_nProjectHeight = 600;
    BOOL m_bView = FALSE;
    int m_nViewWidth = 0, m_nViewHeight = 0;
    BOOL m_bDialog = FALSE;
    int m_nDialogWidth = 0, m_nDialogHeight = 0;
    std::function<void(const std::string&)> m_onRun;
    // What the view does with a mouse move sent to it.
    std::function<void()> m_onMouseMove;

    std::vector<Run> m_runs;
    std::vector<RECT> m_invalidated;
    std::vector<int> m_cursors;
    int m_nMouseMoves = 0;
    int m_nFrameRedraws = 0;
    std::vector<std::string> m_sounds;
    std::vector<BOOL> m_tabMoves;

private:
    // Mutable because the pools are made inside a const method.
    mutable std::map<int, std::unique_ptr<CUniqueWindowIDMgr>> m_pools;
};
