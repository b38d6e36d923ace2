/*
 * Moves typed values between memory and a CFile through one buffer, in which m_cur marks the next
 * byte and m_end the end of the usable part. Numbers, strings and tags pass through ReadBytes or
 * WriteBytes, which refill or flush the buffer on the way. Classes and objects share one
 * numbering: storing, m_storeMap turns a pointer into its number; loading, m_loadTable turns the
 * number back into a pointer. Both sides must add entries in the same order, or later references
 * name the wrong entry.
 */
#include "platform/afx/CArchive.h"

#include "platform/afx/CodePage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace {
const WORD kNullTag = 0x0000;
const WORD kNewClassTag = 0xFFFF;
const WORD kClassTag = 0x8000;
const WORD kBigObjectTag = 0x7FFF;
const DWORD kBigClassTag = 0x80000000u;

// Entries a table may hold (classes and objects together).
const DWORD kMaxMapCount = 0x3FFFFFFE;
// A class name is shorter than this.
const WORD kMaxClassName = 64;
// Objects read inside objects: real streams nest a few levels, a hostile
// one could nest until the stack overflows.
const int kMaxObjectDepth = 256;
// A text longer than a CString can hold is refused before allocating.
const ULONGLONG kMaxStringLength = INT_MAX;
// A buffer of size zero would leave WriteBytes looping, since flushing would never make room for a
// byte.
const int kMinBufferSize = 16;
}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_buffer(static_cast<size_t>(std::max(nBufSize, kMinBufferSize)))
{
    m_cur = m_buffer.data();
    // Loading starts with an empty buffer, so the first Read goes to the file; storing starts with
    // the whole buffer free.
    m_end = IsLoading() ? m_cur : m_cur + m_buffer.size();
    // Takes up index 0 for the null object, so real entries start at 1, as m_nMapCount does when
    // storing.
    if (IsLoading())
        m_loadTable.push_back(LoadEntry{nullptr, false, 0});
}

CArchive::~CArchive()
{
    // After Close or Abort the file pointer is null and nothing is left to do here.
    if (!m_pFile || (m_nMode & bNoFlushOnDelete))
        return;
    try {
        Flush();
    } catch (CException* e) {
        // An exception that leaves a destructor ends the program, so the failure is dropped and
        // its heap object freed.
        e->Delete();
    }
}

// ReadObject sets the value just before it calls Serialize, so ask there, and keep the answer in a
// local if it is needed twice.
UINT CArchive::GetObjectSchema()
{
    UINT nSchema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nSchema;
}

void CArchive::Close()
{
    // If Flush throws, the archive stays attached to the file, because the pointer is cleared only
    // afterwards.
    if (m_pFile)
        Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
}

// Loading: gives back to the file what was buffered but not read, so the
// file's position is the archive's. Storing: writes the buffer out.
void CArchive::Flush()
{
    if (!m_pFile)
        return;
    BYTE* start = m_buffer.data();
    if (IsLoading()) {
        // With 4096 bytes buffered and 100 of them read, the file moves back by 3996.
        if (m_end != m_cur)
            m_pFile->Seek(-static_cast<LONGLONG>(m_end - m_cur), CFile::current);
        m_cur = m_end = start;
        return;
    }
    if (m_cur != start)
        m_pFile->Write(start, static_cast<UINT>(m_cur - start));
    m_cur = start;
}

void CArchive::Throw(int cause) const
{
    // Once the archive is detached there is no file to ask, so the exception gets no name.
    AfxThrowArchiveException(cause, m_pFile ? static_cast<LPCTSTR>(m_pFile->GetFilePath()) : nullptr);
}

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
    if (!m_pFile)
        Throw(CArchiveException::genericException);
}

void CArchive::CheckStoring() const
{
    if (IsLoading())
        Throw(CArchiveException::readOnly);
    if (!m_pFile)
        Throw(CArchiveException::genericException);
}

// Refills the buffer as often as needed and stops early only when the file returns no bytes. The
// short count is not an error here; ReadBytes turns it into endOfFile.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_cur == m_end) {
            UINT got = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            if (got == 0)
                break;
            m_cur = m_buffer.data();
            m_end = m_cur + got;
        }
        UINT take = static_cast<UINT>(std::min<size_t>(nMax - done, static_cast<size_t>(m_end - m_cur)));
        std::memcpy(out + done, m_cur, take);
        m_cur += take;
        done += take;
    }
    return done;
}

