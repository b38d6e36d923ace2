/*
 * Turns a DirectShow result code into a constant English text by a binary search in a table fixed
 * at compile time. The table is the only data and the function its only reader, so nothing has to
 * be set up first and calls share no state that changes. The search depends on the order of the
 * rows: they must stay sorted by code taken as an unsigned number, which puts the success codes
 * (0x0004....) ahead of the failure codes (0x8004....). A code without a row gets a fixed fallback
 * text, so the result is never null.
 */
#include "objects/DirectShowErrorTexts.h"

namespace {
// One row of the table. Rows are constants that point at string literals, so a text taken from
// here stays valid for the whole run of the program and must not be freed or written to.
struct ErrorText
{
    // Unsigned, so that a failure code, whose top bit is set, counts as a large number: 0x80040200
    // is above 0x0004028D here, while as a signed value it would be negative and belong at the
    // front. A long would also turn the 0x8004.... initialisers into narrowing conversions, which
    // brace initialisation does not allow.
    unsigned nCode;
    // A narrow string whether or not the build uses Unicode. Texts are not unique: 0x00040257 and
    // 0x80040255 carry the same words about a missing decompressor, one as a success code and the
    // other as a failure, so a text cannot be turned back into its code.
    LPCSTR pszText;
};

// In ascending order of code.
const ErrorText kTexts[] = {
    {0x0004022D, "An attempt to add a filter with a duplicate name succeeded with a modified name."},
    {0x00040237, "The state transition is not complete."},
    {0x00040242, "Some of the streams in this movie are in an unsupported format."},
    {0x00040245, "The file contained some property settings that were not used."},
    {0x00040246, "Some connections have failed and have been deferred."},
    {0x00040250, "The resource specified is no longer needed."},
    {0x00040254, "A connection could not be made with the media type in the persistent graph, but has been made with a "
                 "negotiated media type."},
    {0x00040257, "Cannot play back the video stream: no suitable decompressor could be found."},
    {0x00040258, "Cannot play back the audio stream: no audio hardware is available."},
    {0x0004025A, "Cannot play back the video stream: format 'RPZA' is not supported."},
    {0x00040260, "The value returned had to be estimated.  Its accuracy can not be guaranteed."},
    {0x00040263, "This success code is reserved for internal purposes within ActiveMovie."},
    {0x00040267, "The stream has been turned off."},
    {0x00040268, "The graph can't be cued because of lack of or corrupt data."},
    {0x00040270, "The stop time for the sample was not set."},
    {0x0004027E, "There is no preview pin available, so the capture pin output is being split to provide both capture "
                 "and preview."},
    {0x00040280, "The current title was not a sequential set of chapters (PGC), and the returned timing information "
                 "might not be continuous."},
    {0x0004028C, "The audio stream does not contain sufficient information to determine the contents of each "
                 "channel."},
    {0x0004028D, "The seek into the movie was not frame accurate."},
    {0x80040200, "An invalid media type was specified."},
    {0x80040201, "An invalid media subtype was specified."},
    {0x80040202, "This object can only be created as an aggregated object."},
    {0x80040203, "The enumerator has become invalid."},
    {0x80040204, "At least one of the pins involved in the operation is already connected."},
    {0x80040205, "This operation cannot be performed because the filter is active."},
    {0x80040206, "One of the specified pins supports no media types."},
    {0x80040207, "There is no common media type between these pins."},
    {0x80040208, "Two pins of the same direction cannot be connected together."},
    {0x80040209, "The operation cannot be performed because the pins are not connected."},
    {0x8004020A, "No sample buffer allocator is available."},
    {0x8004020B, "A run-time error occurred."},
    {0x8004020C, "No buffer space has been set."},
    {0x8004020D, "The buffer is not big enough."},
    {0x8004020E, "An invalid alignment was specified."},
    {0x8004020F, "Cannot change allocated memory while the filter is active."},
    {0x80040210, "One or more buffers are still active."},
    {0x80040211, "Cannot allocate a sample when the allocator is not active."},
    {0x80040212, "Cannot allocate memory because no size has been set."},
    {0x80040213, "Cannot lock for synchronization because no clock has been defined."},
    {0x80040214, "Quality messages could not be sent because no quality sink has been defined."},
    {0x80040215, "A required interface has not been implemented."},
    {0x80040216, "An object or name was not found."},
    {0x80040217, "No combination of intermediate filters could be found to make the connection."},
    {0x80040218, "No combination of filters could be found to render the stream."},
    {0x80040219, "Could not change formats dynamically."},
    {0x8004021A, "No color key has been set."},
    {0x8004021B, "Current pin connection is not using the IOverlay transport."},
    {0x8004021C, "Current pin connection is not using the IMemInputPin transport."},
    {0x8004021D, "Setting a color key would conflict with the palette already set."},
    {0x8004021E, "Setting a palette would conflict with the color key already set."},
    {0x8004021F, "No matching color key is available."},
    {0x80040220, "No palette is available."},
    {0x80040221, "Display does not use a palette."},
    {0x80040222, "Too many colors for the current display settings."},
    {0x80040223, "The state changed while waiting to process the sample."},
    {0x80040224, "The operation could not be performed because the filter is not stopped."},
    {0x80040225, "The operation could not be performed because the filter is not paused."},
    {0x80040226, "The operation could not be performed because the filter is not running."},
    {0x80040227, "The operation could not be performed because the filter is in the wrong state."},
    {0x80040228, "The sample start time is after the sample end time."},
    {0x80040229, "The supplied rectangle is invalid."},
    {0x8004022A, "This pin cannot use the supplied media type."},
    {0x8004022B, "This sample cannot be rendered."},
    {0x8004022C, "This sample cannot be rendered because the end of the stream has been reached."},
    {0x8004022D, "An attempt to add a filter with a duplicate name failed."},
    {0x8004022E, "A time-out has expired."},
    {0x8004022F, "The file format is invalid."},
    {0x80040230, "The list has already been exhausted."},
    {0x80040231, "The filter graph is circular."},
    {0x80040232, "Updates are not allowed in this state."},
    {0x80040233, "An attempt was made to queue a command for a time in the past."},
    {0x80040234, "The queued command has already been canceled."},
    {0x80040235, "Cannot render the file because it is corrupt."},
    {0x80040236, "An overlay advise link already exists."},
    {0x80040238, "No full-screen modes are available."},
    {0x80040239, "This Advise cannot be canceled because it was not successfully set."},
    {0x8004023A, "A full-screen mode is not available."},
    {0x8004023B, "Cannot call IVideoWindow methods while in full-screen mode."},
    {0x80040240, "The media type of this file is not recognized."},
    {0x80040241, "The source filter for this file could not be loaded."},
    {0x80040243, "A file appeared to be incomplete."},
    {0x80040244, "The version number of the file is invalid."},
    {0x80040247, "This file is corrupt: it contains an invalid class identifier."},
    {0x80040248, "This file is corrupt: it contains an invalid media type."},
    {0x80040249, "No time stamp has been set for this sample."},
    {0x80040251, "No media time stamp has been set for this sample."},
    {0x80040252, "No media time format has been selected."},
    {0x80040253, "Cannot change to mono audio because the audio device does not support it."},
    {0x80040255, "Cannot play back the video stream: no suitable decompressor could be found."},
    {0x80040256, "Cannot play back the audio stream: no audio hardware is available, or the hardware is not "
                 "responding."},
    {0x80040259, "Cannot play back the video stream: format 'RPZA' is not supported."},
    {0x8004025B, "ActiveMovie cannot play MPEG movies on this processor."},
    {0x8004025C, "Cannot play back the audio stream: the audio format is not supported."},
    {0x8004025D, "Cannot play back the video stream: the video format is not supported."},
    {0x8004025E, "ActiveMovie cannot play this video stream because it falls outside the constrained standard."},
    {0x8004025F, "Cannot perform the requested function on an object that is not in the filter graph."},
    {0x80040261, "Cannot get or set time related information on an object that is using a time format of "
                 "TIME_FORMAT_NONE."},
    {0x80040262, "The connection cannot be made because the stream is read only and the filter alters the data."},
    {0x80040264, "The buffer is not full enough."},
    {0x80040265, "Cannot play back the file: the format is not supported."},
    {0x80040266, "Pins cannot connect due to not supporting the same transport."},
    {0x80040269, "The Video CD can't be read correctly by the device or is the data is corrupt."},
    {0x80040271, "There is not enough Video Memory at this display resolution and number of colors. Reducing "
                 "resolution might help."},
    {0x80040272, "The VideoPort connection negotiation process has failed."},
    {0x80040273, "Either DirectDraw has not been installed or the Video Card capabilities are not suitable. Make "
                 "sure the display is not in 16 color mode."},
    {0x80040274, "No VideoPort hardware is available, or the hardware is not responding."},
    {0x80040275, "No Capture hardware is available, or the hardware is not responding."},
    {0x80040276, "This User Operation is inhibited by DVD Content at this time."},
    {0x80040277, "This Operation is not permitted in the current domain."},
    {0x80040278, "The specified button is invalid or is not present at the current location, or there is no button "
                 "present at the specified location."},
    {0x80040279, "DVD-Video playback graph has not been built yet."},
    {0x8004027A, "DVD-Video playback graph building failed."},
    {0x8004027B, "DVD-Video playback graph could not be built due to insufficient decoders."},
    {0x8004027C, "Version number of DirectDraw not suitable. Make sure to install dx5 or higher version."},
    {0x8004027D, "Copy protection cannot be enabled. Please make sure any other copy protected content is not being "
                 "shown now."},
    {0x8004027F, "This object cannot be used anymore as its time has expired."},
    {0x80040281, "The operation cannot be performed at the current playback speed."},
    {0x80040282, "The specified menu doesn't exist."},
    {0x80040283, "The specified command was either cancelled or no longer exists."},
    {0x80040284, "The data did not contain a recognized version."},
    {0x80040285, "The state data was corrupt."},
    {0x80040286, "The state data is from a different disc."},
    {0x80040287, "The region was not compatible with the current drive."},
    {0x80040288, "The requested DVD stream attribute does not exist."},
    {0x80040289, "Currently there is no GoUp (Annex J user function) program chain (PGC)."},
    {0x8004028A, "The current parental level was too low."},
    {0x8004028B, "The current audio is not karaoke content."},
    {0x8004028E, "Frame step is not supported on this configuration."},
    {0x8004028F, "The specified stream is disabled and cannot be selected."},
    {0x80040290, "The operation depends on the current title number, however the navigator has not yet entered the "
                 "VTSM or the title domains, so the 'current' title index is unknown."},
    {0x80040291, "The specified path does not point to a valid DVD disc."},
    {0x80040292, "There is currently no resume information."},
    {0x80040293, "This thread has already blocked this output pin.  There is no need to call "
                 "IPinFlowControl::Block() again."},
    {0x80040294, "IPinFlowControl::Block() has been called on another thread.  The current thread cannot make any "
                 "assumptions about this pin's block state."},
    {0x80040295, "An operation failed due to a certification failure."},
    {0x800403F2, "A registry entry is corrupt."},
};
}  // namespace

