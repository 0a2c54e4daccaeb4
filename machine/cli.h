// The command line of brixrun, callable from tests.
#pragma once

int brixrunMain(int argc, char** argv);