void CArchive::ReadBytes(void* lpBuf, size_t nCount)
{
    BYTE* out = static_cast<BYTE*>(lpBuf);
    while (nCount > 0) {
        // Read counts in UINT, so a larger size_t request is split into parts.
        UINT part = static_cast<UINT>(std::min<size_t>(nCount, UINT_MAX));
        if (Read(out, part) != part)
            Throw(CArchiveException::endOfFile);
        out += part;
        nCount -= part;
    }
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    WriteBytes(lpBuf, nMax);
}

void CArchive::WriteBytes(const void* lpBuf, size_t nCount)
{
    CheckStoring();
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    while (nCount > 0) {
        // A full buffer is written only when another byte has to go in, so the last bytes stay in
        // memory until Flush or Close.
        if (m_cur == m_end)
            Flush();
        size_t take = std::min(nCount, static_cast<size_t>(m_end - m_cur));
        std::memcpy(m_cur, in, take);
        m_cur += take;
        in += take;
        nCount -= take;
    }
}

// Counts the bytes still in the buffer first, then what the file holds past its position. With 10
// bytes buffered and 50 left in the file, a request for 60 passes and one for 61 throws. Nothing
// is consumed.
void CArchive::EnsureAvailable(ULONGLONG nBytes)
{
    CheckLoading();
    ULONGLONG buffered = static_cast<ULONGLONG>(m_end - m_cur);
    if (nBytes <= buffered)
        return;
    ULONGLONG length = m_pFile->GetLength();
    ULONGLONG position = m_pFile->GetPosition();
    // A position past the end counts as nothing left; the plain subtraction would wrap to a huge
    // number.
    ULONGLONG left = length > position ? length - position : 0;
    if (nBytes - buffered > left)
        Throw(CArchiveException::endOfFile);
}

WORD CArchive::ReadWord()
{
    WORD w;
    ReadLE(w, 2);
    return w;
}

DWORD CArchive::ReadDword()
{
    DWORD dw;
    ReadLE(dw, 4);
    return dw;
}

CArchive& CArchive::operator<<(float f)
{
    // Copies the bit pattern, so the value goes through the integer byte order of WriteLE and
    // comes back exactly.
    UINT bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return WriteLE(bits, 4);
}

CArchive& CArchive::operator<<(double d)
{
    ULONGLONG bits;
    std::memcpy(&bits, &d, sizeof(bits));
    return WriteLE(bits, 8);
}

CArchive& CArchive::operator>>(float& f)
{
    UINT bits;
    ReadLE(bits, 4);
    std::memcpy(&f, &bits, sizeof(f));
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    ULONGLONG bits;
    ReadLE(bits, 8);
    std::memcpy(&d, &bits, sizeof(d));
    return *this;
}

CArchive& CArchive::operator>>(CTime& time)
{
    LONGLONG value;
    *this >> value;
    time = CTime(value);
    return *this;
}

// 1 byte below 0xFF; else 0xFF and a WORD below 0xFFFE; else 0xFF 0xFFFF and
// a DWORD. 0xFF 0xFFFE announces UTF-16 and repeats the same forms; a DWORD
// of 0xFFFFFFFF is followed by a 64-bit length.
ULONGLONG CArchive::ReadStringLength(bool& wide)
{
    wide = false;
    BYTE b;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w = ReadWord();
    if (w == 0xFFFE) {
        // The marker is followed by a second length that starts again at its one-byte form,
        // counted in UTF-16 units.
        wide = true;
        *this >> b;
        if (b < 0xFF)
            return b;
        w = ReadWord();
    }
    if (w < 0xFFFF)
        return w;
    DWORD dw = ReadDword();
    if (dw < 0xFFFFFFFFu)
        return dw;
    ULONGLONG qw;
    ReadLE(qw, 8);
    return qw;
}

// Writes the narrow forms only: 200 takes one byte, 300 becomes 0xFF and the WORD 300. The WORD
// form stops below 0xFFFE because that value announces UTF-16 to the reader, so 65534 already
// takes the DWORD form.
void CArchive::WriteStringLength(size_t nLength)
{
    if (nLength < 0xFF) {
        *this << static_cast<BYTE>(nLength);
    } else if (nLength < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF);
        WriteLE(static_cast<DWORD>(nLength), 4);
    }
}

