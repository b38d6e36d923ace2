// The position of a tree node as text: dot-separated 1-based positions among
// siblings from the top level down ("2.3" is the third child of the second
// top-level node), "0" the invisible root where an operation allows it and
// the empty text no node. Parts read as the C library reads numbers, so a
// part that is not a number counts as 0; empty parts ("1..2") are skipped.
#pragma once

#include "platform/afx/Afx.h"

class CQVSTreeNodeIndex
{
public:
    // Where a walked node lies from this (target) index, as Compare answers.
    enum Relation {
        relUnrelated = -1,  // the walk has no way on
        relFound = 0,       // the walked node is the target
        relFurther = 1,     // the target lies along the walked node's next siblings
        relPassed = 2,      // the walk went past the target
        relBelow = 3        // the walked node is an ancestor: go to its first child
    };

    CQVSTreeNodeIndex() = default;
    explicit CQVSTreeNodeIndex(const CString& strText) : m_strText(strText) {}
    virtual ~CQVSTreeNodeIndex() = default;

    const CString& GetText() const { return m_strText; }
    void SetText(const CString& strText) { m_strText = strText; }
    BOOL IsEmpty() const { return m_strText.IsEmpty(); }

    // The number of non-empty parts.
    int GetDepth() const;
    // Part n (0-based) as a number; -1 when n is not a part.
    int GetPart(int n) const;
    // -1 for an empty text; else the number after the last dot.
    int GetLastPart() const;
    // The text before the last dot; empty at the top level.
    CString GetParent() const;
    // Empty for an empty text; else the text with ".1" added.
    CString GetFirstChild() const;
    // Empty for an empty text; else the last part plus one under the same parent.
    CString GetNextSibling() const;
    // Where the node whose index is `other` lies from this target: -1 when
    // the other is deeper or its last part has no number on either side,
    // else only part depth(other)-1 of the two is compared (a walk from the
    // first top-level node makes the earlier parts agree).
    int Compare(const CQVSTreeNodeIndex& other) const;
    // Whether every part is a position a walk can reach (1 or more) and
    // there is at least one: an index with a part of 0, a negative part or
    // one that is not a number names no node and has no place to insert at.
    BOOL IsWalkable() const;

private:
    CString m_strText;
};
