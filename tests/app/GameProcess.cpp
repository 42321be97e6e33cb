/*
 * Runs the game binary through the shell and hands back its exit code and printed text. RunGame
 * quotes each argument, sends both output streams to files in a scratch directory and reads them
 * back once the process has ended. The scratch directory is a TempDataDir, the same type the tests
 * use for game data, and it is gone when RunGame returns.
 */
#include "BuildPaths.h"

#include "app/GameProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace stonewall::testing {
namespace {
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Inside single quotes the shell treats nothing as special except the closing quote. So a quote in
// the argument closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string Quote(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}
}  // namespace

std::vector<std::string> ProcessResult::outLines() const {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

ProcessResult RunGame(const std::vector<std::string>& arguments) {
  TempDataDir scratch;
  const auto outFile = scratch.path() / "out.txt";
  const auto errFile = scratch.path() / "err.txt";
  std::string command = Quote(STONEWALL_BINARY);
  for (const auto& argument : arguments) {
    command += ' ';
    command += Quote(argument);
  }
  command += " >" + Quote(outFile.string()) + " 2>" + Quote(errFile.string()) + " </dev/null";
  const int status = std::system(command.c_str());
  ProcessResult result;
  // The status from std::system is packed, so the exit code has to be unpacked. A command that did
  // not exit normally gives -1, which no real exit code equals.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(outFile);
  result.err = ReadFile(errFile);
  return result;
}

TempDataDir::TempDataDir() {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running at once apart, and the counter keeps directories
  // within one program apart. Process ids are reused, so leftovers under the same name are removed
  // first.
  path_ = std::filesystem::temp_directory_path() /
          ("stonewall-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDataDir::~TempDataDir() {
  // The overload taking an error code is used so that a failed removal cannot throw out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<nlohmann::ordered_json> JsonLines(const std::string& text) {
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line));
  }
  return lines;
}

}  // namespace stonewall::testing
