// The script library Video. The player exists only while the object's page
// or dialog is shown; while it does not, the functions change the stored
// settings alone and answer their failure values with code 0. Volumes are
// 0 to 100 for scripts and hundredths of a decibel for the player.
#include "script/objects/VideoLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CQuorvelaVideoObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

#include <cmath>

namespace {

// Lets scripts load, play, seek and configure Video objects. The playback functions share one
// path: read the arguments, find the object with FindVideo, ask it for its live player and turn
// the player's answer into a result and a code. SetProperties instead walks a table of keys that
// write the object's fields, or leave marks and deferred values, and then carries out the effects
// in a fixed order. GetProperties reads the same keys back through kVideoKind.
const ObjectLibrary kVideo = {CQuorvelaBaseObject::typeVideo, RUNTIME_CLASS(CQuorvelaVideoObject), TRUE};

const int kErrorNotOpened = 1001;
const int kErrorFullScreen = 1032;
const int kErrorPlay = 1101;
const int kErrorPause = 1102;
const int kErrorCannotSeek = 1103;
const int kErrorSeek = 1104;
const int kErrorStop = 1105;
// The bottom of the player's volume scale: PlayerVolume gives it for 0, and ScriptVolume reads it,
// or anything lower, as 0.
const long kSilent = -10000;

// Marks the table leaves for the finishing.
const UINT kMarkVideoFile = 2;
// The marks are bits collected in nKindMarks together with kMarkRecreate, so a new one needs a bit
// that none of them uses.
const UINT kMarkSkinFile = 4;

using V = CQuorvelaVideoObject;

V& Video(const PropertyTarget& target)
{
    // The cast is unchecked, so the target must have been made from a video object.
    return static_cast<V&>(*target.pObject);
}

CQuorvelaVideoObject* FindVideo(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaVideoObject*>(ObjectFind(L, kVideo, pszName, TRUE));
}

// ------------------------------------------------------------- properties

// Kept until the table's panel style is known.
void ApplySkinFile(lua_State* L, int nValue, PropertyApplication& app)
{
    app.strDeferred = lua_tostring(L, nValue);
    // The recreate mark is set at once, before the panel style is known. The player is therefore
    // made again even if the path is dropped later because the panel is not skinned.
    app.nKindMarks |= kMarkSkinFile | kMarkRecreate;
}

// The loop flag changes only with a player to take it.
void ApplyLoop(lua_State* L, int nValue, PropertyApplication& app)
{
    V& video = Video(app.target);
    CDirectShowPlayerWnd* player = video.GetLivePlayer();
    if (player == nullptr)
        return;
    video.m_bLoop = lua_toboolean(L, nValue) ? 1 : 0;
    // SetFileName is handed the loop flag here, not a path; the path of the movie goes to
    // LoadMovie.
    player->SetFileName(video.m_bLoop);
}

// This key and the next are written out in full because each needs its own apply function; reading
// them back is a plain field push.
const PropertyKey kKeySkinFile = {"SkinFile", LUA_TSTRING, PushField<&V::m_strSkinFile, String>, ApplySkinFile};
const PropertyKey kKeyLoop = {"Loop", LUA_TBOOLEAN, PushField<&V::m_bLoop, Boolean>, ApplyLoop};

constexpr auto kVideoKeys =
    JoinKeys(&kKeyVideoFile, &kKeyVideoStageColor, &kKeyVideoScalingMode, &kKeyVideoCPStyle, &kKeySkinFile,
             &kKeyVideoCPTime, &kKeyVideoPanelColor, &kKeyVideoTextColor, &kKeyVideoControlButtons, &kKeyVideoSlider,
             &kKeyVideoAutoStart, &kKeyLoop, &kKeyVideoBorder, &kKeyObjectName, kStateKeys, kRectKeys, kMouseKeys,
             &kKeyVideoMaskFile, &kKeyVideoApplyCustomMask, &kKeyVideoFitToObject, kAnchorKeys, &kKeyWindowHandle);

// The table's effects that wait for the whole table; the player is loaded,
// reshaped and, for a changed look, made again by the next paint.
struct MaskState
{
    // The three mask settings as they were before the table was applied. ReshapePlayer compares
    // them with the object's fields afterwards to see whether the shape has to change.
    int bApply;
    int bFit;
    CString strFile;
};

// Writes nCode only on failure, so an earlier code from the move survives a successful load and is
// replaced by a failed one. Without a player nothing is loaded and the path just stays in the
// object.
void LoadIntoLivePlayer(CQuorvelaVideoObject& video, int& nCode)
{
    CDirectShowPlayerWnd* player = video.GetLivePlayer();
    if (player == nullptr)
        return;
    // The loop flag goes in before the movie is loaded, the same order as in Load.
    player->SetFileName(video.m_bLoop);
    // Playing is tried only after the movie has opened, so a script sees kErrorNotOpened rather
    // than kErrorPlay when the file is the trouble.
    if (!player->LoadMovie(ResolveSourcePath(video.m_strVideoFile)))
        nCode = kErrorNotOpened;
    else if (video.m_bAutoStart && !player->Play())
        nCode = kErrorPlay;
}

void ReshapePlayer(CQuorvelaVideoObject& video, const MaskState& before)
{
    if (video.GetControlWnd(FALSE) == nullptr)
        return;
    // Nothing to do when all three settings are unchanged, which spares a table that only sets,
    // say, AutoStart from rebuilding the shape.
    if (before.bApply == video.m_bApplyCustomMask && before.bFit == video.m_bFitToObject &&
        before.strFile == video.m_strMaskFile)
        return;
    // Also reached when the mask was off all along and only MaskFile or FitToObject changed; the
    // new values then wait in the fields until the mask is switched on.
    if (!video.m_bApplyCustomMask) {
        video.RemoveMaskFromPlayer();
        return;
    }
    video.ApplyMask();
    video.ApplyMaskToPlayer();
}

// ----------------------------------------------------------------- volume

int ScriptVolume(long nVolume)
{
    // Has to come before the formula, which would turn -10000 into 10 to the power 0, that is 1,
    // and report a silent player as audible.
    if (nVolume <= kSilent)
        return 0;
    // Values above 0 count as 0, the full volume, so the result cannot exceed 100.
    const long volume = nVolume > 0 ? 0 : nVolume;
    // The scale is logarithmic: -1505 gives 10 to the power 8495 / 5000, about 50, and 0 gives 10
    // to the power 2, which is 100.
    return static_cast<int>(std::round(std::pow(10.0, (volume + 10000) / 5000.0)));
}

// The inverse of ScriptVolume: 100 becomes 0, 50 becomes -1505 and 2 becomes -8495. Values above
// 100 would come out positive, so the caller limits the range first.
long PlayerVolume(int nVolume)
{
    if (nVolume <= 0)
        return kSilent;
    // The logarithm of 1 is 0, so the formula would give -10000, the same as silence. With -9500
    // the volume 1 stays apart from 0, and ScriptVolume turns it back into 1 (10 to the power 0.1
    // is about 1.26, rounded).
    if (nVolume == 1)
        return -9500;
    return static_cast<long>(std::round(-10000 + 5000 * std::log10(static_cast<double>(nVolume))));
}

// ---------------------------------------------------------------- functions

int video_GetCurrentPos(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    CDirectShowPlayerWnd* player = video->GetLivePlayer();
    // -1 stands both for a missing object and for a missing player; the code tells them apart,
    // kErrorObjectNotFound against 0.
    return ObjectNumberResult(L, 0, player != nullptr ? player->GetCurrentPos() : -1);
}

int video_GetFilename(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    // Answered from the stored setting, so it works without a player, and it is resolved here
    // because the field may hold an unresolved path.
    return ObjectTextResult(L, 0, ResolveSourcePath(video->m_strVideoFile));
}

int video_GetLength(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, 0);
    CDirectShowPlayerWnd* player = video->GetLivePlayer();
    // Unlike the position, a length without a player is 0, not -1, so a script cannot tell it from
    // an empty movie by the value alone.
    return ObjectNumberResult(L, 0, player != nullptr ? player->GetLength() : 0);
}

