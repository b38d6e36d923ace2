#include "tools/projwriter/NearestName.h"

#include <cctype>
#include <vector>

namespace {

std::string Folded(const std::string& name)
{
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return folded;
}

}  // namespace

size_t NameDistance(const std::string& a, const std::string& b, size_t nLimit)
{
    // Folded once, not at each cell: a hint measures a name against
    // thousands.
    const std::string foldedA = Folded(a);
    const std::string foldedB = Folded(b);
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        size_t nLeast = row[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (foldedA[i - 1] == foldedB[j - 1] ? 0 : 1)});
            diagonal = above;
            nLeast = std::min(nLeast, row[j]);
        }
        // Every way to the end passes through this row.
        if (nLeast >= nLimit)
            return nLimit;
    }
    return std::min(row[b.size()], nLimit);
}
