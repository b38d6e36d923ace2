// An object list that owns its elements and reads only elements of one class
// (or of classes derived from it). The stream form is the library's object
// list: a count, then each object with its class tag.
#pragma once

#include "platform/afx/Afx.h"

#include <unordered_set>
#include <vector>

class CQZOwnedObList : public CObList
{
public:
    explicit CQZOwnedObList(INT_PTR nBlockSize = 10) : CObList(nBlockSize) {}
    ~CQZOwnedObList() override;

    // Elements must be of the class registered under this name. While no
    // class of that name is registered (its library is not linked), a stream
    // that holds any element is refused.
    void SetElementClass(LPCSTR pszClassName) { m_pszElementClass = pszClassName; }

    // Deletes every element and empties the list.
    void DeleteAll();

    // Loading deletes the elements first. An element of another class and a
    // null element are refused with the archive's badClass or badIndex
    // error; so is a back-reference to an object that the stream already
    // produced (owned, and deleted, twice) or that is still being read (it
    // would own itself). Objects adopted by other lists count when the
    // loads share a CLoadScope; a load outside any opens its own.
    void Serialize(CArchive& ar) override;

    // Remembers, for one load on this thread, every object that an owned
    // list adopted and the lists being loaded.
    class CLoadScope
    {
    public:
        CLoadScope();
        ~CLoadScope();
        CLoadScope(const CLoadScope&) = delete;
        CLoadScope& operator=(const CLoadScope&) = delete;

    private:
        friend class CQZOwnedObList;
        std::unordered_set<const CObject*> m_adopted;
        std::vector<const CQZOwnedObList*> m_loading;
        CLoadScope* m_pOuter;
    };

private:
    void Load(CArchive& ar, CLoadScope& scope);
    static void Adopt(CObject* pOb, CLoadScope& scope);

    LPCSTR m_pszElementClass = "CObject";
};
