// The one document of the run: the project read from the data file, the
// script engine that runs its scripts and the run's state. It hands its
// roles to parts of its own (the page navigator, the control-id pools, the
// status window, the internet error values). Script functions reach it
// through their state (RuntimeDocOf), the frame, the view and the dialogs
// through their own pointer; g_pRuntimeDoc serves the few parts with
// neither.
#pragma once

#include "core/document/CControlIdPools.h"
#include "core/document/CDocumentObjectHost.h"
#include "core/document/CInternetErrorState.h"
#include "core/document/CPageNavigator.h"
#include "core/document/CStatusWindowController.h"
#include "core/document/ObjectCommands.h"
#include "core/records/CDetectionList.h"
#include "core/records/CProjectStream.h"
#include "core/fonts/CQZTTFManager.h"
#include "core/sound/CQZSoundManager.h"
#include "support/plugins/CQZDLLPluginManager.h"
#include "support/plugins/CQZTransitionDLLManager.h"
#include "platform/afxwin/CDocument.h"
#include "support/strings/LuaStringLiteral.h"
#include "ui/theme/CQZThemeHelperST.h"

#include <memory>

class CLUAEngine;
class CQuorvelaBaseObject;
class CQuorvelaSlideShowObject;
struct lua_State;

class CRuntimeDoc : public CDocument
{
    DECLARE_DYNCREATE(CRuntimeDoc)

    // The object plug-in DLLs outlive the script state: it holds their
    // functions and userdata until it is closed.
    CQZDLLPluginManager m_pluginManager{kMinPluginSDKVersion};
    // Built first and destroyed last but one, as the other members may run
    // or register scripts.
    std::unique_ptr<CLUAEngine> m_pLuaEngine;
    // The page objects' services, installed for the document's life.
    CDocumentObjectHost m_objectHost{*this};

public:
    static const int kMaxPages = CProjectStream::kMaxPages;
    static const int kMinPluginSDKVersion = 2;

    CRuntimeDoc();
    ~CRuntimeDoc() override;
    CRuntimeDoc(const CRuntimeDoc&) = delete;
    CRuntimeDoc& operator=(const CRuntimeDoc&) = delete;

    // Start of the document: the project, the script paths, the built-in
    // variables, "Startup" and "Globals". FALSE after its message box.
    BOOL OnNewDocument() override;
    // Reads the project stream and the detection list of the data file and
    // runs the detection scripts. FALSE after its message box.
    BOOL OnOpenDocument(LPCTSTR pszPath) override;
    // Reads _proj.dat's bytes into the settings, the page table and the
    // dialog list. FALSE with the text for the user. Storing writes nothing.
    BOOL ReadProjectStream(BOOL bLoading, const void* pData, size_t nSize, CString& strError);
    // Each action plug-in of the project settings, from the Plugins folder;
    // one that fails says so in a box and the others still load.
    void LoadActionPlugins();
    // Removes the fonts installed at start (none in a preview run).
    void RemoveProjectFonts();

    // 1, 2 and 3 are kept, anything else is 0 (published).
    void SetRunMode(int nRunMode) { m_project.SetRunMode(nRunMode); }
    int GetRunMode() const { return m_project.GetRunMode(); }
    BOOL IsPreviewMode() const { return GetRunMode() != CProjectStream::runPublished; }
    BOOL IsSinglePreview() const
    {
        return GetRunMode() == CProjectStream::runSinglePage || GetRunMode() == CProjectStream::runDialog;
    }

    // Event scripts. The location names the script in errors and in the
    // trace; the prefix declares the event's arguments as locals.
    int RunEventScript(const CString& strScript, const CString& strLocation, const CString& strPrefix);
    // A page's (or dialog's) event, under the location "<page> -> <event>".
    int RunPageEvent(const CQuorvelaMenuPage& page, LPCTSTR pszEvent, const CString& strPrefix);
    // The local `this` naming the page, which most page events declare.
    static CString ThisPrefix(const CQuorvelaMenuPage& page);
    // "On Audio"'s arguments from the sound manager's posted state message
    // (state code, channel), after the page's `this`.
    static CString AudioPrefix(const CQuorvelaMenuPage& page, WPARAM wParam, LPARAM lParam);

