/*
 * Converts between plain strings and the zero-separated lists of the Windows file dialogs. One
 * function turns a bar-separated filter into such a list, the other turns a returned buffer into
 * full paths; each first gathers its items into a vector and builds the result from that.
 */
#include "support/strings/FileDialogText.h"

namespace {

const char kDefaultFilter[] = "All Files (*.*)|*.*|";

std::vector<std::string> NonEmptyItems(const std::string& filter)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= filter.size()) {
        size_t end = filter.find('|', start);
        if (end == std::string::npos)
            end = filter.size();
        if (end > start)
            items.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// The items of the buffer up to the first empty one or its end.
std::vector<std::string> ZeroEndedItems(const char* buffer, size_t size)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start < size && buffer[start] != '\0') {
        size_t end = start;
        while (end < size && buffer[end] != '\0')
            ++end;
        items.emplace_back(buffer + start, end - start);
        start = end + 1;
    }
    return items;
}

}  // namespace

std::string MakeDialogFilter(const std::string& filter)
{
    // The script's text may hold zero bytes; they would end the list early.
    std::string text = filter.substr(0, filter.find('\0'));
    std::vector<std::string> items = NonEmptyItems(text);
    if (items.empty())
        items = NonEmptyItems(kDefaultFilter);
    // The dialog reads pairs, so an odd last item is doubled: "*.txt" alone becomes both
    // description and pattern.
    if (items.size() % 2 != 0)
        items.push_back(items.back());
    std::string list;
    for (const std::string& item : items)
        list += item + '\0';
    return list + '\0';
}

std::vector<std::string> SplitDialogSelection(const char* buffer, size_t size)
{
    std::vector<std::string> items = ZeroEndedItems(buffer, size);
    // A single item is already a full path, and an empty buffer gives no items; only from two on
    // is the first a folder.
    if (items.size() < 2)
        return items;
    std::string folder = items.front();
    // A drive root already ends in a backslash. The gathered items are never empty, so back() has
    // a character to read.
    if (folder.back() != '\\')
        folder += '\\';
    std::vector<std::string> paths;
    for (size_t i = 1; i < items.size(); ++i)
        paths.push_back(folder + items[i]);
    return paths;
}
