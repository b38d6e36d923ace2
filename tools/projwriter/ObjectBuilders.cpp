/*
 * Turns the tables of a project description into page objects. Each builder makes the object of
 * its kind, lets ReadObjectHead fill in what all kinds share, reads the kind's own keys and
 * returns the bare pointer, keeping none itself. The getters are handed the object's own fields,
 * or a local first loaded from one, so the constructor's values are what each read starts from.
 * Keys that several kinds share go through common helpers. The builders are local to this file and
 * are reached from outside through the pointers that RegisterObjectBuilders hands over, so none
 * can be found by type name before it has run.
 */
#include "tools/projwriter/ObjectBuilders.h"

#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaButtonObject.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "objects/CQuorvelaDataGridObject.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "objects/CQuorvelaFlashObject.h"
#include "objects/CQuorvelaPDFObject.h"
#include "objects/CQuorvelaQuickTimeObject.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaPluginObject.h"
#include "objects/CQuorvelaImageObject.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "objects/CQuorvelaParagraphObject.h"
#include "objects/CQuorvelaProgressObject.h"
#include "objects/CQuorvelaRadioButtonObject.h"
#include "objects/CQuorvelaRichTextObject.h"
#include "objects/CQuorvelaSlideShowObject.h"
#include "objects/CQuorvelaTextObject.h"
#include "objects/CQuorvelaTreeObject.h"
#include "objects/CQuorvelaxButtonObject.h"
#include "objects/CQuorvelaVideoObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "tools/projwriter/CProjectDescription.h"

#include <memory>
#include <string>

