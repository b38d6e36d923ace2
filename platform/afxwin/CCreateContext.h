// What a frame needs to create its view for a document.
#pragma once

class CDocument;
struct CRuntimeClass;

struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
};
