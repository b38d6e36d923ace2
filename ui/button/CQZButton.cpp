/*
 * Loads a button from a zip archive and hands out the image of each of its states. LoadButtonFile
 * clears the old button, reads the archive's directory, unpacks the manifest, parses it into the
 * fields and then decodes the image each state names. The decoded images belong to m_imageList,
 * and m_pStateImages only points into it, so states can share one. GetStateImage serves these, or
 * a resized copy kept per state in m_copies. A new load or a reset frees them all, and with them
 * every pointer handed out before.
 */
#include "ui/button/CQZButton.h"

#include "platform/zipkit/ZipKit.h"
#include "support/strings/NumericText.h"
#include "support/xml/CXmlDocument.h"
#include "support/zip/CQZUnzipToMemory.h"
#include "support/zip/CQZZipDir.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kManifestEntry[] = "_manifest.xml";
const char kManifestDeclaration[] = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
const int kTypeDetect = 24;
const int kTypeTga = 12;

// The manifest's path of each state, its element names and the name its
// image failure uses.
struct StateName
{
    LPCSTR pszGroup;  // "Up" or "Down"
    LPCSTR pszLook;   // "Normal", "Highlight" or "Disabled"
    LPCSTR pszShown;  // "Up > Normal" ...
};
// Indexed by state, so the rows must keep the order of the state numbers. Each group takes three
// rows in succession, which ParseManifest relies on when it steps by three.
const StateName kStateNames[CQZButton::stateCount] = {
    {"Up", "Normal", "Up > Normal"},           {"Up", "Highlight", "Up > Highlight"},
    {"Up", "Disabled", "Up > Disabled"},       {"Down", "Normal", "Down > Normal"},
    {"Down", "Highlight", "Down > Highlight"}, {"Down", "Disabled", "Down > Disabled"},
};

// The manifest's elements are looked up from the first child of their
// parent, so their order does not matter.
BOOL FindChild(CXmlDocument& doc, LPCSTR pszName)
{
    doc.ResetChildPos();
    return doc.FindChildElement(pszName) ? TRUE : FALSE;
}

// A missing element leaves strValue as it was, so what ResetDefaults set remains as the default.
// ReadInt does the same.
void ReadText(CXmlDocument& doc, LPCSTR pszName, CString& strValue)
{
    if (FindChild(doc, pszName))
        strValue = doc.GetChildData();
}

// Numbers read as C's atoi reads them, without overflowing.
void ReadInt(CXmlDocument& doc, LPCSTR pszName, int& nValue)
{
    if (FindChild(doc, pszName))
        nValue = ReadLeadingInt(doc.GetChildData());
}

// RRGGBB read like strtol in base 16 (a 32-bit long, saturating), stored
// as red + green x 256 + blue x 65536.
COLORREF ParseFontColor(const CString& strText)
{
    // "FF8000" gives red 255, green 128 and blue 0, stored as 255 + 128 x 256 = 33023. With a
    // 32-bit long "FFFFFFFF" is cut to 7FFFFFFF, whose lower 24 bits are still white. Text that is
    // no hexadecimal number gives 0, black.
    long long value = std::strtoll(strText, nullptr, 16);
    if (value > LONG_MAX)
        value = LONG_MAX;
    if (value < LONG_MIN)
        value = LONG_MIN;
    const unsigned long bits = static_cast<unsigned long>(value);
    const DWORD red = (bits >> 16) & 0xFF;
    const DWORD green = (bits >> 8) & 0xFF;
    const DWORD blue = bits & 0xFF;
    return red | (green << 8) | (blue << 16);
}

BOOL IsTgaName(const CString& strEntry)
{
    const int nLength = strEntry.GetLength();
    return nLength >= 4 && strEntry.Right(4).CompareNoCase(".tga") == 0;
}

}  // namespace

CQZButton::CQZButton()
{
    for (CISImageEx*& pImage : m_pStateImages)
        pImage = nullptr;
    ResetDefaults();
}

