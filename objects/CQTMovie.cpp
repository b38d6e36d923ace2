/*
 * Reads, writes and runs the movie object's members through its dispatch interface, which must be
 * attached to the driver first. The getters go through one template, while the setters and
 * commands call InvokeHelper directly. Event handling has two halves: AddListeners fetches a
 * collection object from the movie and registers two event kinds with it, and ReadEventRate
 * decodes the parameter object that comes with an event.
 */
#include "objects/CQTMovie.h"

namespace {
enum : DISPID {
    idMute = 1008,
    idVolume = 1010,
    idAutoPlay = 1012,
    idDuration = 1032,
    idLoop = 1049,
    idRate = 1066,
    idTime = 1081,
    idTimeScale = 1082,
    idPause = 10022,
    idPlay = 10023,
    idMovieLoaded = 721169,
    idEventListeners = 721170,
    idAddListener = 659457,
    idGetParameter = 659464,
};

VARIANT IntVariant(long nValue)
{
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = nValue;
    return value;
}

// The vt passed in must fit T, because InvokeHelper writes the result through an untyped pointer:
// VT_BOOL goes with BOOL, VT_R4 with float, VT_I4 with long and VT_DISPATCH with LPDISPATCH.
template <class T>
T GetValue(COleDispatchDriver& driver, DISPID id, VARTYPE vt)
{
    T value{};
    driver.InvokeHelper(id, DISPATCH_PROPERTYGET, vt, &value, nullptr);
    return value;
}
}  // namespace

BOOL CQTMovie::GetMute()
{
    return GetValue<BOOL>(*this, idMute, VT_BOOL);
}

void CQTMovie::SetMute(BOOL bMute)
{
    InvokeHelper(idMute, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BOOL, bMute);
}

float CQTMovie::GetVolume()
{
    return GetValue<float>(*this, idVolume, VT_R4);
}

void CQTMovie::SetVolume(float volume)
{
    // A float passed through variable arguments travels as a double, and InvokeHelper reads a
    // double for VTS_R4.
    InvokeHelper(idVolume, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_R4, static_cast<double>(volume));
}

void CQTMovie::SetAutoPlay(BOOL bAutoPlay)
{
    InvokeHelper(idAutoPlay, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BOOL, bAutoPlay);
}

long CQTMovie::GetDuration()
{
    return GetValue<long>(*this, idDuration, VT_I4);
}

void CQTMovie::SetLoop(BOOL bLoop)
{
    InvokeHelper(idLoop, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BOOL, bLoop);
}

float CQTMovie::GetRate()
{
    return GetValue<float>(*this, idRate, VT_R4);
}

long CQTMovie::GetTime()
{
    return GetValue<long>(*this, idTime, VT_I4);
}

void CQTMovie::SetTime(long nTime)
{
    InvokeHelper(idTime, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_I4, nTime);
}

// Times and durations count in units of this scale: at 600 units a second, a duration of 1800 is 3
// seconds.
long CQTMovie::GetTimeScale()
{
    return GetValue<long>(*this, idTimeScale, VT_I4);
}

void CQTMovie::Pause()
{
    InvokeHelper(idPause, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CQTMovie::Play(double rate)
{
    // The method takes its rate as a VARIANT, so the double is wrapped as VT_R8 and passed by
    // address.
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_R8;
    value.dblVal = rate;
    InvokeHelper(idPlay, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &value);
}

void CQTMovie::SetMovieLoaded()
{
    InvokeHelper(idMovieLoaded, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_I4, 1L);
}

void CQTMovie::AddListeners()
{
    // The driver takes over the reference the getter returned and releases it on leaving the
    // function, also when a call throws.
    COleDispatchDriver listeners(GetValue<LPDISPATCH>(*this, idEventListeners, VT_DISPATCH));
    const VARIANT zero = IntVariant(0);
    for (long nEvent : {kEventRate, kEventMovieEnd}) {
        listeners.InvokeHelper(idAddListener, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4 VTS_I4 VTS_VARIANT VTS_VARIANT,
                               kEventClassState, nEvent, &zero, &zero);
    }
}

BOOL CQTMovie::ReadEventRate(LPDISPATCH pParameters, float& rate)
{
    // FALSE turns off the automatic release, so the reference stays with the caller.
    COleDispatchDriver parameters(pParameters, FALSE);
    VARIANT answer;
    ::VariantInit(&answer);
    parameters.InvokeHelper(idGetParameter, DISPATCH_METHOD, VT_VARIANT, &answer, VTS_I4, kEventRate);
    // The type is noted before VariantClear resets it to VT_EMPTY; for an answer of another type,
    // such as VT_R8, rate keeps its old value.
    const BOOL bFloat = answer.vt == VT_R4;
    if (bFloat)
        rate = answer.fltVal;
    ::VariantClear(&answer);
    return bFloat;
}
