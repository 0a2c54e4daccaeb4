#include "machine/cli.h"

#include <cstdio>

int brixrunMain(int, char**) {
  std::fputs("brixrun: not written yet\n", stderr);
  return 1;
}