    // Built-in script variables, set once before the first script runs.
    void SetStartupGlobals();
    void SetLastErrorGlobals();
    void SetBuiltInVariables();
    void SetCommandLineArgs();
    void SetNotificationMessage(LPCTSTR pszKey, LPCTSTR pszText);

    // Lookup and services.
    // The object of that exact name and type in the open dialog that runs
    // the script (else the top dialog), otherwise on the current page.
    CQuorvelaBaseObject* FindObject(LPCTSTR pszName, int nType) const;
    // Where FindObject looks: that dialog's definition, else the current
    // page; null without either.
    CQuorvelaMenuPage* GetScriptContainer() const;
    // The shown top dialog's name, else the current page's, else empty.
    CString GetEventContainerName() const;
    // The commands of ObjectCommands.h on the object FindObject finds: 1100
    // when it finds none, else 0.
    int SetObjectPos(LPCTSTR pszName, int nType, int x, int y, BOOL bRedraw)
    {
        return ::SetObjectPos(FindObject(pszName, nType), x, y, bRedraw);
    }
    int SetObjectSize(LPCTSTR pszName, int nType, int nWidth, int nHeight, BOOL bRedraw)
    {
        return ::SetObjectSize(FindObject(pszName, nType), nWidth, nHeight, bRedraw);
    }
    int SetObjectVisible(LPCTSTR pszName, int nType, BOOL bVisible, BOOL bRedraw)
    {
        return ::SetObjectVisible(FindObject(pszName, nType), bVisible, bRedraw);
    }
    int SetObjectEnabled(LPCTSTR pszName, int nType, BOOL bEnabled, BOOL bRedraw)
    {
        return ::SetObjectEnabled(FindObject(pszName, nType), bEnabled, bRedraw);
    }
    int GetObjectVisible(LPCTSTR pszName, int nType, BOOL& bVisible) const
    {
        return ::GetObjectVisible(FindObject(pszName, nType), bVisible);
    }
    int GetObjectText(LPCTSTR pszName, int nType, CString& strText) const
    {
        return ::GetObjectText(FindObject(pszName, nType), strText);
    }
    int GetObjectEnabled(LPCTSTR pszName, int nType, BOOL& bEnabled) const
    {
        return ::GetObjectEnabled(FindObject(pszName, nType), bEnabled);
    }
    // Moves the focus to the next (or previous) object of the top dialog,
    // else of the current page, in tab order (MoveFocusInTabOrder); only
    // while the script global _AutoTabOrder is true.
    void HandleTabKey(BOOL bForward);
    // A movie's frame size, measured by a hidden player on the main window:
    // 100 x 100 when the movie cannot be opened, 100 x 50 when no player
    // can be made; 25 higher with the control bar. Always TRUE.
    BOOL GetVideoFrameSize(LPCTSTR pszPath, int& nWidth, int& nHeight, BOOL bControlBar) const;
    // The pool of control ids for a kind of object; null for kinds without.
    CUniqueWindowIDMgr* GetControlIdPool(int nType) { return m_controlIds.GetPool(nType); }
    CControlIdPools& GetControlIdPools() { return m_controlIds; }
    int FindPageByName(LPCTSTR pszName) const;  // -1 when none
    CQuorvelaMenuDialog* FindDialogByName(LPCTSTR pszName) const;
    CQuorvelaMenuPage* GetPage(int nIndex) const;
    // The page shown; null before the first page change.
    CQuorvelaMenuPage* GetCurrentPage() const { return m_navigator.GetCurrentPage(); }
    BOOL IsPage(const CQuorvelaMenuPage* pPage) const;
    // The slide show at that address on any page or dialog; null when the
    // document has none there (its object was deleted meanwhile).
    CQuorvelaSlideShowObject* FindSlideShow(const void* pObject) const;
    // A slide show's notification (WM_USER+89: the code, the object) for
    // the page view and the dialog windows: the object's event, when the
    // object is still the document's.
    void OnSlideShowNotify(WPARAM nCode, LPARAM nObject);