CQZButton::~CQZButton() = default;

// Also the first step of every load, so nothing of the previous button shows through where the new
// manifest leaves an element out.
void CQZButton::ResetDefaults()
{
    m_nType = 0;
    m_strInfoName.Empty();
    m_strInfoDesc.Empty();
    m_strInfoAuthor.Empty();
    m_strInfoCopyright.Empty();
    m_strInfoURL.Empty();
    m_strInfoEmail.Empty();
    m_strInfoOther.Empty();
    m_nHitThreshold = 200;
    m_strCaption.Empty();
    m_strFontFace = "Arial";
    m_nFontCharSet = 0;
    m_nFontSize = 12;
    m_nFontBold = m_nFontItalic = m_nFontUnderline = m_nFontStrikeout = 0;
    m_nCenterX = m_nCenterY = 50;
    for (StateData& state : m_states)
        state = StateData();
    m_strPath.Empty();
    m_strError.Empty();
    ReleaseImages();
}

void CQZButton::ReleaseImages()
{
    for (int nState = 0; nState < stateCount; ++nState) {
        // The state pointers are cleared along with the list that owns their images; left alone
        // they would point at freed memory.
        m_pStateImages[nState] = nullptr;
        m_copies[nState].reset();
    }
    m_imageList.clear();
}

int CQZButton::LoadButtonFile(const CString& strPath)
{
    ResetDefaults();
    // Opened only to see that it can be; the archive itself is read through its path later.
    FILE* pFile = strPath.IsEmpty() ? nullptr : std::fopen(strPath, "rb");
    if (pFile == nullptr) {
        m_strError.Format("The file \"%s\" does not exist.", static_cast<LPCSTR>(strPath));
        return 0;
    }
    std::fclose(pFile);
    m_strPath = strPath;

    CQZZipDir dir;
    // ReadDirectory returns 0 for success, so the second attempt is made only after the first has
    // failed, and the load is given up only when both have.
    if (ReadDirectory(dir, strPath) != 0 && ReadDirectory(dir, strPath) != 0)
        return 0;

    CString strManifest;
    std::vector<BYTE> data;
    if (ReadEntry(dir, kManifestEntry, kMaxManifestSize, data)) {
        // The entry carries no closing null of its own, and the conversion to a string needs one.
        // A zero byte within the data would end the manifest there.
        data.push_back(0);
        strManifest = reinterpret_cast<const char*>(data.data());
    }
    if (!ParseManifest(strManifest))
        return 0;
    return LoadStateImages(dir);
}

int CQZButton::ReadDirectory(CQZZipDir& dir, const CString& strPath)
{
    return dir.ReadDirectory(strPath, "*.*", TRUE);
}

// Fills data with the unpacked entry. False when the entry is not in the directory, is larger than
// nLimit or does not unpack; data may have been resized by then. The archive is opened again
// through m_strPath, so that must be set already and be the file dir was read from.
BOOL CQZButton::ReadEntry(const CQZZipDir& dir, const CString& strEntry, DWORD nLimit, std::vector<BYTE>& data) const
{
    const CQZZipEntryInfo* pEntry = dir.FindEntry(strEntry);
    if (pEntry == nullptr)
        return FALSE;
    const DWORD nSize = pEntry->m_info.dwSize;
    // Checked before the buffer is allocated, so that the size an archive states cannot ask for
    // more memory than the limit. A size equal to the limit is accepted.
    if (nSize > nLimit)
        return FALSE;
    data.assign(nSize, 0);
    CQZUnzipToMemory unzip;
    unzip.m_bQuiet = TRUE;
    // The kit refuses a null block, which an empty vector may give.
    BYTE nEmpty = 0;
    BYTE* pBlock = data.empty() ? &nEmpty : data.data();
    return unzip.Extract(m_strPath, pEntry->m_info.szName, pBlock, nSize, nullptr) == UNZIP_OK;
}