int video_GetState(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, 0);
    CDirectShowPlayerWnd* player = video->GetLivePlayer();
    return ObjectNumberResult(L, 0, player != nullptr ? player->GetState() : 0);
}

int video_GetVolume(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    CDirectShowPlayerWnd* player = video->GetLivePlayer();
    // The player's hundredths of a decibel are converted back, so a script reads the scale it uses
    // in SetVolume.
    return ObjectNumberResult(L, 0, player != nullptr ? ScriptVolume(player->GetVolume()) : -1);
}

int video_IsFullScreen(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectBooleanResult(L, kErrorObjectNotFound, FALSE);
    CDirectShowPlayerWnd* player = video->GetLivePlayer();
    return ObjectBooleanResult(L, 0, player != nullptr && player->IsFullScreen());
}

int video_Load(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString file = ScriptCheckString(L, 2);
    const BOOL autoPlay = ScriptOptBooleanNilRefused(L, 3, FALSE);
    const BOOL loop = ScriptOptBooleanNilRefused(L, 4, FALSE);
    CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Stored before the player is asked for, so the new path is kept when there is no player and
    // also when the movie then fails to open.
    video->m_strVideoFile = ResolveSourcePath(file);
    CDirectShowPlayerWnd* player = video->GetLivePlayer();
    if (player == nullptr)
        return ObjectNoResult(L, 0);
    // Reached only with a live player: without one the loop argument is dropped, as ApplyLoop does
    // with the property. The autoplay argument is not stored in either case.
    video->m_bLoop = loop ? 1 : 0;
    player->SetFileName(loop);
    if (!player->LoadMovie(video->m_strVideoFile))
        return ObjectNoResult(L, kErrorNotOpened);
    if (autoPlay && !player->Play())
        return ObjectNoResult(L, kErrorPlay);
    return ObjectNoResult(L, 0);
}

