#pragma once
// A program run by the tests as a shell command (the built game executable, the build's
// generators): its exit status and what it printed.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

struct ProgramRun {
  int exitCode = -1;   // -1 when it could not be started or did not exit by itself
  std::string output;  // its standard output (the command may send standard error there too)
};

inline ProgramRun runCommand(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace test_support