namespace {

// A flag key that sets or clears one anchor bit.
void ReadAnchor(CDescriptionTable& table, LPCSTR pszKey, int nFlag, int& nFlags)
{
    // Starts from the bit as it stands: if the read leaves bOn alone, the last line writes the
    // same bit back and the object keeps its default anchor.
    BOOL bOn = (nFlags & nFlag) != 0;
    table.GetFlag(pszKey, bOn);
    // Only the bits of nFlag change. With nFlags 5 (binary 101) and nFlag 4, off gives 1 and on
    // leaves 5; with nFlag 2, on gives 7. That lets four calls in a row share one field.
    nFlags = bOn ? (nFlags | nFlag) : (nFlags & ~nFlag);
}

// The font keys of the text kinds; FontHeight is the record's pixel height.
void ReadFont(CDescriptionTable& table, CQZFont& font)
{
    // No colour is read here: the kinds keep text colours in fields of their own, one or four of
    // them, and read them beside this call.
    table.GetText("FontName", font.m_strFaceName);
    table.GetInt("FontHeight", font.m_nHeight);
    table.GetInt("FontWeight", font.m_nWeight);
    table.GetFlag("FontItalic", font.m_bItalic);
    table.GetFlag("FontUnderline", font.m_bUnderline);
    table.GetFlag("FontStrikeout", font.m_bStrikeOut);
    // The character set goes through an int, loaded with the present value first, and is cast to a
    // byte on the way back. Values 0 to 255 pass unchanged.
    int nCharSet = font.m_nCharSet;
    table.GetInt("FontScript", nCharSet);
    font.m_nCharSet = static_cast<BYTE>(nCharSet);
    table.GetFlag("FontAntiAlias", font.m_bAntialias);
}

// The sounds of the kinds that sound when the mouse is over them and when
// they are clicked.
template <class Object>
void ReadSounds(CDescriptionTable& table, Object& object)
{
    // A template because the kinds share these four fields by name, not by a common parameter
    // type: a new kind that calls this needs all four under the same names, or it does not
    // compile.
    table.GetInt("HighlightSound", object.m_nHighlightSound);
    table.GetFile("HighlightSoundFile", object.m_strHighlightSoundFile);
    table.GetInt("ClickSound", object.m_nClickSound);
    table.GetFile("ClickSoundFile", object.m_strClickSoundFile);
}

// The text colours of the four states, in the kind's own colour slots.
template <class Object, class Colours>
void ReadStateColours(CDescriptionTable& table, Colours& colours)
{
    // The slot numbers come from the kind's own class, so two kinds may order their colours
    // differently and still share the four keys.
    table.GetColour("ColorNormal", colours[Object::colorNormal]);
    table.GetColour("ColorHighlight", colours[Object::colorHighlight]);
    table.GetColour("ColorDown", colours[Object::colorDown]);
    table.GetColour("ColorDisabled", colours[Object::colorDisabled]);
}

// The text, colours, font, alignment and sounds of the drawn text kinds.
void ReadDrawnText(CDescriptionTable& table, CQuorvelaDrawnTextObject& object)
{
    table.GetText("Text", object.m_strText);
    // The class has to be written out: it appears in no parameter of ReadStateColours, so the
    // compiler cannot deduce it, while the type of the colour array it can.
    ReadStateColours<CQuorvelaDrawnTextObject>(table, object.m_crColors);
    ReadFont(table, object.m_font);
    table.GetInt("Alignment", object.m_nAlignment);
    ReadSounds(table, object);
}

// The label is the drawn text kind with an orientation and automatic sizing; its text, font and
// sounds come from ReadDrawnText, shared with the paragraph.
CObject* BuildLabel(CDescriptionTable& table)
{
    CQuorvelaTextObject* pLabel = new CQuorvelaTextObject;
    ReadObjectHead(table, *pLabel);
    ReadDrawnText(table, *pLabel);
    table.GetInt("Orientation", pLabel->m_nOrientation);
    table.GetFlag("AutoSize", pLabel->m_bAutoSize);
    // Must follow ReadObjectHead, which sets m_rcRect from the position and size keys; copied
    // earlier, the anchored rectangle would hold the constructor's one. AutoSize changes nothing
    // here: no text is measured.
    pLabel->m_rcAnchored = pLabel->m_rcRect;
    return pLabel;
}

// Reads the same drawn text keys as the label, then the frame, background and scrolling that only
// the paragraph has.
CObject* BuildParagraph(CDescriptionTable& table)
{
    CQuorvelaParagraphObject* pParagraph = new CQuorvelaParagraphObject;
    ReadObjectHead(table, *pParagraph);
    ReadDrawnText(table, *pParagraph);
    table.GetColour("BorderColor", pParagraph->m_crBorder);
    table.GetColour("BGColor", pParagraph->m_crBackground);
    table.GetInt("BGStyle", pParagraph->m_nBackgroundStyle);
    table.GetInt("BorderStyle", pParagraph->m_nBorderStyle);
    table.GetInt("ScrollVertical", pParagraph->m_nScrollVertical);
    table.GetInt("ScrollHorizontal", pParagraph->m_nScrollHorizontal);
    table.GetInt("ScrollStyle", pParagraph->m_nScrollStyle);
    // Read as plain text, not through GetFile as the image and sound files are, so nothing GetFile
    // does for a file name happens to this one.
    table.GetText("SkinFile", pParagraph->m_strSkinFile);
    return pParagraph;
}

CObject* BuildImage(CDescriptionTable& table)
{
    CQuorvelaImageObject* pImage = new CQuorvelaImageObject;
    ReadObjectHead(table, *pImage);
    table.GetFile("ImageFile", pImage->m_strImageFile);
    table.GetFlag("UseTransColor", pImage->m_bUseTransColor);
    // The colour is stored whatever UseTransColor says; the flag and the colour are separate
    // fields, and neither read depends on the other.
    table.GetColour("TransparentColor", pImage->m_crTransparentColor);
    table.GetInt("Tolerance", pImage->m_nTolerance);
    table.GetInt("Opacity", pImage->m_nOpacity);
    table.GetInt("HitTest", pImage->m_nHitTest);
    ReadSounds(table, *pImage);
    return pImage;
}

CObject* BuildSlideShow(CDescriptionTable& table)
{
    CQuorvelaSlideShowObject* pShow = new CQuorvelaSlideShowObject;
    ReadObjectHead(table, *pShow);
    // The one key in these builders that gives a list of files: it fills m_imageFiles through
    // GetFileList, where the other file keys fill a single string.
    table.GetFileList("ImageFiles", pShow->m_imageFiles);
    table.GetInt("BackgroundStyle", pShow->m_nBackgroundStyle);
    table.GetColour("BackgroundColor", pShow->m_crBackground);
    table.GetInt("BorderStyle", pShow->m_nBorderStyle);
    table.GetColour("BorderColor", pShow->m_crBorder);
    table.GetInt("ResizeMode", pShow->m_nResizeMode);
    table.GetInt("Interval", pShow->m_nInterval);
    table.GetFlag("AutoStart", pShow->m_bAutoStart);
    table.GetFlag("Loop", pShow->m_bLoop);
    table.GetFlag("Shuffle", pShow->m_bShuffle);
    table.GetFlag("Transitions", pShow->m_bTransitions);
    table.GetFlag("NoEnlarge", pShow->m_bNoEnlarge);
    ReadSounds(table, *pShow);
    return pShow;
}

// A hotspot has no keys of its own: the head gives its area and events, and the sounds are all
// that is added.
CObject* BuildHotspot(CDescriptionTable& table)
{
    CQuorvelaHotspotObject* pHotspot = new CQuorvelaHotspotObject;
    ReadObjectHead(table, *pHotspot);
    ReadSounds(table, *pHotspot);
    return pHotspot;
}

CObject* BuildPlugin(CDescriptionTable& table)
{
    // ReadObjectHead looks at m_nType to decide which event names it takes, and no line here sets
    // it. The constructor must have set it to typePlugin, or the plug-in's own event names would
    // be held to the known ones.
    CQuorvelaPluginObject* pPlugin = new CQuorvelaPluginObject;
    ReadObjectHead(table, *pPlugin);
    table.GetFile("PluginFile", pPlugin->m_strPluginFile);
    table.GetText("Settings", pPlugin->m_strSettings);
    ReadSounds(table, *pPlugin);
    return pPlugin;
}

// The button does not go through ReadDrawnText, which takes a CQuorvelaDrawnTextObject; it reads
// the same keys into its own fields. A key added to the drawn text kinds therefore does not reach
// the button by itself.
CObject* BuildButton(CDescriptionTable& table)
{
    CQuorvelaButtonObject* pButton = new CQuorvelaButtonObject;
    ReadObjectHead(table, *pButton);
    table.GetFile("ButtonFile", pButton->m_strButtonFile);
    table.GetInt("Style", pButton->m_nStyle);
    table.GetInt("ToggleState", pButton->m_nToggleState);
    table.GetText("Text", pButton->m_strText);
    table.GetInt("Alignment", pButton->m_nAlignment);
    // Names the button's class, so the slots are the button's own and not those of the drawn text
    // kinds.
    ReadStateColours<CQuorvelaButtonObject>(table, pButton->m_colors);
    ReadFont(table, pButton->m_font);
    table.GetInt("XOffset", pButton->m_nXOffset);
    table.GetInt("YOffset", pButton->m_nYOffset);
    table.GetInt("LeftMargin", pButton->m_nLeftMargin);
    table.GetInt("RightMargin", pButton->m_nRightMargin);
    ReadSounds(table, *pButton);
    return pButton;
}

CObject* BuildInput(CDescriptionTable& table)
{
    CQuorvelaEditFieldObject* pInput = new CQuorvelaEditFieldObject;
    ReadObjectHead(table, *pInput);
    table.GetText("Text", pInput->m_strText);
    // The key is FontColor here but TextColor in the list box, combo box, tree and grid; a
    // description has to use the name that belongs to the kind.
    table.GetColour("FontColor", pInput->m_crText);
    table.GetColour("BackgroundColor", pInput->m_crBackground);
    ReadFont(table, pInput->m_font);
    table.GetInt("Alignment", pInput->m_nAlignment);
    table.GetInt("Border", pInput->m_nBorder);
    table.GetFlag("VScrollbar", pInput->m_bVScrollbar);
    table.GetFlag("HScrollbar", pInput->m_bHScrollbar);
    table.GetInt("ReadOrder", pInput->m_nReadOrder);
    // Read as a number into m_nMultiline, unlike the scroll bar and read-only keys around it,
    // which are flags.
    table.GetInt("Multiline", pInput->m_nMultiline);
    table.GetInt("InputStyle", pInput->m_nInputStyle);
    table.GetText("MaskText", pInput->m_strMaskText);
    table.GetText("Placeholder", pInput->m_strPlaceholder);
    table.GetInt("MaskReturnMode", pInput->m_nMaskReturnMode);
    table.GetFlag("ReadOnly", pInput->m_bReadOnly);
    return pInput;
}

// Items = {{Text = ..., Data = ..., Check = 0..2, Selected = true}, ...};
// no record stores an item's selection: the first item of the list that
// has one is warned of, with the script function that selects an item.
void ReadItems(CDescriptionTable& table, CListBoxList& items, const char* pszSelect)
{
    // Lives outside the lambda and is captured by reference, so it carries over from item to item;
    // the locals inside start afresh for each one, and an item never inherits the text or check of
    // the one before.
    bool bWarned = false;
    table.ForEachTable("Items", [&](CDescriptionTable& entry) {
        CString strText;
        CString strData;
        int nCheck = 0;
        BOOL bSelected = FALSE;
        entry.GetText("Text", strText);
        entry.GetText("Data", strData);
        entry.GetInt("Check", nCheck);
        entry.GetFlag("Selected", bSelected);
        // The last argument is FALSE for every item, whatever its Selected key says: the selection
        // is read only so that it can be warned of. Items are added in the order in which
        // ForEachTable hands them over.
        items.AddItem(strText, strData, nCheck, FALSE);
        if (bSelected && !bWarned)
            entry.Warn("Selected", std::string("an item's selection is not stored: every item starts unselected; "
                                               "select it with ") +
                                       pszSelect + " in \"On Show\"");
        // Set after the test above, so the item that sets it is still warned of. With the second
        // and third of three items selected, the second gives the warning and the third finds
        // bWarned true.
        bWarned = bWarned || bSelected;
    });
}

CObject* BuildListBox(CDescriptionTable& table)
{
    CQuorvelaListBoxObject* pList = new CQuorvelaListBoxObject;
    ReadObjectHead(table, *pList);
    table.GetColour("TextColor", pList->m_crText);
    table.GetColour("BackgroundColor", pList->m_crBackground);
    ReadFont(table, pList->m_font);
    table.GetInt("Border", pList->m_nBorder);
    table.GetFlag("VScrollbar", pList->m_bVScrollbar);
    table.GetFlag("HScrollbar", pList->m_bHScrollbar);
    table.GetFlag("Sort", pList->m_bSort);
    table.GetFlag("MultipleSelection", pList->m_bMultipleSelection);
    table.GetInt("ReadOrder", pList->m_nReadOrder);
    table.GetInt("ListBoxType", pList->m_nListBoxType);
    // The function name goes no further than the warning's text. It differs by kind, as the combo
    // box passes its own, so that the advice names a function of the right library.
    ReadItems(table, pList->m_items, "ListBox.SelectItem");
    return pList;
}

CObject* BuildComboBox(CDescriptionTable& table)
{
    CQuorvelaComboBoxObject* pCombo = new CQuorvelaComboBoxObject;
    ReadObjectHead(table, *pCombo);
    table.GetFlag("Sort", pCombo->m_bSort);
    table.GetInt("LinesToDisplay", pCombo->m_nLinesToDisplay);
    table.GetInt("ComboStyle", pCombo->m_nComboStyle);
    table.GetColour("TextColor", pCombo->m_crText);
    table.GetColour("BackgroundColor", pCombo->m_crBackground);
    table.GetInt("ReadOrder", pCombo->m_nReadOrder);
    ReadFont(table, pCombo->m_font);
    ReadItems(table, pCombo->m_items, "ComboBox.SetSelected");
    return pCombo;
}

typedef CQuorvelaTreeObject::TreeNode TreeNode;

// The node tables under "Nodes", each with its own "Nodes", as a chain of
// stored nodes (null for none), nDepth levels down (1 the top level). The
// engine reads no tree nested deeper than kMaxTreeDepth.
TreeNode* ReadTreeNodes(CDescriptionTable& table, int nDepth)
{
    // Owns the chain while it is being built: should a read throw halfway, DeleteChain is run on
    // the nodes linked so far. Nothing is deleted when the chain is still empty.
    std::unique_ptr<TreeNode, void (*)(TreeNode*)> first(nullptr, TreeNode::DeleteChain);
    TreeNode* pLast = nullptr;
    // The text is made once for each level. It goes to ForEachNestedTable with the depth and the
    // bound; this function compares no depths itself, and the recursion ends where the lambda is
    // not run.
    const std::string limit = "a tree holds at most " + std::to_string(kMaxTreeDepth) + " levels of nodes";
    table.ForEachNestedTable("Nodes", nDepth, kMaxTreeDepth, limit, [&](CDescriptionTable& entry) {
        TreeNode* pNode = new TreeNode;
        if (pLast == nullptr)
            first.reset(pNode);
        else
            pLast->m_pNext = pNode;
        // Each new node is linked before its keys are read, so the chain already owns it if a read
        // throws. For nodes A, B and C, first stays at A, A's next is B, B's previous is A, and
        // A's previous is null.
        pNode->m_pPrevious = pLast;
        pLast = pNode;
        // The data is attached to the node in the same statement that makes it, so no later read
        // can fail while it hangs on the local pointer alone.
        CQVSTreeData* pData = pNode->m_pData = new CQVSTreeData;
        entry.GetText("Text", pData->m_strText);
        entry.GetText("Data", pData->m_strData);
        entry.GetFlag("Selected", pData->m_bSelected);
        entry.GetFlag("Expanded", pData->m_bExpanded);
        entry.GetFlag("Checked", pData->m_bChecked);
        entry.GetInt("ImageIndex", pData->m_nImage);
        entry.GetInt("SelectedImageIndex", pData->m_nSelectedImage);
        // The children form a chain of their own, one level further down. A node without any gets
        // null, since first is then released empty.
        pNode->m_pFirstChild = ReadTreeNodes(entry, nDepth + 1);
    });
    // Gives up ownership without deleting: the chain now belongs to the parent's m_pFirstChild or,
    // at the top level, is passed on by BuildTree.
    return first.release();
}

// Apart from the nodes, the tree's keys are flat like those of other kinds; ImageList names the
// image file that the nodes' ImageIndex and SelectedImageIndex go with.
CObject* BuildTree(CDescriptionTable& table)
{
    CQuorvelaTreeObject* pTree = new CQuorvelaTreeObject;
    ReadObjectHead(table, *pTree);
    table.GetFile("ImageList", pTree->m_strImageFile);
    table.GetColour("BackgroundColor", pTree->m_crBackground);
    table.GetColour("TextColor", pTree->m_crText);
    table.GetColour("ImageListTransColor", pTree->m_crImageMask);
    table.GetFlag("ShowCheckBoxes", pTree->m_bShowCheckBoxes);
    table.GetFlag("HasLines", pTree->m_bHasLines);
    table.GetFlag("LinesAtRoot", pTree->m_bLinesAtRoot);
    table.GetFlag("HasButtons", pTree->m_bHasButtons);
    table.GetFlag("EditLabels", pTree->m_bEditLabels);
    table.GetFlag("AlwaysShowSelection", pTree->m_bAlwaysShowSelection);
    table.GetFlag("UseImageList", pTree->m_bUseImageList);
    table.GetInt("ReadOrder", pTree->m_nReadOrder);
    table.GetInt("BorderMode", pTree->m_nBorderMode);
    ReadFont(table, pTree->m_font);
    // Starts at depth 1, the top level, which is what kMaxTreeDepth is counted from. The argument
    // is null when the description gives no nodes.
    pTree->SetStoredNodes(ReadTreeNodes(table, 1));
    return pTree;
}

CObject* BuildProgress(CDescriptionTable& table)
{
    CQuorvelaProgressObject* pProgress = new CQuorvelaProgressObject;
    ReadObjectHead(table, *pProgress);
    table.GetInt("Orientation", pProgress->m_nOrientation);
    table.GetInt("Style", pProgress->m_nStyle);
    table.GetInt("MinRange", pProgress->m_nMinRange);
    table.GetInt("MaxRange", pProgress->m_nMaxRange);
    table.GetInt("Step", pProgress->m_nStep);
    table.GetColour("BarColor", pProgress->m_crBarColor);
    table.GetColour("BackgroundColor", pProgress->m_crBackgroundColor);
    table.GetColour("TextColor", pProgress->m_crTextColor);
    table.GetText("Text", pProgress->m_strText);
    table.GetFlag("XPStyle", pProgress->m_bXPStyle);
    // The three colours above are stored whether or not this flag is set; the builder does not
    // drop them when it is off.
    table.GetFlag("UseCustomColors", pProgress->m_bUseCustomColors);
    ReadFont(table, pProgress->m_font);
    return pProgress;
}

// Reads the grid's shape, colours and behaviour only. No key describes a single cell: of the
// contents, only the data file, its separator and the DataFirst flag are stored.
CObject* BuildGrid(CDescriptionTable& table)
{
    CQuorvelaDataGridObject* pGrid = new CQuorvelaDataGridObject;
    ReadObjectHead(table, *pGrid);
    table.GetInt("Rows", pGrid->m_nRowCount);
    table.GetInt("Columns", pGrid->m_nColumnCount);
    table.GetInt("FixedRows", pGrid->m_nFixedRowCount);
    table.GetInt("FixedColumns", pGrid->m_nFixedColumnCount);
    table.GetFlag("CustomColors", pGrid->m_bCustomColors);
    table.GetColour("TextColor", pGrid->m_crTextColor);
    table.GetColour("TextBackgroundColor", pGrid->m_crTextBackgroundColor);
    table.GetColour("FixedTextColor", pGrid->m_crFixedTextColor);
    table.GetColour("FixedBackgroundColor", pGrid->m_crFixedBackgroundColor);
    table.GetColour("GridLineColor", pGrid->m_crGridLineColor);
    table.GetColour("GridBackgroundColor", pGrid->m_crGridBackgroundColor);
    table.GetColour("TitleTipBackgroundColor", pGrid->m_crTitleTipBackgroundColor);
    table.GetColour("TitleTipTextColor", pGrid->m_crTitleTipTextColor);
    table.GetFlag("Editable", pGrid->m_bEditable);
    table.GetFlag("Selectable", pGrid->m_bSelectable);
    table.GetFlag("CellDragAndDrop", pGrid->m_bDragAndDrop);
    table.GetFlag("ResizableRows", pGrid->m_bRowResize);
    table.GetFlag("ResizableColumns", pGrid->m_bColumnResize);
    table.GetInt("GridLines", pGrid->m_nGridLines);
    table.GetFile("DataFile", pGrid->m_strDataFile);
    table.GetFlag("DataFirst", pGrid->m_bDataFirst);
    table.GetText("Separator", pGrid->m_strSeparator);
    table.GetFlag("AutoSize", pGrid->m_bAutoSize);
    ReadFont(table, pGrid->m_font);
    return pGrid;
}

CObject* BuildFlash(CDescriptionTable& table)
{
    CQuorvelaFlashObject* pFlash = new CQuorvelaFlashObject;
    ReadObjectHead(table, *pFlash);
    table.GetFile("FlashFile", pFlash->m_strFlashFile);
    table.GetFlag("AutoStart", pFlash->m_bAutoStart);
    table.GetFlag("Loop", pFlash->m_bLoop);
    table.GetFlag("Menu", pFlash->m_bMenu);
    table.GetFlag("DeviceFont", pFlash->m_bDeviceFont);
    table.GetFlag("OverrideBackground", pFlash->m_bOverrideBackground);
    // Stored even where OverrideBackground is off, as the two keys are read independently.
    table.GetColour("BGOverrideColor", pFlash->m_crBGOverrideColor);
    table.GetInt("Alignment", pFlash->m_nAlignment);
    table.GetInt("Quality", pFlash->m_nQuality);
    table.GetInt("ScalingMode", pFlash->m_nScalingMode);
    return pFlash;
}

CObject* BuildWeb(CDescriptionTable& table)
{
    CQuorvelaWebObject* pWeb = new CQuorvelaWebObject;
    ReadObjectHead(table, *pWeb);
    // Taken as text and not through GetFile, because a web address is not a file of the project.
    table.GetText("URL", pWeb->m_strURL);
    table.GetFlag("ShowBorder", pWeb->m_bShowBorder);
    table.GetFlag("ShowScrollbars", pWeb->m_bShowScrollbars);
    return pWeb;
}

CObject* BuildPDF(CDescriptionTable& table)
{
    CQuorvelaPDFObject* pPDF = new CQuorvelaPDFObject;
    ReadObjectHead(table, *pPDF);
    table.GetFile("File", pPDF->m_strFile);
    table.GetFlag("ShowScrollbars", pPDF->m_bShowScrollbars);
    table.GetFlag("ShowToolbar", pPDF->m_bShowToolbar);
    table.GetFlag("ShowBorder", pPDF->m_bShowBorder);
    // Layout, page mode and view are kept as texts, where the other kinds keep such modes as
    // numbers. The key for m_strPageMode is Page, not PageMode.
    table.GetText("Layout", pPDF->m_strLayout);
    table.GetText("Page", pPDF->m_strPageMode);
    table.GetText("View", pPDF->m_strView);
    table.GetInt("ViewOffset", pPDF->m_nViewOffset);
    return pPDF;
}

// Sizing and border pass through the object's setters, as the engine reads
// them.
CObject* BuildQuickTime(CDescriptionTable& table)
{
    CQuorvelaQuickTimeObject* pMovie = new CQuorvelaQuickTimeObject;
    ReadObjectHead(table, *pMovie);
    table.GetFile("MovieFile", pMovie->m_strMovieFile);
    // The setter takes a value, so the field is copied out, read over and handed back. If the read
    // leaves nValue alone, the setter gets the value the object already had.
    int nValue = pMovie->m_nSizingMode;
    table.GetInt("SizingMode", nValue);
    pMovie->SetSizingMode(nValue);
    // The local is loaded again before each read. Without this, a BorderStyle that is not given
    // could pick up the sizing mode left from above.
    nValue = pMovie->m_nBorderStyle;
    table.GetInt("BorderStyle", nValue);
    pMovie->SetBorderStyle(nValue);
    table.GetFlag("Loop", pMovie->m_bLoop);
    // Spelt Autostart for this kind; the slide show, Flash and video kinds spell it AutoStart.
    table.GetFlag("Autostart", pMovie->m_bAutostart);
    table.GetFlag("ShowControls", pMovie->m_bShowControls);
    table.GetColour("BackgroundColor", pMovie->m_crBackgroundColor);
    table.GetFlag("UseBackgroundColor", pMovie->m_bUseBackgroundColor);
    ReadSounds(table, *pMovie);
    return pMovie;
}

// Calls no ReadFont: RTF text carries its fonts and colours in itself, so only the background has
// a key.
CObject* BuildRichText(CDescriptionTable& table)
{
    CQuorvelaRichTextObject* pRichText = new CQuorvelaRichTextObject;
    ReadObjectHead(table, *pRichText);
    table.GetText("RawRTF", pRichText->m_strRTFText);
    table.GetFlag("Transparent", pRichText->m_bTransparent);
    table.GetColour("BackgroundColor", pRichText->m_crBackground);
    table.GetFlag("ReadOnly", pRichText->m_bReadOnly);
    table.GetFlag("AutoWordSelection", pRichText->m_bAutoWordSelection);
    table.GetFlag("VScrollbar", pRichText->m_bVScrollbar);
    table.GetFlag("HScrollbar", pRichText->m_bHScrollbar);
    table.GetFlag("AutoDetectURL", pRichText->m_bDetectLinks);
    table.GetInt("Border", pRichText->m_nBorder);
    table.GetInt("ReadOrder", pRichText->m_nReadingOrder);
    table.GetFlag("ShowContextMenu", pRichText->m_bShowContextMenu);
    return pRichText;
}

CObject* BuildVideo(CDescriptionTable& table)
{
    CQuorvelaVideoObject* pVideo = new CQuorvelaVideoObject;
    ReadObjectHead(table, *pVideo);
    table.GetFile("VideoFile", pVideo->m_strVideoFile);
    table.GetFlag("AutoStart", pVideo->m_bAutoStart);
    ReadSounds(table, *pVideo);
    table.GetFlag("Loop", pVideo->m_bLoop);
    table.GetInt("CPStyle", pVideo->m_nCPStyle);
    // Plain text, as in the paragraph, while the video and mask files go through GetFile.
    table.GetText("SkinFile", pVideo->m_strSkinFile);
    table.GetInt("ScalingMode", pVideo->m_nScalingMode);
    table.GetFlag("ControlButtons", pVideo->m_bControlButtons);
    table.GetFlag("Slider", pVideo->m_bSlider);
    table.GetInt("CPTime", pVideo->m_nCPTime);
    table.GetColour("StageColor", pVideo->m_crStageColor);
    table.GetColour("PanelColor", pVideo->m_crPanelColor);
    table.GetColour("TextColor", pVideo->m_crTextColor);
    // A flag for the video; the input, list box and rich text kinds have a key of the same name
    // that is a number.
    table.GetFlag("Border", pVideo->m_bBorder);
    table.GetFile("MaskFile", pVideo->m_strMaskFile);
    table.GetFlag("FitToObject", pVideo->m_bFitToObject);
    table.GetFlag("ApplyCustomMask", pVideo->m_bApplyCustomMask);
    return pVideo;
}

// The caption, colours, font, alignments, reading order, checked state and
// sounds of the check box and the radio button.
void ReadCheck(CDescriptionTable& table, CQuorvelaCheckObject& object)
{
    table.GetText("Text", object.m_strText);
    ReadStateColours<CQuorvelaCheckObject>(table, object.m_crColors);
    ReadFont(table, object.m_font);
    table.GetInt("TextAlignment", object.m_nTextAlignment);
    table.GetInt("ButtonAlignment", object.m_nButtonAlignment);
    table.GetInt("ReadOrder", object.m_nReadOrder);
    // The field is a number but the key is a flag, so the state passes through a BOOL loaded from
    // the field first.
    BOOL bChecked = object.m_nChecked;
    table.GetFlag("Checked", bChecked);
    // Leaves exactly 0 or 1: a field that held 2 before would come out as 1, even with no Checked
    // key read.
    object.m_nChecked = bChecked ? 1 : 0;
    ReadSounds(table, object);
}

// Adds nothing to the shared check keys. ReadCheck takes the common base class, so a key added
// there reaches the radio button too.
CObject* BuildCheckBox(CDescriptionTable& table)
{
    CQuorvelaCheckBoxObject* pCheckBox = new CQuorvelaCheckBoxObject;
    ReadObjectHead(table, *pCheckBox);
    ReadCheck(table, *pCheckBox);
    return pCheckBox;
}

CObject* BuildRadioButton(CDescriptionTable& table)
{
    CQuorvelaRadioButtonObject* pRadio = new CQuorvelaRadioButtonObject;
    ReadObjectHead(table, *pRadio);
    ReadCheck(table, *pRadio);
    // Group and value are stored for this button alone; nothing here compares it with other
    // buttons of the same group, nor changes their checked state.
    table.GetText("GroupID", pRadio->m_strGroupID);
    table.GetText("Value", pRadio->m_strValue);
    return pRadio;
}

// The values pass through the object's setters, as the engine reads them.
CObject* BuildxButton(CDescriptionTable& table)
{
    CQuorvelaxButtonObject* pButton = new CQuorvelaxButtonObject;
    ReadObjectHead(table, *pButton);
    table.GetText("Text", pButton->m_strText);
    table.GetColour("TextColor", pButton->m_crTextColor);
    table.GetFlag("EnableMarkup", pButton->m_bEnableMarkup);
    table.GetFile("ButtonImage", pButton->m_strButtonImage);
    // One local serves all five settings below, and each time it is first loaded from the field it
    // stands for. Keep the three steps of load, read and set together when adding a setting, or
    // one value may leak into the next.
    int nValue = pButton->m_nTextAlignment;
    table.GetInt("TextAlignment", nValue);
    pButton->SetTextAlignment(nValue);
    nValue = pButton->m_nImageAlignment;
    table.GetInt("ImageAlignment", nValue);
    pButton->SetImageAlignment(nValue);
    nValue = pButton->m_nImageTextRelation;
    table.GetInt("ImageTextRelation", nValue);
    pButton->SetImageTextRelation(nValue);
    nValue = pButton->m_nTheme;
    table.GetInt("Theme", nValue);
    pButton->SetTheme(nValue);
    nValue = pButton->m_nStyle;
    table.GetInt("Style", nValue);
    pButton->SetStyle(nValue);
    table.GetInt("ToggleState", pButton->m_nToggleState);
    ReadFont(table, pButton->m_font);
    ReadSounds(table, *pButton);
    return pButton;
}

}  // namespace

