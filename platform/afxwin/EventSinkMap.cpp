/*
 * Unpacks the text, object and by-reference flag arguments of an event; a FALSE from Take keeps
 * the handler from being called.
 */
#include "platform/afxwin/EventSinkMap.h"

#include "platform/afxwin/COleDispatchDriver.h"

BOOL EventSinkArgument<LPCTSTR>::Take(VARIANT& arg)
{
    if (!EventSinkConverted<LPCTSTR, VT_BSTR>::Take(arg))
        return FALSE;
    text = AfxBstrToAnsi(converted.bstrVal);
    return TRUE;
}

BOOL EventSinkArgument<LPDISPATCH>::Take(VARIANT& arg)
{
    const VARIANT* pValue = EventSinkValue(arg);
    if (pValue->vt == VT_EMPTY || pValue->vt == VT_NULL)
        return TRUE;
    if (pValue->vt == VT_DISPATCH || pValue->vt == VT_UNKNOWN) {
        // Borrowed without AddRef, so a handler that keeps the pointer needs its own reference.
        pDispatch = pValue->vt == VT_DISPATCH ? pValue->pdispVal : nullptr;
        return TRUE;
    }
    return FALSE;
}

BOOL EventSinkArgument<VARIANT_BOOL*>::Take(VARIANT& arg)
{
    // Matched exactly, since the handler's write would be lost in a converted copy.
    if (arg.vt != (VT_BYREF | VT_BOOL) || arg.pboolVal == nullptr)
        return FALSE;
    pFlag = arg.pboolVal;
    return TRUE;
}
