// The script library Audio. Channels 0 to 6 address one channel, -3 all of
// them; Play, Stop, Pause and SetVolume take -1 for all too. Any other number
// is refused with 1200 before the sound manager is asked. Numbers read as
// Lua reads them (anything else is 0); an optional boolean counts as passed
// when present at all, even as nil, and must then be a boolean.
#include "script/system/AudioLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"

#include <lua.hpp>

#include <cmath>

namespace {

// The codes a script reads as the last error. The sound manager answers with small numbers whose
// meaning differs from call to call: 2 becomes kErrorFileMissing after Load, kErrorNotLoaded after
// GetVolume and kErrorTagKind after GetOggTags. They are therefore translated function by
// function, and a table must not be shared between them.
const int kErrorFileMissing = 1000;
const int kErrorLoad = 1001;
const int kErrorPlay = 1101;
const int kErrorPause = 1102;
const int kErrorSeek = 1104;
const int kErrorStop = 1105;
const int kErrorChannel = 1200;
const int kErrorNotLoaded = 1201;
const int kErrorVolume = 1202;
const int kErrorLoadAll = 1204;
const int kErrorGetVolume = 1205;
const int kErrorPosition = 1206;
const int kErrorLengthAll = 1207;
const int kErrorLength = 1208;
const int kErrorTagsAll = 1210;
const int kErrorTagsOff = 1211;
const int kErrorTagKind = 1212;

// Scripts pass these as plain numbers, so the values must not be renumbered.
enum SeekType { seekStart = 0, seekEnd = 1, seekForward = 2, seekBack = 3, seekTo = 4 };

// Null without a document. The manager belongs to the document, so the functions ask for it at
// each use and keep no pointer.
CQZSoundManager* Sound(lua_State* L)
{
    CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr ? &doc->GetSoundManager() : nullptr;
}

// The channel argument, truncated toward zero; -1 means all channels where
// the function says so. FALSE (with 1200 set) for any other number.
BOOL CheckChannel(lua_State* L, int& nChannel, BOOL bMinusOneIsAll)
{
    nChannel = ScriptToInt(L, 1);
    // Turned into the one value the manager is given for all channels. For Play, -1 passes this
    // way; for GetVolume it stays -1 and is refused below.
    if (bMinusOneIsAll && nChannel == -1)
        nChannel = CQZSoundManager::kAllChannels;
    if ((nChannel >= 0 && nChannel < CQZSoundManager::kChannels) || nChannel == CQZSoundManager::kAllChannels)
        return TRUE;
    ScriptSetLastError(L, kErrorChannel);
    return FALSE;
}

// The common opening: the channel checked, and the manager (FALSE without a
// document: the channel is then as invalid as the sound system is off).
BOOL OpenCall(lua_State* L, int nArgs, int& nChannel, BOOL bMinusOneIsAll = FALSE)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, nArgs);
    if (!CheckChannel(L, nChannel, bMinusOneIsAll))
        return FALSE;
    // TRUE allows the caller to use Sound(L) without a null test, so this check must stay the last
    // condition.
    if (Sound(L) != nullptr)
        return TRUE;
    ScriptSetLastError(L, kErrorChannel);
    return FALSE;
}

// Maps a manager answer: 1 to 1200, 3 to the function's own failure code.
void SetResult(lua_State* L, int nResult, int nFailure)
{
    // An answer of 2 would come out as the failure code here; callers that count it as success
    // turn it into 0 first.
    ScriptSetLastError(L, nResult == 0 ? 0 : nResult == 1 ? kErrorChannel : nFailure);
}