// Play, Pause and Stop: the player's answer, or code 0 while there is none.
int Transport(lua_State* L, BOOL (CDirectShowPlayerWnd::*operation)(), int nFailure)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CDirectShowPlayerWnd* player = video->GetLivePlayer();
    if (player == nullptr)
        return ObjectNoResult(L, 0);
    // The operation comes in as a member pointer, so the three functions differ only in it and in
    // the code given when the player answers FALSE.
    return ObjectNoResult(L, (player->*operation)() ? 0 : nFailure);
}

int video_Pause(lua_State* L)
{
    return Transport(L, &CDirectShowPlayerWnd::Pause, kErrorPause);
}
int video_Play(lua_State* L)
{
    return Transport(L, &CDirectShowPlayerWnd::Play, kErrorPlay);
}
int video_Stop(lua_State* L)
{
    return Transport(L, &CDirectShowPlayerWnd::Stop, kErrorStop);
}

// The target of a seek, kept between the start and the end of the movie
// for the relative types; -1 for an unknown type.
double SeekTarget(int nType, double amount, double length, double position)
{
    // Type 0 is the start, 1 the end, 2 forward by the amount, 3 back by it and 4 an absolute
    // position. With a length of 60 and a position of 50, an amount of 20 gives 60 for type 2, 30
    // for type 3 and 20 for type 4. Amount, length and position must share one unit, since they
    // are added and compared directly.
    switch (nType) {
    case 0: return 0;
    case 1: return length;
    case 2: return std::fmax(0.0, std::fmin(position + amount, length));
    case 3: return std::fmin(length, std::fmax(position - amount, 0.0));
    case 4: return std::fmax(0.0, std::fmin(amount, length));
    default: return -1;
    }
}

int video_Seek(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int type = ScriptToInt(L, 2);
    // The amount may be left out, as types 0 and 1 do not use it; lua_tonumber also gives 0 for a
    // value that is not a number.
    double amount = lua_gettop(L) >= 3 ? lua_tonumber(L, 3) : 0;
    // fmin and fmax ignore a NaN operand and return the other one, so a NaN would send types 2 and
    // 4 to the end of the movie. As 0 it means no movement for the relative types.
    if (std::isnan(amount))
        amount = 0;
    const CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CDirectShowPlayerWnd* player = video->GetLivePlayer();
    if (player == nullptr)
        return ObjectNoResult(L, 0);
    // Asked before a target is worked out, so a movie that cannot seek has its own code and is not
    // confused with a failed seek.
    if (!player->CanSeek())
        return ObjectNoResult(L, kErrorCannotSeek);
    const double target = SeekTarget(type, amount, player->GetLength(), player->GetCurrentPos());
    // An unknown type arrives as -1 and is refused here, before the player is touched.
    if (target < 0 || !player->Seek(target))
        return ObjectNoResult(L, kErrorSeek);
    return ObjectNoResult(L, 0);
}

