// The engine's program: the application object with the script libraries it
// hands the script engine, and the stream classes the project stream may name.
#include "core/app/CRuntimeApp.h"
#include "core/records/CFontManager.h"
#include "core/records/CFontManagerInfo.h"
#include "core/records/CMissingTechnologyItemRT.h"
#include "core/records/CProjectGlobals.h"
#include "core/records/CQZMenuItem.h"
#include "core/records/CQZMenuManager.h"
#include "core/records/CQZTTFInfo.h"
#include "core/records/CQuorvelaLanguageSetting.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/records/CQuorvelaMenuPage.h"
#include "core/records/CQuorvelaProjectInfo.h"
#include "objects/CQZEvent.h"
#include "script/ScriptLibraries.h"

namespace {

// A stream creates its objects by class name, so every class it may name
// must be registered even when no code of the engine uses it directly.
// Naming each one here links its registration into the program.
[[gnu::used]] const CRuntimeClass* const kStreamClasses[] = {
    RUNTIME_CLASS(CFontManagerInfo),
    RUNTIME_CLASS(CFontManager),
    RUNTIME_CLASS(CQZEvent),
    RUNTIME_CLASS(CMissingTechnologyItemRT),
    RUNTIME_CLASS(CProjectGlobals),
    RUNTIME_CLASS(CQZTTFInfo),
    RUNTIME_CLASS(CQuorvelaLanguageSetting),
    RUNTIME_CLASS(CQuorvelaMenuPage),
    RUNTIME_CLASS(CQuorvelaProjectInfo),
    RUNTIME_CLASS(CQZMenuItem),
    RUNTIME_CLASS(CQZMenuManager),
    RUNTIME_CLASS(CQuorvelaMenuDialog),
};

}  // namespace

CRuntimeApp theApp(g_scriptLibraries, kScriptLibraryCount);
