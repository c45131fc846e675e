#pragma once
// The headless driver's script language: one command a line, '#' starts a comment (outside
// double quotes), blank lines are ignored. parseScriptLine turns a line into a Command or an
// error text; the Driver carries the commands out.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {

struct Command {
  enum class Kind {
    Wait,          // wait SECONDS            -> frames
    Frames,        // frames N                -> frames
    Tap,           // tap X Y                 -> points[0]
    Down,          // down X Y
    Move,          // move X Y
    Up,            // up X Y
    Drag,          // drag X1 Y1 X2 Y2 SECONDS [STEPS] -> points[0..1], frames, steps
    KeyBack,       // key back
    Background,    // background
    Foreground,    // foreground
    PrintScene,    // print scene
    PrintTree,     // print tree
    Screenshot,    // screenshot FILE.png     -> text
    ExpectScene,   // expect scene NAME       -> text
    PrintGlobal,   // print global NAME       -> text
    SetGlobal,     // set global NAME VALUE   -> text, value
    PrintSetting,  // print setting KEY       -> text
    PrintSettings, // print settings
    SetSetting,    // set setting KEY TYPE VALUE -> line (parsed by the settings helper)
    PrintHostCalls,// print host-calls
    Host,          // host ENTRYPOINT [ARGS]  -> text, arguments
    PrintSounds,   // print sounds
    PrintHttp,     // print http
    PrintMessages, // print messages
    PrintUrls,     // print urls
    ClockSet,      // clock set YYYY-MM-DDTHH:MM:SS -> text
    ClockAdvance,  // clock advance SECONDS   -> seconds
  };

  Kind kind = Kind::Frames;
  int frames = 0;                 // Wait (round(S x 60)), Frames, Drag
  int steps = 0;                  // Drag
  std::vector<Vec2> points;       // Tap/Down/Move/Up: one; Drag: start and end
  double seconds = 0;             // ClockAdvance
  std::string text;               // file, name, key, entry point, time
  std::string value;              // SetGlobal
  std::vector<std::string> arguments;  // Host
  std::string line;               // the line without its comment (SetSetting)
};

struct ScriptError {
  std::string message;  // printed after "FAIL "
};

// monostate: nothing to do (blank or comment).
using ParsedLine = std::variant<std::monostate, Command, ScriptError>;

ParsedLine parseScriptLine(std::string_view line);

// The line without its comment ('#' outside double quotes) and without surrounding blanks.
std::string_view stripScriptComment(std::string_view line);

// Frames of a wait: round(seconds x 60).
int framesForSeconds(double seconds);

}  // namespace platform
