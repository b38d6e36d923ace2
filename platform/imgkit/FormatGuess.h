// Recognises an image format from its content.
#pragma once

#include "platform/imgkit/KitTypes.h"

namespace imgkit {

enum class KitFormat { Unknown, Bmp, Gif, Jpeg, Png, Pcx, Tiff, Wmf, Emf, Psd, Wbmp, Tga, Pcd };

// Signatures first; TGA and WBMP, which have none, by a header the reader
// would take.
KitFormat GuessFormat(ByteSpan bytes);

}  // namespace imgkit
