// What a plug-in DLL and the engine agree on: the exported entry points of
// the three kinds of plug-in (transition, object, action) and the interface
// of the object an object plug-in creates. Plug-ins include this header; it
// needs nothing but <windows.h>.
//
// The exports use the C calling convention. The object interface is a class
// whose virtual functions are called through its table, by slot number, with
// the instance as `this` (thiscall on 32-bit Windows), so it declares every
// slot in order and no virtual destructor: a compiler may give a destructor
// two slots, which would shift every slot after it.
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

struct lua_State;

// The lowest SDK version the engine accepts from object and action plug-ins.
#define QZ_PLUGIN_MIN_SDK_VERSION 2

// Sizes of the event record slot 10 fills: the name, then the text that
// describes the event's arguments, each ended by a zero.
#define QZ_PLUGIN_EVENT_NAME_SIZE 200
#define QZ_PLUGIN_EVENT_ARGS_SIZE 1000

typedef struct QZPluginEventRecord
{
    char szName[QZ_PLUGIN_EVENT_NAME_SIZE];
    char szArguments[QZ_PLUGIN_EVENT_ARGS_SIZE];
} QZPluginEventRecord;

// Object and action plug-ins.
typedef int(__cdecl* PFN_qzPlg_GetSDKVersion)(void);
// Object plug-ins.
typedef void*(__cdecl* PFN_qzPlg_Object_CreateObject)(void);
typedef void(__cdecl* PFN_qzPlg_Object_DeleteObject)(void* pObject);
typedef unsigned char(__cdecl* PFN_qzPlg_Object_TranslateMessage)(MSG* pMsg);
// Transition plug-ins. The name: -1 when the buffer is too small, with the
// size needed written back. The transition draws the new page (held by the
// memory DC) over the window DC; the settings buffer may be written to.
typedef int(__cdecl* PFN_qzPlg_GetPluginName)(char* pszBuffer, int* pnSize);
typedef int(__cdecl* PFN_qzPlg_Transition_GetSettings)(void);
typedef int(__cdecl* PFN_qzPlg_Transition_DoPageTransition)(HDC hWindowDC, HDC hMemoryDC, int nWidth, int nHeight,
                                                            int nLeft, int nTop, HWND hView, char* pszSettings);
// Action plug-ins register their script functions in the engine's state.
typedef int(__cdecl* PFN_qzPlg_Action_RegisterActions)(struct lua_State* L);

#ifdef __cplusplus
}

// The object an object plug-in's qzPlg_Object_CreateObject returns. The
// engine never calls the slots marked unused; a plug-in still declares them
// so that the table keeps its layout. Coordinates are the page view's; the
// rectangle is the object's.
class IQZPluginObject
{
public:
    virtual void Unused0() = 0;
    virtual void Unused1() = 0;
    // Whether the instance has a window of its own, and its handle.
    virtual int HasWindow() = 0;
    virtual HWND GetWindow() = 0;
    virtual void Unused4() = 0;
    // Paints into the page surface; the flags are the object's.
    virtual void Draw(HDC hDC, HWND hPage, int nLeft, int nTop, int nRight, int nBottom, int bVisible,
                      int bEnabled) = 0;
    // The page is left: the window goes, the instance stays.
    virtual void DestroyControl() = 0;
    // The settings text to store: -1 with the size needed written back when
    // the buffer is too small.
    virtual int GetSettings(char* pszBuffer, int* pnSize) = 0;
    // The stored settings text, in a zeroed buffer the plug-in may write to.
    virtual void SetSettings(char* pszSettings) = 0;
    virtual void Unused9() = 0;
    // The events the instance raises: non-zero when the record was filled.
    virtual int GetEvent(int nIndex, QZPluginEventRecord* pRecord) = 0;
    virtual int GetEventCount() = 0;
    // The script state, to register functions in; the engine empties the
    // stack afterwards.
    virtual void SetLuaState(lua_State* L) = 0;
    // Whether the object's cursor, highlight and click sounds and tooltip apply.
    virtual int UsesCursor() = 0;
    virtual int UsesSounds() = 0;
    virtual int UsesToolTip() = 0;
    // Whether the window is the object's control for focus and input.
    virtual int HasControlWindow() = 0;
    virtual void Unused17() = 0;
    virtual void Unused18() = 0;
    virtual void OnMouseOver(HWND hView, int x, int y, int nLeft, int nTop, int nRight, int nBottom) = 0;
    virtual void OnMouseNotOver(HWND hView, int x, int y, int nLeft, int nTop, int nRight, int nBottom) = 0;
    virtual void OnLButtonDown(HWND hView, int x, int y, int nLeft, int nTop, int nRight, int nBottom) = 0;
    virtual void OnLButtonUp(HWND hView, int x, int y, int nLeft, int nTop, int nRight, int nBottom) = 0;
    virtual void OnReservedMouse1(HWND hView, int x, int y, int nLeft, int nTop, int nRight, int nBottom) = 0;
    virtual void OnRButtonDown(HWND hView, int x, int y, int nLeft, int nTop, int nRight, int nBottom) = 0;
    virtual void OnRButtonUp(HWND hView, int x, int y, int nLeft, int nTop, int nRight, int nBottom) = 0;
    virtual void OnReservedMouse2(HWND hView, int x, int y, int nLeft, int nTop, int nRight, int nBottom) = 0;
};
#endif
