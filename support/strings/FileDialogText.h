// The texts the system's file dialogs take and give: the filter, and the
// buffer of chosen names.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A script's filter ("description|pattern|description|pattern|") as the
// dialog's list of zero-ended pairs, ended by an extra zero. Empty items
// ("||") are skipped, an item without its pattern is its own pattern and
// pattern without a description is described by itself, so no item ends
// the list early; nothing left gives the default "All Files (*.*)" pair.
std::string MakeDialogFilter(const std::string& filter);

// The full paths the dialog left in the buffer: one path, or a folder
// followed by the names chosen in it (each zero-ended, the list ended by an
// empty one). Nothing is read past `size`; an unended last item counts as
// ended at the buffer's end.
std::vector<std::string> SplitDialogSelection(const char* buffer, size_t size);
