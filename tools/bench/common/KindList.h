// The kinds of page object a benchmark is given on its command line, as a
// comma list of their `Type` names ("Input,Tree"). The page benchmark and
// the control floor read the same list; a name one of them does not know
// would leave a page of other kinds than asked for (or of every kind)
// beside a row that names what was not measured, so it is refused.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

// The names of `list` in its order into `kinds` (none for an empty list);
// false, with the first name that is not one of `known` in `unknown` and
// `kinds` empty, when there is such a name (an empty one too: ",," or a
// comma at either end).
inline bool ReadKindList(const std::string& list, const std::vector<std::string>& known,
                         std::vector<std::string>& kinds, std::string& unknown)
{
    kinds.clear();
    for (size_t at = 0; !list.empty();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        const std::string name = list.substr(at, comma - at);
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            kinds.clear();
            unknown = name;
            return false;
        }
        kinds.push_back(name);
        if (comma == list.size())
            break;
        at = comma + 1;
    }
    return true;
}
