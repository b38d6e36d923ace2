// What the in-process sound tests stand on: an application whose sound kit
// started on the null output (it keeps real time and needs no device), and
// a document built after it, so its sound manager is started.
#pragma once

#include "core/app/CRuntimeApp.h"
#include "core/document/CRuntimeDoc.h"
#include "platform/soundkit/SoundKit.h"
#include "tests/testpaths/TestPaths.h"

#include <string>

class SoundKitOnNullOutput
{
public:
    SoundKitOnNullOutput()
    {
        SoundKit_SetOutput(SOUNDKIT_OUTPUT_NULL);
        m_bStarted = SoundKit_Init(44100, 11, 0);
        m_app.m_bSoundInitialized = m_bStarted;
    }
    ~SoundKitOnNullOutput()
    {
        SoundKit_Close();
        SoundKit_SetOutput(SOUNDKIT_OUTPUT_DEFAULT);
    }
    SoundKitOnNullOutput(const SoundKitOnNullOutput&) = delete;
    SoundKitOnNullOutput& operator=(const SoundKitOnNullOutput&) = delete;

    bool IsStarted() const { return m_bStarted; }

private:
    CRuntimeApp m_app;
    bool m_bStarted = false;
};

// The fixtures tests/platform/soundkit makes at build time.
inline std::string SoundFixture(const std::string& name)
{
    return TestPath(QZ_BUILD_DIR "/sound-fixtures/") + name;
}
