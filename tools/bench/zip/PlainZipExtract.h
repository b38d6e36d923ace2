// The floor of an extraction: a plain extractor over zlib and Win32 alone,
// with the work any extractor must do (read each entry, inflate it, check
// its CRC-32, write it, give it its stored time) and nothing more. Reads
// only well-formed archives of its own benchmark: no hostile input.
#pragma once

#include <string>

// Every entry of the archive into the folder, which exists; stored and
// deflated entries, no encryption, no zip64. False on the first failure.
bool PlainZipExtract(const std::string& archive, const std::string& folder);
