/*
 * Defines the test classes' runtime class records, with their schemas.
 */
#include "ArchiveTestSupport.h"

IMPLEMENT_SERIAL(CTestLeaf, CObject, 1)
IMPLEMENT_SERIAL(CTestItem, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CTestFixed, CObject, 2)
IMPLEMENT_DYNCREATE(CTestCreatable, CObject)
