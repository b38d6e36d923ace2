// Entries of a built menu as the menu shows them: an id several entries
// share stands for the first one, depth-first, read from its own place in
// the menu; when the menu goes, each entry keeps what its own place showed.
#include "core/records/CQZBuiltMenu.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

CQZMenuItem* Entry(const char* text, int id, BOOL checked = FALSE)
{
    auto* item = new CQZMenuItem;
    item->m_strText = text;
    item->m_nID = id;
    item->m_bChecked = checked;
    return item;
}

CQZMenuItem* Popup(const char* text, std::initializer_list<CQZMenuItem*> entries)
{
    CQZMenuItem* popup = Entry(text, 1);
    for (CQZMenuItem* entry : entries)
        popup->m_subMenu.AddTail(entry);
    return popup;
}

// File {Deep {"First" 40}, "Second" 40, "---", "Alone" 41}, Edit {"Third" 40
// checked, "Last" 42}; the bar's entries are popups.
class CQZBuiltMenuTest : public ::testing::Test
{
protected:
    CQZBuiltMenuTest()
    {
        m_bar.m_items.AddTail(Popup(
            "File", {Popup("Deep", {Entry("First", 40)}), Entry("Second", 40), Entry("---", 40), Entry("Alone", 41)}));
        m_bar.m_items.AddTail(Popup("Edit", {Entry("Third", 40, TRUE), Entry("Last", 42)}));
    }

    HMENU File() const { return GetSubMenu(m_bar.GetSafeHmenu(), 0); }
    HMENU Deep() const { return GetSubMenu(File(), 0); }
    HMENU Edit() const { return GetSubMenu(m_bar.GetSafeHmenu(), 1); }

    CQZBuiltMenu m_bar;
};

struct Shown
{
    int id;
    const char* text;  // null: no entry
    BOOL checked, enabled;
};

void ExpectShown(CQZBuiltMenu& menu, const Shown& c)
{
    const CQZMenuItem* item = menu.FindShownItem(c.id);
    if (c.text == nullptr) {
        EXPECT_EQ(nullptr, item) << c.id;
        return;
    }
    ASSERT_NE(nullptr, item) << c.id;
    EXPECT_STREQ(c.text, item->m_strText) << c.id;
    EXPECT_EQ(c.checked, item->m_bChecked) << c.id;
    EXPECT_EQ(c.enabled, item->m_bEnabled) << c.id;
}

TEST_F(CQZBuiltMenuTest, AnIdStandsForItsFirstEntryAsItsOwnPlaceShowsIt)
{
    ASSERT_TRUE(m_bar.Build(FALSE, CQZMenuManager::BuildOptions()));
    // The others that share the id change, the first does not: then the
    // first changes alone.
    CheckMenuItem(Edit(), 0, MF_BYPOSITION | MF_UNCHECKED);
    EnableMenuItem(Edit(), 0, MF_BYPOSITION | MF_GRAYED);
    CheckMenuItem(File(), 1, MF_BYPOSITION | MF_CHECKED);
    CheckMenuItem(File(), 3, MF_BYPOSITION | MF_CHECKED);
    const Shown before[] = {
        {40, "First", FALSE, TRUE}, {41, "Alone", TRUE, TRUE},   {42, "Last", FALSE, TRUE},
        {1, nullptr, FALSE, FALSE}, {99, nullptr, FALSE, FALSE},
    };
    for (const Shown& c : before)
        ExpectShown(m_bar, c);
    EnableMenuItem(Deep(), 0, MF_BYPOSITION | MF_GRAYED);
    CheckMenuItem(Deep(), 0, MF_BYPOSITION | MF_CHECKED);
    ExpectShown(m_bar, {40, "First", TRUE, FALSE});
}

TEST_F(CQZBuiltMenuTest, EachEntryKeepsWhatItsOwnPlaceShowedLast)
{
    ASSERT_TRUE(m_bar.Build(FALSE, CQZMenuManager::BuildOptions()));
    EnableMenuItem(Deep(), 0, MF_BYPOSITION | MF_GRAYED);
    CheckMenuItem(File(), 1, MF_BYPOSITION | MF_CHECKED);
    CheckMenuItem(Edit(), 0, MF_BYPOSITION | MF_UNCHECKED);
    m_bar.DestroyMenus();
    const CQZMenuItem* file = m_bar.m_items.GetHead();
    const CQZMenuItem* first = file->m_subMenu.GetHead()->m_subMenu.GetHead();
    const CQZMenuItem* second = file->m_subMenu.GetAt(file->m_subMenu.FindIndex(1));
    const CQZMenuItem* third = m_bar.m_items.GetTail()->m_subMenu.GetHead();
    const struct
    {
        const CQZMenuItem* item;
        BOOL checked, enabled;
    } kept[] = {{first, FALSE, FALSE}, {second, TRUE, TRUE}, {third, FALSE, TRUE}};
    for (const auto& c : kept) {
        EXPECT_EQ(c.checked, c.item->m_bChecked) << c.item->m_strText;
        EXPECT_EQ(c.enabled, c.item->m_bEnabled) << c.item->m_strText;
    }
    ExpectShown(m_bar, {40, "First", FALSE, FALSE});
    // Built again, the menu shows what the entries kept.
    ASSERT_TRUE(m_bar.Build(TRUE, CQZMenuManager::BuildOptions()));
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED),
              GetMenuState(GetSubMenu(m_bar.GetSafeHmenu(), 0), 1, MF_BYPOSITION) & MF_CHECKED);
}

}  // namespace