int audio_GetCurrentPos(lua_State* L)
{
    int nChannel = 0;
    if (!OpenCall(L, 1, nChannel)) {
        lua_pushnumber(L, -1);
        return 1;
    }
    int nPosition = 0;
    const int nResult = Sound(L)->GetCurrentPos(nChannel, nPosition);
    // Indexed by the manager's answer, where 3 and 4 share a code. The range test below keeps an
    // unexpected answer from reading past the table.
    const int codes[] = {0, kErrorChannel, kErrorNotLoaded, kErrorPosition, kErrorPosition};
    ScriptSetLastError(L, nResult >= 0 && nResult <= 4 ? codes[nResult] : kErrorPosition);
    // The manager counts in milliseconds and scripts in seconds: 2500 gives 2.5. A failure gives
    // -1, which no valid position is confused with.
    lua_pushnumber(L, nResult == 0 ? nPosition / 1000.0 : -1);
    return 1;
}

int audio_Load(lua_State* L)
{
    int nChannel = 0;
    // OpenCall is not used here: the other arguments are read before the channel is judged, and a
    // missing manager counts as a load failure instead of a bad channel.
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString strFile = ScriptCheckString(L, 2);
    const BOOL bPlay = ScriptOptBooleanNilRefused(L, 3, TRUE);
    const BOOL bLoop = ScriptOptBooleanNilRefused(L, 4, FALSE);
    if (!CheckChannel(L, nChannel, FALSE))
        return 0;
    if (Sound(L) == nullptr) {
        ScriptSetLastError(L, kErrorLoad);
        return 0;
    }
    const int nResult = Sound(L)->Load(nChannel, ResolveSourcePath(strFile), bLoop);
    const int codes[] = {0, kErrorChannel, kErrorFileMissing, kErrorLoad, kErrorLoadAll};
    ScriptSetLastError(L, nResult >= 0 && nResult <= 4 ? codes[nResult] : kErrorLoad);
    // Playing is the default and is tried only after a successful load. Its failure replaces the 0
    // just set, while the file is not unloaded. Any answer but 0 counts, even the 2 that
    // audio_Play lets pass.
    if (nResult == 0 && bPlay && Sound(L)->Play(nChannel) != 0)
        ScriptSetLastError(L, kErrorPlay);
    return 0;
}

// Pause, Play and Stop: nothing loaded is no failure.
template <int (*Action)(CQZSoundManager&, int)>
int ChannelAction(lua_State* L, int nFailure)
{
    int nChannel = 0;
    if (!OpenCall(L, 1, nChannel, TRUE))
        return 0;
    const int nResult = Action(*Sound(L), nChannel);
    // With nFailure 1105, an answer of 2 sets 0, 1 sets 1200 and 3 sets 1105.
    SetResult(L, nResult == 2 ? 0 : nResult, nFailure);
    return 0;
}

// These three give the manager's methods the one signature that ChannelAction takes as its
// template argument.
int PauseChannel(CQZSoundManager& sound, int nChannel)
{
    return sound.Pause(nChannel, TRUE, TRUE);
}
int PlayChannel(CQZSoundManager& sound, int nChannel)
{
    return sound.Play(nChannel);
}
int StopChannel(CQZSoundManager& sound, int nChannel)
{
    return sound.Stop(nChannel);
}

int audio_Pause(lua_State* L)
{
    return ChannelAction<PauseChannel>(L, kErrorPause);
}
int audio_Play(lua_State* L)
{
    return ChannelAction<PlayChannel>(L, kErrorPlay);
}
int audio_Stop(lua_State* L)
{
    return ChannelAction<StopChannel>(L, kErrorStop);
}

// The target in milliseconds of a seek type; FALSE for an unknown type.
BOOL SeekTarget(int nType, int nLength, int nCurrent, double dAmount, double& dTarget)
{
    // Only whole seconds count, so 2.9 gives 2000. Working in double keeps a large amount from
    // overflowing before audio_Seek limits it.
    const double dStep = std::trunc(dAmount) * 1000;
    switch (nType) {
    case seekStart: dTarget = 1; return TRUE;
    case seekEnd: dTarget = nLength - 1; return TRUE;
    // With a length of 10000, 5 seconds forward from 8000 would be 13000 and stops at 9999; 5
    // seconds back from 3000 would be -2000 and stops at 0. An absolute target is not limited to
    // the length here.
    case seekForward: dTarget = std::min(nCurrent + dStep, nLength - 1.0); return TRUE;
    case seekBack: dTarget = std::max(nCurrent - dStep, 0.0); return TRUE;
    case seekTo: dTarget = dStep; return TRUE;
    default: return FALSE;
    }
}

