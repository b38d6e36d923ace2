// What tables stand for once each table and text is counted in every place
// it stands, as a description's reading would meet them: the least record
// of each table that is an element of a list of records (a page, an object
// of its kind, a menu item, a tree node ...) and the bytes of the texts,
// the values of names and the elements of lists. Each distinct table is
// walked once for each kind it stands as, whatever the places it stands in,
// and without the C stack, so that tables shared level by level (a menu of
// 40 levels of two shared items stands for 2^40 items) and tables nested a
// million deep are measured in time that grows with the distinct tables
// alone. Sums stop at the largest number they hold. A table that stands
// inside itself adds nothing there: the reading refuses it.
#pragma once

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CTableExtent
{
public:
    // What a table stands for where it stands. A table of no kind (null)
    // stands for its texts alone, and so do the tables under it.
    struct Kind
    {
        // The least a record of the kind takes in the stream, counted for
        // each place the table is an element of a list: its texts empty, as
        // they are counted as texts.
        uint64_t nLeastBytes = 0;
        // The kinds of the tables under its names.
        std::map<std::string, const Kind*, std::less<>> names;
        // The kind of its elements; or, when types is not empty, the kind
        // named by the text under typeName of each element, which the
        // stream holds as the record's kind and not as a text (an element
        // of a type not there is of no kind).
        const Kind* pElements = nullptr;
        std::string typeName;
        std::map<std::string, const Kind*, std::less<>> types;
    };

    explicit CTableExtent(lua_State* L) : m_L(L) {}

    // The bytes the value at the stack index stands for, a table taken as
    // of the kind (counting no record for itself); the tables measured
    // before stay known.
    uint64_t Measure(int nIndex, const Kind* pKind);

    static uint64_t Sum(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

private:
    // A table being walked: where its walk stands and what it has added up
    // so far. Its table is in the walk's Lua table at 2 * depth - 1 and the
    // key its pairs are walked from at 2 * depth: the walk holds no slot of
    // the Lua stack a level.
    struct Walk
    {
        const void* pTable;
        const Kind* pKind;
        const std::string* pTypeName;  // the name its kind was chosen by, whose text is not counted
        int nNext;                     // the next element to look at; 0 once the elements are done
        bool bElement;
        uint64_t nBytes;
    };
    // The extent of a table of a kind once walked; one being walked has
    // none yet.
    struct Known
    {
        uint64_t nBytes = 0;
        bool bWalked = false;
    };
    typedef std::pair<const void*, const Kind*> Place;
    struct PlaceHash
    {
        size_t operator()(const Place& place) const
        {
            return std::hash<const void*>()(place.first) * 31 + std::hash<const void*>()(place.second);
        }
    };

    // Meets the value on the top of the stack, in the table walked last,
    // and pops it: a text adds its bytes (an element's up to its first NUL,
    // as a list of texts is read), a table met before as of the kind its
    // extent, a table not met before is walked next.
    void Meet(const Kind* pKind, bool bElement, const std::string* pTypeName = nullptr);
    // Meets an element of the table walked last, of the kind its list
    // gives.
    void MeetElement(const Kind* pList);
    // One step of the table walked last: its next element or pair.
    void Step();
    // The table walked last is done: its extent goes to the one it is in.
    void Finish();
    static uint64_t Record(const Kind* pKind, bool bElement) { return bElement && pKind ? pKind->nLeastBytes : 0; }

    lua_State* m_L;
    std::unordered_map<Place, Known, PlaceHash> m_known;
    std::vector<Walk> m_walks;  // the tables being walked, each inside the one before
    int m_nWalk = 0;            // the stack index of the walk's Lua table
};
