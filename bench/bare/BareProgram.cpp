// The least a program linked against the game's libraries can do: the dynamic
// loader maps and relocates them all, then it prints the line the start-up
// benchmark waits for and ends. The game's start-up is measured against it.
#include <cstdio>

int main() {
  std::puts("{\"event\":\"bare\",\"state\":\"StartScreenState\"}");
  return 0;
}
