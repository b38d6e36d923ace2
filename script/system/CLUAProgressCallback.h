// What every progress hook of a long script operation shares: calling the
// script's callback with the progress facts, or driving the StatusDlg
// library by name while the status window shows, and the code that stopped
// the operation (1027 cancelled, 1028 the callback failed, 1029 the
// callback went missing).
#pragma once

#include "platform/afx/Afx.h"

struct lua_State;

class CLUAProgressCallback
{
public:
    enum Code { codeCancelled = 1027, codeCallbackError = 1028, codeNotAFunction = 1029 };

    // The callback is the function at argument position argument, when it
    // is one; the hooks find it at callbackPosition from the top of the
    // stack (-1, or -2 where another callback argument follows it). Argument
    // 0 names no callback.
    CLUAProgressCallback(lua_State* L, int argument, int callbackPosition);

    lua_State* GetState() const { return m_pState; }
    bool HasCallback() const { return m_bHasCallback; }
    int GetResultCode() const { return m_nResultCode; }

    // Pushes the callback to call; false (code 1029) when it is gone.
    bool BeginCall();
    // Calls it with the arguments pushed since BeginCall; false when the
    // operation stops (1027 for false, 1028 for an error, reported unless
    // it is "__NOREPORT__").
    bool FinishCall(int argumentCount);

    // After StatusDlg.Show and before StatusDlg.Hide, in the state's document.
    static bool IsStatusDialogShowing(lua_State* L);
    void CallStatusFunction(LPCTSTR name, const CString& text);
    void CallStatusFunction(LPCTSTR name, double number);
    // StatusDlg.IsCancelled; false (code 1027) when it answers true.
    bool GoOnUnlessStatusCancelled();
    // The status window of a copy: the title, "To: " and "From: " lines with
    // the paths shortened to 45, the meter at done of total, then the
    // cancel test.
    bool ShowCopyStatus(const CString& title, const CString& source, const CString& destination, double done,
                        double total);

    // The engine's text for a key of _tblNotificationMessages; the English
    // word when the project's table lacks the key or the state has no
    // document.
    static CString NotificationText(lua_State* L, LPCTSTR key, LPCTSTR englishWord);
    // done × 100 ÷ total, 0 for a total of 0.
    static double PercentOf(double done, double total);

private:
    bool PushStatusFunction(LPCTSTR name);
    bool Stop(int code);

    lua_State* m_pState;
    bool m_bHasCallback;
    int m_nCallbackPosition;
    int m_nResultCode = 0;
};
