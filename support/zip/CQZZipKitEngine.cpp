/*
 * Keeps the archive path and password in fixed buffers, noting when one does not fit, and funnels
 * the kit's two status callbacks into the virtual OnProgress. MajorStatus and MinorStatus differ
 * only in the kind they pass to AnswerStatus.
 */
#include "support/zip/CQZZipKitEngine.h"

#include "support/zip/ZipEngineCommon.h"

namespace {
// The kit's status answer: 1 (stop) when the engine's OnProgress answered 0.
int AnswerStatus(const char* item, uint32_t percent, void* userData, int kind)
{
    if (userData == nullptr)
        return 0;
    // The cast is valid only for a pointer made from a CQZZipKitEngine*, as StatusUserData
    // returns.
    return static_cast<CQZZipKitEngine*>(userData)->OnProgress(CString(item), percent, kind) == 0 ? 1 : 0;
}
}  // namespace

void CQZZipKitEngine::SetZipFile(CString path)
{
    m_bPathUnfit = !CopyToBuffer(m_szZipFile, sizeof m_szZipFile, path);
}

int CQZZipKitEngine::OnProgress(const CString&, UINT, int)
{
    return 1;
}

const char* CQZZipKitEngine::StorePassword(BOOL use, const CString& password)
{
    // Runs even when use is false, so a password that does not fit is marked although null is
    // returned.
    m_bPasswordUnfit = !CopyToBuffer(m_szPassword, sizeof m_szPassword, password);
    return use ? m_szPassword : nullptr;
}

int CQZZipKitEngine::MajorStatus(const char* item, uint32_t percent, void* userData)
{
    return AnswerStatus(item, percent, userData, 0);
}

int CQZZipKitEngine::MinorStatus(const char* item, uint32_t percent, void* userData)
{
    return AnswerStatus(item, percent, userData, 1);
}
