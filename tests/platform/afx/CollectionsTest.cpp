/*
 * Covers the list, array and map templates, their typed variants and their archive form. Lists and
 * maps are walked with a POSITION that the Get call moves on before it returns, and that turns
 * null after the last entry. For the archive form, Load runs a reader over a byte string and gives
 * -1 or the cause of the archive exception, and Store gives back the bytes written, so one fixture
 * can check both directions.
 */
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <map>

TEST(CList, EditingByPosition)
{
    CList<int, int> list;
    list.AddTail(2);
    list.AddHead(1);
    // This position stays valid while other elements are inserted around it.
    POSITION three = list.AddTail(3);
    list.InsertBefore(three, 25);
    list.InsertAfter(three, 4);
    // A null position inserts at the head.
    list.InsertBefore(nullptr, 0);
    std::vector<int> seen;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        seen.push_back(list.GetNext(pos));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 25, 3, 4}));

    list.RemoveAt(list.Find(25));
    EXPECT_EQ(list.RemoveHead(), 0);
    EXPECT_EQ(list.RemoveTail(), 4);
    EXPECT_EQ(list.GetCount(), 3);
    // The search begins after the given position, so it skips the 1 at the head and finds the 2 at
    // index 1.
    EXPECT_EQ(list.Find(2, list.GetHeadPosition()), list.FindIndex(1));
    EXPECT_EQ(list.FindIndex(3), nullptr);
    seen.clear();
    for (POSITION pos = list.GetTailPosition(); pos;)
        seen.push_back(list.GetPrev(pos));
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));

    // Adding a list to itself must fix the number of elements first, or the walk would chase its
    // own additions. The count goes from 3 to 6 and then to 12, and a head of 1 shows that AddHead
    // keeps the order of the added list.
    list.AddTail(&list);
    list.AddHead(&list);
    EXPECT_EQ(list.GetCount(), 12);
    EXPECT_EQ(list.GetHead(), 1);
    EXPECT_EQ(list.GetTail(), 3);
}

TEST(CList, MisuseThrowsInsteadOfCrashing)
{
    CList<int, int> list;
    auto expectInvalid = [](const std::function<void()>& f) {
        try {
            f();
            ADD_FAILURE();
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    };
    expectInvalid([&] { list.GetHead(); });
    expectInvalid([&] { list.RemoveTail(); });
    expectInvalid([&] {
        // GetNext takes the position by reference, so a null literal would not do.
        POSITION pos = nullptr;
        list.GetNext(pos);
    });
    expectInvalid([&] { list.RemoveAt(nullptr); });
}

TEST(CStringList, ArchiveForm)
{
    // A 16-bit count comes first, then each string as a length byte and its characters. The empty
    // string is a lone 0, and "x\0y" keeps its inner zero because nothing depends on a terminator.
    const std::string fixture = Bytes().Word(3).Byte(1).Chars("a").Byte(0).Byte(3).Chars(std::string("x\0y", 3)).str();
    CStringList list;
    ASSERT_EQ(Load(fixture, [&](CArchive& ar) { list.Serialize(ar); }), -1);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetHead(), "a");
    EXPECT_EQ(list.GetTail(), CString("x\0y", 3));
    EXPECT_EQ(Store([&](CArchive& ar) { list.Serialize(ar); }), fixture);
    EXPECT_NE(list.Find("a"), nullptr);
    EXPECT_EQ(list.Find("A"), nullptr);
}

TEST(CTypedPtrList, ReturnsTheElementType)
{
    // The wrapper returns the element type without a cast at the call. The list only holds the
    // pointers and never deletes the objects, which live on the stack here.
    CTypedPtrList<CObList, CTestLeaf*> leaves;
    CTestLeaf one(1), two(2);
    leaves.AddTail(&one);
    leaves.AddTail(&two);
    POSITION pos = leaves.GetHeadPosition();
    EXPECT_EQ(leaves.GetNext(pos)->m_value, 1);
    EXPECT_EQ(leaves.GetNext(pos)->m_value, 2);
    EXPECT_EQ(leaves.GetTail(), &two);

    CTypedPtrList<CPtrList, int*> numbers;
    int n = 5;
    numbers.AddTail(&n);
    EXPECT_EQ(*numbers.RemoveHead(), 5);
}

