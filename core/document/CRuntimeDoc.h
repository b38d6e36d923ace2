// The one document of the run: the project read from the data file, the
// script engine that runs its scripts and the run's state. It hands its
// roles to parts of its own (the page navigator, the control-id pools, the
// status window, the internet error values) and hears the navigator's page
// events, which run the pages' scripts. Script functions reach it through
// their state (RuntimeDocOf), the frame, the view and the dialogs through
// their own pointer; g_pRuntimeDoc serves the few parts with neither.
#pragma once

#include "core/document/CControlIdPools.h"
#include "core/document/CDocumentObjectHost.h"
#include "core/document/CInternetErrorState.h"
#include "core/document/CPageNavigator.h"
#include "core/document/CRunState.h"
#include "core/document/CStatusWindowController.h"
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
struct lua_State;

class CRuntimeDoc : public CDocument, private CPageNavigator::Events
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
    // Removes the fonts installed at start (none in a preview run).
    void RemoveProjectFonts();

    BOOL IsPreviewMode() const { return m_project.GetRunMode() != CProjectStream::runPublished; }
    BOOL IsSinglePreview() const
    {
        const int nRunMode = m_project.GetRunMode();
        return nRunMode == CProjectStream::runSinglePage || nRunMode == CProjectStream::runDialog;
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
    void SetNotificationMessage(LPCTSTR pszKey, LPCTSTR pszText);
    CString GetNotificationMessage(LPCTSTR pszKey) const;

    // Lookup and services.
    // The object of that exact name and type in the open dialog that runs
    // the script (else the top dialog), otherwise on the current page: the
    // script container, then the object in it.
    CQuorvelaBaseObject* FindObject(LPCTSTR pszName, int nType) const;
    // Where FindObject looks: that dialog's definition, else the current
    // page; null without either.
    CQuorvelaMenuPage* GetScriptContainer() const;
    // The shown top dialog's name, else the current page's, else empty.
    CString GetEventContainerName() const;
    // Moves the focus to the next (or previous) object of the top dialog,
    // else of the current page, in tab order (MoveFocusInTabOrder); only
    // while the script global _AutoTabOrder is true.
    void HandleTabKey(BOOL bForward);
    CControlIdPools& GetControlIdPools() { return m_controlIds; }
    int FindPageByName(LPCTSTR pszName) const;  // -1 when none
    CQuorvelaMenuDialog* FindDialogByName(LPCTSTR pszName) const;
    CQuorvelaMenuPage* GetPage(int nIndex) const { return m_project.GetPage(nIndex); }
    int GetPageCount() const { return m_project.GetPageCount(); }
    // The page shown; null before the first page change.
    CQuorvelaMenuPage* GetCurrentPage() const { return m_navigator.GetCurrentPage(); }
    int FindStartPage() const;
    // Every object of every page at its design rectangle moved by the view's
    // page origin (the full-screen window centres the page).
    void OffsetAllObjectRects();
    BOOL CallQueryAllowProjectClose();

    // The current page, its changes and the page history.
    CPageNavigator& GetPageNavigator() { return m_navigator; }
    const CPageNavigator& GetPageNavigator() const { return m_navigator; }
    // The status window of the StatusDlg library; while it shows, the view
    // ignores the mouse and the main window refuses to close.
    CStatusWindowController& GetStatusWindow() { return m_statusWindow; }
    BOOL IsStatusDialogShowing() { return m_statusWindow.IsShowing(); }
    // The last internet error values of the HTTP and FTPWI libraries.
    CInternetErrorState& GetInternetErrorState() { return m_internetErrors; }
    // The data file, the plug-in folder and the flags of the run.
    CRunState& GetRunState() { return m_runState; }
    const CRunState& GetRunState() const { return m_runState; }
    // The project stream as read: the start-up script, run mode, project
    // folder name and debug flag, the settings, the pages in project order
    // (the page table, at most kMaxPages) and the dialog definitions.
    CProjectStream& GetProject() { return m_project; }
    const CProjectStream& GetProject() const { return m_project; }
    CQuorvelaProjectInfo& GetProjectInfo() { return m_project.m_settings; }
    CDetectionList& GetDetectionList() { return m_detection; }

    CLUAEngine& GetScriptEngine() const { return *m_pLuaEngine; }
    lua_State* GetLuaState() const;
    CQZDLLPluginManager& GetPluginManager() { return m_pluginManager; }
    CQZTransitionDLLManager& GetTransitionManager() { return m_transitions; }
    // The seven sound channels; built after the application knows whether
    // the sound kit started.
    CQZSoundManager& GetSoundManager() { return m_soundManager; }

private:
    // The navigator's page events: the pages' scripts.
    void OnPageClosing(const CQuorvelaMenuPage& page) override;
    void OnPageLeft() override;
    void OnPagePreload(const CQuorvelaMenuPage& page, int nIndex) override;

    BOOL ReadDetectionList(CString& strError);
    void RunDetectionScripts();
    void AddScriptsFolderToPath();
    void ChooseObjectReleaseMode();

    CRunState m_runState;
    CProjectStream m_project;
    CDetectionList m_detection;
    CQZTTFManager m_fontManager;
    CQZTransitionDLLManager m_transitions;
    CQZSoundManager m_soundManager{this};
    CControlIdPools m_controlIds;
    CPageNavigator m_navigator{m_project, m_runState, *this};
    CStatusWindowController m_statusWindow;
    CInternetErrorState m_internetErrors;
};

// The document of the run; null before it is built and after it is gone.
extern CRuntimeDoc* g_pRuntimeDoc;
