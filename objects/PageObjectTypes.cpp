// The table of page-object types. Naming each built class here also links
// it wherever the table is used, so the stream reader can create it by name.
#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaButtonObject.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "objects/CQuorvelaDataGridObject.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "objects/CQuorvelaFlashObject.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaImageObject.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "objects/CQuorvelaPDFObject.h"
#include "objects/CQuorvelaParagraphObject.h"
#include "objects/CQuorvelaPluginObject.h"
#include "objects/CQuorvelaProgressObject.h"
#include "objects/CQuorvelaQuickTimeObject.h"
#include "objects/CQuorvelaRadioButtonObject.h"
#include "objects/CQuorvelaRichTextObject.h"
#include "objects/CQuorvelaSlideShowObject.h"
#include "objects/CQuorvelaTextObject.h"
#include "objects/CQuorvelaTreeObject.h"
#include "objects/CQuorvelaxButtonObject.h"
#include "objects/CQuorvelaVideoObject.h"
#include "objects/CQuorvelaWebObject.h"

#include <cstring>

namespace {
typedef CQuorvelaBaseObject B;
// A row combines these constants with the bitwise or, and HasTrait later tests the result bit by
// bit.
const int kDrawn = B::traitDrawnFirst;
// A row takes these three traits together. A kind that needs only some of them spells them out
// instead, as the SlideShow and Plugin rows do, so a change to this constant does not reach those
// two.
const int kWindowed = B::traitWindowedPass | B::traitReleasedAsWindowed | B::traitMovesWindow;
const int kFocus = B::traitFocusable;
// The kinds whose pools came after the first ten keep their ids over a page
// change.
const int kKeepsIds = B::traitIdsKeptOnPageChange;

// Each row holds the type id, a short name, the class name, the traits, two numbers and the
// runtime class. The two numbers are either both 0 or the ends of a span of 200, such as 3000 to
// 3199; the spans do not overlap, and a new row has to keep it so. The rows need no sorting, as
// the lookups walk them from the top, but a type id or class name may stand only once: a second
// row with the same one would not be found.
const B::TypeInfo kTypes[] = {
    {B::typeButton, "Button", "CQuorvelaButtonObject", kDrawn, 0, 0, RUNTIME_CLASS(CQuorvelaButtonObject)},
    {B::typeLabel, "Label", "CQuorvelaTextObject", kDrawn, 0, 0, RUNTIME_CLASS(CQuorvelaTextObject)},
    {B::typeParagraph, "Paragraph", "CQuorvelaParagraphObject", kDrawn, 0, 0, RUNTIME_CLASS(CQuorvelaParagraphObject)},
    {B::typeImage, "Image", "CQuorvelaImageObject", kDrawn, 0, 0, RUNTIME_CLASS(CQuorvelaImageObject)},
    {B::typeFlash, "Flash", "CQuorvelaFlashObject", kWindowed, 3000, 3199, RUNTIME_CLASS(CQuorvelaFlashObject)},
    {B::typeVideo, "Video", "CQuorvelaVideoObject", kWindowed, 3400, 3599, RUNTIME_CLASS(CQuorvelaVideoObject)},
    {B::typeWeb, "Web", "CQuorvelaWebObject", kWindowed, 3200, 3399, RUNTIME_CLASS(CQuorvelaWebObject)},
    {B::typeInput, "Input", "CQuorvelaEditFieldObject", kWindowed | kFocus, 3800, 3999,
     RUNTIME_CLASS(CQuorvelaEditFieldObject)},
    {B::typeHotspot, "Hotspot", "CQuorvelaHotspotObject", kDrawn, 0, 0, RUNTIME_CLASS(CQuorvelaHotspotObject)},
    {B::typeListBox, "ListBox", "CQuorvelaListBoxObject", kWindowed | kFocus, 3600, 3799,
     RUNTIME_CLASS(CQuorvelaListBoxObject)},
    {B::typeComboBox, "ComboBox", "CQuorvelaComboBoxObject", kWindowed | kFocus, 4000, 4199,
     RUNTIME_CLASS(CQuorvelaComboBoxObject)},
    {B::typeProgress, "Progress", "CQuorvelaProgressObject", kWindowed, 4200, 4399,
     RUNTIME_CLASS(CQuorvelaProgressObject)},
    {B::typeTree, "Tree", "CQuorvelaTreeObject", kWindowed | kFocus, 4400, 4599, RUNTIME_CLASS(CQuorvelaTreeObject)},
    {B::typeRadioButton, "RadioButton", "CQuorvelaRadioButtonObject", kWindowed | kFocus, 4600, 4799,
     RUNTIME_CLASS(CQuorvelaRadioButtonObject)},
    {B::typeRichText, "RichText", "CQuorvelaRichTextObject", kWindowed | kFocus, 4800, 4999,
     RUNTIME_CLASS(CQuorvelaRichTextObject)},
    {B::typeCheckBox, "CheckBox", "CQuorvelaCheckBoxObject", kWindowed | kFocus | kKeepsIds, 5000, 5199,
     RUNTIME_CLASS(CQuorvelaCheckBoxObject)},
    // Drawn by its control into the page, yet released like a windowed kind.
    {B::typeSlideShow, "SlideShow", "CQuorvelaSlideShowObject", kDrawn | B::traitReleasedAsWindowed, 0, 0,
     RUNTIME_CLASS(CQuorvelaSlideShowObject)},
    {B::typeGrid, "Grid", "CQuorvelaDataGridObject", kWindowed | kFocus | kKeepsIds, 5200, 5399,
     RUNTIME_CLASS(CQuorvelaDataGridObject)},
    {B::typePDF, "PDF", "CQuorvelaPDFObject", kWindowed | kFocus | kKeepsIds, 7000, 7199,
     RUNTIME_CLASS(CQuorvelaPDFObject)},
    {B::typeQuickTime, "QuickTime", "CQuorvelaQuickTimeObject", kWindowed | kFocus | kKeepsIds, 5600, 5799,
     RUNTIME_CLASS(CQuorvelaQuickTimeObject)},
    {B::typexButton, "xButton", "CQuorvelaxButtonObject", kWindowed | kFocus, 0, 0,
     RUNTIME_CLASS(CQuorvelaxButtonObject)},
    // The plug-in's own window, if any: drawn in the first pass, placed by
    // its plug-in rather than by the windowed pass.
    {B::typePlugin, "Plugin", "CQuorvelaPluginObject",
     kDrawn | B::traitReleasedAsWindowed | B::traitMovesWindow | kFocus, 0, 0, RUNTIME_CLASS(CQuorvelaPluginObject)},
};
}  // namespace

