// The application's message loop, its pre-translation chain, its exit code
// and its message boxes, and the document's opening of a file, in-process
// with an application object of the test's own.
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/HandleMap.h"
#include "platform/afx/CArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class CLoopApp : public CWinApp
{
public:
    CLoopApp() : CWinApp("Loop test") {}

    // TRUE asks the loop for another idle call, so the count climbs until a message arrives. The
    // first round stops at 1 by posting a message, the second reaches 2 and quits with code 9.
    BOOL OnIdle(LONG count) override
    {
        m_idleCounts.push_back(count);
        // Without the flag each count of 1 would post again, the count would never reach 2 and the
        // loop would not end.
        if (count == 1 && !m_postedOnce) {
            m_postedOnce = true;
            ::PostThreadMessageA(::GetCurrentThreadId(), WM_APP, 0, 0);  // a message starts idle over
        }
        if (count == 2)
            ::PostQuitMessage(9);
        CWinApp::OnIdle(count);
        return TRUE;
    }

    // Records the text and answers at once, so that no modal box waits for a user during a test.
    int DoMessageBox(LPCTSTR text, UINT, UINT) override
    {
        m_boxes.push_back(text);
        return IDOK;
    }

    std::vector<LONG> m_idleCounts;
    std::vector<std::string> m_boxes;

private:
    bool m_postedOnce = false;
};

TEST(Application, IdleCountsRestartAfterEachMessageAndTheQuitCodeIsTheExitCode)
{
    CLoopApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.Run(), 9);
    // Counts 0 and 1 come before the posted message; 0, 1 and 2 follow it, as the message set the
    // count back to 0.
    EXPECT_EQ(app.m_idleCounts, (std::vector<LONG>{0, 1, 0, 1, 2}));
}

// A wrapper that counts how many of it are alive, for the temporary map.
struct CCountedWrapper
{
    CCountedWrapper() { ++s_alive; }
    ~CCountedWrapper() { --s_alive; }
    // The map's attach and detach calls have nothing to do here, since only the number of living
    // wrappers matters.
    void AttachTemporary(HANDLE) {}
    void DetachTemporary() {}
    static int s_alive;
};
int CCountedWrapper::s_alive = 0;

// Each message makes a temporary wrapper and posts the next before it
// returns, so the queue is never empty and idle time never comes.
class CBusyApp : public CWinApp
{
public:
    CBusyApp() : CWinApp("Busy test") {}

    // Handles the chain of WM_APP messages, whose wParam runs from 1 to 200; the last one posts
    // the quit message instead of a successor.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message != WM_APP)
            return FALSE;
        // The wParam stands in for a handle. Each value is new and not null, so the map cannot
        // answer with a wrapper it made for an earlier message.
        HandleMap<CCountedWrapper, HANDLE>::FromHandle(reinterpret_cast<HANDLE>(msg->wParam));
        // Read straight after the wrapper is made: one left over from the message before would
        // raise the maximum to 2.
        m_mostAlive = std::max(m_mostAlive, CCountedWrapper::s_alive);
        if (msg->wParam < 200)
            ::PostThreadMessageA(::GetCurrentThreadId(), WM_APP, msg->wParam + 1, 0);
        else
            ::PostQuitMessage(0);
        // The message counts as handled and is not dispatched further.
        return TRUE;
    }

    BOOL OnIdle(LONG count) override
    {
        ++m_idles;
        return CWinApp::OnIdle(count);
    }

    int m_mostAlive = 0;
    int m_idles = 0;
};

TEST(Application, TemporaryWrappersGoAfterEachMessageWhenTheQueueNeverEmpties)
{
    CBusyApp app;
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_APP, 1, 0);
    EXPECT_EQ(app.Run(), 0);
    // With no idle call at all, the wrappers counted below can only have been freed by the message
    // loop itself.
    EXPECT_EQ(app.m_idles, 0);
    EXPECT_EQ(app.m_mostAlive, 1);
    EXPECT_EQ(CCountedWrapper::s_alive, 0);
}

TEST(Application, ExitCodeIgnoresMessagesOtherThanQuit)
{
    // A start-up that pumps messages and then fails must not report the
    // last message's wParam as its exit code.
    CLoopApp app;
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_APP, 1234, 0);
    // The message is posted first because a pump waits when the queue is empty. TRUE means that it
    // was not the quit message.
    EXPECT_TRUE(app.PumpMessage());
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST(Application, MessageBoxesGoThroughTheApplication)
{
    // Constructing the object makes it the current application, which is how AfxMessageBox finds
    // the override of DoMessageBox.
    CLoopApp app;
    EXPECT_EQ(AfxMessageBox("Error: Could not find data file."), IDOK);
    EXPECT_EQ(app.m_boxes, (std::vector<std::string>{"Error: Could not find data file."}));
    EXPECT_STREQ(app.m_pszAppName, "Loop test");
}