// Every builder calls this straight after making the object, before its own keys, and BuildLabel
// relies on that when it copies the rectangle. It reads type and defaults from the object, so the
// object must be fully constructed.
void ReadObjectHead(CDescriptionTable& table, CQuorvelaBaseObject& object)
{
    table.GetText("ObjectName", object.m_strObjectName);
    table.GetFlag("Enabled", object.m_bEnabled);
    table.GetFlag("Visible", object.m_bVisible);
    // A reference, so the assignment below changes the object itself.
    RECT& rect = object.m_rcRect;
    int nX = rect.left;
    int nY = rect.top;
    // Width and height are taken from the old rectangle before any key is read, so a new X moves
    // the object and keeps its size. With left 10 and right 110, X = 50 alone gives a width of 100
    // and a right edge of 150.
    int nWidth = rect.right - rect.left;
    int nHeight = rect.bottom - rect.top;
    table.GetInt("X", nX);
    table.GetInt("Y", nY);
    table.GetInt("Width", nWidth);
    table.GetInt("Height", nHeight);
    // The edges are added as long long because two ints can pass the int range: 2,000,000,000 plus
    // 1,000,000,000 is 3,000,000,000. ClampCoordinate gets the true sum and not an overflowed one.
    rect = {nX, nY, ClampCoordinate(static_cast<long long>(nX) + nWidth),
            ClampCoordinate(static_cast<long long>(nY) + nHeight)};
    // The design and reference rectangles start equal to the current one. This has to come after
    // the line above, or they would keep the constructor's rectangle while the object sits
    // elsewhere.
    object.m_rcDesign = object.m_rcReference = rect;
    table.GetText("TooltipText", object.m_strTooltipText);
    table.GetInt("Cursor", object.m_nCursor);
    table.GetInt("TabIndex", object.m_nTabIndex);
    // The four calls work on the same field in turn, each touching its own bit, so their order
    // does not matter and an anchor not mentioned keeps its default.
    ReadAnchor(table, "ResizeLeft", CQuorvelaBaseObject::resizeLeft, object.m_nResizeFlags);
    ReadAnchor(table, "ResizeRight", CQuorvelaBaseObject::resizeRight, object.m_nResizeFlags);
    ReadAnchor(table, "ResizeTop", CQuorvelaBaseObject::resizeTop, object.m_nResizeFlags);
    ReadAnchor(table, "ResizeBottom", CQuorvelaBaseObject::resizeBottom, object.m_nResizeFlags);
    // A plug-in object names its events when its plug-in is loaded, which
    // the writer does not do: any name is taken.
    CProjectDescription::ReadEvents(table, object.m_events,
                                    object.m_nType == CQuorvelaBaseObject::typePlugin
                                        ? CProjectDescription::eventsAny
                                        : CProjectDescription::eventsKnown);
}

