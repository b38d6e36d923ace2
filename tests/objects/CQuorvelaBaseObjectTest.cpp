// What every page object shares, shown on the Hotspot, the simplest kind.
#include "objects/CQuorvelaFlashObject.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "platform/afx/CStringList.h"
#include "tests/objects/FakeObjectHost.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// All three rectangles start equal, so resizes and design offsets are both measured from `rect`.
// The caller owns the object.
CQuorvelaHotspotObject* MakeHotspot(const RECT& rect, int nFlags = 0)
{
    auto* pObject = new CQuorvelaHotspotObject;
    pObject->m_strObjectName = "Go";
    pObject->m_rcRect = pObject->m_rcReference = pObject->m_rcDesign = rect;
    pObject->m_nResizeFlags = nFlags;
    return pObject;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult RectIs(const RECT& actual, LONG l, LONG t, LONG r, LONG b)
{
    if (SameRect(actual, RECT{l, t, r, b}))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect " << actual.left << "," << actual.top << "," << actual.right << ","
                                         << actual.bottom;
}

}  // namespace

// The host is never passed to the object: it counts as present for as long as a FakeObjectHost
// lives. It is declared before the object so that it is destroyed after it.
TEST(CQuorvelaBaseObject, EventsAreFoundByNameWithoutCaseAndTheFirstOfTwoCounts)
{
    FakeObjectHost host;
    std::unique_ptr<CQuorvelaHotspotObject> pObject(MakeHotspot({0, 0, 10, 10}));
    // Clears whatever events the object was built with, so that the lookups see just the three
    // added here.
    pObject->m_events.DeleteAll();
    pObject->m_events.AddTail(new CQZEvent("On Click", "first()", ""));
    pObject->m_events.AddTail(new CQZEvent("ON CLICK", "second()", ""));
    pObject->m_events.AddTail(new CQZEvent("On Enter", "", ""));
    EXPECT_EQ(pObject->GetEventScript("on click"), "first()");
    EXPECT_EQ(pObject->GetEventScript("ON CLICK"), "first()");
    EXPECT_EQ(pObject->GetEventScript("On Leave"), "");

    // One event is listed with an empty script, the other is not listed at all; neither may reach
    // the host.
    pObject->FireEvent("On Enter", "local x=1;");
    pObject->FireEvent("On Leave", "local x=1;");
    EXPECT_TRUE(host.m_runs.empty());
    // The location carries the name as the caller spelled it, "ON CLICK", although the script
    // comes from the entry stored as "On Click".
    pObject->FireEvent("ON CLICK", "local e=2;");
    ASSERT_EQ(host.m_runs.size(), 1u);
    EXPECT_EQ(host.m_runs[0].script, "first()");
    EXPECT_EQ(host.m_runs[0].location, "Page1 -> Go -> ON CLICK");
    EXPECT_EQ(host.m_runs[0].prefix, "local e=2;");
    pObject->FireEventAppendThis("On Click", "local e=3;");
    EXPECT_EQ(host.m_runs[1].prefix, "local e=3; local this=\"Go\";");
    // The third argument only replaces the name shown in the location. The script is still looked
    // up under "On Click", since the list has no "On Pressed" and a run is recorded all the same.
    pObject->FireEvent("On Click", "", "On Pressed");
    EXPECT_EQ(host.m_runs[2].location, "Page1 -> Go -> On Pressed");
}

namespace {
// Opens the id calls to the test; a Hotspot has no pool of its own.
struct CIdTaker : CQuorvelaHotspotObject
{
    using CQuorvelaBaseObject::AllocateControlId;
    using CQuorvelaBaseObject::ReleaseControlId;
};
}  // namespace

