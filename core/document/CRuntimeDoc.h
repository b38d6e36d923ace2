// The one document of the run: the project read from the data file, the
// script engine that runs its scripts, the control-id pools and the run's
// state. Every other part reaches it through g_pRuntimeDoc.
#pragma once

#include "core/document/CActiveXWindowIDMgr.h"
#include "core/document/CDocumentObjectHost.h"
#include "core/records/CDetectionList.h"
#include "core/records/CProjectStream.h"
#include "core/records/CQZTTFInfo.h"
#include "core/sound/CQZSoundManager.h"
#include "platform/afx/CStringList.h"
#include "platform/afxwin/CDocument.h"
#include "support/strings/LuaStringLiteral.h"
#include "ui/theme/CQZThemeHelperST.h"
#include "ui/windowids/CUniqueWindowIDMgr.h"

#include <memory>

class CLUAEngine;
class CQZLUAStatusDlg;
class CQuorvelaBaseObject;
struct lua_State;

// Destroys the status window with its document.
struct CStatusDlgDeleter
{
    void operator()(CQZLUAStatusDlg* pDialog) const;
};

class CRuntimeDoc : public CDocument
{
    DECLARE_DYNCREATE(CRuntimeDoc)

    // Built first and destroyed last but one, as the other members may run
    // or register scripts.
    std::unique_ptr<CLUAEngine> m_pLuaEngine;
    // The page objects' services, installed for the document's life.
    CDocumentObjectHost m_objectHost;

public:
    static const int kMaxPages = CProjectStream::kMaxPages;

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
    void LoadActionPlugins();
    // Reads _fonts.dat of the data file, except in a preview run.
    void ReadProjectFonts();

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
    // Object operations by name and type, as scripts ask for them: 1100 when
    // FindObject finds nothing, else 0. Positions are page coordinates.
    // Windows follow and redraws happen only while redrawing is enabled; a
    // redraw is made only when asked for.
    int SetObjectPos(LPCTSTR pszName, int nType, int x, int y, BOOL bRedraw);
    int SetObjectSize(LPCTSTR pszName, int nType, int nWidth, int nHeight, BOOL bRedraw);
    int SetObjectVisible(LPCTSTR pszName, int nType, BOOL bVisible, BOOL bRedraw);
    int SetObjectEnabled(LPCTSTR pszName, int nType, BOOL bEnabled, BOOL bRedraw);
    int GetObjectVisible(LPCTSTR pszName, int nType, BOOL& bVisible) const;
    // The text of the kinds that have one (GetObjectText of the object).
    int GetObjectText(LPCTSTR pszName, int nType, CString& strText) const;
    int GetObjectEnabled(LPCTSTR pszName, int nType, BOOL& bEnabled) const;
    // Moves the focus to the next (or previous) object of the top dialog, else
    // of the current page, in tab order that is visible, enabled and has a control that takes the
    // focus; only while the script global _AutoTabOrder is true. The walk
    // goes over the tab indices the page has, -1 never among them.
    void HandleTabKey(BOOL bForward);
    // The pool of control ids for a kind of object; null for kinds without.
    CUniqueWindowIDMgr* GetControlIdPool(int nType);
    int FindPageByName(LPCTSTR pszName) const;  // -1 when none
    CQuorvelaMenuDialog* FindDialogByName(LPCTSTR pszName) const;
    CQuorvelaMenuPage* GetPage(int nIndex) const;
    // The page shown; null before the first page change.
    CQuorvelaMenuPage* GetCurrentPage() const { return m_pCurrentPage; }
    BOOL IsPage(const CQuorvelaMenuPage* pPage) const;

    // Page changes. Every page shows through JumpToPage; an index that names
    // no page is ignored. Without the force flag the page already shown is
    // not shown again.
    void JumpToPage(int nIndex, BOOL bForce);
    void SetPageGlobals(int nIndex);
    int FindStartPage() const;
    void RefreshPageToolTips();
    // Every object of every page at its design rectangle moved by the view's
    // page origin (the full-screen window centres the page).
    void OffsetAllObjectRects();
    // Every object of the current page takes the page area's new size;
    // nothing in full-screen style, whose page keeps its design size.
    void ResizePageObjects(int nWidth, int nHeight);
    // Every object of the current page lets go of its window and id.
    void DestroyPageControls();
    int GetPageCount() const { return static_cast<int>(m_project.m_pages.size()); }
    CString GetNotificationMessage(LPCTSTR pszKey) const;
    BOOL CallQueryAllowProjectClose();
    void SetRedraw(int bRedraw) { m_bRedraw = bRedraw; }
    int GetRedraw() const { return m_bRedraw; }
    void PumpMessages();
    // One waiting message, unless it is input that would act on a page that
    // is not drawn yet (key-down, mouse move, left button).
    void PumpMessagesExceptInput();

