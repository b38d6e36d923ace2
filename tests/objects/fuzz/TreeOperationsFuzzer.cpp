// The input as a sequence of operations on a stored tree, each with an
// index text from a small set of good and bad ones. After every step each
// node's index must be its position.
#include "objects/CQuorvelaTreeObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
typedef CQuorvelaTreeObject::TreeNode TreeNode;

const char* const kIndexes[] = {"",     "0",   "1",  "2", "3", "1.1", "1.2", "2.1",     "2.1.1",
                                "1..2", "1.0", "-3", "x", "9", "5.1", "2.9", "1.1.1.1", "3.1"};

void CheckChain(const TreeNode* pNode, const CQVSTreeNodeIndex& first, const TreeNode* pPrevious)
{
    CQVSTreeNodeIndex position = first;
    for (; pNode != nullptr; pPrevious = pNode, pNode = pNode->m_pNext) {
        if (pNode->m_pPrevious != pPrevious || pNode->m_pData == nullptr ||
            pNode->m_pData->m_index.GetText() != position.GetText())
            abort();
        CheckChain(pNode->m_pFirstChild, CQVSTreeNodeIndex(position.GetFirstChild()), nullptr);
        position.SetText(position.GetNextSibling());
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CQuorvelaTreeObject tree;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const CQVSTreeNodeIndex index{CString(kIndexes[data[i + 1] % (sizeof(kIndexes) / sizeof(kIndexes[0]))])};
        switch (data[i] % 6) {
        case 0:
        case 1: {
            CQVSTreeData* pData = new CQVSTreeData;
            pData->m_index = index;
            if (tree.InsertNode(pData) != 0)
                delete pData;
            break;
        }
        case 2: tree.RemoveNode(index); break;
        case 3: tree.ExpandNode(index, data[i] & 8, data[i] & 16); break;
        case 4: tree.SetSelectedNode(index, data[i] & 8); break;
        default:
            if (tree.GetChildCount(index) < -1)
                abort();
            break;
        }
        CheckChain(tree.GetRootNode(), CQVSTreeNodeIndex(CString("1")), nullptr);
    }
    return 0;
}
