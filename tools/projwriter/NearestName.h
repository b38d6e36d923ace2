// The hint the writer gives for a misspelt name: the known name nearest to
// it by edit distance, letter case ignored, when one is near enough to be
// what was meant.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The edit distance of two names, letter case ignored; nLimit where it is
// nLimit or more, told as soon as every way on is that long.
size_t NameDistance(const std::string& a, const std::string& b, size_t nLimit = SIZE_MAX);

// Names longer than this get no hint: nobody misspells so long a name by a
// few letters, and measuring it against each known name (an author's page
// names are of any length) would take its length times theirs.
const size_t kMaxHintedNameLength = 100;

// The measuring one run of the writer spends on hints, in cells of the
// distances' tables (a name's length times a known name's, for each known
// name it is measured against). A description may misspell tens of
// thousands of names against thousands of long page names; once a name's
// measuring would pass what is left, the budget is spent, and that name and
// every later one are told of without a hint.
class CHintBudget
{
public:
    // One to three seconds of measuring: some 40 names against 2,500 page
    // names of 100 characters, 6,000 to 80,000 against the registered
    // library names.
    static const uint64_t kCells = uint64_t(1) << 30;

    explicit CHintBudget(uint64_t nCells = kCells) : m_nLeft(nCells) {}

    // False, and the budget spent, when fewer than nCells are left.
    bool Take(uint64_t nCells)
    {
        if (nCells > m_nLeft) {
            m_nLeft = 0;
            return false;
        }
        m_nLeft -= nCells;
        return true;
    }

private:
    uint64_t m_nLeft;
};

// No fewer edits than the lengths differ by: a long name is not measured
// against every short one.
inline bool OutOfReach(const std::string& name, const std::string& known, size_t nEdits)
{
    return std::max(name.size(), known.size()) - std::min(name.size(), known.size()) >= nEdits;
}

// The known name nearest to the name, or empty when none is within a third
// of its length (at least two edits), or when the budget does not hold its
// measuring.
template <class Names>
std::string NearestName(const std::string& name, const Names& known, CHintBudget& budget)
{
    std::string nearest;
    if (name.size() > kMaxHintedNameLength)
        return nearest;
    size_t best = std::max<size_t>(2, name.size() / 3) + 1;
    uint64_t nCells = 0;
    for (const std::string& candidate : known)
        nCells += OutOfReach(name, candidate, best) ? 0 : uint64_t(name.size()) * candidate.size();
    if (!budget.Take(nCells))
        return nearest;
    for (const std::string& candidate : known) {
        if (OutOfReach(name, candidate, best))
            continue;
        const size_t distance = NameDistance(name, candidate, best);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

// The hints against one list of known names: a name asked for again (the
// same misspelling in many calls) is measured once. Names too long for a
// hint are not kept.
class CNameHints
{
public:
    CNameHints(std::vector<std::string> known, CHintBudget& budget) : m_known(std::move(known)), m_budget(budget) {}

    std::string Nearest(const std::string& name)
    {
        if (name.size() > kMaxHintedNameLength)
            return {};
        const auto given = m_given.find(name);
        if (given != m_given.end())
            return given->second;
        return m_given.emplace(name, NearestName(name, m_known, m_budget)).first->second;
    }

private:
    std::vector<std::string> m_known;
    CHintBudget& m_budget;
    std::unordered_map<std::string, std::string> m_given;
};
