// The hint the writer gives for a misspelt name: the known name nearest to
// it by edit distance, letter case ignored, when one is near enough to be
// what was meant.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// The edit distance of two names, letter case ignored; nLimit where it is
// nLimit or more, told as soon as every way on is that long.
size_t NameDistance(const std::string& a, const std::string& b, size_t nLimit = SIZE_MAX);

// Names longer than this get no hint: nobody misspells so long a name by a
// few letters, and measuring it against each known name (an author's page
// names are of any length) would take its length times theirs.
const size_t kMaxHintedNameLength = 100;

// The known name nearest to the name, or empty when none is within a third
// of its length (at least two edits).
template <class Names>
std::string NearestName(const std::string& name, const Names& known)
{
    std::string nearest;
    if (name.size() > kMaxHintedNameLength)
        return nearest;
    size_t best = std::max<size_t>(2, name.size() / 3) + 1;
    for (const auto& candidate : known) {
        const std::string text(candidate);
        // No fewer edits than the lengths differ by: a long name is not
        // measured against every short one.
        const size_t nLonger = std::max(name.size(), text.size());
        if (nLonger - std::min(name.size(), text.size()) >= best)
            continue;
        const size_t distance = NameDistance(name, text, best);
        if (distance < best) {
            best = distance;
            nearest = text;
        }
    }
    return nearest;
}
