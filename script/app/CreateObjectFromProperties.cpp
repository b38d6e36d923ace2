#include "script/app/CreateObjectFromProperties.h"

#include "core/app/CRuntimeApp.h"
#include "core/records/CQuorvelaMenuPage.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "script/app/CreationKeys.h"
#include "script/objects/GridLibrary.h"
#include "script/objects/PDFLibrary.h"
#include "script/objects/QuickTimeLibrary.h"
#include "script/objects/SlideShowLibrary.h"
#include "script/objects/xButtonLibrary.h"

#include <lua.hpp>

#include <memory>

namespace {

const int kTable = 3;
const int kLastCreatableType = CQuorvelaBaseObject::typexButton;
const UINT kRichTextRepaintFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
const UINT kRedrawFlags =
    RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW;

// The property appliers of the kinds whose libraries read the table
// themselves; their change flags are of no use to a new object.
typedef int (*PropertyApplier)(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed,
                               BYTE& moved, BYTE& resized, BYTE& rectChanged);

// The slide show's images-changed flag and the QuickTime reload flag tell a
// live object what to redo; a new object has nothing to redo.
typedef int (*PropertyApplierWithFlag)(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive,
                                       BYTE& changed, BYTE& moved, BYTE& resized, BYTE& rectChanged, BYTE& extra);
template <PropertyApplierWithFlag pfnApply>
int ApplyIgnoringFlag(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed, BYTE& moved,
                      BYTE& resized, BYTE& rectChanged)
{
    BYTE extra = 0;
    return pfnApply(pObject, L, nTable, bLive, changed, moved, resized, rectChanged, extra);
}

struct KindApplier
{
    int nType;
    PropertyApplier pfnApply;
};
const KindApplier kKindAppliers[] = {
    {CQuorvelaBaseObject::typeSlideShow, ApplyIgnoringFlag<ApplySlideShowProperties>},
    {CQuorvelaBaseObject::typeGrid, ApplyGridProperties},
    {CQuorvelaBaseObject::typePDF, ApplyPDFProperties},
    {CQuorvelaBaseObject::typeQuickTime, ApplyIgnoringFlag<ApplyQuickTimeProperties>},
    {CQuorvelaBaseObject::typexButton, ApplyxButtonProperties},
};

int ApplyByLibrary(lua_State* L, CQuorvelaBaseObject& object, int nType)
{
    for (const KindApplier& entry : kKindAppliers) {
        if (entry.nType != nType)
            continue;
        BYTE changed = 0, moved = 0, resized = 0, rectChanged = 0;
        return entry.pfnApply(&object, L, kTable, FALSE, changed, moved, resized, rectChanged);
    }
    return 0;
}

// The table into a new object, which no window shows yet.
int ApplyTable(lua_State* L, CQuorvelaBaseObject& object, int nType)
{
    const CreationKind* creation = FindCreationKind(nType);
    if (creation == nullptr)
        return ApplyByLibrary(L, object, nType);
    PropertyApplication app(creation->kind.pfnTarget(object));
    app.bLive = FALSE;
    if (creation->way == byKeyWalk)
        WalkProperties(L, kTable, creation->kind.keys, app);
    else
        LookUpProperties(L, kTable, creation->kind.keys, app);
    creation->kind.pfnFinish(app);
    return 0;
}

std::unique_ptr<CQuorvelaBaseObject> MakeObject(int nType)
{
    const CQuorvelaBaseObject::TypeInfo* info = CQuorvelaBaseObject::FindTypeInfo(nType);
    if (info == nullptr || info->pClass == nullptr)
        return nullptr;
    return std::unique_ptr<CQuorvelaBaseObject>(static_cast<CQuorvelaBaseObject*>(info->pClass->CreateObject()));
}

RECT Offset(const RECT& rect, POINT by)
{
    return {ClampCoordinate(static_cast<long long>(rect.left) + by.x),
            ClampCoordinate(static_cast<long long>(rect.top) + by.y),
            ClampCoordinate(static_cast<long long>(rect.right) + by.x),
            ClampCoordinate(static_cast<long long>(rect.bottom) + by.y)};
}

// Scripts give page coordinates, as GetPos and SetPos read them: the class's
// default rectangle starts at the page's corner, wherever the view shows it.
void PlaceAtPageCorner(CQuorvelaBaseObject& object)
{
    object.m_rcRect = Offset(object.m_rcRect, GetPageOrigin());
}

// The design rectangle is the page's: the full-screen layout of the first
// paint moves every object from it by the page origin, so an object made
// before that layout is moved once, like those read from the project.
void SetDesignRect(CQuorvelaBaseObject& object)
{
    const POINT origin = GetPageOrigin();
    object.m_rcDesign = Offset(object.m_rcRect, {-origin.x, -origin.y});
}

// The tool takes the id after the application's last one; its text is asked
// for when it shows.
void RegisterTool(CQuorvelaBaseObject& object, const CreationPlace& place)
{
    CRuntimeApp* app = GetRuntimeApp();
    if (app == nullptr)
        return;
    const int id = app->m_nNextToolId + 1;
    CMFCToolTipCtrl* toolTip = place.pToolTip;
    if (toolTip != nullptr && place.pToolOwner != nullptr && toolTip->TakesTools())
        toolTip->AddTool(place.pToolOwner, LPSTR_TEXTCALLBACKA, &object.m_rcRect, static_cast<UINT_PTR>(id));
    object.m_nTooltipId = id;
    app->m_nNextToolId = id;
}

bool IsLive(const CWnd* pWnd)
{
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

void RedrawArea(const CQuorvelaBaseObject& object, const CreationPlace& place)
{
    if (!place.bRedraw)
        return;
    if (object.m_nType == CQuorvelaBaseObject::typeRichText && IsLive(place.pToolOwner))
        ::RedrawWindow(place.pToolOwner->GetSafeHwnd(), &object.m_rcRect, nullptr, kRichTextRepaintFlags);
    if (IsLive(place.pRedrawWnd))
        ::RedrawWindow(place.pRedrawWnd->GetSafeHwnd(), &object.m_rcRect, nullptr, kRedrawFlags);
}

}  // namespace

int CreateObjectFromProperties(lua_State* L, const CreationPlace& place, LPCTSTR pszName, int nType)
{
    if (L == nullptr || place.pContainer == nullptr)
        return 0;
    if (place.pContainer->FindObjectNode(pszName) != nullptr)
        return kErrorCreationNameTaken;
    if (nType < 0 || nType > kLastCreatableType)
        return kErrorCreationBadType;
    std::unique_ptr<CQuorvelaBaseObject> object = MakeObject(nType);
    if (object == nullptr)
        return kErrorCreationFailed;
    object->m_strObjectName = pszName;
    PlaceAtPageCorner(*object);
    const int code = ApplyTable(L, *object, nType);
    if (code != 0)
        return code;
    object->SaveAnchorReference();
    SetDesignRect(*object);
    CQuorvelaBaseObject& added = *object;
    place.pContainer->m_objects.AddTail(object.release());
    RegisterTool(added, place);
    RedrawArea(added, place);
    return 0;
}
