// A node of a stored tree: links to its next and previous siblings and its
// first child, and the payload it owns. Deleting a node deletes its
// subtree, its following siblings and its payload; the chain of siblings is
// walked in a loop, so a long level does not deepen the stack (only the
// nesting does, which kMaxTreeDepth bounds).
#pragma once

template <class TData>
class CQZTemplateTreeNode
{
public:
    CQZTemplateTreeNode() = default;
    CQZTemplateTreeNode(const CQZTemplateTreeNode&) = delete;
    CQZTemplateTreeNode& operator=(const CQZTemplateTreeNode&) = delete;
    virtual ~CQZTemplateTreeNode()
    {
        DeleteChain(m_pFirstChild);
        DeleteChain(m_pNext);
        delete m_pData;
    }

    // Deletes a node and its following siblings, one after the other.
    static void DeleteChain(CQZTemplateTreeNode* pNode)
    {
        while (pNode != nullptr) {
            CQZTemplateTreeNode* pNext = pNode->m_pNext;
            pNode->m_pNext = nullptr;
            delete pNode;
            pNode = pNext;
        }
    }

    // How a walk by node index (CQVSTreeWalker) reaches the nodes of a tree
    // from its first top-level node.
    struct Links
    {
        typedef CQZTemplateTreeNode* Node;
        CQZTemplateTreeNode* pFirst;

        CQZTemplateTreeNode* First() const { return pFirst; }
        CQZTemplateTreeNode* Next(CQZTemplateTreeNode* pNode) const { return pNode->m_pNext; }
        CQZTemplateTreeNode* Child(CQZTemplateTreeNode* pNode) const { return pNode->m_pFirstChild; }
        TData* Data(CQZTemplateTreeNode* pNode) const { return pNode->m_pData; }
    };

    // Gives up the payloads of a node, its subtree and its following
    // siblings without deleting them (their owner is elsewhere now).
    static void ReleaseChainData(CQZTemplateTreeNode* pNode)
    {
        for (; pNode != nullptr; pNode = pNode->m_pNext) {
            pNode->m_pData = nullptr;
            ReleaseChainData(pNode->m_pFirstChild);
        }
    }

    CQZTemplateTreeNode* m_pNext = nullptr;
    CQZTemplateTreeNode* m_pPrevious = nullptr;  // null for a first child
    CQZTemplateTreeNode* m_pFirstChild = nullptr;
    TData* m_pData = nullptr;  // owned
};