    // The current page, its changes and the page history.
    CPageNavigator& GetPageNavigator() { return m_navigator; }
    const CPageNavigator& GetPageNavigator() const { return m_navigator; }
    void JumpToPage(int nIndex, BOOL bForce) { m_navigator.JumpToPage(nIndex, bForce); }
    int FindStartPage() const;
    void RefreshPageToolTips() { m_navigator.RefreshPageToolTips(); }
    // Every object of every page at its design rectangle moved by the view's
    // page origin (the full-screen window centres the page).
    void OffsetAllObjectRects();
    void ResizePageObjects(int nWidth, int nHeight) { m_navigator.ResizePageObjects(nWidth, nHeight); }
    void DestroyPageControls() { m_navigator.DestroyPageControls(); }
    int GetPageCount() const { return static_cast<int>(m_project.m_pages.size()); }
    CString GetNotificationMessage(LPCTSTR pszKey) const;
    BOOL CallQueryAllowProjectClose();
    void SetRedraw(int bRedraw) { m_bRedraw = bRedraw; }
    int GetRedraw() const { return m_bRedraw; }
    // In the masked window style, the main window takes the shape of the
    // project's mask beside the executable (black is cut away), stretched
    // to the page with the stretch-mask setting; a mask that does not load
    // leaves it rectangular, silently. The DC is not used.
    void ApplyWindowMask(CDC* pDC);
    // One waiting message, unless it is input that would act on a page that
    // is not drawn yet (key-down, mouse move, left button).
    void PumpMessagesExceptInput();

    // The status window of the StatusDlg library; while it shows, the view
    // ignores the mouse and the main window refuses to close.
    CStatusWindowController& GetStatusWindow() { return m_statusWindow; }
    BOOL IsStatusDialogShowing() { return m_statusWindow.IsShowing(); }
    // The last internet error values of the HTTP and FTPWI libraries.
    CInternetErrorState& GetInternetErrorState() { return m_internetErrors; }

    CLUAEngine& GetScriptEngine() const { return *m_pLuaEngine; }
    CQZDLLPluginManager& GetPluginManager() { return m_pluginManager; }
    CQZTransitionDLLManager& GetTransitionManager() { return m_transitions; }
    lua_State* GetLuaState() const;
    CQuorvelaProjectInfo& GetProjectInfo() { return m_project.m_settings; }

    int m_bDetectionAborted = 0;
    int m_bClosing = 0;
    int m_bExitRequested = 0;
    int m_nColourDepth = 8;
    CString m_strDataFilePath;
    int m_bMenuBarActive = 1;
    // The project stream as read: the start-up script, run mode, project
    // folder name and debug flag, the settings, the pages in project order
    // (the page table, at most kMaxPages) and the dialog definitions.
    CProjectStream m_project;
    CDetectionList m_detection;
    CQZTTFManager m_fontManager;
    CString m_strPluginsFolder;  // for the transition plug-ins
    CString m_strActionPluginsFolder;
    CQZTransitionDLLManager m_transitions;

    // The seven sound channels; built after the application knows whether
    // the sound kit started.
    CQZSoundManager m_soundManager{this};
    CQZSoundManager& GetSoundManager() { return m_soundManager; }
    // The visual-style functions, for the run.
    CQZThemeHelperST m_themeHelper;

    int m_bDestroyingObjects = 0;
    int m_bCloseTimer = 0;
    // The Windows Installer's msi.dll, loaded on first use and kept for the
    // run; a failed load is tried again at the next use.
    HMODULE m_hInstallerModule = nullptr;
    HMODULE LoadMsiLibrary();
    int m_bRedraw = 1;

private:
    CControlIdPools m_controlIds;
    CPageNavigator m_navigator{*this};
    CStatusWindowController m_statusWindow;
    CInternetErrorState m_internetErrors;

    BOOL ReadDetectionList(CString& strError);
    void RunDetectionScripts();
    void LoadTransitionPlugins();
    void AddScriptsFolderToPath();
    void ChooseObjectReleaseMode();
};

// The document of the run; null before it is built and after it is gone.
extern CRuntimeDoc* g_pRuntimeDoc;

// The script global _IgnoreInvalidCertificate is the boolean true; false
// without a document.
BOOL GetIgnoreInvalidCertificate();

// Whether the data file is still there (the project may run from a disc).
BOOL IsDataFileAccessible();
