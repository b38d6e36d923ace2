/*
 * Finds the handler for a message by walking the message maps from the object's own class towards
 * its bases. Commands enter through OnCmdMsg, which packs them into a MessageCall. An adapter that
 * returns false declines the call, and the search goes on with the next entry.
 */
#include "platform/afxwin/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

bool Matches(const MessageMapEntry& entry, const MessageCall& call, UINT code)
{
    // The entry points to a registered message's number, which is known only at run time; zero
    // marks a failed registration and must match nothing.
    if (entry.registered != nullptr)
        return *entry.registered == call.message && call.message != 0;
    if (entry.message != call.message || entry.code != code)
        return false;
    return call.itemId >= entry.firstId && call.itemId <= entry.lastId;
}

}  // namespace

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // An entry without an adapter ends each list, so this root map holds no handlers, and its null
    // base ends the walk.
    static const MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::DispatchMessageEntries(MessageCall& call, UINT code)
{
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->adapter != nullptr; ++entry) {
            if (Matches(*entry, call, code) && entry->adapter(this, call))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code, void* extra)
{
    MessageCall call{WM_COMMAND, 0, 0, id, extra, 0};
    return DispatchMessageEntries(call, code);
}
