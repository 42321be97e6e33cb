/*
 * Checks how the command line refuses wrong values and how stored texts travel through the prefs
 * command. A refusal must end with status 2 and, for the options, explain itself in the first line
 * of the error output. The one-line form of a text is tested on the two escape functions first and
 * then through the program, where set reads that form, dump writes it and get prints the plain
 * text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/GameProcess.h"
#include "app/PrefsText.h"

namespace stonewall::testing {
namespace {

struct WrongValue {
  std::vector<std::string> arguments;
  const char* says;
};

void PrintTo(const WrongValue& c, std::ostream* out) {
  for (const auto& a : c.arguments) *out << a << ' ';
}

class WrongValueTest : public ::testing::TestWithParam<WrongValue> {};

TEST_P(WrongValueTest, IsRefusedWithStatusTwoInAReadableLine) {
  // Put first so that a value accepted by mistake would still run without a window.
  std::vector<std::string> arguments = {"--headless"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const ProcessResult run = RunGame(arguments);
  EXPECT_EQ(run.exitCode, 2) << run.err;
  // Without a line break find gives npos, and substr then takes the whole output.
  const std::string firstLine = run.err.substr(0, run.err.find('\n'));
  EXPECT_NE(firstLine.find(GetParam().says), std::string::npos) << firstLine;
  // Catches a numeric limit printed in full, such as the largest double with its 309 digits. The
  // too large number of the --matches case, which its message repeats, is short enough to pass.
  EXPECT_FALSE(std::regex_search(firstLine, std::regex("[0-9]{21}"))) << "no giant bounds: " << firstLine;
}

INSTANTIATE_TEST_SUITE_P(
    Options, WrongValueTest,
    ::testing::Values(WrongValue{{"--frames", "0"}, "--frames: expected a whole number of 1 or more"},
                      WrongValue{{"--frames", "-3"}, "--frames: expected a whole number of 1 or more"},
                      WrongValue{{"--matches", "99999999999999999999"}, "--matches: 99999999999999999999 is too large"},
                      WrongValue{{"--dt", "nan"}, "--dt: expected a number of seconds above 0"},
                      WrongValue{{"--dt", "inf"}, "--dt: expected a number of seconds above 0"},
                      WrongValue{{"--dt", "0"}, "--dt: expected a number of seconds above 0"},
                      WrongValue{{"--seed", "99999999999"}, "--seed: expected a whole number from"},
                      WrongValue{{"--screenshot", "x.png", "--screenshot-frame", "0"}, "--screenshot-frame:"}));

TEST(PrefsTextTest, EveryTextRoundTripsThroughItsOneLineForm) {
  // The lone backslash is the telling case: written unescaped, it would look like the start of an
  // escape with nothing after it.
  for (const std::string& text : {std::string("plain"), std::string("two\nlines\r\n"), std::string("tab\there"),
                                 std::string(R"({"a":"x\"y\\n"})"), std::string(), std::string("\\")}) {
    const std::string line = app::EscapePrefsText(text);
    EXPECT_EQ(line.find_first_of("\n\r\t"), std::string::npos) << line;
    EXPECT_EQ(app::UnescapePrefsText(line), text) << line;
  }
  // An escape cut off at the end and an unknown letter both yield no value, not a best guess.
  EXPECT_EQ(app::UnescapePrefsText("trailing\\"), std::nullopt);
  EXPECT_EQ(app::UnescapePrefsText("\\q"), std::nullopt);
}

TEST(PrefsCommandTest, DumpIsOneLinePerKeyAndSetReadsTheSameForm) {
  TempDataDir data;
  // Takes its arguments by value, so the words added at both ends change only its own copy. All
  // calls share one data directory.
  auto prefs = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "prefs");
    arguments.insert(arguments.end(), {"--data-dir", data.str()});
    return RunGame(arguments);
  };
  // In the C++ literal "\\n" is a backslash and an n, so the program receives the escaped form on
  // one line.
  ASSERT_EQ(prefs({"set", "Note", "first\\nsecond\\tthird \\\\ end"}).exitCode, 0);
  EXPECT_EQ(prefs({"get", "Note"}).out, "first\nsecond\tthird \\ end\n");
  const std::string dumped = prefs({"dump"}).out;
  EXPECT_EQ(dumped, "Note\tfirst\\nsecond\\tthird \\\\ end\n");
  const std::string line = dumped.substr(0, dumped.size() - 1);
  // The first tab must be the separator, since a tab inside the text is dumped as a backslash and
  // a t.
  const auto tab = line.find('\t');
  ASSERT_EQ(prefs({"set", line.substr(0, tab), line.substr(tab + 1)}).exitCode, 0);
  EXPECT_EQ(prefs({"dump"}).out, dumped) << "what dump writes, set reads back unchanged";
}

TEST(PrefsCommandTest, AnEmptyKeyOrABadEscapeIsRefused) {
  TempDataDir data;
  // Covers an empty key with and without a text, for set and for get, and a valid key with an
  // unknown escape.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"set", "", ""}, {"set", "", "text"}, {"get", ""}, {"set", "Key", "bad\\q"}}) {
    std::vector<std::string> command = {"prefs"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.insert(command.end(), {"--data-dir", data.str()});
    const ProcessResult run = RunGame(command);
    EXPECT_EQ(run.exitCode, 2) << arguments[0] << " " << arguments[1];
    EXPECT_NE(run.err.find("stonewall: prefs"), std::string::npos) << run.err;
  }
  // Shows that a refused set leaves nothing behind, neither the empty key nor "Key".
  EXPECT_EQ(RunGame({"prefs", "dump", "--data-dir", data.str()}).out, "") << "nothing was stored";
}

}  // namespace
}  // namespace stonewall::testing
