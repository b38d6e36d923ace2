// Where the Windows Installer lives, found at each use.
#pragma once

#include "platform/afx/Afx.h"

// The folder named by the installer's "InstallerLocation" value when it
// holds msi.dll; else the folder of the msi.dll the loader finds; else the
// system folder. No trailing backslash.
CString GetInstallerFolder();
CString GetMsiDllPath();
CString GetMsiexecPath();
