// The Tree object in a published engine: clicks on expand buttons and empty
// space, a label edit, keys, and nodes that survive page changes. The
// tree's events write to the stage's log.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <string>

using namespace qzdrv;

namespace {

// The rectangle of an item of a tree view in another process, through a
// block of that process's memory.
RECT ItemRect(HWND tree, HTREEITEM item, BOOL bTextOnly)
{
    RECT rect = {};
    DWORD pid = 0;
    ::GetWindowThreadProcessId(tree, &pid);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process == nullptr)
        return rect;
    void* remote = ::VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    if (remote != nullptr) {
        std::memcpy(&rect, &item, sizeof(item));  // the item goes in, the rectangle comes back
        ::WriteProcessMemory(process, remote, &rect, sizeof(rect), nullptr);
        if (::SendMessageA(tree, TVM_GETITEMRECT, bTextOnly, reinterpret_cast<LPARAM>(remote)))
            ::ReadProcessMemory(process, remote, &rect, sizeof(rect), nullptr);
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
    return rect;
}

HTREEITEM TopItem(HWND tree, int nPosition)
{
    HTREEITEM item = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    while (item != nullptr && --nPosition > 0)
        item = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    return item;
}

const char kTreeEvents[] = "Events = {"
                           " [\"On Select\"] = \"log('Select ' .. e_NodeIndex)\","
                           " [\"On Check\"] = \"log('Check ' .. e_NodeIndex .. ' ' .. tostring(e_Checked))\","
                           " [\"On Double-Click\"] = \"log('Double [' .. e_NodeIndex .. ']')\","
                           " [\"On Expanded\"] = \"log('Expanded ' .. e_NodeIndex .. ' ' .. tostring(e_Expanded))\","
                           " [\"On EditLabel\"] = \"log('Edit ' .. e_NodeIndex .. ' ' .. e_NewText .. ' ' .. e_OldText "
                           ".. ' ' .. Tree.GetNode('T', e_NodeIndex).Text)\","
                           " [\"On Key\"] = \"log('Key ' .. e_Key) if e_Key == 13 then Page.Jump('Page2') end\" }";

// Every node as "text:index:checked", depth first.
const char kDumpFunction[] =
    "function dump(index, out) out = out or {} for _, n in ipairs(Tree.GetChildren('T', index or '0') or {}) do"
    " out[#out + 1] = n.Text .. ':' .. n.NodeIndex .. ':' .. tostring(n.Checked) dump(n.NodeIndex, out) end"
    " return table.concat(out, ' ') end";

}  // namespace

TEST(TreeEngine, ClicksEditsKeysAndPageChangesReachTheScripts)
{
    EngineStage stage("Trees");
    const std::string description =
        std::string("return { Settings = { Title = \"Trees\", GlobalFunctions = ") + "[==[" +
        EngineStage::kLogFunction + "\n" + kDumpFunction +
        "]==] }, Pages = {"
        " { Name = \"Page1\", Objects = {"
        "  { Type = \"Tree\", ObjectName = \"T\", X = 20, Y = 20, Width = 240, Height = 300, ShowCheckBoxes = true,"
        "    EditLabels = true, Nodes = { { Text = \"A\" }, { Text = \"B\", Nodes = { { Text = \"B1\" } } }, { Text = "
        "\"C\" } },"
        "    " +
        kTreeEvents +
        " } },"
        "   Events = { [\"On Preload\"] = \"if not preloaded then preloaded = true Tree.InsertNode('T', '9', {Text = "
        "'Pre'}) end\","
        "              [\"On Show\"] = \"log('Shown ' .. dump())\" } },"
        " { Name = \"Page2\", Events = { [\"On Show\"] = \"log('Page2') Page.Jump('Page1')\" } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());
    stage.WaitForLog("Shown A:1:false B:2:false B1:2.1:false C:3:false Pre:4:false");

    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Trees");
    ASSERT_NE(frame, nullptr);
    HWND tree = FindChild(frame, WC_TREEVIEWA, nullptr);
    ASSERT_NE(tree, nullptr);

    // The expand button of node 2, left of its check box and label.
    const RECT second = ItemRect(tree, TopItem(tree, 2), TRUE);
    Click(tree, second.left - 16 - 10, (second.top + second.bottom) / 2);
    stage.WaitForLog("Expanded 2 true\n");

    // Empty space below the nodes.
    DoubleClick(tree, 120, 280);
    stage.WaitForLog("Double []\n");

    // Node 1's label, edited to a text with a quote; Escape ends an edit silently.
    ::SendMessageA(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(TopItem(tree, 1)));
    Settle();
    HWND edit = reinterpret_cast<HWND>(::SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a\"b"));
    PressKey(edit, VK_RETURN);
    stage.WaitForLog("Edit 1 a\"b A a\"b\n");
    ::SendMessageA(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(TopItem(tree, 3)));
    Settle();
    edit = reinterpret_cast<HWND>(::SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("dropped"));
    PressKey(edit, VK_ESCAPE);
    Settle(500);

    // Keys: Tab raises "On Key" too; Enter leaves the page and comes back.
    PressKey(tree, VK_TAB);
    stage.WaitForLog("Key 9\n");
    const RECT third = ItemRect(tree, TopItem(tree, 3), TRUE);
    Click(tree, (third.left + third.right) / 2, (third.top + third.bottom) / 2);
    stage.WaitForLog("Select 3\n");
    PressKey(tree, VK_RETURN);
    stage.WaitForLog("Page2\n");
    stage.WaitForLog("Shown a\"b:1:false B:2:false B1:2.1:false C:3:false Pre:4:false\n");
    EXPECT_EQ(stage.Log().find("dropped"), std::string::npos) << stage.Log();

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