// Returns 1 when all required elements are there, otherwise 0 with m_strError set. FindChild looks
// among the children of the current element, so each EnterElement needs its LeaveElement before a
// sibling of that element is looked up.
int CQZButton::ParseManifest(const CString& strText)
{
    CXmlDocument doc(kManifestDeclaration);
    if (!doc.SetDocument(strText)) {
        m_strError = "Could not set XML data.";
        return 0;
    }
    if (!doc.FindElement("QZ_Button")) {
        m_strError = "Failed to find \"QZ_Button\" XML tag.";
        return 0;
    }
    CString strVersion;
    ReadText(doc, "Version", strVersion);
    ReadInt(doc, "Type", m_nType);
    if (FindChild(doc, "Info")) {
        doc.EnterElement();
        ReadText(doc, "Name", m_strInfoName);
        ReadText(doc, "Desc", m_strInfoDesc);
        ReadText(doc, "Author", m_strInfoAuthor);
        ReadText(doc, "Copyright", m_strInfoCopyright);
        ReadText(doc, "URL", m_strInfoURL);
        ReadText(doc, "Email", m_strInfoEmail);
        ReadText(doc, "Other", m_strInfoOther);
        doc.LeaveElement();
    }
    ReadInt(doc, "HitThreshold", m_nHitThreshold);
    if (FindChild(doc, "Caption")) {
        doc.EnterElement();
        ReadText(doc, "Text", m_strCaption);
        if (FindChild(doc, "Font")) {
            doc.EnterElement();
            ReadText(doc, "Face", m_strFontFace);
            ReadInt(doc, "CharSet", m_nFontCharSet);
            ReadInt(doc, "Size", m_nFontSize);
            ReadInt(doc, "Bold", m_nFontBold);
            ReadInt(doc, "Italic", m_nFontItalic);
            ReadInt(doc, "Underline", m_nFontUnderline);
            ReadInt(doc, "Strikeout", m_nFontStrikeout);
            doc.LeaveElement();
        }
        ReadInt(doc, "CenterX", m_nCenterX);
        ReadInt(doc, "CenterY", m_nCenterY);
        doc.LeaveElement();
    }

    int nResult = 1;
    // A missing group ends the parse at once. A missing look or image only sets nResult: the rest
    // of its group is still read, a later failure there replaces the message, and the next group
    // is not started.
    for (int nFirst = 0; nFirst < stateCount && nResult == 1; nFirst += 3) {
        const LPCSTR pszGroup = kStateNames[nFirst].pszGroup;
        if (!FindChild(doc, pszGroup)) {
            m_strError.Format("Failed to find \"%s\" XML tag.", pszGroup);
            return 0;
        }
        doc.EnterElement();
        for (int nState = nFirst; nState < nFirst + 3; ++nState) {
            const StateName& name = kStateNames[nState];
            if (!FindChild(doc, name.pszLook)) {
                m_strError.Format("Failed to find \"%s\\%s\" XML tag.", name.pszGroup, name.pszLook);
                nResult = 0;
                // The element was not entered, so the LeaveElement at the end of the body must be
                // passed over too.
                continue;
            }
            doc.EnterElement();
            StateData& state = m_states[nState];
            if (FindChild(doc, "Image")) {
                state.strImage = doc.GetChildData();
            } else {
                m_strError.Format("Failed to find \"%s\\%s\\Image\" XML tag.", name.pszGroup, name.pszLook);
                nResult = 0;
            }
            if (FindChild(doc, "FontColor"))
                state.crFont = ParseFontColor(doc.GetChildData());
            ReadInt(doc, "DeltaX", state.nDeltaX);
            ReadInt(doc, "DeltaY", state.nDeltaY);
            doc.LeaveElement();
        }
        doc.LeaveElement();
    }
    return nResult;
}

