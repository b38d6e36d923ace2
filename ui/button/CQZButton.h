// The look of a drawn button from a button file: a zip archive holding the
// manifest "_manifest.xml" and the images of the six states. The manifest
// becomes the button settings, each distinct entry is decoded once, and each
// state image is handed out at the size the object asks for, with one
// resized copy kept per state.
#pragma once

#include "platform/afx/Afx.h"
#include "ui/button/CQZBtnImageData.h"

#include <memory>
#include <vector>

class CQZZipDir;

class CQZButton
{
public:
    enum { stateCount = 6 };
    // Entries are unzipped into blocks of the size their directory record
    // claims; larger claims are refused before anything is allocated.
    static const DWORD kMaxManifestSize = 1u << 20;
    static const DWORD kMaxImageEntrySize = 64u << 20;

    struct StateData
    {
        CString strImage;  // archive entry name
        COLORREF crFont = 0xFFFFFF;
        int nDeltaX = 0;
        int nDeltaY = 0;
    };

    CQZButton();
    virtual ~CQZButton();
    CQZButton(const CQZButton&) = delete;
    CQZButton& operator=(const CQZButton&) = delete;

    // 1 when the manifest was read (state images that fail leave their
    // state without an image), 0 otherwise with the reason in the error
    // text. An empty path releases what is loaded.
    int LoadButtonFile(const CString& strPath);
    // The state's image at that size: the decoded image itself for -1 or its
    // own size, else the state's resized copy (the decoded image when the
    // resize fails). Null for a state without an image.
    CISImageEx* GetStateImage(int nState, int nWidth, int nHeight);
    void ResetDefaults();

    // The entry's bytes decoded as a state's image is: ISR_OK where the
    // button shows them, the image's failure otherwise.
    static int DecodeStateImage(CISImageEx& image, const std::vector<BYTE>& data, const CString& strEntry);

    int ParseManifest(const CString& strText);
    int LoadStateImages(const CQZZipDir& dir);
    CISImageEx* LoadArchiveImage(const CString& strEntry, const CQZZipDir& dir);

    int GetHitThreshold() const { return m_nHitThreshold; }
    int GetCaptionCenterY() const { return m_nCenterY; }
    const StateData& GetStateData(int nState) const { return m_states[nState]; }
    const CString& GetErrorText() const { return m_strError; }

    int m_nType;
    CString m_strInfoName, m_strInfoDesc, m_strInfoAuthor, m_strInfoCopyright, m_strInfoURL, m_strInfoEmail,
        m_strInfoOther;
    int m_nHitThreshold;
    CString m_strCaption;
    CString m_strFontFace;
    int m_nFontCharSet, m_nFontSize, m_nFontBold, m_nFontItalic, m_nFontUnderline, m_nFontStrikeout;
    int m_nCenterX, m_nCenterY;
    StateData m_states[stateCount];

protected:
    // The steps that touch the archive and the pixels, one call each.
    // Reads the whole directory; 0 on success.
    virtual int ReadDirectory(CQZZipDir& dir, const CString& strPath);
    virtual int DecodeImage(CISImageEx& image, const std::vector<BYTE>& data, const CString& strEntry);
    virtual int ResizeImage(CISImageEx& image, int nWidth, int nHeight);

private:
    // The entry unzipped into a block of its declared size, at most nLimit.
    BOOL ReadEntry(const CQZZipDir& dir, const CString& strEntry, DWORD nLimit, std::vector<BYTE>& data) const;
    void ReleaseImages();

    CString m_strPath;
    CString m_strError;
    CISImageEx* m_pStateImages[stateCount];
    std::unique_ptr<CISImageEx> m_copies[stateCount];
    std::vector<std::unique_ptr<CQZBtnImageData>> m_imageList;
};
