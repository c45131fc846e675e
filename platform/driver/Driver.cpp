/*
 * Turns script text into actions on a Harness and answers on a stream, and holds the command-line
 * side of the same program. Control runs from runHeadlessProgram, which starts a Harness and
 * builds a Driver, through run and runLine into the command word's own function, which answers
 * through the Driver's ScriptOutput side. Two flags carry state between lines: a failure is
 * remembered while the script goes on, and the application's end stops it.
 */
#include "platform/driver/Driver.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/config/LineText.h"
#include "platform/driver/Harness.h"
#include "platform/driver/Script.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {

// Flushed line by line, so a reader on a pipe sees an answer before the next command runs.
void Driver::print(const std::string& line) { out_ << line << '\n' << std::flush; }

void Driver::fail(const std::string& message) {
  failed_ = true;
  print("FAIL " + message);
}

// Setting stopped_ first is what keeps "ended" from being printed again by a later call.
bool Driver::checkEnded() {
  if (!stopped_ && harness_.ended()) {
    stopped_ = true;
    print("ended");
  }
  return !stopped_;
}

int Driver::run(std::istream& script) {
  std::string line;
  while (!stopped_ && std::getline(script, line)) runLine(line);
  // A script cut short by the game's end still gives 0 when nothing failed before it.
  return failed_ ? 1 : 0;
}

bool Driver::runLine(std::string_view text) {
  if (stopped_) return false;
  ParsedLine parsed = parseScriptLine(text);
  if (auto* error = std::get_if<ScriptError>(&parsed)) {
    // A line that does not parse has run nothing, so the check for the application's end is
    // skipped and the script goes on.
    fail(error->message);
    return true;
  }
  if (const Command* command = std::get_if<Command>(&parsed)) command->word->run(harness_, *this, *command);
  return checkEnded();
}

// ---- program options ---------------------------------------------------------------------

std::string programUsage() {
  std::string usage =
      "usage: foodcarts [--headless --script FILE|-] [--size WxH] [--data DIR] [--assets DIR]\n"
      "                 [--language CODE] [--seed N] [--config FILE] [--online|--offline]\n"
      "Without --headless the game opens its window. The script's commands (README.md,\n"
      "\"Headless driver\", tells what each does):\n";
  for (const ScriptWord& word : scriptWords()) usage += "  " + std::string(word.usage) + "\n";
  return usage;
}

std::optional<ProgramOptions> parseProgramOptions(int argc, const char* const* argv, std::string& error) {
  ProgramOptions options;
  // Takes the argument after the option and moves the loop's own index onto it, so the loop's ++i
  // steps past both. The argument is taken as it stands, even when it begins with dashes.
  auto value = [&](int& i, std::string_view name) -> std::optional<std::string> {
    if (i + 1 >= argc) {
      error = std::string(name) + " needs a value";
      return std::nullopt;
    }
    return std::string(argv[++i]);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--online" || arg == "--offline") {
      options.run.online = arg == "--online";
    } else if (arg == "--script" || arg == "--data" || arg == "--assets" || arg == "--config" ||
               arg == "--size" || arg == "--language" || arg == "--seed") {
      auto v = value(i, arg);
      if (!v) return std::nullopt;
      // An empty value would later pass for an option not given: an empty data directory, for one,
      // is replaced by the per-user folder.
      if (v->empty()) {
        error = std::string(arg) + " needs a value";
        return std::nullopt;
      }
      if (arg == "--script") {
        options.script = *v;
      } else if (arg == "--data") {
        options.run.dataDirectory = *v;
      } else if (arg == "--assets") {
        options.run.assetDirectory = *v;
      } else if (arg == "--config") {
        if (!isReadableFile(*v)) {
          error = "--config wants a readable file: " + *v;
          return std::nullopt;
        }
        options.run.configFile = *v;
      } else if (arg == "--size") {
        // "1024x768" splits at index 4 into "1024" and "768"; without an 'x' both halves stay
        // empty and the size is refused.
        const std::size_t x = v->find('x');
        auto w = x == std::string::npos ? std::nullopt : parseDecimalInt(std::string_view(*v).substr(0, x));
        auto h = x == std::string::npos ? std::nullopt : parseDecimalInt(std::string_view(*v).substr(x + 1));
        if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) {
          error = "--size wants WxH in pixels, such as 1024x768";
          return std::nullopt;
        }
        options.run.visibleSize = Size(float(*w), float(*h));
      } else if (arg == "--language") {
        // The casts matter: std::isalpha is undefined for a negative char, which a non-ASCII byte
        // can be.
        if (v->size() != 2 || !std::isalpha(static_cast<unsigned char>((*v)[0])) ||
            !std::isalpha(static_cast<unsigned char>((*v)[1]))) {
          error = "--language wants a two-letter code such as en or fr";
          return std::nullopt;
        }
        options.run.language = Application::normalizeLanguageCode(*v);
      } else {  // --seed
        auto seed = parseDecimalInt(*v);
        if (!seed || *seed < 0) {
          error = "--seed wants a whole number of 0 or more";
          return std::nullopt;
        }
        options.run.seed = unsigned(*seed);
      }
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  // Checked after the loop, so --headless and --script may come in either order.
  if (options.headless && options.script.empty() && !options.help) {
    error = "--headless needs --script FILE (or - for standard input)";
    return std::nullopt;
  }
  return options;
}

int runHeadlessProgram(const ProgramOptions& options, Application* application) {
  HeadlessOptions run = options.run;
  // Must be filled in before the Harness is made: given an empty directory, it makes a temporary
  // one and deletes it at the end, along with what the game saved there.
  if (run.dataDirectory.empty()) run.dataDirectory = writableDirectory();  // the per-user folder

  std::ifstream file;
  std::istream* script = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "foodcarts: cannot read the script " << options.script << "\n";
      return 1;
    }
    script = &file;
  }

  Harness harness(run);
  if (!harness.backend().ok()) {
    for (const std::string& error : harness.backend().errors()) std::cerr << "foodcarts: " << error << "\n";
    return 1;
  }
  const bool launched = application ? harness.start(*application) : harness.start(createEmptyScene);
  if (!launched) {
    std::cerr << "foodcarts: the game did not start\n";
    return 1;
  }
  Driver driver(harness, std::cout);
  // The game may end while starting. Driver looks for the end only after running a command, so
  // without this check the first line would run on an ended application.
  if (harness.ended()) {
    std::cout << "ended\n";
    return 0;
  }
  return driver.run(*script);
}

}  // namespace platform
