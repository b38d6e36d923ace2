// Texts that pass between the engine and a plug-in through buffers: a text
// the plug-in writes into a buffer of a size it may ask to grow, and a text
// the plug-in may change in place.
#pragma once

#include "platform/afx/Afx.h"

#include <functional>

// The largest size a plug-in may ask for; a larger or negative answer gives
// an empty text.
const int kMaxPluginTextSize = 16 * 1024 * 1024;
// A text handed over for writing lies in a zeroed buffer of at least this
// many bytes, so a plug-in that writes past the text's length stays inside.
const int kMinPluginWriteBuffer = 64 * 1024;

// Asks with a buffer of the first size; an answer of -1 with a new size asks
// once more with that size + 1. The text runs to the first zero of the
// buffer; empty when the second answer is -1 too or a size is out of range.
CString AskPluginText(const std::function<int(char*, int*)>& ask, int nFirstSize);

// Hands the text to the plug-in in a zeroed buffer of the text's length + 1,
// at least kMinPluginWriteBuffer; the result is what the buffer holds up to
// its first zero afterwards.
CString PassWritablePluginText(const CString& strText, const std::function<void(char*)>& pass);
