// What a frame needs to create its view for a document.
#pragma once

class CDocument;
class CFrameWnd;
class CSingleDocTemplate;
class CView;
struct CRuntimeClass;

struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CSingleDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
