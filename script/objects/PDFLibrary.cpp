// The script library PDF. Every function finds its object by name (1100
// when no PDF object has it) and hands the call to the object, which
// answers the code: 0, 8000 without the reader's control, 1115 when the
// control refused the call.
#include "script/objects/PDFLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaPDFObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/ObjectProperties.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

#include <cfloat>

namespace {

const ObjectLibrary kPDF = {CQuorvelaBaseObject::typePDF, RUNTIME_CLASS(CQuorvelaPDFObject), TRUE};
const int kErrorFileMissing = 1000;
// Left in nKindMarks by the View and ViewOffset keys and read by FinishPDF.
const UINT kMarkView = 1;

// The downcast relies on ObjectFind checking the class given in kPDF. Null passes through, and
// callers turn it into 1100.
CQuorvelaPDFObject* FindPDF(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaPDFObject*>(ObjectFind(L, kPDF, pszName, TRUE));
}

// A script number as the control's 4-byte float: NaN stays NaN, what lies
// beyond a float's range is its largest value.
float FloatArgument(lua_State* L, int nPosition)
{
    const double value = ScriptToNumber(L, nPosition);
    // NaN fails both comparisons and reaches the cast. A double beyond the float range must not,
    // because that conversion is undefined; 1e39 becomes FLT_MAX instead.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

// ------------------------------------------------------------ properties

CQuorvelaPDFObject& PDF(const PropertyTarget& target)
{
    // An unchecked downcast: the target must come from a lookup through kPDF or, as in
    // ApplyPDFProperties, follow an IsKindOf test.
    return static_cast<CQuorvelaPDFObject&>(*target.pObject);
}

// A step's code becomes the result only for a live application: stored
// settings wait for the control that creation makes later.
void TakeCode(PropertyApplication& app, int nCode)
{
    // Each live step overwrites the code of the one before, so the result belongs to the last step
    // that reported one: 1115 from Layout followed by 0 from Page gives 0.
    if (app.bLive)
        app.nCode = nCode;
}

// The length comes from Lua, so zero bytes inside the text are kept. The value must be a string or
// a number, which ValueFits has made sure of before an applier runs.
CString TextValue(lua_State* L, int nValue)
{
    size_t nLength = 0;
    LPCTSTR pszText = lua_tolstring(L, nValue, &nLength);
    return CString(pszText, static_cast<int>(nLength));
}

// Reads the resolved path rather than the stored text, the same answer pdf_GetFile gives.
void PushFile(lua_State* L, const PropertyTarget& t)
{
    ScriptPushText(L, ResolveSourcePath(PDF(t).m_strFile));
}
// The path is resolved before it is stored. Unlike pdf_LoadFile there is no test that the file
// exists, so an empty or missing path reaches SetFile too. bChanged is raised whatever code comes
// back.
void ApplyFile(lua_State* L, int nValue, PropertyApplication& app)
{
    int nCode = 0;
    PDF(app.target).SetFile(ResolveSourcePath(TextValue(L, nValue)), &nCode);
    TakeCode(app, nCode);
    app.bChanged = TRUE;
}

// The setter is a template argument, so each instance is a plain function that fits
// PropertyKey::pfnApply. The code starts at 0 and stays so unless the setter writes another.
template <BOOL (CQuorvelaPDFObject::*Setter)(BOOL, int*)>
void ApplyFlag(lua_State* L, int nValue, PropertyApplication& app)
{
    int nCode = 0;
    (PDF(app.target).*Setter)(lua_toboolean(L, nValue), &nCode);
    TakeCode(app, nCode);
}

// Raises bChanged on top of the plain flag, so pdf_SetProperties draws the object's area again.
void ApplyShowBorder(lua_State* L, int nValue, PropertyApplication& app)
{
    ApplyFlag<&CQuorvelaPDFObject::SetShowBorder>(L, nValue, app);
    app.bChanged = TRUE;
}

template <BOOL (CQuorvelaPDFObject::*Setter)(const CString&, int*)>
void ApplyText(lua_State* L, int nValue, PropertyApplication& app)
{
    int nCode = 0;
    (PDF(app.target).*Setter)(TextValue(L, nValue), &nCode);
    TakeCode(app, nCode);
}

// Reports no code of its own: a true result from SetView only leaves the mark, and the code comes
// from the ApplyView call in FinishPDF.
void ApplyView(lua_State* L, int nValue, PropertyApplication& app)
{
    if (PDF(app.target).SetView(TextValue(L, nValue)))
        app.nKindMarks |= kMarkView;
}

void ApplyViewOffset(lua_State* L, int nValue, PropertyApplication& app)
{
    if (PDF(app.target).SetViewOffset(ScriptToInt(L, nValue)))
        app.nKindMarks |= kMarkView;
}

typedef CQuorvelaPDFObject P;

const PropertyKey kKeyFile = {"File", LUA_TSTRING, PushFile, ApplyFile};
const PropertyKey kKeyShowScrollbars = {"ShowScrollbars", LUA_TBOOLEAN, PushField<&P::m_bShowScrollbars, Boolean>,
                                        ApplyFlag<&P::SetShowScrollbars>};
const PropertyKey kKeyShowToolbar = {"ShowToolbar", LUA_TBOOLEAN, PushField<&P::m_bShowToolbar, Boolean>,
                                     ApplyFlag<&P::SetShowToolbar>};
const PropertyKey kKeyShowBorder = {"ShowBorder", LUA_TBOOLEAN, PushField<&P::m_bShowBorder, Boolean>, ApplyShowBorder};
const PropertyKey kKeyLayout = {"Layout", LUA_TSTRING, PushField<&P::m_strLayout, Text>, ApplyText<&P::SetLayout>};
const PropertyKey kKeyPage = {"Page", LUA_TSTRING, PushField<&P::m_strPageMode, Text>, ApplyText<&P::SetPageMode>};
const PropertyKey kKeyView = {"View", LUA_TSTRING, PushField<&P::m_strView, Text>, ApplyView};
const PropertyKey kKeyViewOffset = {"ViewOffset", LUA_TNUMBER, PushField<&P::m_nViewOffset, Integer>, ApplyViewOffset};

// The order is that of the lookup as well as of GetProperties: the file is set before the display
// settings. Moving a key also changes which step reports the last code.
constexpr auto kPDFKeys =
    JoinKeys(&kKeyObjectName, &kKeyFile, &kKeyShowScrollbars, &kKeyShowToolbar, &kKeyShowBorder, &kKeyLayout, &kKeyPage,
             &kKeyView, &kKeyViewOffset, kStateKeys, kRectKeys, kAnchorKeys, &kKeyWindowHandle);

// The view and its offset go to the control together, once.
void FinishPDF(PropertyApplication& app)
{
    // {View = "FitH", ViewOffset = 100} marks twice but leads to one ApplyView call. A table that
    // changes neither makes none, so the view is not applied again.
    if ((app.nKindMarks & kMarkView) == 0)
        return;
    int nCode = 0;
    PDF(app.target).ApplyView(&nCode);
    TakeCode(app, nCode);
}

// The sound, font and colour pointers stay null, so kPDFKeys must not list keys of those groups.
PropertyTarget PDFPropertyTarget(CQuorvelaBaseObject& object)
{
    PropertyTarget target;
    target.pObject = &object;
    return target;
}

const PropertyKind kPDFKind = {PDFPropertyTarget, MakePropertyKeyList(kPDFKeys), FinishPDF};

// ------------------------------------------------------------- functions

// A function of one operation on the object and no result: 1100 without
// the object, else the operation's code.
template <class Operation>
int CallOnPDF(lua_State* L, LPCTSTR name, Operation operation)
{
    // Callers have read their arguments by now, and the operation runs before this function
    // returns, so lambdas may capture the caller's locals by reference.
    CQuorvelaPDFObject* pdf = FindPDF(L, name);
    if (pdf == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    int nCode = 0;
    operation(*pdf, &nCode);
    return ObjectNoResult(L, nCode);
}

int pdf_GetFile(lua_State* L)
{
    // A missing object answers with an empty text beside the code, so the script gets a string in
    // both cases.
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaPDFObject* pdf = FindPDF(L, name);
    if (pdf == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    return ObjectTextResult(L, 0, ResolveSourcePath(pdf->m_strFile));
}

int pdf_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kPDF, kPDFKind);
}

int pdf_GoToPage(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int nPage = ScriptToInt(L, 2);
    return CallOnPDF(L, name, [&](CQuorvelaPDFObject& pdf, int* pCode) { pdf.GoToPage(nPage, pCode); });
}

// A path that names nothing (an empty one included) changes nothing.
int pdf_LoadFile(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString strPath = ResolveSourcePath(ScriptCheckText(L, 2));
    CQuorvelaPDFObject* pdf = FindPDF(L, name);
    // Tested before the path, so when both the object and the file are missing the code is 1100,
    // not 1000.
    if (pdf == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The test is on the resolved path, the same one SetFile gets, and not on the text the script
    // passed.
    if (strPath.IsEmpty() || ::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
        return ObjectNoResult(L, kErrorFileMissing);
    int nCode = 0;
    pdf->SetFile(strPath, &nCode);
    return ObjectNoResult(L, nCode);
}

int pdf_Navigate(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int nKind = ScriptToInt(L, 2);
    return CallOnPDF(L, name, [&](CQuorvelaPDFObject& pdf, int* pCode) { pdf.Navigate(nKind, pCode); });
}

int pdf_Print(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 4);
    const int nFirst = ScriptToInt(L, 2);
    const int nLast = ScriptToInt(L, 3);
    const BOOL bShrink = ScriptCheckBoolean(L, 4);
    return CallOnPDF(L, name, [&](CQuorvelaPDFObject& pdf, int* pCode) { pdf.Print(nFirst, nLast, bShrink, pCode); });
}

int pdf_PrintWithDialog(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    return CallOnPDF(L, name, [](CQuorvelaPDFObject& pdf, int* pCode) { pdf.PrintWithDialog(pCode); });
}

int pdf_SetNamedDest(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString strDestination = ScriptCheckText(L, 2);
    return CallOnPDF(L, name, [&](CQuorvelaPDFObject& pdf, int* pCode) { pdf.SetNamedDest(strDestination, pCode); });
}

// The page is drawn again where the table moved, sized, showed or changed
// the object, whatever the redraw switch says.
int pdf_SetProperties(lua_State* L)
{
    // The reset comes before the document check, so a code left by that check is not wiped again.
    ScriptResetLastError(L);
    if (!ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    CQuorvelaPDFObject* pdf = FindPDF(L, name);
    if (pdf == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // A copy, not a reference: the applier rewrites m_rcRect in place, and the area the object
    // leaves is still needed for the redraw.
    const RECT before = pdf->m_rcRect;
    BYTE changed = 0, moved = 0, resized = 0, rectChanged = 0;
    const int nCode = ApplyPDFProperties(pdf, L, 2, TRUE, changed, moved, resized, rectChanged);
    const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
    // A move or a new size paints both areas, first the one left behind and then the present one.
    // A change of file, border or visibility alone paints only the present one.
    if (moved || resized)
        RedrawActiveWindow(&before, nullptr, kRedrawFlags);
    if (changed || moved || resized)
        RedrawActiveWindow(&pdf->m_rcRect, nullptr, kRedrawFlags);
    // Goes by the rectangles before and after, not by moved or resized, and saves the reference
    // once the table is fully applied.
    if (rectChanged)
        pdf->SaveAnchorReference();
    return ObjectNoResult(L, nCode);
}

int pdf_SetZoomScroll(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 4);
    const float percent = FloatArgument(L, 2);
    const float left = FloatArgument(L, 3);
    const float top = FloatArgument(L, 4);
    return CallOnPDF(L, name,
                     [&](CQuorvelaPDFObject& pdf, int* pCode) { pdf.SetZoomScroll(percent, left, top, pCode); });
}

// The null pair ends the list, as Lua's registration convention expects; new functions go above
// it.
const luaL_Reg kPDFFunctions[] = {{"GetFile", pdf_GetFile},
                                  {"GetProperties", pdf_GetProperties},
                                  {"GoToPage", pdf_GoToPage},
                                  {"LoadFile", pdf_LoadFile},
                                  {"Navigate", pdf_Navigate},
                                  {"Print", pdf_Print},
                                  {"PrintWithDialog", pdf_PrintWithDialog},
                                  {"SetNamedDest", pdf_SetNamedDest},
                                  {"SetProperties", pdf_SetProperties},
                                  {"SetZoomScroll", pdf_SetZoomScroll},
                                  {nullptr, nullptr}};

}  // namespace

// Does the work of ApplyPropertiesByLookup with a class test and FinishPDF added. On either early
// return the four flags are left untouched, so callers must initialise them.
int ApplyPDFProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed, BYTE& moved,
                       BYTE& resized, BYTE& rectChanged)
{
    if (pObject == nullptr || L == nullptr)
        return kErrorNoApplierTarget;
    ScriptCheckTable(L, nTable);
    // Must come before PropertyApplication and the keys, because PDF() casts without a check of
    // its own.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CQuorvelaPDFObject)))
        return kErrorNoApplierTarget;
    PropertyApplication app(PDFPropertyTarget(*pObject));
    app.bLive = bLive;
    LookUpProperties(L, nTable, kPDFKind.keys, app);
    // Runs before the results are copied, so that in a live application the code of the view step
    // is the one returned. With bLive false TakeCode drops the codes of the PDF keys.
    FinishPDF(app);
    changed = app.bChanged ? 1 : 0;
    moved = app.bMoved ? 1 : 0;
    resized = app.bResized ? 1 : 0;
    rectChanged = app.RectChanged() ? 1 : 0;
    return app.nCode;
}

void RegisterPDFLib(lua_State* L)
{
    // The shared function groups are registered under the same kPDF entry that FindPDF uses for
    // its lookups.
    ObjectRegisterLibrary(L, "PDF", kPDFFunctions, kPDF, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
