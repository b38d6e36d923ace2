#!/bin/sh
# Makes the sound fixtures of the kit's, the manager's and the Audio library's
# tests into the folder given: tones as WAV in 8, 16 and 24 bits (the 24-bit
# one extensible), Ogg Vorbis with exactly the comments listed, MP3 with and
# without tags.
set -eu
out=$1
mkdir -p "$out"
cd "$out"
tone() { # name seconds rate bits [sox output options]
  name=$1 seconds=$2 rate=$3 bits=$4; shift 4
  sox -n -r "$rate" -b "$bits" -c 1 "$@" "$name" synth "$seconds" sine 440 vol 0.5
}
tone tone8-22050.wav 1 22050 8 -t wavpcm
tone tone16-44100.wav 1 44100 16 -t wavpcm
tone tone24-44100.wav 1 44100 24 -t wav
tone tone-1.5s-22050.wav 1.5 22050 16 -t wavpcm
tone short-a.wav 0.3 44100 16 -t wavpcm
tone five-seconds.wav 5 44100 16 -t wavpcm
ogg() { # name source.wav [comments...]
  name=$1 source=$2; shift 2
  oggenc -Q -o "$name" "$source"
  args=""
  for c in "$@"; do args="$args -t $c"; done
  # -w replaces every comment, the encoder's own included.
  vorbiscomment -w $args "$name" </dev/null
}
ogg five-seconds.ogg five-seconds.wav TITLE=a VERSION=b
ogg lower-case.ogg short-a.wav artist=x
ogg no-comments.ogg short-a.wav
ogg short-a.ogg short-a.wav
ogg short-b.ogg short-a.wav TITLE=b
lame --quiet --tt tagged short-a.wav tagged.mp3
lame --quiet short-a.wav untagged.mp3
touch .complete
