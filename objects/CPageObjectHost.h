// What the page objects need of the engine around them: running their event
// scripts, the sizes their anchors refer to, the window they redraw in, the
// mouse cursor and sounds. The document installs its implementation for the
// run (CQuorvelaBaseObject::SetHost); the objects never link the core, so
// the core can link them without a cycle, and tests install their own.
#pragma once

#include "platform/afx/Afx.h"

class CQZDLLPluginManager;
class CQZThemeHelperST;
class CUniqueWindowIDMgr;
class CWnd;
struct lua_State;

class CPageObjectHost
{
public:
    virtual ~CPageObjectHost() = default;

    // The name of the shown top dialog, else of the current page: the first
    // part of an object event's location.
    virtual CString GetEventContainerName() const = 0;
    // Runs an event script under its location with the prefix of locals.
    virtual void RunEventScript(const CString& strScript, const CString& strLocation, const CString& strPrefix) = 0;

    // The project's page size, before the page view exists.
    virtual void GetProjectPageSize(int& nWidth, int& nHeight) const = 0;
    // The page view's client size; FALSE while there is no view.
    virtual BOOL GetViewClientSize(int& nWidth, int& nHeight) const = 0;
    // The size of the open dialog's definition; FALSE when no dialog is open.
    virtual BOOL GetOpenDialogSize(int& nWidth, int& nHeight) const = 0;
    // Invalidates, with erasing, a rectangle of the active content window
    // (the top dialog's client window, else the page view).
    virtual void InvalidateActiveRect(const RECT& rect) = 0;
    // Redraws the top dialog window, else the main window, at once.
    virtual void RedrawActiveFrame() = 0;

    // Shows the cursor of an object's cursor code (other codes change nothing).
    virtual void SetObjectCursor(int nCode) = 0;
    // Sends the page view a mouse move at the cursor, so hover states follow
    // a script's change of Visible or Enabled.
    virtual void SendMouseMoveToView() = 0;

    // The project's standard highlight or click sound file.
    virtual CString GetStandardSound(BOOL bClick) const = 0;
    // A project path made absolute against the executable's folder.
    virtual CString ResolveSourcePath(const CString& strPath) const = 0;
    // Plays an object sound file on the object channel, replacing the last.
    virtual void PlayObjectSound(const CString& strPath) = 0;

    // The page view, whose screen DC measures the objects' texts; null
    // while there is none.
    virtual CWnd* GetPageView() const { return nullptr; }
    // The project's Plugins folder, where scroll-bar skins lie.
    virtual CString GetPluginsFolder() const { return CString(); }
    // Whether the project reads from right to left.
    virtual BOOL IsRightToLeftReading() const { return FALSE; }
    // The pool of child-control ids for windows of a kind of object; null
    // for kinds without controls.
    virtual CUniqueWindowIDMgr* GetControlIdPool(int /*nType*/) const { return nullptr; }
    // The document's visual-style helper; null draws classic controls.
    virtual CQZThemeHelperST* GetThemeHelper() const { return nullptr; }
    // The one script state, which plug-in instances register their
    // functions in; null without one.
    virtual lua_State* GetLuaState() const { return nullptr; }
    // The run's object plug-in DLLs; null outside the run.
    virtual CQZDLLPluginManager* GetPluginManager() const { return nullptr; }
    // Moves the focus to the next (or previous) object in tab order, as the
    // Tab key in a control asks.
    virtual void MoveTabFocus(BOOL /*bForward*/) {}
};
