#pragma once
// What the program is asked on its command line, read before any display is
// opened: the help and version answers need none.

#include <string>
#include <vector>

namespace velmora_host {

struct CommandLine {
  enum class Ask { run, help, version, error };
  Ask ask = Ask::run;
  // Started by the session bus to answer for the application id.
  bool service = false;
  // The links to open, as given.
  std::vector<std::string> links;
  // For `error`: what was not understood.
  std::string error;
};

// `args` are the words after the program's name.
CommandLine readCommandLine(const std::vector<std::string>& args);

// The texts printed for --help and --version.
const char* helpText();
const char* versionText();

}  // namespace velmora_host
