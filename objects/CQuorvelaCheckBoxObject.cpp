/*
 * Gives the check box its stream format and keeps a CQVSCheckBox control in step with the object
 * from one paint to the next. The first Draw makes the control and hands it the stored state, and
 * later ones move it when the rectangle has changed. Click and pointer reports are handled in the
 * base class, which also holds the control pointer. Without Windows m_nChecked alone holds the
 * state.
 */
#include "objects/CQuorvelaCheckBoxObject.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#include "ui/checkradio/CQVSCheckBox.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaCheckBoxObject, CQuorvelaCheckObject, VERSIONABLE_SCHEMA | 1)

CQuorvelaCheckBoxObject::CQuorvelaCheckBoxObject() : CQuorvelaCheckObject(typeCheckBox, "CheckBox") {}

CQuorvelaCheckBoxObject::~CQuorvelaCheckBoxObject()
{
    DestroyControl();
}

void CQuorvelaCheckBoxObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_strText << m_crColors[colorNormal] << m_crColors[colorHighlight] << m_crColors[colorDown]
           << m_crColors[colorDisabled] << m_nTextAlignment << m_nButtonAlignment << m_nReadOrder << m_nChecked
           << m_strHighlightSoundFile << m_strClickSoundFile << m_nHighlightSound << m_nClickSound;
    } else {
        ar >> nVersion >> m_strText >> m_crColors[colorNormal] >> m_crColors[colorHighlight] >> m_crColors[colorDown] >>
            m_crColors[colorDisabled] >> m_nTextAlignment >> m_nButtonAlignment >> m_nReadOrder >> m_nChecked >>
            m_strHighlightSoundFile >> m_strClickSoundFile >> m_nHighlightSound >> m_nClickSound;
    }
    m_font.Serialize(ar);
}

#ifdef _WIN32
void CQuorvelaCheckBoxObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl* pToolTip, int)
{
    // A control whose window is gone is given up first, so the block below makes a new one in the
    // same paint.
    if (m_pControl != nullptr && GetControlHwnd() == nullptr)
        DestroyControl();
    if (m_pControl == nullptr) {
        if (!CreateControl(pWnd, new CQVSCheckBox(this)))
            return;
        // CreateControl passes on caption, font and rectangle but neither the checked state nor
        // the colours, so both follow here before the window is shown.
        m_pControl->SetCheckState(m_nChecked);
        HandOverColors();
        ShowControl();
    } else {
        FollowRect();
    }
    PlaceTool(pWnd, pToolTip, TRUE);
}

int CQuorvelaCheckBoxObject::GetChecked() const
{
    if (GetControlHwnd() == nullptr)
        return m_nChecked;
    return static_cast<int>(m_pControl->SendMessage(BM_GETCHECK));
}
#else
void CQuorvelaCheckBoxObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
int CQuorvelaCheckBoxObject::GetChecked() const
{
    return m_nChecked;
}
#endif
