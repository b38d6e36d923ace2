// Lets the window messages that wait in the user-interface thread's queue
// through, for the long file operations that run inside one script call and
// for the page events that wait for a page to be drawn.
#pragma once

// Dispatches what is waiting, then runs the application's idle work. A quit
// message met on the way is posted again with its code, so the run still
// ends after the operation, and the answer is false.
bool PumpWaitingMessages();

// One waiting message, unless it is input that would act on a page that is
// not drawn yet (key-down, mouse move, left button), which is dropped. A
// quit message is posted again.
void PumpMessagesExceptInput();
