// A program that does nothing until it is killed: copied under another name, it stands for a
// running program (the game's dedicated server) in the tests that look for one.
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

int main() {
  for (;;) {
#ifdef _WIN32
    Sleep(INFINITE);
#else
    pause();
#endif
  }
}
