/*
 * Asks NetBIOS for the list of adapters, then resets and queries the first two in turn, copying
 * each address to its own output. RunCommand fills the control block for all three commands.
 */
#include "support/system/GetAdapterAddress.h"

#include <windows.h>

#include <nb30.h>

#include <cstring>

namespace {

struct AdapterStatus
{
    ADAPTER_STATUS adapter;
    NAME_BUFFER names[30];
};

UCHAR RunCommand(UCHAR command, UCHAR adapter, void* buffer, WORD length)
{
    NCB block = {};
    block.ncb_command = command;
    block.ncb_lana_num = adapter;
    block.ncb_buffer = static_cast<PUCHAR>(buffer);
    block.ncb_length = length;
    // An asterisk, fourteen blanks and the terminator: every name.
    static const char kAnyName[NCBNAMSZ] = "*              ";
    if (command == NCBASTAT)
        std::memcpy(block.ncb_callname, kAnyName, NCBNAMSZ);
    return ::Netbios(&block);
}

}  // namespace

int GetAdapterAddress(BYTE (&first)[6], BYTE (&second)[6])
{
    LANA_ENUM adapters = {};
    if (RunCommand(NCBENUM, 0, &adapters, sizeof(adapters)) != NRC_GOODRET)
        return -1;
    BYTE* outputs[] = {first, second};
    // There are only two outputs, so the loop stops at 2 even when the list is longer.
    for (int index = 0; index < adapters.length && index < 2; ++index) {
        const UCHAR number = adapters.lana[index];
        // An adapter must be reset before it accepts other commands.
        if (RunCommand(NCBRESET, number, nullptr, 0) != NRC_GOODRET)
            return -1;
        AdapterStatus status = {};
        if (RunCommand(NCBASTAT, number, &status, sizeof(status)) == NRC_GOODRET)
            std::memcpy(outputs[index], status.adapter.adapter_address, 6);
    }
    return adapters.length;
}