// Records which windows saw a message before it was dispatched.
class CPreTranslating : public CWnd
{
public:
    // The list is shared by several windows, which gives the order of their calls. It is not owned
    // and must outlive them.
    CPreTranslating(std::vector<std::string>* seen, const char* name, bool consume)
        : m_seen(seen), m_name(name), m_consume(consume)
    {}

    BOOL PreTranslateMessage(MSG*) override
    {
        m_seen->push_back(m_name);
        return m_consume;
    }

private:
    std::vector<std::string>* m_seen;
    const char* m_name;
    bool m_consume;
};

TEST(Application, PreTranslationWalksFromTheTargetUpToItsTopLevelWindow)
{
    CLoopApp app;
    std::vector<std::string> seen;
    CPreTranslating frame(&seen, "frame", false);
    CPreTranslating view(&seen, "view", false);
    CPreTranslating popup(&seen, "popup", false);
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(view.CreateEx(0, nullptr, nullptr, WS_CHILD, CRect(0, 0, 50, 50), &frame, 1));
    // A WS_POPUP window given a parent handle is owned by that window and is not its child, so the
    // walk from it must not go on to the frame.
    ASSERT_TRUE(popup.CreateEx(0, nullptr, "popup", WS_POPUP, 0, 0, 10, 10, frame.m_hWnd, nullptr));

    // Built by hand and passed straight to the application; it never enters the queue.
    MSG toView{view.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_FALSE(app.PreTranslateMessage(&toView));
    EXPECT_EQ(seen, (std::vector<std::string>{"view", "frame"}));

    // An owned pop-up is a top-level window of its own.
    seen.clear();
    MSG toPopup{popup.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    app.PreTranslateMessage(&toPopup);
    EXPECT_EQ(seen, (std::vector<std::string>{"popup"}));

    // A window that consumes the message ends the walk.
    CPreTranslating consumingFrame(&seen, "consuming", true);
    CPreTranslating child(&seen, "child", false);
    ASSERT_TRUE(consumingFrame.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, nullptr, nullptr, WS_CHILD, CRect(0, 0, 50, 50), &consumingFrame, 1));
    seen.clear();
    MSG toChild{child.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    // The child lets the message pass, and the TRUE of the frame above it becomes the answer of
    // the whole walk.
    EXPECT_TRUE(app.PreTranslateMessage(&toChild));
    EXPECT_EQ(seen, (std::vector<std::string>{"child", "consuming"}));
}

class CNumberDoc : public CDocument
{
public:
    void Serialize(CArchive& archive) override { archive >> m_number; }

    int m_number = 0;
};

class DocumentFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        // The temporary path ends in a backslash, so the name follows directly. The process id
        // keeps test programs that run side by side off each other's file.
        m_path = std::string(temp) + "afxwin-document-" + std::to_string(::GetCurrentProcessId()) + ".dat";
    }
    void TearDown() override { ::DeleteFileA(m_path.c_str()); }

    void Write(const std::string& bytes)
    {
        // CREATE_ALWAYS empties a file that is already there, so it holds just the given bytes.
        HANDLE file = ::CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(file);
    }

    std::string m_path;
    // Current application for the length of each test: what the document reports lands in its
    // m_boxes.
    CLoopApp m_app;
};

TEST_F(DocumentFile, OpenReadsTheFileThroughSerialize)
{
    // The length is given because the bytes contain nulls, at which a plain C string would end.
    // Read low byte first, 2A 00 00 00 is 42.
    Write(std::string("\x2A\x00\x00\x00", 4));
    CNumberDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_path.c_str()));
    EXPECT_EQ(doc.m_number, 42);
    EXPECT_EQ(doc.GetPathName(), m_path.c_str());
    EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(DocumentFile, FilesThatCannotBeOpenedOrReadFailWithAMessage)
{
    CNumberDoc missing;
    EXPECT_FALSE(missing.OnOpenDocument((m_path + ".none").c_str()));
    Write(std::string("\x2A\x00", 2));  // ends inside the number
    CNumberDoc shortFile;
    EXPECT_FALSE(shortFile.OnOpenDocument(m_path.c_str()));
    ASSERT_EQ(m_app.m_boxes.size(), 2u);
    // The last full stop ends the sentence; it is not part of the file name.
    EXPECT_EQ(m_app.m_boxes[0], "Cannot open the document " + m_path + ".none.");
    EXPECT_EQ(m_app.m_boxes[1], "Cannot read the document " + m_path + ".");
    // A load that fails must not leave the document with the path of the file it could not read.
    EXPECT_TRUE(shortFile.GetPathName().IsEmpty());
}

}  // namespace
