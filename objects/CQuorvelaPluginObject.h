// A page object supplied by an object plug-in: a DLL of the project's
// Plugins folder creates an instance that draws the object, may own a window
// and names the object's events, which its own script functions raise
// through Page.FireEvent. The object stores the DLL's file name and the
// instance's settings text, and forwards drawing, windows and mouse input.
#pragma once

#include "objects/CQuorvelaBaseObject.h"

class CObList;
class CQZDLLPlugin;
class IQZPluginObject;

class CQuorvelaPluginObject : public CQuorvelaBaseObject
{
    DECLARE_SERIAL(CQuorvelaPluginObject)

public:
    // A record may claim any number of events; more than this are not asked for.
    static const int kMaxEvents = 1000;

    CQuorvelaPluginObject();
    ~CQuorvelaPluginObject() override;

    // Stream after the head: version (written as 1, ignored), plug-in file,
    // settings, highlight sound, its file, click sound, its file. Storing
    // writes the live instance's settings, else the stored ones.
    void Serialize(CArchive& ar) override;
    // Without an instance it is made first; when there is none, the kind's
    // placeholder. Otherwise the instance paints (also while hidden: the
    // flags are its to honour), its window is kept on the rectangle and the
    // tool follows the rectangle when the instance wants a tooltip.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // The page is left: the instance drops its window but stays, so its
    // settings live on.
    void DestroyControl() override;
    void OnMouseOver(CWnd* pWnd, int x, int y) override;
    void OnMouseNotOver(CWnd* pWnd, int x, int y) override;
    void OnLButtonDown(CWnd* pWnd, int x, int y) override;
    void OnLButtonUp(CWnd* pWnd, int x, int y) override;
    void OnRButtonDown(CWnd* pWnd, int x, int y) override;
    void OnRButtonUp(CWnd* pWnd, int x, int y) override;
    // The instance's window when it reports one as its control.
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;
    // A script moved or sized the object: the instance's window follows.
    void MoveControlWindow() override;
    void ShowObjectWindow(BOOL bShow) override;
    void EnableObjectWindow(BOOL bEnable) override;
    const void* GetPluginInstance() const override { return m_pInstance; }

    // Makes the instance and takes its events (those the object lacks, by
    // name without regard to case), hands it the script state and the
    // settings. FALSE when the DLL gives no instance.
    BOOL AddDefaultEvents();
    // A page or dialog with the object is shown: a temporary instance gets
    // the script state (to register its functions again) and is deleted.
    // FALSE when the DLL is not loaded.
    BOOL CallPluginOnClose();
    // The same for every Plugin object of a page's or dialog's object list.
    static void CallPluginsOnClose(const CObList& objects);
    // Whether the instance exists and allows a tooltip.
    BOOL WantsToolTip() const;
    // Whether an object gets a tool of the page's tooltips: every kind but a
    // Plugin object without an instance (made now when missing) or whose
    // instance wants none.
    static BOOL TakesPartInToolTips(CQuorvelaBaseObject& object);
    // Whether the instance exists and has no window of its own.
    BOOL DrawsWithoutWindow() const;
    // The DLL's path in the Plugins folder.
    CString GetPluginPath() const;

    CString m_strPluginFile;
    int m_nHighlightSound = 0;
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    CString m_strSettings;

private:
    void ReleaseInstance();
    CQZDLLPlugin* FindLoadedPlugin() const;
    void MergeInstanceEvents();
    void HandStateTo(IQZPluginObject* pInstance) const;
    CString AskSettings() const;

    IQZPluginObject* m_pInstance = nullptr;
};
