/*
 * Translates result numbers by fixed rules without any state. The two script mappings return a
 * number they have no rule for unchanged.
 */
#include "support/internet/InternetResultCodes.h"

int MapHttpStatus(unsigned long status)
{
    switch (status) {
    case 200: return 0;
    case 400: return 15;
    case 403: return 16;
    case 404: return 17;
    case 500: return 18;
    case 503: return 19;
    default: return 6;
    }
}

int MapHttpResultCode(int engineResult)
{
    if (engineResult >= 1 && engineResult <= 9)
        return 2499 + engineResult;
    // The offset is one smaller than above: 9 gives 2508 and 12 gives 2510, while 10 and 11 pass
    // through.
    if (engineResult >= 12 && engineResult <= 19)
        return 2498 + engineResult;
    return engineResult;
}

int MapFtpResultCode(int engineResult)
{
    switch (engineResult) {
    case 1: return 2500;
    case 2: return 2501;
    case 5: return 2504;
    case 7: return 2506;
    case 8: return 2507;
    case 9: return 2508;
    case 11: return 2509;
    default: return engineResult;
    }
}
