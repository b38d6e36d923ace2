#include "script/system/CLUAZip.h"

#include "support/files/AbbreviatePath.h"
#include "support/files/CTimedMessagePump.h"

#include <lua.hpp>

namespace {

const int kMajorReport = 0;
const char kExtracting[] = "Extracting: ";
const int kExtractingMessageLength = 55;

bool CallBack(CLUAProgressCallback& hook, const CString& item, UINT percent, int kind)
{
    if (!hook.BeginCall())
        return false;
    lua_State* L = hook.GetState();
    lua_pushstring(L, item);
    lua_pushnumber(L, percent);
    lua_pushnumber(L, kind);
    return hook.FinishCall(3);
}

bool ShowInStatusDialog(CLUAProgressCallback& hook, LPCTSTR title, const CString& item, const CString& minorMessage,
                        UINT percent, int kind)
{
    hook.CallStatusFunction("SetTitle", CString(title));
    if (kind == kMajorReport) {
        hook.CallStatusFunction("SetStatusText", item);
        hook.CallStatusFunction("SetMessage", CString());
    } else {
        hook.CallStatusFunction("SetMessage", minorMessage);
    }
    hook.CallStatusFunction("SetMeterPos", double(percent));
    return hook.GoOnUnlessStatusCancelled();
}

int Report(CLUAProgressCallback& hook, CTimedMessagePump& pump, LPCTSTR title, const CString& item,
           const CString& minorMessage, UINT percent, int kind)
{
    bool goOn = true;
    if (hook.HasCallback())
        goOn = CallBack(hook, item, percent, kind);
    else if (CLUAProgressCallback::IsStatusDialogShowing(hook.GetState()))
        goOn = ShowInStatusDialog(hook, title, item, minorMessage, percent, kind);
    if (!goOn)
        return 0;
    pump.Poll();
    return 1;
}

CString ExtractingMessage(const CString& item)
{
    CString path = item;
    if (path.Left(int(sizeof kExtracting) - 1) == kExtracting)
        path = path.Mid(int(sizeof kExtracting) - 1);
    return kExtracting + AbbreviateStatusPath(path, kExtractingMessageLength);
}

}  // namespace

// The callback is found by its argument position, not from the top of the
// stack, so arguments after it (Zip.Add's recurse flag) do not hide it.
CLUAZip::CLUAZip(lua_State* L, int callbackArgument) : m_callback(L, callbackArgument, callbackArgument) {}

int CLUAZip::OnProgress(const CString& text, UINT number, int kind)
{
    return Report(m_callback, m_pump, "Zipping", text, text, number, kind);
}

CLUAUnZip::CLUAUnZip(lua_State* L, int callbackArgument) : m_callback(L, callbackArgument, callbackArgument) {}

int CLUAUnZip::OnProgress(const CString& text, UINT number, int kind)
{
    const bool shown = kind != kMajorReport && !m_callback.HasCallback() &&
                       CLUAProgressCallback::IsStatusDialogShowing(m_callback.GetState());
    const CString message = shown ? ExtractingMessage(text) : CString();
    return Report(m_callback, m_pump, "Extracting", text, message, number, kind);
}