// An id comes from the pool that m_nType selects at the moment of the call, so the test turns one
// hotspot into other kinds by changing that field. Without a host, or for a kind that has no pool,
// the answer is -1.
TEST(CQuorvelaBaseObject, ControlIdsComeFromThePoolOfTheObjectsKind)
{
    CIdTaker taker;
    EXPECT_EQ(taker.AllocateControlId(), -1);  // no host
    FakeObjectHost host;
    EXPECT_EQ(taker.AllocateControlId(), -1);  // a kind without controls
    taker.m_nType = CQuorvelaBaseObject::typeListBox;
    EXPECT_EQ(taker.AllocateControlId(), 3600);
    EXPECT_EQ(taker.AllocateControlId(), 3601);
    // A released id is handed out again before a new one: 3600 comes back although 3601 was the
    // last given. Releasing 0, which this pool never gave out, must not disturb that.
    taker.ReleaseControlId(3600);
    taker.ReleaseControlId(0);
    EXPECT_EQ(taker.AllocateControlId(), 3600);
    taker.m_nType = CQuorvelaBaseObject::typeCheckBox;
    EXPECT_EQ(taker.AllocateControlId(), 5000);
}

// No FakeObjectHost exists here, so both calls have to return without anything to run the script
// or to answer for the page.
TEST(CQuorvelaBaseObject, WithoutAHostNothingRuns)
{
    std::unique_ptr<CQuorvelaHotspotObject> pObject(MakeHotspot({0, 0, 10, 10}));
    pObject->m_events.AddTail(new CQZEvent("On Click", "x()", ""));
    pObject->FireEvent("On Click", "");
    pObject->OnParentResize(1000, 1000);
    EXPECT_TRUE(RectIs(pObject->m_rcRect, 0, 0, 10, 10));
}

// The name holds a quote, a backslash, a CR LF pair and a lone LF. Each becomes its own
// two-character escape, so CR LF turns into \r\n and the script literal stays on one line.
TEST(CQuorvelaBaseObject, TheNameInThisIsEscapedSoNoTextBreaksTheLiteral)
{
    std::unique_ptr<CQuorvelaHotspotObject> pObject(MakeHotspot({0, 0, 10, 10}));
    pObject->m_strObjectName = "a\"b\\c\r\nd\ne";
    EXPECT_EQ(pObject->ThisPrefix(), "local this=\"a\\\"b\\\\c\\r\\nd\\ne\";");
}

// An anchored edge moves by the difference between the new page size and the reference size. From
// 800 to 900 wide that is 100: with the right edge alone anchored, 100..200 becomes 100..300; with
// both anchored it becomes 200..300.
TEST(CQuorvelaBaseObject, AnchoredEdgesKeepTheirDistanceFromTheFarSide)
{
    const int L = CQuorvelaBaseObject::resizeLeft, T = CQuorvelaBaseObject::resizeTop,
              R = CQuorvelaBaseObject::resizeRight, B = CQuorvelaBaseObject::resizeBottom;
    const struct
    {
        int flags;
        int width, height;
        RECT expected;
    } cases[] = {
        {L | R, 900, 600, {200, 50, 300, 150}},  // moves with the right side
        {L | R, 700, 600, {0, 50, 100, 150}},    // and back when narrower
        {R, 900, 600, {100, 50, 300, 150}},      // stretches
        {T | B, 800, 650, {100, 100, 200, 200}}, {B, 800, 650, {100, 50, 200, 200}},
        {0, 900, 700, {100, 50, 200, 150}},  // no anchor: stays
    };
    for (const auto& c : cases) {
        // A fresh host for each case, so that the invalidations counted below are those of a
        // single resize.
        FakeObjectHost host;
        std::unique_ptr<CQuorvelaHotspotObject> pObject(MakeHotspot({100, 50, 200, 150}, c.flags));
        // Sets the size that the resize is measured from, so it has to come before OnParentResize.
        pObject->SetPageSize(800, 600);
        pObject->OnParentResize(c.width, c.height);
        EXPECT_TRUE(SameRect(pObject->m_rcRect, c.expected)) << c.flags << " " << c.width << "x" << c.height;
        EXPECT_EQ(host.m_invalidated.size(), c.flags == 0 ? 0u : 2u);
        // Every resize starts from the same reference.
        pObject->OnParentResize(800, 600);
        EXPECT_TRUE(RectIs(pObject->m_rcRect, 100, 50, 200, 150));
    }
}

