/*
 * Checks the runtime class records, from lookup by name to creation, derivation and schema
 * numbers, and then the exception classes built on them. The exception tests cover the message
 * text, who frees the object, and how ReportError hands its message to an installed procedure.
 * That procedure is shared by the whole program, so the test that installs one must take it out
 * again.
 */
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

TEST(CRuntimeClass, RegisteredClassesAreFoundAndCreatedByExactName)
{
    EXPECT_EQ(CRuntimeClass::FromName("CTestItem"), RUNTIME_CLASS(CTestItem));
    EXPECT_EQ(CRuntimeClass::FromName("CObList"), RUNTIME_CLASS(CObList));
    EXPECT_EQ(CRuntimeClass::FromName("ctestitem"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CTestIte"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);

    // The new object belongs to the caller. Being creatable by name does not make a class
    // serializable, as the checks below show.
    CObject* pOb = CRuntimeClass::CreateObject("CTestCreatable");
    ASSERT_NE(pOb, nullptr);
    EXPECT_TRUE(pOb->IsKindOf(RUNTIME_CLASS(CTestCreatable)));
    EXPECT_FALSE(pOb->IsSerializable());
    delete pOb;
    EXPECT_EQ(CRuntimeClass::CreateObject("CException"), nullptr);  // dynamic only
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
}

TEST(CRuntimeClass, DerivationAndSchemas)
{
    CArchiveException e(CArchiveException::badClass);
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(e.IsKindOf(RUNTIME_CLASS(CFileException)));
    EXPECT_STREQ(e.GetRuntimeClass()->m_lpszClassName, "CArchiveException");

    EXPECT_TRUE(CTestLeaf().IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CTestLeaf)->m_wSchema, 1u);
    // The versionable mark is a flag combined with the schema number, so this class has schema 1
    // plus the flag, where CTestLeaf has a bare 1.
    EXPECT_EQ(RUNTIME_CLASS(CTestItem)->m_wSchema, VERSIONABLE_SCHEMA | 1);
    EXPECT_EQ(RUNTIME_CLASS(CTestItem)->m_nObjectSize, static_cast<int>(sizeof(CTestItem)));
}

TEST(CException, MessagesFitTheCallersBuffer)
{
    CFileException e(CFileException::fileNotFound, 2, "C:\\x.dat");
    char buffer[256];
    // Starts at a value other than 0 to prove that the call really writes the help context.
    UINT help = 99;
    ASSERT_TRUE(e.GetErrorMessage(buffer, sizeof(buffer), &help));
    EXPECT_STREQ(buffer, "C:\\x.dat: The file could not be located.");
    EXPECT_EQ(help, 0u);
    // Five bytes hold four characters and the terminator. A shortened message still counts as
    // success; only a buffer of size 0 fails.
    char small[5];
    ASSERT_TRUE(e.GetErrorMessage(small, sizeof(small)));
    EXPECT_STREQ(small, "C:\\x");
    EXPECT_FALSE(e.GetErrorMessage(small, 0));

    CException* heap = new CMemoryException;
    heap->Delete();  // freed; ASan would report a leak otherwise
    CInvalidArgException onStack;
    // Without this, Delete would try to free an object that never came from the heap.
    onStack.m_bAutoDelete = FALSE;
    onStack.Delete();  // stays
}

TEST(CException, ReportErrorGoesThroughTheInstalledProcedure)
{
    CArchiveException e(CArchiveException::endOfFile);
    EXPECT_EQ(e.ReportError(), 0);  // nothing installed
    // Static, so that the lambda can use them without a capture; one with captures would not
    // convert to a plain function pointer.
    static CString shown;
    static UINT shownType = 0;
    AfxSetReportErrorProc([](LPCTSTR text, UINT nType, UINT) {
        shown = text;
        shownType = nType;
        return 7;
    });
    EXPECT_EQ(e.ReportError(0x30), 7);
    EXPECT_EQ(shown, "Reached end of file while reading an object.");
    EXPECT_EQ(shownType, 0x30u);
    CException plain;
    plain.ReportError();
    EXPECT_EQ(shown, "");  // no message of its own
    AfxSetReportErrorProc(nullptr);
}