TEST(CArray, GrowingAndRemoving)
{
    CArray<int> a;
    a.Add(1);
    a.Add(3);
    a.InsertAt(1, 2);
    // From size 3, indexes 3 and 4 become 0 and indexes 5 and 6 become 9, giving 7 elements.
    a.InsertAt(5, 9, 2);  // past the end: zeros fill the gap
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[3], 0);
    EXPECT_EQ(a[6], 9);
    a.RemoveAt(3, 2);
    // After the removal 1, 2, 3, 9, 9 are left; setting index 6 grows the array to 7 and leaves a
    // 0 at index 5.
    a.SetAtGrow(6, 7);
    std::vector<int> seen(a.GetData(), a.GetData() + a.GetSize());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 9, 9, 0, 7}));
    // The source is the array itself, whose storage may move while it grows from 7 to 14.
    a.Append(a);
    EXPECT_EQ(a.GetSize(), 14);
    EXPECT_EQ(a.GetUpperBound(), 13);

    // The first invalid index on either side of 0 to 13.
    for (INT_PTR bad : {INT_PTR(-1), INT_PTR(14)}) {
        try {
            a.GetAt(bad);
            ADD_FAILURE();
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    }
}

TEST(CArray, ArchiveForms)
{
    CByteArray bytes;
    const std::string fixture = Bytes().Word(3).Byte(7).Byte(0).Byte(9).str();
    ASSERT_EQ(Load(fixture, [&](CArchive& ar) { bytes.Serialize(ar); }), -1);
    ASSERT_EQ(bytes.GetSize(), 3);
    EXPECT_EQ(bytes[2], 9);
    EXPECT_EQ(Store([&](CArchive& ar) { bytes.Serialize(ar); }), fixture);

    CArray<CString> texts;
    texts.Add("one");
    texts.Add("");
    CArray<CString> copy;
    ASSERT_EQ(Load(Store([&](CArchive& ar) { texts.Serialize(ar); }), [&](CArchive& ar) { copy.Serialize(ar); }), -1);
    EXPECT_EQ(copy[0], "one");
    EXPECT_EQ(copy.GetSize(), 2);

    // A count larger than the stream is refused before the array is sized.
    CArray<DWORD> big;
    // A count word of 0xFFFF says that the real count follows in 32 bits. Here it claims
    // 0xFFFFFFF0 elements with data for just one.
    EXPECT_EQ(Load(Bytes().Word(0xFFFF).Dword(0xFFFFFFF0).Dword(1).str(), [&](CArchive& ar) { big.Serialize(ar); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(big.GetSize(), 0);
}

TEST(CMap, LookupInsertRemoveAndIterate)
{
    CMapStringToPtr map;
    int values[1000];
    for (int i = 0; i < 1000; ++i) {
        CString key;
        key.Format("key%d", i);
        map[key] = &values[i];
    }
    EXPECT_EQ(map.GetCount(), 1000);
    EXPECT_GE(map.GetHashTableSize(), 500u);  // grew with the count
    void* found = nullptr;
    ASSERT_TRUE(map.Lookup("key123", found));
    EXPECT_EQ(found, &values[123]);
    EXPECT_FALSE(map.Lookup("KEY123", found));
    map.SetAt("key123", nullptr);
    // Lookup's result tells whether the key exists, so a stored null pointer is still found.
    ASSERT_TRUE(map.Lookup("key123", found));
    EXPECT_EQ(found, nullptr);

    // Removing the entry just returned is allowed while iterating.
    std::map<CString, void*> seen;
    // GetNextAssoc has already moved the position past the returned entry, which is why removing
    // that entry does not break the walk.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        seen[key] = value;
        if (key.Left(4) == "key9")
            map.RemoveKey(key);
    }
    EXPECT_EQ(seen.size(), 1000u);
    // The removed keys are key9, key90 to key99 and key900 to key999: 1 + 10 + 100 = 111.
    EXPECT_EQ(map.GetCount(), 1000 - 111);
    EXPECT_FALSE(map.RemoveKey("key9"));

    CMap<int, int, CString, const CString&> byNumber;
    byNumber[7] = "seven";
    CString text;
    EXPECT_TRUE(byNumber.Lookup(7, text));
    EXPECT_EQ(text, "seven");
    EXPECT_FALSE(byNumber.Lookup(8, text));
    byNumber.RemoveAll();
    EXPECT_TRUE(byNumber.IsEmpty());
    EXPECT_EQ(byNumber.GetStartPosition(), nullptr);
}
