// Reads or writes the library's binary archive format over a CFile: little-
// endian numbers, length-prefixed strings, counts and tagged objects. Every
// failure throws CArchiveException (or the file's CFileException); a hostile
// stream can neither over-read nor make the archive allocate more than the
// bytes it holds.
#pragma once

#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFile.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/afx/CTime.h"

#include <unordered_map>
#include <vector>

class CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // Construction. The destructor flushes (see Flush) but cannot report a
    // failure: call Close() to see it.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // Attributes
    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_cur == m_end; }
    CFile* GetFile() const { return m_pFile; }

    // The schema stored for the object being read; (UINT)-1 after the first ask.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Operations
    void Close();
    void Abort();                       // detaches from the file without writing
    void Flush();                       // storing: writes the buffer; loading: gives unread bytes back to the file
    UINT Read(void* lpBuf, UINT nMax);  // fewer bytes only at the end of the file
    void Write(const void* lpBuf, UINT nMax);

    // Counts: a WORD, or 0xFFFF and a DWORD.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    // Classes and objects (tags, class references, back-references).
    // ReadObject deletes a new object whose own Serialize throws; what was
    // read before stays with its holders. A stream may name one object
    // several times, so an owner that deletes what it read must allow for
    // repeated pointers.
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void WriteClass(const CRuntimeClass* pClassRef);
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);

    // Fails with endOfFile unless the stream still holds nBytes bytes; for
    // callers that size a buffer from a count before reading it.
    void EnsureAvailable(ULONGLONG nBytes);

    // Insertion
    CArchive& operator<<(char ch) { return WriteLE(static_cast<BYTE>(ch), 1); }
    CArchive& operator<<(BYTE by) { return WriteLE(by, 1); }
    CArchive& operator<<(short w) { return WriteLE(static_cast<WORD>(w), 2); }
    CArchive& operator<<(WORD w) { return WriteLE(w, 2); }
    CArchive& operator<<(int i) { return WriteLE(static_cast<unsigned int>(i), 4); }
    CArchive& operator<<(unsigned int u) { return WriteLE(u, 4); }
#ifdef _WIN32
    CArchive& operator<<(long l)
    {
        return WriteLE(static_cast<unsigned long>(l), 4);
    }
    CArchive& operator<<(unsigned long dw)
    {
        return WriteLE(dw, 4);
    }
#endif
    CArchive& operator<<(long long ll)
    {
        return WriteLE(static_cast<unsigned long long>(ll), 8);
    }
    CArchive& operator<<(unsigned long long ull)
    {
        return WriteLE(ull, 8);
    }
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(const CString& str);
    CArchive& operator<<(LPCTSTR psz)
    {
        return *this << CString(psz);
    }
    CArchive& operator<<(CTime time)
    {
        return *this << time.GetTime();
    }
    CArchive& operator<<(const CObject* pOb);

    // Extraction
    CArchive& operator>>(char& ch)
    {
        return ReadLE(ch, 1);
    }
    CArchive& operator>>(BYTE& by)
    {
        return ReadLE(by, 1);
    }
    CArchive& operator>>(short& w)
    {
        return ReadLE(w, 2);
    }
    CArchive& operator>>(WORD& w)
    {
        return ReadLE(w, 2);
    }
    CArchive& operator>>(int& i)
    {
        return ReadLE(i, 4);
    }
    CArchive& operator>>(unsigned int& u)
    {
        return ReadLE(u, 4);
    }
#ifdef _WIN32
    CArchive& operator>>(long& l)
    {
        return ReadLE(l, 4);
    }
    CArchive& operator>>(unsigned long& dw)
    {
        return ReadLE(dw, 4);
    }
#endif
    CArchive& operator>>(long long& ll)
    {
        return ReadLE(ll, 8);
    }
    CArchive& operator>>(unsigned long long& ull)
    {
        return ReadLE(ull, 8);
    }
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(CString& str);
    CArchive& operator>>(CTime& time);
    CArchive& operator>>(CObject*& pOb);
    CArchive& operator>>(const CObject*& pOb);

protected:
    // One entry of the table that numbers classes and objects together.
    // Loading, it lists every object the archive created, so a derived
    // archive can free what a failed load leaves behind.
    struct LoadEntry
    {
        void* p;  // CRuntimeClass* or CObject*; null for entry 0 and for
                  // objects deleted because their own reading failed
        bool isClass;
        UINT schema;  // the stored schema, for classes
    };
    std::vector<LoadEntry> m_loadTable;  // loading: entry n

private:
    template <class T>
    CArchive& WriteLE(T value, int size)
    {
        BYTE bytes[8];
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<BYTE>(static_cast<unsigned long long>(value) >> (8 * i));
        WriteBytes(bytes, static_cast<size_t>(size));
        return *this;
    }

    template <class T>
    CArchive& ReadLE(T& value, int size)
    {
        BYTE bytes[8];
        ReadBytes(bytes, static_cast<size_t>(size));
        unsigned long long result = 0;
        for (int i = 0; i < size; ++i)
            result |= static_cast<unsigned long long>(bytes[i]) << (8 * i);
        value = static_cast<T>(result);
        return *this;
    }

    WORD ReadWord();
    DWORD ReadDword();
    void ReadBytes(void* lpBuf, size_t nCount);
    void WriteBytes(const void* lpBuf, size_t nCount);
    void FillBuffer();
    [[noreturn]] void Throw(int cause) const;
    void CheckLoading() const;
    void CheckStoring() const;

    ULONGLONG ReadStringLength(bool& wide);
    void WriteStringLength(size_t nLength);
    CRuntimeClass* LoadClass(UINT& nSchema);
    CRuntimeClass* KnownClass(DWORD nIndex, UINT& nSchema) const;
    DWORD AddLoadEntry(void* p, bool isClass, UINT schema);
    DWORD AddStoreEntry(const void* p);
    void WriteIndex(DWORD nIndex, DWORD dwClassBit);

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    std::vector<BYTE> m_buffer;
    BYTE* m_cur;
    BYTE* m_end;
    std::unordered_map<const void*, DWORD> m_storeMap;  // storing: pointer to entry
    DWORD m_nMapCount = 1;                              // entry 0 is the null object
    int m_nDepth = 0;                                   // objects being read inside each other
};
