// The QuickTime control's movie object, by dispatch id, and what hangs off
// it: the listener collection that tells the control which movie events to
// raise, and the parameter objects that come with an event. Every call
// throws COleDispatchException when the movie refuses it or fails.
#pragma once

#include "platform/afxwin/COleDispatchDriver.h"

class CQTMovie : public COleDispatchDriver
{
public:
    // Four-character codes, the first character the most significant byte.
    static const long kEventClassState = 0x73746174;  // 'stat'
    static const long kEventRate = 0x72617465;        // 'rate'
    static const long kEventMovieEnd = 0x6D656E64;    // 'mend'

    BOOL GetMute();
    void SetMute(BOOL bMute);
    float GetVolume();
    void SetVolume(float volume);
    void SetAutoPlay(BOOL bAutoPlay);
    long GetDuration();
    void SetLoop(BOOL bLoop);
    float GetRate();
    long GetTime();
    void SetTime(long nTime);
    long GetTimeScale();
    void Pause();
    void Play(double rate);
    void SetMovieLoaded();
    // Asks for the state events 'rate' and 'mend' through the movie's
    // listener collection.
    void AddListeners();

    // The new rate an event's parameter object holds; FALSE when it answers
    // anything but a 4-byte float.
    static BOOL ReadEventRate(LPDISPATCH pParameters, float& rate);
};
