/*
 * Parses the command line, then runs either the preferences command or the whole game; an
 * exception from either is printed and becomes exit code 1.
 */
#include <exception>
#include <iostream>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "app/PrefsCommand.h"

int main(int argc, char** argv) {
  stonewall::app::Options options;
  if (auto exitCode = stonewall::app::ParseCommandLine(argc, argv, options)) return *exitCode;
  try {
    if (!options.prefsAction.empty()) return stonewall::app::RunPrefsCommand(options);
    return stonewall::app::RunGame(options);
  } catch (const std::exception& error) {
    std::cerr << "stonewall: " << error.what() << '\n';
    return 1;
  }
}
