// The password of the project data file: every entry is encrypted with it.
// The engine and the project writer share it.
#pragma once

// 65 non-zero bytes, most of them outside the printable range, and the
// terminating zero.
const char* ProjectArchivePassword();
