// The project's lookup of a slide show by the address its notification
// carries: on any page or dialog, and only while it is still the project's.
#include "core/records/CProjectStream.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaSlideShowObject.h"

#include <gtest/gtest.h>

#include <memory>

// Builds a project in memory from bare pages and dialogs and asks it about raw addresses and
// indexes. An address counts only when it is that of something added to the project, so objects on
// the stack that were never added serve as counterexamples. Pages go in through unique_ptr,
// dialogs and objects through pointer lists.
TEST(ProjectStreamObjects, FindsASlideShowOnAnyPageOrDialogByItsAddressOnly)
{
    CProjectStream project;
    for (int i = 0; i < 2; ++i)
        project.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
    auto* pDialog = new CQuorvelaMenuDialog;
    project.m_dialogs.AddTail(pDialog);
    auto* pOnPage = new CQuorvelaSlideShowObject;
    auto* pInDialog = new CQuorvelaSlideShowObject;
    auto* pHotspot = new CQuorvelaHotspotObject;
    project.GetPage(1)->m_objects.AddTail(pOnPage);
    project.GetPage(1)->m_objects.AddTail(pHotspot);
    pDialog->m_objects.AddTail(pInDialog);
    const CQuorvelaSlideShowObject elsewhere;

    const struct
    {
        const char* what;
        // Untyped, so that a hotspot's address can go through the same call; the lookup itself has
        // to tell the kinds apart.
        const void* address;
        const CQuorvelaSlideShowObject* found;
    } cases[] = {
        {"on the second page", pOnPage, pOnPage},
        {"in a dialog", pInDialog, pInDialog},
        {"an object of another kind", pHotspot, nullptr},
        {"a slide show of no page", &elsewhere, nullptr},
        {"no address", nullptr, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(project.FindSlideShow(c.address), c.found) << c.what;
}

TEST(ProjectStreamObjects, KnowsItsPagesByIndexInsideTheListAndByAddress)
{
    CProjectStream project;
    for (int i = 0; i < 3; ++i)
        project.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
    EXPECT_EQ(project.GetPageCount(), 3);
    EXPECT_EQ(project.GetPage(0), project.m_pages[0].get());
    EXPECT_EQ(project.GetPage(2), project.m_pages[2].get());
    // With three pages the valid indexes are 0 to 2: these lie just below, just past and far
    // outside, and must give null.
    for (int index : {-1, 3, 2500})
        EXPECT_EQ(project.GetPage(index), nullptr) << index;
    const CQuorvelaMenuPage elsewhere;
    EXPECT_TRUE(project.IsPage(project.GetPage(1)));
    EXPECT_FALSE(project.IsPage(&elsewhere)) << "a page of no project";
    EXPECT_FALSE(project.IsPage(nullptr));
}