int video_SetFullScreen(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    // With only a name given, the call switches full screen on.
    const BOOL on = ScriptOptBooleanNilRefused(L, 2, TRUE);
    const CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CDirectShowPlayerWnd* player = video->GetLivePlayer();
    if (player == nullptr)
        return ObjectNoResult(L, 0);
    return ObjectNoResult(L, player->SetFullScreen(on) ? 0 : kErrorFullScreen);
}

int video_SetVolume(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    int volume = ScriptToInt(L, 2);
    // Limits the value to the range PlayerVolume expects: 150 is treated as 100, -5 as 0.
    volume = volume < 0 ? 0 : (volume > 100 ? 100 : volume);
    const CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The volume goes to the player only and is not written to the object here, so a call without
    // a player leaves nothing behind and still answers 0.
    if (CDirectShowPlayerWnd* player = video->GetLivePlayer())
        player->SetVolume(PlayerVolume(volume));
    return ObjectNoResult(L, 0);
}

// The walk, then in order: the sound and skin files the table's modes
// allow, the move, the movie into a live player, the shape, the redraw
// (with the player made again for a changed look), the anchors.
int video_SetProperties(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    const BOOL redraw = IsRedrawEnabled(RuntimeDocOf(L));
    CQuorvelaVideoObject* video = FindVideo(L, name);
    if (video == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Must be taken before the walk, which overwrites these very fields; later there would be no
    // difference for ReshapePlayer to find.
    const MaskState mask = {video->m_bApplyCustomMask, video->m_bFitToObject, video->m_strMaskFile};
    PropertyApplication app(VideoPropertyTarget(*video));
    WalkProperties(L, 2, MakePropertyKeyList(kVideoKeys), app);
    ApplyDeferredSoundFiles(app);
    // m_nCPStyle is read after the walk, so a CPStyle in the same table counts wherever the script
    // wrote it. For any other style the deferred path is dropped and the old m_strSkinFile stays.
    if ((app.nKindMarks & kMarkSkinFile) != 0 && video->m_nCPStyle == CQuorvelaVideoObject::panelSkinned)
        video->m_strSkinFile = ResolveSourcePath(app.strDeferred);
    const BOOL moved = app.RectChanged();
    // The walk has already changed m_rcRect; SetObjectPos carries the change through the document.
    // The page origin is taken off first: a left edge of 130 with an origin of 100 is passed on as
    // 30. Its result replaces the code so far.
    if (moved && app.pDocument != nullptr) {
        const POINT origin = GetPageOrigin();
        app.nCode = SetObjectPos(app.pDocument, app.pDocument->FindObject(video->m_strObjectName, kVideo.nType),
                                 video->m_rcRect.left - origin.x, video->m_rcRect.top - origin.y, FALSE);
    }
    if ((app.nKindMarks & kMarkVideoFile) != 0)
        LoadIntoLivePlayer(*video, app.nCode);
    ReshapePlayer(*video, mask);
    if (redraw) {
        // The rectangle from before the walk is repainted too, or the old picture would stay where
        // the object used to be.
        if (moved)
            RedrawActiveWindow(&app.rcBefore, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // Comes before the last redraw because RDW_UPDATENOW paints at once, and that paint makes
        // the player again with the new look. With redraw off the present player is kept.
        if ((app.nKindMarks & kMarkRecreate) != 0)
            video->DestroyControl();
        RedrawActiveWindow(&video->m_rcRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // Done after the move, so the anchors refer to the new rectangle, and done even while redraw
    // is off.
    if (moved)
        video->SaveAnchorReference();
    return ObjectNoResult(L, app.nCode);
}

// GetProperties needs only the kind's keys; SetProperties finishes above.
const PropertyKind kVideoKind = {VideoPropertyTarget, MakePropertyKeyList(kVideoKeys), FinishNothing};

int video_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kVideo, kVideoKind);
}

const luaL_Reg kVideoFunctions[] = {{"GetCurrentPos", video_GetCurrentPos},
                                    {"GetFilename", video_GetFilename},
                                    {"GetLength", video_GetLength},
                                    {"GetProperties", video_GetProperties},
                                    {"GetState", video_GetState},
                                    {"GetVolume", video_GetVolume},
                                    {"IsFullScreen", video_IsFullScreen},
                                    {"Load", video_Load},
                                    {"Pause", video_Pause},
                                    {"Play", video_Play},
                                    {"Seek", video_Seek},
                                    {"SetFullScreen", video_SetFullScreen},
                                    {"SetProperties", video_SetProperties},
                                    {"SetVolume", video_SetVolume},
                                    {"Stop", video_Stop},
                                    {nullptr, nullptr}};

}  // namespace

// Leaves its own mark instead of asking for a new player, since a live player can load another
// movie as it is.
const PropertyKey kKeyVideoFile = FieldKey<&V::m_strVideoFile, SourcePath, KindMark<kMarkVideoFile>>("VideoFile");
const PropertyKey kKeyVideoStageColor = FieldKey<&V::m_crStageColor, Colour, Recreates>("StageColor");
const PropertyKey kKeyVideoScalingMode = FieldKey<&V::m_nScalingMode, Range<0, 1>, Recreates>("ScalingMode");
const PropertyKey kKeyVideoCPStyle = FieldKey<&V::m_nCPStyle, Range<0, 2>, Recreates>("CPStyle");
// A value of any type, counted as a number.
const PropertyKey kKeyVideoCPTime = {"CPTime", LUA_TNONE, PushField<&V::m_nCPTime, Integer>,
                                     ApplyField<&V::m_nCPTime, Range<0, 3>, Recreates>};
const PropertyKey kKeyVideoPanelColor = FieldKey<&V::m_crPanelColor, Colour, Recreates>("PanelColor");
const PropertyKey kKeyVideoTextColor = FieldKey<&V::m_crTextColor, Colour, Recreates>("TextColor");
const PropertyKey kKeyVideoControlButtons = FieldKey<&V::m_bControlButtons, Boolean, Recreates>("ControlButtons");
const PropertyKey kKeyVideoSlider = FieldKey<&V::m_bSlider, Boolean, Recreates>("Slider");
// Carries no mark: the flag has no effect on a movie already loaded and is read at the next load.
const PropertyKey kKeyVideoAutoStart = FieldKey<&V::m_bAutoStart, Boolean>("AutoStart");
const PropertyKey kKeyVideoBorder = FieldKey<&V::m_bBorder, Boolean, Recreates>("Border");
// The three mask keys carry no mark either, because SetProperties finds their changes by comparing
// the fields with the saved MaskState.
const PropertyKey kKeyVideoMaskFile = FieldKey<&V::m_strMaskFile, String>("MaskFile");
const PropertyKey kKeyVideoApplyCustomMask = FieldKey<&V::m_bApplyCustomMask, Boolean>("ApplyCustomMask");
const PropertyKey kKeyVideoFitToObject = FieldKey<&V::m_bFitToObject, Boolean>("FitToObject");

// The sound pointers lead straight into the object, so shared code writes its fields through them.
// The object must be a video and must outlive the target.
PropertyTarget VideoPropertyTarget(CQuorvelaBaseObject& object)
{
    auto& video = static_cast<CQuorvelaVideoObject&>(object);
    PropertyTarget target;
    target.pObject = &video;
    target.pHighlightSound = &video.m_nHighlightSound;
    target.pHighlightSoundFile = &video.m_strHighlightSoundFile;
    target.pClickSound = &video.m_nClickSound;
    target.pClickSoundFile = &video.m_strClickSoundFile;
    return target;
}

// The shared groups come on top of the kind's own functions, with kVideo telling them which kind
// of object they work on.
void RegisterVideoLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Video", kVideoFunctions, kVideo, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