CArchive& CArchive::operator>>(CString& str)
{
    bool wide = false;
    ULONGLONG length = ReadStringLength(wide);
    if (length > kMaxStringLength)
        Throw(CArchiveException::badIndex);
    // Must come before the strings below are sized, so that a false length fails instead of
    // allocating. The limit tested above also keeps length * 2 from overflowing.
    EnsureAvailable(wide ? length * 2 : length);
    if (!wide) {
        std::string bytes(static_cast<size_t>(length), '\0');
        ReadBytes(&bytes[0], bytes.size());
        str = CString(bytes);
        return *this;
    }
    std::u16string text(static_cast<size_t>(length), u'\0');
    for (char16_t& ch : text) {
        WORD w = ReadWord();
        ch = static_cast<char16_t>(w);
    }
    // Converts to the code page, so the resulting text may have a different length from the count
    // in the stream.
    str = CString(CodePage::FromUtf16(text.data(), text.size()));
    return *this;
}

CArchive& CArchive::operator<<(const CString& str)
{
    WriteStringLength(static_cast<size_t>(str.GetLength()));
    WriteBytes(str.GetString(), static_cast<size_t>(str.GetLength()));
    return *this;
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w = ReadWord();
    if (w != 0xFFFF)
        return w;
    return ReadDword();
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF itself is the escape to the DWORD form, so 65534 takes two bytes and 65535 takes six.
    if (dwCount < 0xFFFF) {
        WriteLE(static_cast<WORD>(dwCount), 2);
        return;
    }
    ULONGLONG nCount = dwCount;  // wider than DWORD_PTR in the 32-bit build
    if (nCount > 0xFFFFFFFFull)
        Throw(CArchiveException::genericException);
    WriteLE(static_cast<WORD>(0xFFFF), 2);
    WriteLE(static_cast<DWORD>(dwCount), 4);
}

// Class tags: 0xFFFF starts a new class (schema WORD, name length WORD, the
// name); 0x8000 | n, or 0x7FFF and the DWORD 0x80000000 | n, names the class
// at entry n. Any other tag is an object reference for ReadObject.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag = ReadWord();
    UINT nSchema = 0;
    CRuntimeClass* pClassRef = nullptr;
    DWORD obTag = 0;
    if (wTag == kNewClassTag) {
        pClassRef = LoadClass(nSchema);
        // The class gets its number before the object that follows it, matching WriteObject, which
        // writes the class first.
        obTag = kBigClassTag | AddLoadEntry(pClassRef, true, nSchema);
    } else {
        // Brings the short and long forms to one layout, with the top bit marking a class: 0x8005
        // becomes 0x80000005, and 0x0005 stays 5. The null tag gives 0, the entry reserved for the
        // null object.
        obTag = wTag == kBigObjectTag ? ReadDword() : (wTag & kClassTag) ? (kBigClassTag | (wTag & ~kClassTag)) : wTag;
        if (!(obTag & kBigClassTag)) {
            if (!pObTag)
                Throw(CArchiveException::badIndex);  // an object where the caller wants a class
            *pObTag = obTag;
            return nullptr;
        }
        pClassRef = KnownClass(obTag & ~kBigClassTag, nSchema);
    }
    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    if (pSchema)
        *pSchema = nSchema;
    if (pObTag)
        *pObTag = obTag;
    return pClassRef;
}

// A class reference must name a class: the class library would take an
// object's entry for one.
CRuntimeClass* CArchive::KnownClass(DWORD nIndex, UINT& nSchema) const
{
    if (nIndex >= m_loadTable.size() || !m_loadTable[nIndex].isClass)
        Throw(CArchiveException::badIndex);
    nSchema = m_loadTable[nIndex].schema;
    return static_cast<CRuntimeClass*>(m_loadTable[nIndex].p);
}