int audio_Seek(lua_State* L)
{
    int nChannel = 0;
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const int nType = ScriptToInt(L, 2);
    const double dAmount = ScriptOptInt(L, 3, 0);
    if (!CheckChannel(L, nChannel, FALSE))
        return 0;
    // A missing manager is treated as length 0, so the one test below covers both cases and the
    // later uses of Sound(L) need no test.
    const int nLength = Sound(L) != nullptr ? Sound(L)->GetLength(nChannel) : 0;
    if (nLength == 0) {
        ScriptSetLastError(L, nChannel == CQZSoundManager::kAllChannels ? kErrorLengthAll : kErrorLength);
        return 0;
    }
    int nCurrent = 0;
    // The answer is not looked at; nCurrent starts at 0 for a call that writes nothing. Only the
    // two relative seek types use it.
    Sound(L)->GetCurrentPos(nChannel, nCurrent);
    double dTarget = 0;
    // NaN is refused here because the limits below would not reliably remove it before the
    // conversion to int.
    if (!SeekTarget(nType, nLength, nCurrent, dAmount, dTarget) || std::isnan(dTarget)) {
        ScriptSetLastError(L, kErrorSeek);
        return 0;
    }
    // Converting a double outside the range of int is undefined, so the target is limited first.
    dTarget = std::max(std::min(dTarget, static_cast<double>(INT_MAX)), static_cast<double>(INT_MIN));
    // Unlike in Play or SetVolume, an answer of 2 is not forgiven and sets kErrorSeek.
    SetResult(L, Sound(L)->Seek(nChannel, static_cast<int>(dTarget)), kErrorSeek);
    return 0;
}

int audio_SetVolume(lua_State* L)
{
    int nChannel = 0;
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const double dVolume = ScriptToNumber(L, 2);
    if (!CheckChannel(L, nChannel, TRUE))
        return 0;
    if (Sound(L) == nullptr) {
        ScriptSetLastError(L, kErrorVolume);
        return 0;
    }
    // NaN becomes 0, then the value is limited to 0 to 255 and its fraction dropped: 300 gives
    // 255, -5 gives 0 and 127.9 gives 127.
    const int nVolume = std::isnan(dVolume) ? 0 : static_cast<int>(std::max(0.0, std::min(dVolume, 255.0)));
    const int nResult = Sound(L)->SetVolume(nChannel, nVolume);
    // As with Play and Stop, an answer of 2 is no failure.
    SetResult(L, nResult == 2 ? 0 : nResult, kErrorVolume);
    return 0;
}

int audio_GetVolume(lua_State* L)
{
    int nChannel = 0;
    int nVolume = 0;
    if (OpenCall(L, 1, nChannel)) {
        const int nResult = Sound(L)->GetVolume(nChannel, nVolume);
        ScriptSetLastError(L, nResult == 0   ? 0
                              : nResult == 1 ? kErrorChannel
                              : nResult == 2 ? kErrorNotLoaded
                                             : kErrorGetVolume);
        // Whatever a failed call may have written is dropped, so every failure returns 0. A volume
        // of 0 looks the same, and only the code tells them apart.
        if (nResult != 0)
            nVolume = 0;
    }
    lua_pushnumber(L, nVolume);
    return 1;
}

int audio_SetLooping(lua_State* L)
{
    int nChannel = 0;
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const BOOL bLoop = ScriptOptBooleanNilRefused(L, 2, TRUE);
    // Without a manager the function leaves quietly and sets no code of its own.
    if (!CheckChannel(L, nChannel, FALSE) || Sound(L) == nullptr)
        return 0;
    Sound(L)->SetLooping(nChannel, bLoop);
    ScriptSetLastError(L, 0);
    return 0;
}

