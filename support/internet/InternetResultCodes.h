// The internet engine's result numbers and the script result codes the HTTP
// and FTPWI libraries report for them.
#pragma once

// The engine's result for an HTTP status: 0 for 200, 15 to 19 for 400, 403,
// 404, 500 and 503, 6 for any other.
int MapHttpStatus(unsigned long status);

// 0 stays 0; 1 to 9 and 12 to 19 become 2500 to 2508 and 2510 to 2517.
int MapHttpResultCode(int engineResult);
// 0 stays 0; 1, 2, 5, 7, 8, 9 and 11 become 2500, 2501, 2504, 2506, 2507,
// 2508 and 2509.
int MapFtpResultCode(int engineResult);
