// Hand-written streams of the records, item by item as the stream tables
// give them, with every field set to a value of its own.
#pragma once

#include "tests/core/records/StreamBytes.h"

// Byte-stream fixtures keep one group of record fields per line beside their
// field numbers; the formatter would give every call a line of its own.
// clang-format off

namespace fixtures {

// The project settings record. It introduces the classes CQZMenuItem (archive
// entry 1, its object 2) and CQZEvent (entry 3, its object 4).
inline StreamBytes Settings()
{
    StreamBytes s;
    s.Int(1).Int(800).Int(600).Text("Tour")                       // 1-4 version, page size, title
        .Int(2).Int(0x00112233).Int(0).Int(1).Int(1)               // 5-9 style, colour, movable, on top, resizable
        .Int(640).Int(480).Int(1).Int(2)                           // 10-13 minimum size, custom icon, taskbar
        .Text("app.ico").Text("mask.png").Int(0)                   // 14-16 icon, mask, stretch mask
        .Int(0).Int(320).Int(240).Int(400).Int(300)                // 17-21 intro skip, fallback and custom size
        .Int(0x00445566).Int(4).Int(2).Text("intro.avi")           // 22-25 intro colour, scale, size mode, file
        .Int(1).Int(2).Int(1).Int(1).Text("Welcome");              // 26-30 enabled, kind, border, caption, title
    s.Int(1).Int(1).Int(0).Int(200).Int(100)                       // 31 music: version, random, loop, volumes
        .Count(2).Text("a.ogg").Text("b.ogg");                     //    playlist
    s.Int(1).Text("function f() end");                             // 32 global functions
    s.Text("Start").Text("over.wav").Text("click.wav")             // 33-35 start page, sounds
        .Int(1).Int(7).Text("x").Int(2)                            // 36-39 rtl, reserved int and text, release
        .Count(1).Text("act.dll");                                 // 40 action plug-ins
    s.Int(1).Int(1).Int(0).Text("icons.bmp").Int(0x00FF00FF)       // 41 menus: version, bar, icons, file, mask
        .Count(1).NewClass("CQZMenuItem")                          //    one entry
        .Int(1).Int(100).Int(1).Int(0).Text("File").Int(-1).Count(0);
    s.Count(1).NewClass("CQZEvent")                                // 42 events
        .Int(1).Text("").Text("On Startup").Text("Init()");
    s.Int(1).Int(3).Byte(1).Text("skin.cjstyles").Text("Blue")     // 43-47 tooltip, theme, skin
        .Byte(1).Byte(2).Byte(3).Byte(4).Byte(5);                  // 48-52 reserved flags
    return s;
}

// The page record, with two events whose class is archive entry eventClass
// (0 when the page introduces it) and no objects.
inline StreamBytes Page(uint16_t eventClass = 0)
{
    StreamBytes s;
    s.Int(1).Text("Home").Int(1).Int(2).Text("bg.png")             // 1-5 version, name, type, mode, file
        .Int(0x0000FF00).Int(0x00FFFFFF).Byte(1)                   // 6-8 second colour, colour, custom
        .Text("Fade").Text("speed=2").Text("The start")            // 9-11 transition, settings, description
        .Text("red, blue");                                        // 12 keywords
    s.Count(2);                                                    // 13 events
    if (eventClass)
        s.OldClass(eventClass);
    else
        s.NewClass("CQZEvent");
    s.Int(1).Text("").Text("On Show").Text("Show()");
    s.OldClass(eventClass ? eventClass : 1).Int(1).Text("number e_ID").Text("On Timer").Text("Tick()");
    s.Count(0);                                                    // 14 objects
    return s;
}

// A dialog definition: the page record without events, then its own fields.
inline StreamBytes DialogRecord()
{
    StreamBytes s;
    s.Int(1).Text("Ask").Int(0).Int(1).Text("").Int(0x000000FF).Int(0x00808080).Byte(0)
        .Text("").Text("").Text("").Text("").Count(0).Count(0);
    s.Int(320).Int(200).Text("Question").Int(3)                    // 1-4 size, title, style
        .Int(0).Int(1).Text("ask.ico").Int(1).Int(1)               // 5-9 movable, icon, on top, resizable
        .Int(300).Int(180).Text("ask.bmp").Int(0);                 // 10-13 minimum size, mask, fit
    return s;
}

}  // namespace fixtures
// clang-format on
