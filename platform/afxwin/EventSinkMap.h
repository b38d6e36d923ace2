// Event-sink maps: a window lists, for the ActiveX controls it holds, which
// events of which child ids it handles. An entry names a range of control
// ids, the event's dispatch id and a handler of the window's class whose
// first parameter is the control id and whose others are the event's
// arguments in order, typed:
//
//   BEGIN_EVENTSINK_MAP(CMyView, CView)
//       ON_EVENT_RANGE(CMyView, 3000, 3199, 150, OnFSCommand)
//   END_EVENTSINK_MAP()
//   void CMyView::OnFSCommand(UINT nId, LPCTSTR pszCommand, LPCTSTR pszArgs);
//
// and DECLARE_EVENTSINK_MAP() in the class. Parameter types: LPCTSTR (text,
// in the ANSI code page), long, short, BOOL, LPDISPATCH, VARIANT* (any
// value, references followed) and VARIANT_BOOL* (a by-reference boolean
// such as a cancel flag). An event whose argument count differs from the
// handler's, or an argument that cannot be had as its parameter's type
// (a null where a text is wanted ...), does not reach the handler.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CString.h"

#include <oaidl.h>

#include <cstddef>
#include <tuple>
#include <utility>

class CCmdTarget;

struct EventSinkEntry
{
    UINT firstId;
    UINT lastId;
    DISPID dispid;
    BOOL (*adapter)(CCmdTarget* target, UINT id, DISPPARAMS* params);  // null ends the table
};

struct EventSinkMap
{
    const EventSinkMap* (*base)();
    const EventSinkEntry* entries;
};

// One argument of an event, converted to its parameter's type.
template <class T>
struct EventSinkArgument;

// The argument itself, a by-reference variant followed to its value.
inline VARIANT* EventSinkValue(VARIANT& arg)
{
    return arg.vt == (VT_BYREF | VT_VARIANT) && arg.pvarVal != nullptr ? arg.pvarVal : &arg;
}

// A by-value argument through VariantChangeType.
template <class T, VARTYPE vt>
struct EventSinkConverted
{
    VARIANT converted;
    EventSinkConverted() { ::VariantInit(&converted); }
    EventSinkConverted(const EventSinkConverted&) = delete;
    EventSinkConverted& operator=(const EventSinkConverted&) = delete;
    ~EventSinkConverted() { ::VariantClear(&converted); }
    BOOL Take(VARIANT& arg) { return SUCCEEDED(::VariantChangeType(&converted, EventSinkValue(arg), 0, vt)); }
};

template <>
struct EventSinkArgument<long> : EventSinkConverted<long, VT_I4>
{
    long Get() const { return converted.lVal; }
};
template <>
struct EventSinkArgument<short> : EventSinkConverted<short, VT_I2>
{
    short Get() const { return converted.iVal; }
};
template <>
struct EventSinkArgument<BOOL> : EventSinkConverted<BOOL, VT_BOOL>
{
    BOOL Get() const { return converted.boolVal != VARIANT_FALSE; }
};
template <>
struct EventSinkArgument<LPCTSTR> : EventSinkConverted<LPCTSTR, VT_BSTR>
{
    CString text;
    BOOL Take(VARIANT& arg);
    LPCTSTR Get() const { return text; }
};
template <>
struct EventSinkArgument<LPDISPATCH>
{
    LPDISPATCH pDispatch = nullptr;
    BOOL Take(VARIANT& arg);
    LPDISPATCH Get() const { return pDispatch; }
};
template <>
struct EventSinkArgument<VARIANT*>
{
    VARIANT* pValue = nullptr;
    BOOL Take(VARIANT& arg)
    {
        pValue = EventSinkValue(arg);
        return TRUE;
    }
    VARIANT* Get() const { return pValue; }
};
template <>
struct EventSinkArgument<VARIANT_BOOL*>
{
    VARIANT_BOOL* pFlag = nullptr;
    BOOL Take(VARIANT& arg);
    VARIANT_BOOL* Get() const { return pFlag; }
};

// Converts the event's arguments (DISPPARAMS holds them last first) and
// calls the handler; FALSE when the event does not fit it.
template <class Class, class... Args>
struct EventSinkCall
{
    template <size_t... I>
    static BOOL Call(Class* self, void (Class::*handler)(UINT, Args...), UINT id, DISPPARAMS* params,
                     std::index_sequence<I...>)
    {
        if (params == nullptr || params->cArgs != sizeof...(Args))
            return FALSE;
        std::tuple<EventSinkArgument<Args>...> converted;
        const BOOL taken[] = {TRUE, std::get<I>(converted).Take(params->rgvarg[sizeof...(Args) - 1 - I])...};
        for (BOOL ok : taken) {
            if (!ok)
                return FALSE;
        }
        (self->*handler)(id, std::get<I>(converted).Get()...);
        return TRUE;
    }
};

template <class Class, class... Args>
BOOL EventSinkDispatch(CCmdTarget* target, void (Class::*handler)(UINT, Args...), UINT id, DISPPARAMS* params)
{
    return EventSinkCall<Class, Args...>::Call(static_cast<Class*>(target), handler, id, params,
                                               std::index_sequence_for<Args...>());
}

#define DECLARE_EVENTSINK_MAP()                             \
protected:                                                  \
    static const ::EventSinkMap* GetThisEventSinkMap();     \
                                                            \
public:                                                     \
    const ::EventSinkMap* GetEventSinkMap() const override; \
                                                            \
private:

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)            \
    const ::EventSinkMap* theClass::GetEventSinkMap() const \
    {                                                       \
        return GetThisEventSinkMap();                       \
    }                                                       \
    const ::EventSinkMap* theClass::GetThisEventSinkMap()   \
    {                                                       \
        using BaseClass = baseClass;                        \
        static const ::EventSinkEntry entries[] = {

#define ON_EVENT_RANGE(theClass, firstId, lastId, dispid, handler)                       \
    {static_cast<UINT>(firstId), static_cast<UINT>(lastId), static_cast<DISPID>(dispid), \
     [](::CCmdTarget* target, UINT id, DISPPARAMS* params) -> BOOL {                     \
         return ::EventSinkDispatch(target, &theClass::handler, id, params);             \
     }},

#define END_EVENTSINK_MAP()                                                       \
    {                                                                             \
        0, 0, 0, nullptr                                                          \
    }                                                                             \
    }                                                                             \
    ;                                                                             \
    static const ::EventSinkMap map = {&BaseClass::GetThisEventSinkMap, entries}; \
    return &map;                                                                  \
    }
