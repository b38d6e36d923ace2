// The script libraries in the order the engine registers them.
#include "core/script/ScriptLibraries.h"

#include "script/app/ApplicationLibrary.h"
#include "script/app/DebugLibrary.h"
#include "script/app/DialogExLibrary.h"
#include "script/app/PageLibrary.h"
#include "script/app/StatusDlgLibrary.h"
#include "script/objects/ButtonLibrary.h"
#include "script/objects/CheckBoxLibrary.h"
#include "script/objects/ComboBoxLibrary.h"
#include "script/objects/HotspotLibrary.h"
#include "script/objects/TreeLibrary.h"
#include "script/objects/ImageLibrary.h"
#include "script/objects/InputLibrary.h"
#include "script/objects/LabelLibrary.h"
#include "script/objects/ListBoxLibrary.h"
#include "script/objects/ParagraphLibrary.h"
#include "script/objects/ProgressLibrary.h"
#include "script/objects/RadioButtonLibrary.h"
#include "script/objects/RichTextLibrary.h"
#include "script/system/AudioLibrary.h"
#include "script/system/CryptoLibrary.h"
#include "script/system/DLLLibrary.h"
#include "script/system/DriveLibrary.h"
#include "script/system/FileLibrary.h"
#include "script/system/FolderLibrary.h"
#include "script/system/FTPWILibrary.h"
#include "script/system/HTTPLibrary.h"
#include "script/system/INIFileLibrary.h"
#include "script/system/MathLibrary.h"
#include "script/system/MSILibrary.h"
#include "script/system/RegistryLibrary.h"
#include "script/system/ServiceLibrary.h"
#include "script/system/ShellLibrary.h"
#include "script/system/StringLibrary.h"
#include "script/system/SystemLibrary.h"
#include "script/system/TableLibrary.h"
#include "script/system/TextFileLibrary.h"
#include "script/system/WindowLibrary.h"
#include "script/system/XMLLibrary.h"
#include "script/system/ZipLibrary.h"

#include <lua.hpp>

// Pairs each script library's name with the function that fills it, and turns one such row into a
// global Lua table. Walking the rows from first to last and passing each to RegisterScriptLibrary
// gives scripts a table for every name here, also for rows with NULL, so that indexing such a
// library finds an empty table instead of nil. The row count must match kScriptLibraryCount: one
// row too many does not compile, while one too few compiles and leaves a last entry with a null
// name and a null function.
const ScriptLibrary g_scriptLibraries[kScriptLibraryCount] = {
    {"Application", RegisterApplicationLib},
    {"Audio", RegisterAudioLib},
    {"Button", RegisterButtonLib},
    {"CheckBox", RegisterCheckBoxLib},
    {"ComboBox", RegisterComboBoxLib},
    {"Crypto", RegisterCryptoLib},
    {"Grid", NULL},
    {"Debug", RegisterDebugLib},
    {"Dialog", NULL},
    {"DialogEx", RegisterDialogExLib},
    {"DLL", RegisterDLLLib},
    {"Drive", RegisterDriveLib},
    {"File", RegisterFileLib},
    {"Flash", NULL},
    {"Folder", RegisterFolderLib},
    {"HTTP", RegisterHTTPLib},
    {"FTPWI", RegisterFTPWILib},
    {"Hotspot", RegisterHotspotLib},
    {"Image", RegisterImageLib},
    {"INIFile", RegisterINIFileLib},
    {"Input", RegisterInputLib},
    {"Label", RegisterLabelLib},
    {"ListBox", RegisterListBoxLib},
    {"Math", RegisterMathLib},
    {"Paragraph", RegisterParagraphLib},
    {"Page", RegisterPageLib},
    {"PDF", NULL},
    {"Plugin", NULL},
    {"Progress", RegisterProgressLib},
    {"QuickTime", NULL},
    {"RadioButton", RegisterRadioButtonLib},
    {"Registry", RegisterRegistryLib},
    {"RichText", RegisterRichTextLib},
    {"Service", RegisterServiceLib},
    {"Shell", RegisterShellLib},
    {"SlideShow", NULL},
    {"StatusDlg", RegisterStatusDlgLib},
    {"String", RegisterStringLib},
    {"System", RegisterSystemLib},
    {"Table", RegisterTableLib},
    {"TextFile", RegisterTextFileLib},
    {"Tree", RegisterTreeLib},
    {"Video", NULL},
    {"Web", NULL},
    {"Window", RegisterWindowLib},
    {"XML", RegisterXMLLib},
    {"xButton", NULL},
    {"Zip", RegisterZipLib},
    {"MSI", RegisterMSILib},
};

// Takes one of two paths, depending on whether the row brings a function. On the empty path
// luaL_register creates the global table, or reuses one already registered under that name, and
// also records it in package.loaded, so require finds it. It leaves the table on top of the stack,
// which a caller registering many rows has to allow for.
void RegisterScriptLibrary(lua_State* L, const ScriptLibrary& library)
{
    // luaL_register reads entries up to the first null name, so a list holding only that
    // terminator adds no functions.
    static const luaL_Reg kNoFunctions[] = {{NULL, NULL}};
    // The row's name is not passed on here: the function itself decides which table it creates, so
    // renaming such a row alone does not rename the library for scripts.
    if (library.registerFunction != NULL)
        library.registerFunction(L);
    else
        luaL_register(L, library.name, kNoFunctions);
}
