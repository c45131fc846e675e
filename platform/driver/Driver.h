#pragma once
// The headless script driver: the end-to-end interface of the game executable.
//
//   foodcarts --headless --script FILE [options]
//
// reads commands (Script.h) one a line and prints one line per answer on its output; logs
// go to standard error. A failed command or expectation prints a line starting "FAIL ",
// the script goes on and the run exits 1 at its end. When the game ends the application
// the driver prints "ended" and stops reading. README.md ("Headless driver") lists every
// command and option.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/driver/Script.h"

namespace platform {

class Application;
class Harness;

class Driver : private ScriptOutput {
 public:
  Driver(Harness& harness, std::ostream& out) : harness_(harness), out_(out) {}

  // Runs every line of the script; returns the exit code (0, or 1 after any failure).
  int run(std::istream& script);
  // Runs one line; false once the application has ended (the run stops).
  bool runLine(std::string_view line);

  bool failed() const { return failed_; }
  bool stopped() const { return stopped_; }

 private:
  void fail(const std::string& message) override;
  void print(const std::string& line) override;
  bool checkEnded();

  Harness& harness_;
  std::ostream& out_;
  bool failed_ = false;
  bool stopped_ = false;
};

// The options of the game executable.
struct ProgramOptions {
  bool headless = false;
  bool help = false;
  std::string script;  // "-" for standard input
  HeadlessOptions run;
};

// Parses argv; empty (and `error`) when an option is unknown or malformed.
std::optional<ProgramOptions> parseProgramOptions(int argc, const char* const* argv, std::string& error);

// The text printed for --help and after a bad option.
std::string programUsage();

// Runs the script of `options` headless with the application (null: a scene holding an
// empty Layer). Returns the exit code.
int runHeadlessProgram(const ProgramOptions& options, Application* application);

}  // namespace platform
