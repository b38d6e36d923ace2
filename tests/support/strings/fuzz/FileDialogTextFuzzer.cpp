// The filter and the selection buffer of the file dialogs: the filter list
// always ends in two zeros with no empty item before, and a selection is
// never read past the bytes given.
#include "support/strings/FileDialogText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string list = MakeDialogFilter(input);
    if (list.size() < 2 || list.compare(list.size() - 2, 2, std::string(2, '\0')) != 0)
        abort();
    if (list.find(std::string(2, '\0')) != list.size() - 2 || list[0] == '\0')
        abort();

    // A copy of exactly the input's size, so reading past it is caught.
    std::unique_ptr<char[]> buffer(new char[size]);
    std::copy(input.begin(), input.end(), buffer.get());
    for (const std::string& path : SplitDialogSelection(buffer.get(), size)) {
        if (path.empty())
            abort();
    }
    return 0;
}
