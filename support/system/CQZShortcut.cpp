/*
 * Creates and deletes shell shortcut files. Create makes the folder if needed, fills a
 * CQZShortcutInfo and passes it to CreateLink, which saves through the shell's COM object under a
 * temporary name; a move then puts the file in place. COM must already be initialised on the
 * calling thread, since nothing here does it. Delete and the clean-up in Create share
 * DeleteFirstExisting.
 */
#include "support/system/CQZShortcut.h"

#include "support/files/CreateFolderPath.h"

#include <objbase.h>
#include <shlobj.h>

namespace {

// The order matters: Delete tries .lnk first, and Create starts at index 1 to spare the link it
// has just saved.
const char* const kShortcutExtensions[] = {".lnk", ".pif", ".url"};

bool FileExists(const CString& path)
{
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

CString GetShortcutBase(LPCTSTR pszFolder, LPCTSTR pszName)
{
    CString folder = pszFolder;
    folder.TrimRight('\\');
    return folder + "\\" + pszName;
}

// The first of the given extensions whose file exists: 0 deleted or none
// there, 1 the deletion failed.
int DeleteFirstExisting(const CString& base, int firstExtension)
{
    for (int i = firstExtension; i < static_cast<int>(sizeof(kShortcutExtensions) / sizeof(*kShortcutExtensions));
         ++i) {
        CString path = base + kShortcutExtensions[i];
        // Stops at the first file found, so a .url beside a .lnk stays.
        if (FileExists(path))
            return ::DeleteFileA(path) ? 0 : 1;
    }
    return 0;
}

// Releases a COM interface when it goes out of scope.
template <class T>
class CComRelease
{
public:
    CComRelease() : m_p(nullptr) {}
    ~CComRelease()
    {
        if (m_p != nullptr)
            m_p->Release();
    }
    // A copy would release the same reference a second time.
    CComRelease(const CComRelease&) = delete;
    CComRelease& operator=(const CComRelease&) = delete;
    // For filling while m_p is still null: a pointer already held would be overwritten without its
    // Release.
    T** Out() { return &m_p; }
    T* operator->() const { return m_p; }

private:
    T* m_p;
};

}  // namespace

CQZShortcut::CQZShortcut() = default;

CQZShortcut::~CQZShortcut() = default;

int CQZShortcut::Create(LPCTSTR pszName, LPCTSTR pszFolder, LPCTSTR pszTarget, LPCTSTR pszArguments,
                        LPCTSTR pszWorkingFolder, LPCTSTR pszIconFile, int nIconIndex, int nShowCommand, WORD wHotKey,
                        LPCTSTR pszDescription)
{
    if (!FileExists(pszFolder) && !CreateFolderPath(pszFolder))
        return createNoFolder;
    CString base = GetShortcutBase(pszFolder, pszName);
    CQZShortcutInfo info;
    info.strLinkFile = base + ".lnk";
    if (info.strLinkFile.GetLength() > kMaxLinkPath)
        return createPathTooLong;

    // Saved under a name of its own first, so that a failure leaves the old
    // shortcut in place.
    CString finalPath = info.strLinkFile;
    // The length check above leaves room for this: at most 249 characters and the tilde make 250,
    // below MAX_PATH. Staying in the same folder makes the final move a plain rename.
    info.strLinkFile += "~";
    info.strTarget = pszTarget;
    info.strArguments = pszArguments;
    info.strIconFile = pszIconFile;
    info.nIconIndex = nIconIndex;
    info.nShowCommand = nShowCommand;
    info.strWorkingFolder = pszWorkingFolder;
    info.wHotKey = wHotKey;
    info.strDescription = pszDescription;
    // Asked before the move, because afterwards the .lnk is there in either case.
    bool hadLink = FileExists(finalPath);
    if (FAILED(CreateLink(info)) || !::MoveFileExA(info.strLinkFile, finalPath, MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileA(info.strLinkFile);
        return createLinkFailed;
    }
    // An old .pif or .url shortcut of the name gives way to the new one.
    if (!hadLink)
        DeleteFirstExisting(base, 1);
    return createDone;
}

int CQZShortcut::Delete(LPCTSTR pszFolder, LPCTSTR pszName)
{
    return DeleteFirstExisting(GetShortcutBase(pszFolder, pszName), 0);
}

HRESULT CQZShortcut::CreateLink(const CQZShortcutInfo& info)
{
    CComRelease<IShellLinkA> link;
    HRESULT result = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                        reinterpret_cast<void**>(link.Out()));
    if (FAILED(result))
        return result;
    link->SetPath(info.strTarget);
    link->SetArguments(info.strArguments);
    link->SetShowCmd(info.nShowCommand);
    link->SetIconLocation(info.strIconFile, info.nIconIndex);
    link->SetWorkingDirectory(info.strWorkingFolder);
    link->SetDescription(info.strDescription);
    if (info.wHotKey != 0)
        link->SetHotkey(info.wHotKey);

    CComRelease<IPersistFile> file;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out()));
    if (FAILED(result))
        return result;
    // IPersistFile takes wide paths only. The -1 counts the terminator in, and a path that does
    // not fit gives 0 and so E_INVALIDARG.
    WCHAR widePath[MAX_PATH] = {};
    if (::MultiByteToWideChar(CP_ACP, 0, info.strLinkFile, -1, widePath, MAX_PATH) == 0)
        return E_INVALIDARG;
    return file->Save(widePath, TRUE);
}
