// The installed Flash player control, as the registry and its file's
// version resource tell it.
#pragma once

// The player's major version; -1 when no player is registered, 0 when its
// file has no version resource.
int GetFlashPlayerVersion();
