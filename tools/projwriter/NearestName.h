// The hint the writer gives for a misspelt name: the known name nearest to
// it by edit distance, letter case ignored, when one is near enough to be
// what was meant.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// The edit distance of two names, letter case ignored.
size_t NameDistance(const std::string& a, const std::string& b);

// The known name nearest to the name, or empty when none is within a third
// of its length (at least two edits).
template <class Names>
std::string NearestName(const std::string& name, const Names& known)
{
    std::string nearest;
    size_t best = std::max<size_t>(2, name.size() / 3) + 1;
    for (const auto& candidate : known) {
        const std::string text(candidate);
        // No fewer edits than the lengths differ by: a long name is not
        // measured against every short one.
        const size_t nLonger = std::max(name.size(), text.size());
        if (nLonger - std::min(name.size(), text.size()) >= best)
            continue;
        const size_t distance = NameDistance(name, text);
        if (distance < best) {
            best = distance;
            nearest = text;
        }
    }
    return nearest;
}
