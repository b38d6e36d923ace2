// The setting of the object libraries' in-process tests: Page1 of a document
// on the test's stack, the current page, in a main frame that shows from the
// start. Its view records what it repaints and paints the document
// (windowed objects make their controls in it) unless the test paints its
// objects itself. A test adds its objects to the page and registers the
// functions its Lua check files call as the table "Test".
#pragma once

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "objects/CQuorvelaBaseObject.h"
#include "tests/driver/MessagePump.h"
#include "tests/script/objects/PaintRecordingView.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

using qzdrv::PumpMessages;

// The running test's document and view, for the "Test" functions.
inline CRuntimeDoc* g_doc = nullptr;
inline CPaintRecordingView* g_view = nullptr;

class ObjectLibraryFixture : public ::testing::Test
{
protected:
    explicit ObjectLibraryFixture(BOOL bPaintsDocument = TRUE, const CRect& viewRect = CRect(0, 0, 600, 400))
    {
        g_doc = &doc;
        doc.m_bAutoDelete = FALSE;
        doc.GetProject().m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
        page = doc.GetProject().m_pages.back().get();
        page->m_strName = "Page1";
        doc.GetPageNavigator().SetCurrentPage(page, 0);
        frame = new CMainFrame;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        if (!frame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
            m_dwMakeError = ::GetLastError();
            return;
        }
        app.m_pMainWnd = frame;
        view = new CPaintRecordingView;
        context.m_pCurrentDoc = bPaintsDocument ? &doc : nullptr;
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, viewRect, frame, AFX_IDW_PANE_FIRST, &context)) {
            m_dwMakeError = ::GetLastError();
            view = nullptr;
            return;
        }
        g_view = view;
        frame->ShowWindow(SW_SHOW);
    }

    ~ObjectLibraryFixture() override
    {
        page->m_objects.DeleteAll();
        // Controls given up inside their own handlers go on posted messages.
        PumpMessages();
        app.m_pMainWnd = nullptr;
        if (::IsWindow(frame->GetSafeHwnd()))
            frame->DestroyWindow();
        g_view = nullptr;
        g_doc = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd())) << "the frame was not made (error " << m_dwMakeError << ")";
        ASSERT_NE(view, nullptr) << "the view was not made (error " << m_dwMakeError << ")";
    }

    // The view painted at once, with the page's objects (the first paint
    // makes the windowed objects' controls). A fixture whose windows could
    // not be made paints nothing, and SetUp says so.
    void PaintView()
    {
        if (view == nullptr)
            return;
        view->Invalidate();
        view->UpdateWindow();
    }

    // The window with the focus after the script ran while the object's
    // control had it; null when the control could not take it.
    HWND FocusAfterScript(const char* pszObject, int nType, const char* pszScript)
    {
        CQuorvelaBaseObject* object = FindObjectByName(page, pszObject, nType);
        CWnd* control = object != nullptr ? object->GetControlWnd(TRUE) : nullptr;
        if (control == nullptr)
            return nullptr;
        frame->SetForegroundWindow();
        control->SetFocus();
        if (::GetFocus() != control->GetSafeHwnd() && !::IsChild(control->GetSafeHwnd(), ::GetFocus()))
            return nullptr;
        EXPECT_EQ(luaL_dostring(doc.GetLuaState(), pszScript), 0);
        return ::GetFocus();
    }
    void RegisterTestFunctions(const luaL_Reg* testFunctions)
    {
        luaL_register(doc.GetLuaState(), "Test", testFunctions);
        lua_pop(doc.GetLuaState(), 1);
    }

    CWinApp app;
    CRuntimeDoc doc;
    CQuorvelaMenuPage* page = nullptr;
    CMainFrame* frame = nullptr;
    CPaintRecordingView* view = nullptr;
    // Why the frame or the view could not be made.
    DWORD m_dwMakeError = 0;
};