// An image that fails leaves its state null but does not fail the load: the result is 1 all the
// same, and m_strError names the last state that failed.
int CQZButton::LoadStateImages(const CQZZipDir& dir)
{
    for (int nState = 0; nState < stateCount; ++nState) {
        const CString& strEntry = m_states[nState].strImage;
        m_pStateImages[nState] = LoadArchiveImage(strEntry, dir);
        if (m_pStateImages[nState] == nullptr)
            m_strError.Format("Could not load %s image: \"%s\".", kStateNames[nState].pszShown,
                              static_cast<LPCSTR>(strEntry));
    }
    return 1;
}

// Returns the image already decoded under that name, compared without case, or decodes it now. The
// list keeps ownership. Failures are not remembered, so two states naming the same bad entry both
// try it.
CISImageEx* CQZButton::LoadArchiveImage(const CString& strEntry, const CQZZipDir& dir)
{
    for (const auto& pData : m_imageList) {
        if (pData->m_strName.CompareNoCase(strEntry) == 0)
            return &pData->m_image;
    }
    std::vector<BYTE> data;
    if (!ReadEntry(dir, strEntry, kMaxImageEntrySize, data))
        return nullptr;
    auto pData = std::make_unique<CQZBtnImageData>();
    if (DecodeImage(pData->m_image, data, strEntry) != ISR_OK)
        return nullptr;
    pData->m_strName = strEntry;
    // Added only after decoding succeeded, so the list holds no half-read image. Each element is a
    // separate heap object, so pointers to its image stay valid while the list grows.
    m_imageList.push_back(std::move(pData));
    return &m_imageList.back()->m_image;
}

int CQZButton::DecodeStateImage(CISImageEx& image, const std::vector<BYTE>& data, const CString& strEntry)
{
    // TGA data has no signature at its start to be recognised by, so there the entry's name
    // decides; other types are detected from the data.
    return image.LoadFromMemory(data.data(), static_cast<UINT>(data.size()), TRUE,
                                IsTgaName(strEntry) ? kTypeTga : kTypeDetect, 0);
}

int CQZButton::DecodeImage(CISImageEx& image, const std::vector<BYTE>& data, const CString& strEntry)
{
    return DecodeStateImage(image, data, strEntry);
}

int CQZButton::ResizeImage(CISImageEx& image, int nWidth, int nHeight)
{
    return image.Resize(nWidth, nHeight, 0, FALSE);
}

// A width or height of -1 asks for the image in its own size. The result is null for a state out
// of range or without an image, and otherwise remains owned by the button.
CISImageEx* CQZButton::GetStateImage(int nState, int nWidth, int nHeight)
{
    if (nState < 0 || nState >= stateCount)
        return nullptr;
    CISImageEx* pImage = m_pStateImages[nState];
    if (pImage == nullptr || nWidth == -1 || nHeight == -1 ||
        (pImage->GetWidth() == nWidth && pImage->GetHeight() == nHeight))
        return pImage;
    // Each state keeps one copy, for the size last asked for. With a 100 x 40 image, asking for 50
    // x 20 makes the copy and asking again reuses it; 60 x 24 then overwrites the same object,
    // which changes what an earlier caller still points to.
    std::unique_ptr<CISImageEx>& pCopy = m_copies[nState];
    if (pCopy && !pCopy->IsEmpty() && pCopy->GetWidth() == nWidth && pCopy->GetHeight() == nHeight)
        return pCopy.get();
    if (!pCopy)
        pCopy = std::make_unique<CISImageEx>();
    // Every new size starts from the original, so losses from one resize do not carry over into
    // the next.
    if (pCopy->CopyFrom(*pImage) == ISR_OK && ResizeImage(*pCopy, nWidth, nHeight) == ISR_OK)
        return pCopy.get();
    pCopy.reset();
    // When the resize fails the caller gets the original, so the size of the result may differ
    // from the one asked for.
    return pImage;
}