    // The status window of the StatusDlg library, made on demand: each
    // operation creates it (hidden) when needed; 0 when that fails.
    int CreateStatusDialog(int nIconStyle);
    int ShowStatusDialog(int nIconStyle, BOOL bCancelled);
    int HideStatusDialog();
    // Visible; while it is, the view ignores the mouse and the main window
    // refuses to close.
    BOOL IsStatusDialogShowing();
    int SetStatusText(const CString& strText);
    int SetStatusMessage(const CString& strText);
    int SetStatusTitle(const CString& strText);
    void ShowStatusCancelButton(BOOL bShow, const CString& strCaption);
    void ShowStatusProgressMeter(BOOL bShow);
    // Values travel as 16 bits: they are held to 0..65535.
    int SetStatusMeterRange(int nLow, int nHigh);
    int SetStatusMeterPos(int nPos);
    void SetStatusDialogAutoSize(BOOL bAutoSize);
    void SetStatusCancelled(BOOL bCancelled);
    int GetStatusDialogAutoSize() const;
    // Null while there is none.
    CQZLUAStatusDlg* GetStatusDialog() const { return m_pStatusDlg.get(); }
    // Offers a message aimed at the status window to it; TRUE when it took
    // the message.
    BOOL PreTranslateStatusDialogMessage(MSG* pMsg);

    CLUAEngine& GetScriptEngine() const { return *m_pLuaEngine; }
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
    CQZTypedPtrList<CQZTTFInfo> m_projectFonts{RUNTIME_CLASS(CQZTTFInfo)};
    int m_nCurrentPage = 0;
    CQuorvelaMenuPage* m_pCurrentPage = nullptr;
    CString m_strPluginsFolder;        // for the transition plug-ins
    CString m_strActionPluginsFolder;

    // Control-id pools, one per windowed kind; a page change resets the
    // first ten.
    CUniqueWindowIDMgr m_idsFlash, m_idsWeb, m_idsVideo, m_idsInput, m_idsListBox, m_idsComboBox, m_idsProgress,
        m_idsTree, m_idsRadioButton, m_idsRichText, m_idsCheckBox, m_idsGrid, m_idsPDF;
    CActiveXWindowIDMgr m_idsQuickTime;
    // The seven sound channels; built after the application knows whether
    // the sound kit started.
    CQZSoundManager m_soundManager;
    CQZSoundManager& GetSoundManager() { return m_soundManager; }
    // The visual-style functions, for the run.
    CQZThemeHelperST m_themeHelper;

    CStringList m_backHistory;
    CStringList m_forwardHistory;
    int m_bDestroyingObjects = 0;
    int m_bCloseTimer = 0;
    // The Windows Installer's msi.dll, loaded on first use and kept for the
    // run; a failed load is tried again at the next use.
    HMODULE m_hInstallerModule = nullptr;
    HMODULE LoadMsiLibrary();
    int m_bRedraw = 1;
    int m_bStatusDlgShown = 0;
    // The last internet error values, kept for HTTP.GetHTTPErrorInfo and
    // FTPWI.GetErrorInfo after a failed call.
    DWORD m_dwLastInternetError = 0;
    DWORD m_dwLastHTTPStatus = 0;
    DWORD m_dwLastFTPError = 0;

private:
    std::unique_ptr<CQZLUAStatusDlg, CStatusDlgDeleter> m_pStatusDlg;

    BOOL ReadDetectionList(CString& strError);
    void RunDetectionScripts();
    void LoadTransitionPlugins();
    void AddScriptsFolderToPath();
    void ChooseObjectReleaseMode();
    void LeaveCurrentPage();
    // The left page's objects give up their windows: in release mode 1 the
    // windowed kinds only, else every object.
    void ReleasePageObjects(CQuorvelaMenuPage& page);
    void ResizeObjects(CQuorvelaMenuPage& page, int nWidth, int nHeight);
    // Makes the page current and runs its "On Preload"; FALSE when that
    // script has shown another page meanwhile.
    BOOL ShowPage(CQuorvelaMenuPage* pPage, int nIndex);
    // Asks for the disc until the data file is back; FALSE when the user
    // cancels, which closes the run.
    BOOL WaitForDataFile();
};

// The document of the run; null before it is built and after it is gone.
extern CRuntimeDoc* g_pRuntimeDoc;

// The document's internet error values; without a document the setters do
// nothing and the getters answer 0.
void ClearHTTPErrorInfo();
void SetHTTPErrorInfo(DWORD dwNumber, DWORD dwStatus);
DWORD GetHTTPErrorNumber();
DWORD GetHTTPStatusCode();
void ClearFTPErrorNumber();
void SetFTPErrorNumber(DWORD dwNumber);
DWORD GetFTPErrorNumber();
// The script global _IgnoreInvalidCertificate is the boolean true; false
// without a document.
BOOL GetIgnoreInvalidCertificate();

// Whether the data file is still there (the project may run from a disc).
BOOL IsDataFileAccessible();