int audio_GetLength(lua_State* L)
{
    int nChannel = 0;
    if (!OpenCall(L, 1, nChannel)) {
        lua_pushnumber(L, -1);
        return 1;
    }
    ScriptSetLastError(L, 0);
    // The manager's length is passed on without a failure check: a length of 0 returns 0 with code
    // 0, while -1 is kept for a call that could not be opened.
    lua_pushnumber(L, Sound(L)->GetLength(nChannel) / 1000.0);
    return 1;
}

int audio_GetFilename(lua_State* L)
{
    int nChannel = 0;
    const BOOL bValid = OpenCall(L, 1, nChannel);
    if (bValid)
        ScriptSetLastError(L, 0);
    // The manager is asked only in the valid branch, since Sound(L) may be null after a refused
    // opening.
    ScriptPushText(L, bValid ? Sound(L)->GetFilename(nChannel) : CString());
    return 1;
}

int audio_IsLooping(lua_State* L)
{
    int nChannel = 0;
    const BOOL bValid = OpenCall(L, 1, nChannel);
    if (bValid)
        ScriptSetLastError(L, 0);
    // The && keeps the manager from being reached after a refused opening; the script then gets
    // false.
    lua_pushboolean(L, bValid && Sound(L)->IsLooping(nChannel));
    return 1;
}

// ToggleMute and TogglePlay report the manager's answer itself.
int audio_ToggleMute(lua_State* L)
{
    int nChannel = 0;
    // SetResult is bypassed, so an answer of 3 reaches the script as 3 and not as one of the codes
    // above.
    if (OpenCall(L, 1, nChannel))
        ScriptSetLastError(L, Sound(L)->ToggleMute(nChannel));
    return 0;
}

int audio_TogglePlay(lua_State* L)
{
    int nChannel = 0;
    if (OpenCall(L, 1, nChannel))
        ScriptSetLastError(L, Sound(L)->TogglePlay(nChannel));
    return 0;
}

int audio_GetOggTags(lua_State* L)
{
    int nChannel = 0;
    if (!OpenCall(L, 1, nChannel)) {
        lua_pushnil(L);
        return 1;
    }
    // The list owns its tags and frees them on return, so the names and values must be pushed
    // before the function ends.
    COggTagList tags;
    const int nResult = Sound(L)->GetOggTags(nChannel, tags);
    const int codes[] = {0, kErrorChannel, kErrorTagKind, kErrorTagsOff, kErrorTagsAll, kErrorNotLoaded};
    ScriptSetLastError(L, nResult >= 0 && nResult <= 5 ? codes[nResult] : kErrorChannel);
    if (nResult != 0) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    for (const std::unique_ptr<COggTag>& pTag : tags) {
        ScriptPushText(L, pTag->m_strName);
        ScriptPushText(L, pTag->m_strValue);
        // Takes the value and the name off the stack and leaves the table on top for the next
        // round. A name that occurs twice keeps its last value.
        lua_settable(L, -3);
    }
    return 1;
}

const luaL_Reg kAudioFunctions[] = {{"GetCurrentPos", audio_GetCurrentPos},
                                    {"Load", audio_Load},
                                    {"Pause", audio_Pause},
                                    {"Play", audio_Play},
                                    {"Stop", audio_Stop},
                                    {"Seek", audio_Seek},
                                    {"SetVolume", audio_SetVolume},
                                    {"GetVolume", audio_GetVolume},
                                    {"SetLooping", audio_SetLooping},
                                    {"GetLength", audio_GetLength},
                                    {"GetFilename", audio_GetFilename},
                                    {"IsLooping", audio_IsLooping},
                                    {"ToggleMute", audio_ToggleMute},
                                    {"TogglePlay", audio_TogglePlay},
                                    {"GetOggTags", audio_GetOggTags},
                                    {nullptr, nullptr}};

}  // namespace

void RegisterAudioLib(lua_State* L)
{
    // Fills the global table Audio, creating it if it does not exist, and leaves that table on the
    // stack.
    luaL_register(L, "Audio", kAudioFunctions);
}
