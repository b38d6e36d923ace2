// ListBox.AddItem on a shown list box: 2,000 items added by a script with
// the update flag on (each addition refills the control) and off (one
// refill when it goes on again).
#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaListBoxObject.h"

#include <lua.hpp>
#include <windows.h>

#include <cstdio>

namespace {

const int kItems = 2000;

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Runs the script, an event chunk of Page1, in the document's Lua state
// and times it.
double Time(CRuntimeDoc& doc, const char* script)
{
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    if (luaL_dostring(doc.GetLuaState(), script) != 0)
        std::printf("script failed: %s\n", lua_tostring(doc.GetLuaState(), -1));
    QueryPerformanceCounter(&to);
    return Seconds(from, to);
}

}  // namespace

int main()
{
    CWinApp app;
    CRuntimeDoc doc;
    doc.m_project.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
    CQuorvelaMenuPage* page = doc.m_project.m_pages.back().get();
    page->m_strName = "Page1";
    doc.GetPageNavigator().SetCurrentPage(page, 0);
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(0))
        return 1;
    app.m_pMainWnd = frame;
    auto* view = new CRuntimeView;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame, AFX_IDW_PANE_FIRST))
        return 1;
    frame->ShowWindow(SW_SHOW);
    auto* list = new CQuorvelaListBoxObject;
    list->m_strObjectName = "L";
    list->m_rcRect = {10, 10, 300, 300};
    page->m_objects.AddTail(list);
    list->Draw(view, nullptr, nullptr, 0);

    char script[256];
    std::snprintf(script, sizeof(script),
                  "--@@Page1 -> On Show\r\nfor i = 1, %d do ListBox.AddItem(\"L\", \"Item \" .. i) end "
                  "ListBox.DeleteItem(\"L\", -1)",
                  kItems);
    const double on = Time(doc, script);
    std::snprintf(script, sizeof(script),
                  "--@@Page1 -> On Show\r\nListBox.SetUpdate(\"L\", false) for i = 1, %d do ListBox.AddItem(\"L\", "
                  "\"Item \" .. i) end "
                  "ListBox.SetUpdate(\"L\", true)",
                  kItems);
    const double off = Time(doc, script);
    std::printf("ListBox.AddItem x %d on a shown list: update on %.3f s, update off %.3f s\n", kItems, on, off);

    page->m_objects.DeleteAll();
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    return 0;
}
