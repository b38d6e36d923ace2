// The events of one owner (the project, a page, a dialog or an object), in
// the owner's order. Names are looked up without regard to case.
#pragma once

#include "objects/CQZEvent.h"
#include "support/collections/CQZTypedPtrList.h"

class CQZEventList : public CQZTypedPtrList<CQZEvent>
{
public:
    CQZEventList() : CQZTypedPtrList<CQZEvent>(RUNTIME_CLASS(CQZEvent)) {}

    // The first event of that name, or null.
    CQZEvent* FindEvent(LPCTSTR pszName) const;
    // Its script, empty when there is no such event.
    CString GetEventScript(LPCTSTR pszName) const;

    // One standard event of an owner: its name and argument note, and
    // whether an existing event of that name also gets the note.
    struct StandardEvent
    {
        LPCTSTR pszName;
        LPCTSTR pszArgumentNote;
        bool bRenewNote;
    };

    // Appends, in the table's order and with an empty script, every standard
    // event the list lacks.
    template <size_t N>
    void AddStandardEvents(const StandardEvent (&events)[N])
    {
        for (const StandardEvent& standard : events)
            AddStandardEvent(standard);
    }

private:
    void AddStandardEvent(const StandardEvent& standard);
};