// Setting the first anchor takes the view's present size and the present rectangle as the
// reference, replacing the page size set before. Otherwise growth that came before the anchor
// would be applied to the object later.
TEST(CQuorvelaBaseObject, TheFirstAnchorTakesItsReferenceWhenItIsSet)
{
    FakeObjectHost host;
    std::unique_ptr<CQuorvelaHotspotObject> pObject(MakeHotspot({100, 50, 200, 150}));
    pObject->SetPageSize(800, 600);
    host.m_bView = TRUE;
    host.m_nViewWidth = 900;  // the window has grown by 100 already
    host.m_nViewHeight = 600;
    pObject->SetResizeRight(TRUE);
    // The reference is now 900 wide, so nothing moves; measured from 800, the right edge would
    // have gone to 300. At 950 the difference is 50 and the edge goes from 200 to 250.
    pObject->OnParentResize(900, 600);
    EXPECT_TRUE(RectIs(pObject->m_rcRect, 100, 50, 200, 150));
    pObject->OnParentResize(950, 600);
    EXPECT_TRUE(RectIs(pObject->m_rcRect, 100, 50, 250, 150));
    // A second anchor keeps that reference.
    host.m_nViewWidth = 950;
    // The reference is still 900 wide with the rectangle at 100..200, so at 950 both edges move by
    // 50, to 150..250. Had this call taken a new reference at 950, the rectangle would have stayed
    // at 100..250.
    pObject->SetResizeLeft(TRUE);
    pObject->OnParentResize(950, 600);
    EXPECT_TRUE(RectIs(pObject->m_rcRect, 150, 50, 250, 150));
    pObject->SetResizeLeft(FALSE);
    pObject->SetResizeRight(FALSE);
    EXPECT_EQ(pObject->m_nResizeFlags, 0);
}

// The differences here need more than 32 bits, so only the final edge may be clamped, not the
// difference.
TEST(CQuorvelaBaseObject, ExtremeRectanglesAndPageSizesClampInsteadOfOverflowing)
{
    FakeObjectHost host;
    std::unique_ptr<CQuorvelaHotspotObject> pObject(MakeHotspot(
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, CQuorvelaBaseObject::resizeLeft | CQuorvelaBaseObject::resizeRight |
                                                  CQuorvelaBaseObject::resizeTop | CQuorvelaBaseObject::resizeBottom));
    pObject->SetPageSize(INT_MIN, INT_MAX);
    // The width grows by 2^32 - 1: the left edge lands exactly on INT_MAX, while the right one
    // passes it and is clamped. The height shrinks by as much, so the top is clamped and the
    // bottom lands exactly on INT_MIN.
    pObject->OnParentResize(INT_MAX, INT_MIN);
    EXPECT_TRUE(RectIs(pObject->m_rcRect, INT_MAX, INT_MIN, INT_MAX, INT_MIN));
    // The offset is added to the design rectangle, not to the one just resized: INT_MIN + INT_MAX
    // gives the left edge -1, and the bottom likewise. The other two edges overflow and are
    // clamped.
    pObject->PlaceAtDesignOffset(INT_MAX, INT_MIN);
    EXPECT_TRUE(RectIs(pObject->m_rcRect, -1, INT_MIN, INT_MAX, -1));
}