// Reads a class description and looks the name up among the run-time classes. The class must be
// serialisable and able to create objects, since ReadObject calls CreateObject on it.
CRuntimeClass* CArchive::LoadClass(UINT& nSchema)
{
    WORD wSchema = ReadWord();
    WORD nLength = ReadWord();
    // Checked before the read because the name goes into a fixed array. It gets no terminating
    // zero, so its length is passed along with it.
    if (nLength >= kMaxClassName)
        Throw(CArchiveException::badClass);
    char name[kMaxClassName];
    ReadBytes(name, nLength);
    CRuntimeClass* pClassRef = CRuntimeClass::FromName(name, nLength);
    if (!pClassRef || !pClassRef->IsSerial() || !pClassRef->m_pfnCreateObject)
        Throw(CArchiveException::badClass);
    // A versionable class accepts a differing stored schema, and its Serialize can learn the
    // number through GetObjectSchema; other classes need an exact match.
    if (wSchema != (pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
        Throw(CArchiveException::badSchema);
    nSchema = wSchema;
    return pClassRef;
}

DWORD CArchive::AddLoadEntry(void* p, bool isClass, UINT schema)
{
    if (m_loadTable.size() >= kMaxMapCount)
        Throw(CArchiveException::badIndex);
    m_loadTable.push_back(LoadEntry{p, isClass, schema});
    return static_cast<DWORD>(m_loadTable.size() - 1);
}

// Returns an earlier object for a back-reference, or null for tag 0; otherwise creates the object
// and lets it read itself. The caller receives a plain pointer, and the table keeps the same
// address without owning it.
CObject* CArchive::ReadObject(const CRuntimeClass* pClass)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClass, &nSchema, &obTag);
    if (!pClassRef) {
        // A back-reference must name an object: the class library would hand
        // out a class's entry as one.
        if (obTag >= m_loadTable.size() || m_loadTable[obTag].isClass)
            Throw(CArchiveException::badIndex);
        CObject* pOb = static_cast<CObject*>(m_loadTable[obTag].p);
        if (pOb && pClass && !pOb->IsKindOf(pClass))
            Throw(CArchiveException::badClass);
        return pOb;
    }
    if (m_nDepth >= kMaxObjectDepth)
        Throw(CArchiveException::badIndex);
    std::unique_ptr<CObject> pOb(pClassRef->CreateObject());
    if (!pOb)
        Throw(CArchiveException::badClass);
    // Registered before Serialize runs, so that objects inside can refer back to this one and the
    // numbers agree with WriteObject.
    DWORD nIndex = AddLoadEntry(pOb.get(), false, 0);
    // Objects nested in this one set their own schema, so the outer value is put back after a
    // successful read.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    ++m_nDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The object is deleted here, so nothing may find it any more.
        m_loadTable[nIndex].p = nullptr;
        --m_nDepth;
        throw;
    }
    --m_nDepth;
    m_nObjectSchema = nSchemaSave;
    return pOb.release();
}

void CArchive::WriteIndex(DWORD nIndex, DWORD dwClassBit)
{
    // Index 0x7FFF cannot use the short form: as an object it would equal the long-form tag, and
    // with the class bit it would be 0xFFFF, the new-class tag. Class 5 is written as 0x8005;
    // class 0x7FFF as 0x7FFF followed by 0x80007FFF.
    if (nIndex < kBigObjectTag) {
        WriteLE(static_cast<WORD>(dwClassBit ? (kClassTag | nIndex) : nIndex), 2);
        return;
    }
    WriteLE(kBigObjectTag, 2);
    WriteLE(static_cast<DWORD>(dwClassBit | nIndex), 4);
}

DWORD CArchive::AddStoreEntry(const void* p)
{
    if (m_nMapCount >= kMaxMapCount)
        Throw(CArchiveException::badIndex);
    // The address is the identity, so a stored object must stay alive until storing ends; another
    // object at a reused address would be written as a reference to the first.
    m_storeMap[p] = m_nMapCount;
    return m_nMapCount++;
}

// Writes the full description the first time and just the index afterwards. The entry is added
// last, once the description has been written.
void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    auto known = m_storeMap.find(pClassRef);
    if (known != m_storeMap.end()) {
        WriteIndex(known->second, kBigClassTag);
        return;
    }
    size_t nLength = std::strlen(pClassRef->m_lpszClassName);
    if (!pClassRef->IsSerial() || nLength >= kMaxClassName)
        Throw(CArchiveException::badClass);
    WriteLE(kNewClassTag, 2);
    WriteLE(static_cast<WORD>(pClassRef->m_wSchema), 2);
    WriteLE(static_cast<WORD>(nLength), 2);
    WriteBytes(pClassRef->m_lpszClassName, nLength);
    AddStoreEntry(pClassRef);
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb) {
        WriteLE(kNullTag, 2);
        return;
    }
    auto known = m_storeMap.find(pOb);
    if (known != m_storeMap.end()) {
        WriteIndex(known->second, 0);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Has to precede Serialize: an object that leads back to itself is then found in the map and
    // written as an index, which ends the recursion.
    AddStoreEntry(pOb);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CArchive& CArchive::operator<<(const CObject* pOb)
{
    WriteObject(pOb);
    return *this;
}

CArchive& CArchive::operator>>(CObject*& pOb)
{
    // Null asks for no particular class, so the caller must check the type itself if it matters.
    pOb = ReadObject(nullptr);
    return *this;
}

CArchive& CArchive::operator>>(const CObject*& pOb)
{
    pOb = ReadObject(nullptr);
    return *this;
}
