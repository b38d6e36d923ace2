// The sound kit: streams of Ogg Vorbis, MP3 and PCM WAV files played on
// numbered software channels, mixed by one thread into one output.
//
// Start with SoundKit_Init (mix rate, channel count); choose the output before
// that with SoundKit_SetOutput. The start opens no device: the output opens
// when the first stream plays, and a play fails with SOUNDKIT_ERR_INIT when
// no output of the choice opens (tried once). A stream is opened from a file, put on a
// channel with SoundKit_StreamPlay and reports its end through its end
// callback, called on the kit's mixer thread once the end is heard. Channel
// numbers run from 0 to the count given at start; SOUNDKIT_ALL_CHANNELS
// addresses every channel where a function says so. SoundKit_GetError tells
// how the last call went: 0 after one that succeeded.
#pragma once

#include <stddef.h>

// Stream modes: the format bits are accepted for every file (the kit decodes
// whatever the file holds); the loop bits decide what happens at the end.
#define SOUNDKIT_LOOP_OFF 0x00000001u
#define SOUNDKIT_LOOP_NORMAL 0x00000002u
#define SOUNDKIT_16BITS 0x00000010u
#define SOUNDKIT_MONO 0x00000020u
#define SOUNDKIT_SIGNED 0x00000100u
#define SOUNDKIT_2D 0x00002000u
#define SOUNDKIT_MPEG_ACCURATE 0x00020000u

#define SOUNDKIT_ALL_CHANNELS (-3)

// Outputs. The default tries the wave output, then DirectSound. The null
// output plays nowhere but keeps real time; only a caller that asks gets it.
enum SoundKitOutput {
    SOUNDKIT_OUTPUT_DEFAULT = -1,
    SOUNDKIT_OUTPUT_WAVE = 1,
    SOUNDKIT_OUTPUT_DSOUND = 2,
    SOUNDKIT_OUTPUT_NULL = 3,
};

enum SoundKitError {
    SOUNDKIT_ERR_NONE = 0,
    SOUNDKIT_ERR_BUSY,           // already started, or an output chosen while started
    SOUNDKIT_ERR_UNINITIALIZED,  // not started
    SOUNDKIT_ERR_INIT,           // no such output here, or its device could not be opened
    SOUNDKIT_ERR_FILE_NOTFOUND,
    SOUNDKIT_ERR_FILE_FORMAT,    // not a file the kit decodes, or a damaged one
    SOUNDKIT_ERR_INVALID_PARAM,  // a bad channel, stream, position or value
};

// Tag kinds: Vorbis comments, ID3 version 1 and version 2 text fields.
enum SoundKitTagKind {
    SOUNDKIT_TAG_VORBISCOMMENT = 0,
    SOUNDKIT_TAG_ID3V1 = 1,
    SOUNDKIT_TAG_ID3V2 = 2,
};

typedef struct SoundKitStream SoundKitStream;

// Called once when a stream's end is heard, with a null buffer and length 0.
// After SoundKit_StreamSetEndCallback or SoundKit_StreamClose returns, the
// stream's earlier callback is not running and never runs again.
typedef int (*SOUNDKIT_ENDCALLBACK)(SoundKitStream* stream, void* buffer, int length, void* userData);

bool SoundKit_SetOutput(int output);
int SoundKit_GetOutput();
// Fails when this system has no output of the kind chosen.
bool SoundKit_Init(int mixRate, int channels, unsigned flags);
// Stops the mixer, closes the output and every stream still open.
void SoundKit_Close();
int SoundKit_GetError();
// Whether the kit is started and its output device is open.
bool SoundKit_IsOutputOpen();

// offset and length must be 0 (the whole file).
SoundKitStream* SoundKit_StreamOpen(const char* path, unsigned mode, int offset, int length);
bool SoundKit_StreamClose(SoundKitStream* stream);
// Puts the stream on the channel and starts it, unpaused; a stream that had
// ended starts again from its beginning. Non-zero when it plays.
int SoundKit_StreamPlay(int channel, SoundKitStream* stream);
// Takes the stream off its channel and rewinds it.
bool SoundKit_StreamStop(SoundKitStream* stream);
bool SoundKit_StreamSetEndCallback(SoundKitStream* stream, SOUNDKIT_ENDCALLBACK callback, void* userData);
bool SoundKit_StreamSetTime(SoundKitStream* stream, int milliseconds);
// The position in milliseconds; -1 on failure (0 is the stream's start).
int SoundKit_StreamGetTime(SoundKitStream* stream);
// The length in milliseconds; -1 on failure.
int SoundKit_StreamGetLengthMs(SoundKitStream* stream);
bool SoundKit_StreamSetMode(SoundKitStream* stream, unsigned mode);
bool SoundKit_StreamGetNumTagFields(SoundKitStream* stream, int* count);
// The field's kind, name and value (zero-terminated texts owned by the
// stream, valid while it is open) and the value's length.
bool SoundKit_StreamGetTagField(SoundKitStream* stream, int index, int* kind, const char** name, const char** value,
                                int* length);

// Channel volume 0-255 (255 at start); a channel keeps it across streams.
bool SoundKit_ChannelSetVolume(int channel, int volume);
// The volume; 0 with an error for a bad channel.
int SoundKit_ChannelGetVolume(int channel);
bool SoundKit_ChannelSetPaused(int channel, bool paused);
bool SoundKit_ChannelGetPaused(int channel);
// Moves the channel's stream to a frame of its own rate (0: its start).
bool SoundKit_ChannelSetPosition(int channel, unsigned frame);
// Whether a stream is on the channel and not yet ended (paused ones count);
// for SOUNDKIT_ALL_CHANNELS whether any is.
bool SoundKit_ChannelIsPlaying(int channel);