// Right and bottom are exclusive: in 10..30 by 20..40 the last point hit is 29,39, and x = 30 or y
// = 40 misses. A hidden or disabled object is not hit either.
TEST(CQuorvelaBaseObject, HitTestTakesTheLeftAndTopEdgesOnlyAndNeverAnEmptyRectangle)
{
    std::unique_ptr<CQuorvelaHotspotObject> pObject(MakeHotspot({10, 20, 30, 40}));
    const struct
    {
        LONG x, y;
        bool hit;
    } points[] = {{10, 20, true}, {29, 39, true}, {30, 25, false}, {15, 40, false}, {9, 25, false}};
    for (const auto& p : points)
        EXPECT_EQ(pObject->HitTest(POINT{p.x, p.y}, nullptr), p.hit) << p.x << "," << p.y;
    pObject->m_bVisible = 0;
    EXPECT_FALSE(pObject->HitTest(POINT{15, 25}, nullptr));
    pObject->m_bVisible = 1;
    pObject->m_bEnabled = 0;
    EXPECT_FALSE(pObject->HitTest(POINT{15, 25}, nullptr));
    pObject->m_bEnabled = 1;
    // The first rectangle has no width, the second has its sides swapped and must not be put in
    // order, or x = 15 would hit. In the third, a width found by 32-bit subtraction would wrap to
    // 1 and look filled.
    for (const RECT& empty : {RECT{10, 10, 10, 30}, RECT{30, 40, 10, 20}, RECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN}}) {
        pObject->m_rcRect = empty;
        for (LONG x : {10L, 15L, 20L, 29L, 30L})
            EXPECT_FALSE(pObject->HitTest(POINT{x, 25}, nullptr));
    }
}

// The size is read when the object is constructed, so each step builds a new object after changing
// the host. An open dialog goes before the view, the view before the project, and without a host
// the size is 790 by 545.
TEST(CQuorvelaBaseObject, TheReferencePageSizeIsTheProjectsTheViewsOrTheOpenDialogs)
{
    {
        std::unique_ptr<CQuorvelaHotspotObject> pObject(new CQuorvelaHotspotObject);
        EXPECT_EQ(pObject->m_nPageWidth, 790);
        EXPECT_EQ(pObject->m_nPageHeight, 545);
    }
    FakeObjectHost host;
    std::unique_ptr<CQuorvelaHotspotObject> pProject(new CQuorvelaHotspotObject);
    EXPECT_EQ(pProject->m_nPageWidth, 800);
    host.m_bView = TRUE;
    host.m_nViewWidth = 1024;
    host.m_nViewHeight = 700;
    std::unique_ptr<CQuorvelaHotspotObject> pView(new CQuorvelaHotspotObject);
    EXPECT_EQ(pView->m_nPageWidth, 1024);
    EXPECT_EQ(pView->m_nPageHeight, 700);
    host.m_bDialog = TRUE;
    host.m_nDialogWidth = 300;
    // The dialog has a width but its height is still 0, so it is passed over and the view's size
    // counts.
    std::unique_ptr<CQuorvelaHotspotObject> pEmptyDialog(new CQuorvelaHotspotObject);
    EXPECT_EQ(pEmptyDialog->m_nPageWidth, 1024);
    host.m_nDialogHeight = 200;
    std::unique_ptr<CQuorvelaHotspotObject> pDialog(new CQuorvelaHotspotObject);
    EXPECT_EQ(pDialog->m_nPageWidth, 300);
    EXPECT_EQ(pDialog->m_nPageHeight, 200);
}

// The states form two groups of three, 0 to 2 and 3 to 5. Enabling goes to the first of the group
// and disabling to the last, so the group survives both: 4 becomes 5, then 3, and the pressed
// state is not restored.
TEST(CQuorvelaBaseObject, EnablingAndDisablingMapTheVisualState)
{
    const int enabled[] = {0, 0, 0, 3, 3, 3};
    const int disabled[] = {2, 2, 2, 5, 5, 5};
    for (int state = 0; state <= 5; ++state) {
        EXPECT_EQ(CQuorvelaBaseObject::MapVisualState(state, TRUE), enabled[state]) << state;
        EXPECT_EQ(CQuorvelaBaseObject::MapVisualState(state, FALSE), disabled[state]) << state;
    }
    // A state outside the two groups is passed through unchanged.
    EXPECT_EQ(CQuorvelaBaseObject::MapVisualState(7, TRUE), 7);
    // A hotspot disabled while pressed, then enabled again.
    EXPECT_EQ(CQuorvelaBaseObject::MapVisualState(CQuorvelaBaseObject::MapVisualState(4, FALSE), TRUE), 3);
}

