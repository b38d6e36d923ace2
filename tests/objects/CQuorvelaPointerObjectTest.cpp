// The pointer behaviour the drawn kinds share, kind by kind where they
// differ: a click whose script disables the object has the view look at the
// pointer again, and what that look finds is what stays.
#include "objects/CQuorvelaButtonObject.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaImageObject.h"
#include "objects/CQuorvelaTextObject.h"
#include "tests/objects/FakeObjectHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

struct DisablingClickCase
{
    const char* pszKind;
    std::function<CQuorvelaPointerObject*()> make;
    Texts events;  // the scripts run, in order
    int nFinalState;
};

}  // namespace

TEST(PointerObject, AClickThatDisablesTheObjectEndsWithTheLookTheResentMoveLeft)
{
    const DisablingClickCase cases[] = {
        // Kinds that draw no look take the move's news: the pointer is no
        // longer over an object that is disabled.
        {"Hotspot", [] { return new CQuorvelaHotspotObject; }, {"On Enter", "On Click", "On Leave"}, 0},
        {"Image", [] { return new CQuorvelaImageObject; }, {"On Enter", "On Click", "On Leave"}, 0},
        // Kinds that draw theirs keep the disabled look and ignore the move.
        {"Button", [] { return new CQuorvelaButtonObject; }, {"On Enter", "On Click"}, 2},
        {"Label", [] { return new CQuorvelaTextObject; }, {"On Enter", "On Click"}, 2},
    };
    for (const DisablingClickCase& c : cases) {
        SCOPED_TRACE(c.pszKind);
        FakeObjectHost host;
        std::unique_ptr<CQuorvelaPointerObject> pObject(c.make());
        for (LPCSTR pszEvent : {"On Enter", "On Leave", "On Click"})
            pObject->FindEvent(pszEvent)->m_strScript = pszEvent;
        // The script disables it as the script libraries do; the view,
        // asked for a move, finds the pointer over no enabled object.
        host.m_onRun = [&](const std::string& script) {
            if (script != "On Click")
                return;
            pObject->m_bEnabled = 0;
            pObject->m_nVisualState = CQuorvelaBaseObject::MapVisualState(pObject->m_nVisualState, FALSE);
        };
        host.m_onMouseMove = [&] { pObject->OnMouseNotOver(nullptr, 1, 1); };

        pObject->OnMouseOver(nullptr, 1, 1);
        pObject->OnLButtonDown(nullptr, 1, 1);
        pObject->OnLButtonUp(nullptr, 1, 1);

        Texts events;
        for (const auto& run : host.m_runs)
            events.push_back(run.script);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(host.m_nMouseMoves, 1);
        EXPECT_EQ(pObject->m_nVisualState, c.nFinalState);
    }
}