// Looks for the first row whose code is not below the wanted one, then checks that it is an exact
// match. Codes that differ only in the top bit are different keys: 0x00040237 has a text, whereas
// 0x80040237 falls between the rows 0x80040236 and 0x80040238 and gets the fallback. General codes
// such as S_OK (0) or E_FAIL (0x80004005) have no row either, so a caller who wants words for
// those must get them elsewhere.
LPCSTR FindDirectShowErrorText(HRESULT hr)
{
    // The conversion keeps the 32 bits and changes only how they compare, which gives the key the
    // same order as the rows. The failure 0x80040200, negative as an HRESULT, becomes 2147746304.
    const unsigned code = static_cast<unsigned>(hr);
    // low and high enclose the rows still in question, high itself excluded. Rows before low are
    // known to be below the wanted code, and rows from high on to be equal to it or above. Both
    // statements hold at the start, when no row is ruled out, and each pass keeps them true.
    size_t low = 0;
    // Counted from the array, so a new row needs no change here as long as it is put in its sorted
    // place. high starts one past the last row, because that position is the answer for a code
    // above all rows. The 136 rows take at most eight probes.
    size_t high = sizeof(kTexts) / sizeof(kTexts[0]);
    // Ends when low and high meet. For 0x0004022D, the first row, middle runs through 68, 34, 17,
    // 8, 4, 2, 1 and 0; high follows it down each time and low stays 0. Each pass shortens the
    // range, either by moving low past middle or by bringing high down to it, so the loop must
    // end.
    while (low < high) {
        // The division rounds down, so middle is below high while the range is not empty. That
        // keeps the read inside the table and makes setting high to middle a real step, even with
        // one row left.
        const size_t middle = (low + high) / 2;
        // Only a strictly smaller code is ruled out together with its row. On an equal code high
        // moves to middle, not below it, and low then closes in on that row. There is no early
        // exit on a match, so equality is tested once, after the loop; if a code were entered
        // twice, the earlier row would be found.
        if (kTexts[middle].nCode < code)
            low = middle + 1;
        else
            high = middle;
    }
    // The bound has to be tested first: 0x80070005 is above the last row, 0x800403F2, so low ends
    // at 136 and reading there would run past the table. The comparison then catches the gaps: for
    // 0x80040250 low stops at the row 0x80040251, whose text belongs to another code.
    if (low < sizeof(kTexts) / sizeof(kTexts[0]) && kTexts[low].nCode == code)
        return kTexts[low].pszText;
    // Reached for a code below the first row, above the last or in a gap between two. The text
    // does not contain the code, so a caller that wants the number in its message has to add it.
    return "Unknown Error.";
}