TEST(CQuorvelaBaseObject, TheTypeTableNamesEveryKindAndItsTraits)
{
    const CQuorvelaBaseObject::TypeInfo* pHotspot = CQuorvelaBaseObject::FindTypeInfo(8);
    ASSERT_NE(pHotspot, nullptr);
    EXPECT_STREQ(pHotspot->pszLibrary, "Hotspot");
    EXPECT_EQ(pHotspot->pClass, RUNTIME_CLASS(CQuorvelaHotspotObject));
    // Lookup by number and by library name must reach the same table entry, hence the comparison
    // of pointers.
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo("Hotspot"), pHotspot);
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(21), nullptr);
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(-1), nullptr);
    int nWindowedPass = 0;
    // The range runs past the numbers that have an entry, such as 21, so HasTrait has to accept
    // those too. No type may have both traits.
    for (int type = 0; type <= 40; ++type) {
        if (CQuorvelaBaseObject::HasTrait(type, CQuorvelaBaseObject::traitWindowedPass))
            ++nWindowedPass;
        EXPECT_FALSE(CQuorvelaBaseObject::HasTrait(type, CQuorvelaBaseObject::traitWindowedPass) &&
                     CQuorvelaBaseObject::HasTrait(type, CQuorvelaBaseObject::traitDrawnFirst))
            << type;
    }
    EXPECT_EQ(nWindowedPass, 15);  // 4-7, 9-15, 17-20
    EXPECT_TRUE(CQuorvelaBaseObject::HasTrait(16, CQuorvelaBaseObject::traitReleasedAsWindowed));
    EXPECT_TRUE(CQuorvelaBaseObject::HasTrait(40, CQuorvelaBaseObject::traitReleasedAsWindowed));
    EXPECT_FALSE(CQuorvelaBaseObject::HasTrait(8, CQuorvelaBaseObject::traitReleasedAsWindowed));
}

// A pool remembers the owner given with an id, and the lookup answers it only if the id is held in
// that kind's pool and its owner is a page object.
TEST(CQuorvelaBaseObject, AControlIdFindsTheObjectOfItsKindThatTookIt)
{
    typedef CQuorvelaBaseObject B;
    EXPECT_EQ(B::FindByControlId(B::typeFlash, 3000), nullptr) << "no host";
    FakeObjectHost host;
    CQuorvelaFlashObject flash;
    CQuorvelaWebObject web;
    CStringList notAnObject;
    CUniqueWindowIDMgr* flashes = host.GetControlIdPool(B::typeFlash);
    const int nFlash = flashes->Allocate(&flash);
    const int nAnonymous = flashes->Allocate();
    // This owner is no page object, so the lookup has to check what it finds before answering it
    // as one.
    const int nStranger = flashes->Allocate(&notAnObject);
    const int nWeb = host.GetControlIdPool(B::typeWeb)->Allocate(&web);
    // Allocated last and then released, so that no later call takes the id again and gives it a
    // new owner.
    const int nReleased = flashes->Allocate(&flash);
    flashes->Release(nReleased);

    // UINT_MAX stands for the -1 of a failed allocation once it is cast to an id; it must find
    // nothing.
    const struct
    {
        int type;
        UINT id;
        const CQuorvelaBaseObject* found;
    } cases[] = {
        {B::typeFlash, static_cast<UINT>(nFlash), &flash},
        {B::typeWeb, static_cast<UINT>(nWeb), &web},
        {B::typeWeb, static_cast<UINT>(nFlash), nullptr},  // another kind's id
        {B::typeFlash, static_cast<UINT>(nWeb), nullptr},  // likewise
        {B::typeFlash, static_cast<UINT>(nAnonymous), nullptr},
        {B::typeFlash, static_cast<UINT>(nStranger), nullptr},  // taken by no page object
        {B::typeFlash, static_cast<UINT>(nReleased), nullptr},
        {B::typeHotspot, static_cast<UINT>(nFlash), nullptr},  // a kind without ids
        {B::typeFlash, UINT_MAX, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(B::FindByControlId(c.type, c.id), c.found) << c.type << " " << c.id;
}