// The builders have no other way out of the unnamed namespace, so a builder without a line here
// cannot be reached by any description.
void RegisterObjectBuilders()
{
    // The first argument is the name a description uses, which need not resemble the class: Label
    // makes a CQuorvelaTextObject and Input a CQuorvelaEditFieldObject. Changing a name here
    // changes what existing descriptions must say.
    CProjectDescription::RegisterObjectType("Button", BuildButton);
    CProjectDescription::RegisterObjectType("Hotspot", BuildHotspot);
    CProjectDescription::RegisterObjectType("Plugin", BuildPlugin);
    CProjectDescription::RegisterObjectType("Label", BuildLabel);
    CProjectDescription::RegisterObjectType("Image", BuildImage);
    CProjectDescription::RegisterObjectType("Input", BuildInput);
    CProjectDescription::RegisterObjectType("Paragraph", BuildParagraph);
    CProjectDescription::RegisterObjectType("ListBox", BuildListBox);
    CProjectDescription::RegisterObjectType("ComboBox", BuildComboBox);
    CProjectDescription::RegisterObjectType("Tree", BuildTree);
    CProjectDescription::RegisterObjectType("Progress", BuildProgress);
    CProjectDescription::RegisterObjectType("Grid", BuildGrid);
    CProjectDescription::RegisterObjectType("Flash", BuildFlash);
    CProjectDescription::RegisterObjectType("Web", BuildWeb);
    CProjectDescription::RegisterObjectType("PDF", BuildPDF);
    CProjectDescription::RegisterObjectType("QuickTime", BuildQuickTime);
    CProjectDescription::RegisterObjectType("RichText", BuildRichText);
    CProjectDescription::RegisterObjectType("CheckBox", BuildCheckBox);
    CProjectDescription::RegisterObjectType("RadioButton", BuildRadioButton);
    CProjectDescription::RegisterObjectType("xButton", BuildxButton);
    CProjectDescription::RegisterObjectType("SlideShow", BuildSlideShow);
    CProjectDescription::RegisterObjectType("Video", BuildVideo);
}
