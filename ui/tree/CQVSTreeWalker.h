// The walks over a tree by node index, one code for the Tree object's stored
// nodes and its control's items. The links name the node type (a pointer;
// null for none) and say how a node reaches its first child, its next
// sibling and its data, and which node comes first at the top level:
//   Node First() const; Node Next(Node) const; Node Child(Node) const;
//   CQVSTreeData* Data(Node) const;
// Every walk from the top starts at "1" and steps the index with the node.
#pragma once

#include "ui/tree/CQVSTreeOwner.h"

#include <lua.hpp>

#include <vector>

template <class Links>
class CQVSTreeWalker
{
public:
    typedef typename Links::Node Node;

    // Where a node inserted at a wanted index lands: before the node that
    // holds the position, after the last sibling of its level, or as the
    // first child of a childless node (of the invisible root, with no
    // node, in an empty tree). The index is the one the new node takes.
    enum PlaceKind { placeBefore, placeAfter, placeUnder };
    struct Place
    {
        PlaceKind kind;
        Node node;
        Node parent;  // null at the top level
        CQVSTreeNodeIndex index;
    };

    explicit CQVSTreeWalker(const Links& links) : m_links(links) {}

    static CQVSTreeNodeIndex TopLevel() { return CQVSTreeNodeIndex(CString("1")); }

    // The node at the index, with its parent (null at the top level); null
    // for an index that names no node.
    Node Find(const CQVSTreeNodeIndex& index, Node* pParent = nullptr) const
    {
        if (pParent != nullptr)
            *pParent = nullptr;
        if (!index.IsWalkable() || index.GetDepth() > kMaxTreeDepth)
            return nullptr;
        Node parent = nullptr;
        CQVSTreeNodeIndex walk = TopLevel();
        for (Node node = m_links.First(); node != nullptr;) {
            switch (index.Compare(walk)) {
            case CQVSTreeNodeIndex::relFound:
                if (pParent != nullptr)
                    *pParent = parent;
                return node;
            case CQVSTreeNodeIndex::relFurther:
                node = m_links.Next(node);
                walk.SetText(walk.GetNextSibling());
                break;
            case CQVSTreeNodeIndex::relBelow:
                parent = node;
                node = m_links.Child(node);
                walk.SetText(walk.GetFirstChild());
                break;
            default: return nullptr;
            }
        }
        return nullptr;
    }

    // The first node of the level below the index, "0" naming the top
    // level (null for an empty level); FALSE when no node has the index.
    BOOL FindLevel(const CQVSTreeNodeIndex& index, Node& first) const
    {
        first = nullptr;
        if (index.GetText() == "0") {
            first = m_links.First();
            return TRUE;
        }
        const Node node = Find(index);
        if (node == nullptr)
            return FALSE;
        first = m_links.Child(node);
        return TRUE;
    }

    // FALSE when the index has no place: it names no reachable position,
    // nests too deep, the walk has no way on, or the place found lies more
    // than one level above the wanted depth.
    BOOL Locate(const CQVSTreeNodeIndex& target, Place& place) const
    {
        place = Place{placeUnder, nullptr, nullptr, TopLevel()};
        if (!target.IsWalkable() || target.GetDepth() > kMaxTreeDepth)
            return FALSE;
        Node node = m_links.First();
        if (node == nullptr)
            return target.GetDepth() == 1;
        CQVSTreeNodeIndex walk = TopLevel();
        for (;;) {
            const int nRelation = target.Compare(walk);
            if (nRelation == CQVSTreeNodeIndex::relFound) {
                place.kind = placeBefore;
                break;
            }
            if (nRelation == CQVSTreeNodeIndex::relFurther) {
                const Node next = m_links.Next(node);
                if (next == nullptr) {
                    place.kind = placeAfter;
                    break;
                }
                node = next;
                walk.SetText(walk.GetNextSibling());
            } else if (nRelation == CQVSTreeNodeIndex::relBelow) {
                const Node child = m_links.Child(node);
                if (child == nullptr) {
                    place.kind = placeUnder;
                    break;
                }
                place.parent = node;
                node = child;
                walk.SetText(walk.GetFirstChild());
            } else {
                return FALSE;
            }
        }
        if (walk.GetDepth() < target.GetDepth() - 1)
            return FALSE;
        place.node = node;
        if (place.kind == placeAfter)
            walk.SetText(walk.GetNextSibling());
        else if (place.kind == placeUnder)
            walk.SetText(walk.GetFirstChild());
        place.index = walk;
        return TRUE;
    }

    // Numbers a node, its subtree and its following siblings from the index.
    void Renumber(Node node, const CQVSTreeNodeIndex& index) const
    {
        CQVSTreeNodeIndex position = index;
        for (; node != nullptr; node = m_links.Next(node)) {
            if (CQVSTreeData* pData = m_links.Data(node))
                pData->m_index = position;
            const Node child = m_links.Child(node);
            if (child != nullptr)
                Renumber(child, CQVSTreeNodeIndex(position.GetFirstChild()));
            position.SetText(position.GetNextSibling());
        }
    }

    // The number of nodes of a level, from its first node.
    int CountLevel(Node node) const
    {
        int nCount = 0;
        for (; node != nullptr; node = m_links.Next(node))
            ++nCount;
        return nCount;
    }

    // A new array of the level's node tables; nodes without data are left
    // out.
    void PushLevel(lua_State* L, Node node) const
    {
        lua_newtable(L);
        int nKey = 0;
        for (; node != nullptr; node = m_links.Next(node)) {
            if (const CQVSTreeData* pData = m_links.Data(node)) {
                pData->PushTable(L);
                lua_rawseti(L, -2, ++nKey);
            }
        }
    }

    // Visits a node, its subtree, then its following siblings and theirs,
    // depth first, until the visitor answers true; that node, or null. The
    // nodes still to visit wait on a stack of their own, and a node's links
    // are read after its visit.
    template <class Visitor>
    Node FindFirst(Node node, Visitor visit) const
    {
        std::vector<Node> pending;
        if (node != nullptr)
            pending.push_back(node);
        while (!pending.empty()) {
            node = pending.back();
            pending.pop_back();
            if (visit(node))
                return node;
            if (const Node next = m_links.Next(node))
                pending.push_back(next);
            if (const Node child = m_links.Child(node))
                pending.push_back(child);
        }
        return nullptr;
    }

    // Every node from this one on, depth first as FindFirst visits them.
    template <class Visitor>
    void ForEach(Node node, Visitor visit) const
    {
        FindFirst(node, [&visit](Node each) {
            visit(each);
            return false;
        });
    }

    // The first node from this one on, depth first, whose data matches the
    // text in the find mode (the selected flag for findSelected); null when
    // none does.
    Node FindMatch(Node node, const CString& strText, int nMode) const
    {
        return FindFirst(node, [&](Node each) {
            const CQVSTreeData* pData = m_links.Data(each);
            return pData != nullptr && Matches(*pData, strText, nMode);
        });
    }

private:
    static bool Matches(const CQVSTreeData& data, const CString& strText, int nMode)
    {
        switch (nMode) {
        case CQVSTreeOwner::findIndex: return data.m_index.GetText() == strText;
        case CQVSTreeOwner::findText: return data.m_strText == strText;
        case CQVSTreeOwner::findData: return data.m_strData == strText;
        case CQVSTreeOwner::findSelected: return data.m_bSelected != 0;
        default: return false;
        }
    }

    Links m_links;
};
