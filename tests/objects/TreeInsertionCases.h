// Insertions into a tree of nodes, the same for the stored tree and the
// tree control: where each wanted index lands and the whole tree after it,
// written as "text:index" in depth-first order.
#pragma once

namespace treecases {

// Top level A, B, C; B has the children B1, B2, B3; A has none.
const char* const kThreeTopNodes[][2] = {
    {"1", "A"}, {"2", "B"}, {"3", "C"}, {"2.1", "B1"}, {"2.2", "B2"}, {"2.3", "B3"},
};
const char* const kThreeTopDump = "A:1 B:2 B1:2.1 B2:2.2 B3:2.3 C:3";

struct InsertCase
{
    const char* pszWanted;
    const char* pszResult;  // the index the node took, "" when refused
    int nCode;
    const char* pszTree;  // with the new node "N"
};

const InsertCase kOnThreeTopNodes[] = {
    {"2", "2", 0, "A:1 N:2 B:3 B1:3.1 B2:3.2 B3:3.3 C:4"},
    {"1", "1", 0, "N:1 A:2 B:3 B1:3.1 B2:3.2 B3:3.3 C:4"},
    {"9", "4", 0, "A:1 B:2 B1:2.1 B2:2.2 B3:2.3 C:3 N:4"},
    {"5.1", "4", 0, "A:1 B:2 B1:2.1 B2:2.2 B3:2.3 C:3 N:4"},
    {"2.9", "2.4", 0, "A:1 B:2 B1:2.1 B2:2.2 B3:2.3 N:2.4 C:3"},
    {"2.1", "2.1", 0, "A:1 B:2 N:2.1 B1:2.2 B2:2.3 B3:2.4 C:3"},
    {"1.1", "1.1", 0, "A:1 N:1.1 B:2 B1:2.1 B2:2.2 B3:2.3 C:3"},
    {"1..1", "1.1", 0, "A:1 N:1.1 B:2 B1:2.1 B2:2.2 B3:2.3 C:3"},
    {"2.2.5", "2.2.1", 0, "A:1 B:2 B1:2.1 B2:2.2 N:2.2.1 B3:2.3 C:3"},
    {"1.1.1", "", 3400, kThreeTopDump},
    {"1.1.1.1", "", 3400, kThreeTopDump},
    {"0", "", 3400, kThreeTopDump},
    {"1.0", "", 3400, kThreeTopDump},
    {"-3", "", 3400, kThreeTopDump},
    {"x", "", 3400, kThreeTopDump},
    {"2.x", "", 3400, kThreeTopDump},
    {"", "", 3504, kThreeTopDump},
};

const InsertCase kOnEmptyTree[] = {
    {"1", "1", 0, "N:1"},
    {"4", "1", 0, "N:1"},
    {"1.1", "", 3400, ""},
    {"0", "", 3400, ""},
};

// Top level A, B only.
const char* const kTwoTopNodes[][2] = {{"1", "A"}, {"2", "B"}};
const InsertCase kOnTwoTopNodes[] = {
    {"3.1", "3", 0, "A:1 B:2 N:3"},
};

}  // namespace treecases
