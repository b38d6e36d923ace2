// The engine's side of the page objects' host: the document runs their
// scripts and holds the project's sizes and sounds, the view and the active
// dialog take their redraws, cursors and re-sent mouse moves.
#pragma once

#include "objects/CPageObjectHost.h"
#include "ui/theme/CQZThemeHelperST.h"

class CRuntimeDoc;

class CDocumentObjectHost : public CPageObjectHost
{
public:
    // A part of the document: installed only while the document lives.
    explicit CDocumentObjectHost(CRuntimeDoc& document) : m_document(document) {}

    CString GetEventContainerName() const override;
    void RunEventScript(const CString& strScript, const CString& strLocation, const CString& strPrefix) override;
    void GetProjectPageSize(int& nWidth, int& nHeight) const override;
    BOOL GetViewClientSize(int& nWidth, int& nHeight) const override;
    BOOL GetOpenDialogSize(int& nWidth, int& nHeight) const override;
    void InvalidateActiveRect(const RECT& rect) override;
    void RedrawActiveFrame() override;
    void SetObjectCursor(int nCode) override;
    void SendMouseMoveToView() override;
    CString GetStandardSound(BOOL bClick) const override;
    CString ResolveSourcePath(const CString& strPath) const override;
    void PlayObjectSound(const CString& strPath) override;
    CWnd* GetPageView() const override;
    CString GetPluginsFolder() const override;
    BOOL IsRightToLeftReading() const override;
    CUniqueWindowIDMgr* GetControlIdPool(int nType) const override;
    void MoveTabFocus(BOOL bForward) override;
    CQZThemeHelperST* GetThemeHelper() const override;
    lua_State* GetLuaState() const override;
    CQZDLLPluginManager* GetPluginManager() const override;

private:
    CRuntimeDoc& m_document;
    // The visual-style functions, for the run; asking for them changes
    // nothing of the host.
    mutable CQZThemeHelperST m_themeHelper;
};
