// brixrun: the command line.
#include "machine/cli.h"

int main(int argc, char** argv) { return brixrunMain(argc, argv); }
