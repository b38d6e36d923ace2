// A Tree object of 10,000 nodes (100 top-level nodes of 99 children each):
// the cost of showing and leaving its page (the nodes move into a tree
// view and back), and of 1,000 insertions at the end of the top level,
// with the tree stored and shown (with the one repaint after them).
#include "objects/CQuorvelaTreeObject.h"
#include "ui/tree/CQVSTreeCtrl.h"

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Fill(CQuorvelaTreeObject& tree)
{
    for (int nTop = 1; nTop <= 100; ++nTop) {
        CString strTop;
        strTop.Format("%d", nTop);
        for (int nChild = 0; nChild < 100; ++nChild) {
            CQVSTreeData* pData = new CQVSTreeData;
            CString strIndex = strTop;
            if (nChild > 0)
                strIndex.Format("%d.%d", nTop, nChild);
            pData->m_index.SetText(strIndex);
            pData->m_strText = "node " + strIndex;
            if (tree.InsertNode(pData) != 0)
                delete pData;
        }
    }
}

// Inserts at a position past the end of the top level.
int InsertAtEnd(CQuorvelaTreeObject& tree, int nCount)
{
    int nFailed = 0;
    for (int i = 0; i < nCount; ++i) {
        CQVSTreeData* pData = new CQVSTreeData;
        pData->m_index.SetText("1000000");
        pData->m_strText = "late";
        CString strTaken;
        CQVSTreeCtrl* pControl = tree.GetLiveControl();
        const int nCode = pControl != nullptr ? pControl->InsertNode(pData, strTaken) : tree.InsertNode(pData);
        if (nCode != 0) {
            delete pData;
            ++nFailed;
        }
    }
    return nFailed;
}

}  // namespace

int main()
{
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    CWnd page;
    if (!page.CreateEx(0, nullptr, "page", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr))
        return 1;
    CQuorvelaTreeObject tree;
    tree.m_rcRect = {0, 0, 300, 300};
    std::printf("filling 10,000 stored nodes: %.1f ms\n", Milliseconds([&] { Fill(tree); }));
    for (int nRound = 1; nRound <= 3; ++nRound) {
        const double shown = Milliseconds([&] { tree.Draw(&page, nullptr, nullptr, 0); });
        const double left = Milliseconds([&] { tree.DestroyControl(); });
        std::printf("page change %d: shown %.1f ms, left %.1f ms\n", nRound, shown, left);
    }
    int nFailed = 0;
    std::printf("1,000 inserts at the end, stored: %.1f ms\n",
                Milliseconds([&] { nFailed += InsertAtEnd(tree, 1000); }));
    tree.Draw(&page, nullptr, nullptr, 0);
    // With the repaint that follows once the message loop turns.
    std::printf("1,000 inserts at the end, shown: %.1f ms\n", Milliseconds([&] {
                    nFailed += InsertAtEnd(tree, 1000);
                    MSG msg;
                    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                        ::DispatchMessageA(&msg);
                    page.UpdateWindow();
                }));
    tree.DestroyControl();
    std::printf("nodes now %d top-level, %d refused\n", tree.GetChildCount(CQVSTreeNodeIndex(CString("0"))), nFailed);
    page.DestroyWindow();
    return 0;
}
