/*
 * Hands out one password, built on the first call and kept.
 */
#include "core/records/ProjectArchivePassword.h"

namespace {
const int kPasswordLength = 65;

struct Password
{
    char bytes[kPasswordLength + 1];
    Password()
    {
        // The remainder is at most 126, so no byte is zero.
        for (int i = 0; i < kPasswordLength; ++i)
            bytes[i] = static_cast<char>(0x81 + (i * 97 + 29) % 127);
        bytes[kPasswordLength] = '\0';
    }
};
}  // namespace

const char* ProjectArchivePassword()
{
    static const Password password;
    return password.bytes;
}
