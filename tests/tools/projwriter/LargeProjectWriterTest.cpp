// The writer on projects at the engine's bounds, each taking up to a
// minute under Wine: a program of its own, so that the writer's other tests
// stay quick and these have the time they need.
#include "core/document/CProjectDataFile.h"
#include "core/records/CProjectStream.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "objects/CQuorvelaTreeObject.h"
#include "tests/tools/projwriter/WriterTestFiles.h"
#include "tools/bench/projwriter/LargeDescriptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every page the engine holds, each with one object of each of the twelve
// kinds: a bound that would refuse more pages or tables shows on it as on
// more objects, the benchmark's and the engine's test's 20 and 50 a page.
const large_descriptions::Shape kEveryPage = {"2500 pages of 12 objects", 2500, 12, 20, 5, 3, 200};

// Projects as large as the engine plays, every page it holds among them,
// are written whole, checked as the writer's command checks them.
TEST(CProjectWriter, ProjectsAsLargeAsTheEnginePlaysAreWritten)
{
    using namespace large_descriptions;
    for (const Shape& shape : {kWidePages, kEveryPage}) {
        SCOPED_TRACE(shape.pszName);
        remove(DataFile().c_str());
        CString strError;
        CString strWarnings;
        ASSERT_TRUE(CProjectWriter::WriteFromText(Description(shape).c_str(), "test.lua", kFolder.c_str(),
                                                  DataFile().c_str(), strError, &strWarnings))
            << strError.Left(1000).GetString();
        EXPECT_STREQ(strWarnings, "");
        CProjectStream stream;
        ReadEntry("_proj.dat", stream);
        ASSERT_EQ(stream.m_pages.size(), static_cast<size_t>(shape.nPages));
        EXPECT_EQ(stream.m_settings.m_menus.m_items.GetCount(), shape.nMenuItems);
        const CQuorvelaMenuPage& last = *stream.m_pages.back();
        EXPECT_EQ(last.m_strName, CString("P" + std::to_string(shape.nPages)));
        ASSERT_EQ(last.m_objects.GetCount(), shape.nObjects);
        // The fifth, sixth and tenth object of each twelve are a ListBox, a
        // ComboBox and a Tree, each with its whole list.
        int nListsExpected = 0;
        for (int i = 0; i < shape.nObjects; ++i)
            nListsExpected += i % 12 == 4 || i % 12 == 5 || i % 12 == 9 ? 1 : 0;
        int nListsWhole = 0;
        for (POSITION pos = last.m_objects.GetHeadPosition(); pos;) {
            const CObject* pObject = last.m_objects.GetNext(pos);
            if (const auto* pList = dynamic_cast<const CQuorvelaListBoxObject*>(pObject))
                nListsWhole += pList->m_items.GetCount() == shape.nListItems ? 1 : 0;
            if (const auto* pCombo = dynamic_cast<const CQuorvelaComboBoxObject*>(pObject))
                nListsWhole += pCombo->m_items.GetCount() == shape.nComboItems ? 1 : 0;
            if (const auto* pTree = dynamic_cast<const CQuorvelaTreeObject*>(pObject))
                nListsWhole += pTree->GetChildCount(CQVSTreeNodeIndex(CString("0"))) == shape.nTreeNodes ? 1 : 0;
        }
        EXPECT_EQ(nListsWhole, nListsExpected);
    }
}

// A thousand Labels on one page sharing one script of nScript characters,
// its last 2,000 line ends: stored as CR LF, each a byte more.
std::string LabelsSharingAScript(size_t nScript)
{
    return "local ev = { ['On Click'] = '--' .. string.rep('x', " + std::to_string(nScript - 2002) +
           ") .. string.rep('\\n', 2000) }\n"
           "local objects = {}\n"
           "for i = 1, 1000 do objects[i] = { Type = 'Label', Events = ev } end\n"
           "return { Pages = { { Name = 'Home', Objects = objects } } }";
}

// The project stream holds more than a description stands for before it is
// read: a script's line ends become CR LF. A thousand Labels sharing one
// whose Lua text, with their records at their least, is within the engine's
// bound make a stream larger than the engine reads, which is refused when
// written. The records around the script are measured in a small stream of
// the same Labels.
TEST(CProjectWriter, AProjectStreamLargerThanTheEngineReadsIsRefused)
{
    const size_t kSmall = 70000;  // its length is written in as many bytes as the large one's
    Write(LabelsSharingAScript(kSmall).c_str());
    std::vector<BYTE> small;
    ASSERT_TRUE(ReadDataFileEntry(DataFile().c_str(), "_proj.dat", small));
    const size_t nBound = CProjectDataFile::kMaxStreamSize;
    const size_t nScript = 267500;
    const size_t nStream = small.size() + 1000 * (nScript - kSmall);
    ASSERT_GT(nStream, nBound);

    remove(DataFile().c_str());
    CString strError;
    CString strWarnings;
    EXPECT_FALSE(CProjectWriter::WriteFromText(LabelsSharingAScript(nScript).c_str(), "test.lua", kFolder.c_str(),
                                               DataFile().c_str(), strError, &strWarnings));
    const std::string expected = "test.lua: the project stream would hold " + std::to_string(nStream) +
                                 " bytes, and the engine reads at most " + std::to_string(nBound);
    EXPECT_STREQ(strError, expected.c_str());
    EXPECT_STREQ(strWarnings, "");
    EXPECT_FALSE(DataFileExists());
}

}  // namespace
