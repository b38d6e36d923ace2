// What the slide show tests share: a clock stepped by hand (the worker then
// runs no thread of its own), an owner that records what the show reports,
// a surface that records what is blended, and a control whose decoder is a
// stand-in: a path "WxH" or "WxH:anything" decodes to an opaque image of
// that size, "bad" to nothing, any other path to 100 x 80.
#pragma once

#include "ui/image/CISImageEx.h"
#include "ui/slideshow/CQZSlideShowCtrl.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CManualClock : public CSlideShowClock
{
public:
    DWORD Now() const override { return m_nNow; }
    BOOL RunsWorker() const override { return FALSE; }
    void Advance(DWORD nMilliseconds) { m_nNow += nMilliseconds; }

private:
    std::atomic<DWORD> m_nNow{1000};
};

class CRecordingOwner : public CSlideShowOwner
{
public:
    struct Record
    {
        std::mutex lock;
        std::vector<int> codes;
        std::vector<uintptr_t> cookies;
        int nInvalidations = 0;
    };
    explicit CRecordingOwner(Record& record) : m_record(record) {}
    void Post(int nCode, uintptr_t nCookie) override
    {
        std::lock_guard<std::mutex> lock(m_record.lock);
        m_record.codes.push_back(nCode);
        m_record.cookies.push_back(nCookie);
    }
    void Invalidate(const RECT&) override
    {
        std::lock_guard<std::mutex> lock(m_record.lock);
        ++m_record.nInvalidations;
    }

private:
    Record& m_record;
};

class CRecordingSurface : public CSlideSurface
{
public:
    struct BlendCall
    {
        int nWidth, nHeight;
        POINT topLeft;
        BYTE nOpacity;
    };
    explicit CRecordingSurface(const RECT& clip) : m_clip(clip) {}
    RECT GetClipBox() const override { return m_clip; }
    void Blend(const CISImageEx& image, POINT topLeft, BYTE nOpacity) override
    {
        // Reading every pixel lets the sanitizers see a freed image.
        unsigned nSum = 0;
        const BYTE* pPixel = image.GetPixelBuffer();
        for (int i = 0; i < image.GetWidth() * image.GetHeight() * 4; ++i)
            nSum += pPixel[i];
        m_nChecksum += nSum;
        blends.push_back({image.GetWidth(), image.GetHeight(), topLeft, nOpacity});
    }
    std::vector<BlendCall> blends;

private:
    RECT m_clip;
    unsigned m_nChecksum = 0;
};

class CStandInCtrl : public CQZSlideShowCtrl
{
public:
    std::atomic<int> nDecodes{0};

protected:
    BOOL LoadSlideImage(CISImageEx& image, const CString& strPath) override
    {
        ++nDecodes;
        if (strPath == "bad")
            return FALSE;
        int nWidth = 100, nHeight = 80;
        std::sscanf(strPath, "%dx%d", &nWidth, &nHeight);
        if (image.Allocate(nWidth, nHeight, 32) != ISR_OK)
            return FALSE;
        std::memset(image.GetPixelBuffer(), 0xFF, static_cast<size_t>(nWidth) * nHeight * 4);
        return TRUE;
    }
};

// A control with the stand-in decoder reporting to a record, on the clock.
struct SlideShowRig
{
    explicit SlideShowRig(const RECT& rect = {0, 0, 200, 160})
    {
        control.SetClock(&clock);
        control.SetOwner(std::make_unique<CRecordingOwner>(record));
        control.SetNotifyCookie(7);
        control.SetRect(rect);
    }
    std::vector<int> TakeCodes()
    {
        std::lock_guard<std::mutex> lock(record.lock);
        std::vector<int> codes;
        codes.swap(record.codes);
        return codes;
    }
    // One interval later, as the worker would: its commands, then its tick.
    void AdvanceSlide()
    {
        control.GetThread().RunPendingCommands();
        clock.Advance(static_cast<DWORD>(control.GetInterval()));
        control.GetThread().Tick();
        control.GetThread().RunPendingCommands();
    }
    void AddSlides(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            control.AddSlide(CString("100x80:") + CString(std::to_string(i).c_str()), -1);
    }

    CManualClock clock;
    CRecordingOwner::Record record;
    CStandInCtrl control;
};
