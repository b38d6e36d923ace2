// The owning object list: what it reads back, and the streams it refuses
// because it could not own every element once.
#include "support/collections/CQZOwnedObList.h"
#include "support/collections/CQZTypedPtrList.h"
#include "tests/platform/afx/ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// An owned list's stream form: the count, then each element.
void WriteList(CArchive& ar, std::initializer_list<const CObject*> elements)
{
    // The count must come first and match the elements that follow, because the list under test
    // reads it to know how many objects to expect.
    ar.WriteCount(elements.size());
    for (const CObject* pOb : elements)
        ar << pOb;
}

std::string ListBytes(std::initializer_list<const CObject*> elements)
{
    return Store([&](CArchive& ar) { WriteList(ar, elements); });
}

// GetNext returns the current element and moves pos on; pos turns null after the tail, which ends
// the loop.
std::vector<WORD> Values(const CQZTypedPtrList<CTestLeaf>& list)
{
    std::vector<WORD> values;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        values.push_back(list.GetNext(pos)->m_value);
    return values;
}

}  // namespace

TEST(CQZOwnedObList, ReadingReplacesTheElementsWithTheStoredOnes)
{
    CQZTypedPtrList<CTestLeaf> stored(RUNTIME_CLASS(CTestLeaf));
    stored.AddTail(new CTestLeaf(7));
    stored.AddTail(new CTestLeaf(9));
    const std::string bytes = Store([&](CArchive& ar) { stored.Serialize(ar); });

    CQZTypedPtrList<CTestLeaf> read(RUNTIME_CLASS(CTestLeaf));
    read.AddTail(new CTestLeaf(1));
    // Load answers -1 when reading threw no archive exception, otherwise the exception's cause.
    // The leaf 1 added before must be gone afterwards.
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), -1);
    EXPECT_EQ(Values(read), (std::vector<WORD>{7, 9}));
}

TEST(CQZOwnedObList, StreamsItCannotOwnAreRefused)
{
    // Both objects live on the stack and are just written; what a list reads are new objects of
    // its own.
    CTestLeaf leaf(5);
    CTestItem item(1, "item");
    struct Case
    {
        const char* what;
        LPCSTR pszElementClass;
        std::string bytes;
        int nCause;  // -1: read
    } cases[] = {
        {"another class", "CTestLeaf", ListBytes({&item}), CArchiveException::badClass},
        {"a null element", "CTestLeaf", ListBytes({nullptr}), CArchiveException::badIndex},
        {"one element twice", "CTestLeaf", ListBytes({&leaf, &leaf}), CArchiveException::badIndex},
        {"an element class no library registered", "CNoSuchClass", ListBytes({&leaf}), CArchiveException::badClass},
        {"no element of an unregistered class", "CNoSuchClass", ListBytes({}), -1},
    };
    for (const Case& c : cases) {
        CQZOwnedObList list;
        list.SetElementClass(c.pszElementClass);
        EXPECT_EQ(Load(c.bytes, [&](CArchive& ar) { list.Serialize(ar); }), c.nCause) << c.what;
    }
}

TEST(CQZOwnedObList, ListsReadUnderOneScopeNeverShareAnElement)
{
    CTestLeaf leaf(5);
    const std::string bytes = Store([&](CArchive& ar) {
        WriteList(ar, {&leaf});
        WriteList(ar, {&leaf});
    });
    CQZTypedPtrList<CTestLeaf> first(RUNTIME_CLASS(CTestLeaf));
    CQZTypedPtrList<CTestLeaf> second(RUNTIME_CLASS(CTestLeaf));
    // The scope spans both Serialize calls. The archive holds the leaf once, and the second list
    // holds a reference to the object the first already owns, which no check within a single list
    // could notice.
    CQZOwnedObList::CLoadScope scope;
    EXPECT_EQ(Load(bytes,
                   [&](CArchive& ar) {
                       first.Serialize(ar);
                       second.Serialize(ar);
                   }),
              CArchiveException::badIndex);
    // The refusal leaves the first list with its element and the second with none.
    EXPECT_EQ(Values(first), std::vector<WORD>{5});
    EXPECT_TRUE(second.IsEmpty());
}
