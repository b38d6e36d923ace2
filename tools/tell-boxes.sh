#!/usr/bin/env bash
# usage: tools/tell-boxes.sh BOXES
# Tells the message boxes listed in BOXES (as tools/openboxes prints them:
# each box's caption on a line, its text's lines below it indented by two
# spaces) on the terminal, each as the engine's error box or as a message box
# with its text. Ends with 1 when one of them is one of the engine's error
# boxes, else with 0. Run by tools/play-offscreen.sh.
set -euo pipefail
[ $# -eq 1 ] || { sed -n '2p' "$0" >&2; exit 2; }
boxes=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The engine's error boxes by their caption and their text as the engine
# writes it; a text the engine completes (a path, a stream's finding) by its
# fixed beginning. Any other box is the project's own (Dialog.Message takes
# any caption and text, "Error" and "Runtime" too) or a notice.
#  - "Error": a script error, or a system library that did not load.
#  - "Load Error": an action plug-in that did not load.
#  - "Runtime", the application's title: a failure of the engine itself,
#    mostly as it starts (the data file not found or not read), or a slide
#    show's worker thread that failed (told here when the engine wrote the
#    text; the system's own texts for a thread it refused cannot be told).
#  - No caption, so that the system's "Error" shows: a grid's data file,
#    whose file errors are the file's path and one of the class library's
#    texts; a video that could not go full screen, whose text is the media
#    system's error and its code in hexadecimal.
runtime_texts=(
  "Error: Could not find data file."
  "ERROR: Failed to initialize unzip library." "ERROR: Failed to initialize zip library."
  "Failed to get archive directory listing." "Failed to find project file in archive."
  "Failed to extract project file to memory." "Failed to find detect file in archive."
  "Failed to extract detect file to memory." "Failed to start the script engine."
  "Failed to extract font data to memory." "Failed to read font data."
  "Failed to create debug window." "Failed to Create"
  "Could not register class. (Already registered?)" "Couldn't register class! (Already registered?)"
  "Error showing dialog preview. Dialog not found."
  "Thread is already started!"
)
runtime_beginnings=(
  "Failed to read _proj.dat: " "Failed to read _detect.dat: "
  "Cannot open the document " "Cannot read the document "
)

# The class library's texts for a file error, read from its source, so that
# they cannot drift apart: the strings its describing function returns.
file_errors_source=$root/platform/afx/CFileException.cpp
file_errors() {
  awk '
    /^LPCTSTR Describe\(int cause\)/ { inside = 1 }
    inside && /return/ {
      if (!match($0, /return "[^"]*";$/)) { print "unreadable: " $0; exit 1 }
      print substr($0, RSTART + 8, RLENGTH - 10)
    }
    inside && /^}/ { exit }' "$file_errors_source"
}
mapfile -t file_error_texts < <(file_errors)
if [ ${#file_error_texts[@]} -eq 0 ] || [[ ${file_error_texts[-1]} == unreadable:* ]]; then
  echo "tell-boxes: the file-error texts of $file_errors_source could not be read" >&2
  exit 2
fi

# one_of TEXT LIST...: whether TEXT is one of LIST.
one_of() {
  local text=$1 known
  shift
  for known in "$@"; do [ "$text" = "$known" ] && return 0; done
  return 1
}

# begins_with_one_of TEXT LIST...: whether TEXT begins with one of LIST.
begins_with_one_of() {
  local text=$1 known
  shift
  for known in "$@"; do [[ $text == "$known"* ]] && return 0; done
  return 1
}

# engine_error CAPTION FIRST_LINE: whether the box is one of the engine's.
engine_error() {
  local caption=$1 text=$2
  case $caption in
    Error)
      [[ $text == "Error: "* ]] || [ "$text" = "Unable to load grid data" ] ||
        [ "$text" = "Unable to save grid list" ] || [[ $text =~ \ \(0x[0-9a-f]{8}\)$ ]] ||
        { [[ $text == *": "* ]] && one_of "${text##*: }" "${file_error_texts[@]}"; }
      ;;
    "Load Error") [[ $text == "Failed to load plugin: "* ]] ;;
    Runtime) one_of "$text" "${runtime_texts[@]}" || begins_with_one_of "$text" "${runtime_beginnings[@]}" ;;
    *) return 1 ;;
  esac
}

# The caption and the text's first line tell whose box it is.
status=0 caption= first=
while IFS= read -r line; do
  line=${line%$'\r'}
  case $line in
    "  "*)
      if [ -n "$first" ]; then
        if engine_error "$caption" "${line#  }"; then
          echo "play: the engine shows an error box, \"$caption\":"
          status=1
        else
          echo "play: the engine shows a message box, \"$caption\":"
        fi
        first=
      fi
      echo "$line" | sed 's/ *$//'
      ;;
    *) caption=$line first=1 ;;
  esac
done <"$boxes"
exit $status