// Gives the start and the number of the rows to code that walks all types. The rows are constant
// and last as long as the program, so a pointer to one may be kept.
CQuorvelaBaseObject::TypeTable CQuorvelaBaseObject::GetTypeTable()
{
    // The count follows from the array's size, so a new row is included without a change here.
    return {kTypes, sizeof(kTypes) / sizeof(kTypes[0])};
}

// Walks the table and returns the address of the row itself, which the caller must not free. An id
// without a row gives null, so the result needs a test before use, as in HasTrait.
const CQuorvelaBaseObject::TypeInfo* CQuorvelaBaseObject::FindTypeInfo(int nType)
{
    for (const TypeInfo& type : kTypes) {
        if (type.nType == nType)
            return &type;
    }
    return nullptr;
}

// Looks a row up by its class name, not by its short name: "CQuorvelaTextObject" finds the
// typeLabel row, while "Label" finds nothing and gives null.
const CQuorvelaBaseObject::TypeInfo* CQuorvelaBaseObject::FindTypeInfo(LPCSTR pszLibrary)
{
    for (const TypeInfo& type : kTypes) {
        // The comparison is exact, including case, and strcmp needs a real string, so the caller
        // must not pass null.
        if (std::strcmp(type.pszLibrary, pszLibrary) == 0)
            return &type;
    }
    return nullptr;
}

// An id without a row counts as having no traits, so callers can ask about an id they have not
// checked.
BOOL CQuorvelaBaseObject::HasTrait(int nType, TypeTrait trait)
{
    const TypeInfo* pType = FindTypeInfo(nType);
    // The null test must come first, as it guards the read of the traits. The result is TRUE or
    // FALSE, not the masked bits.
    return pType != nullptr && (pType->nTraits & trait) != 0;
}
