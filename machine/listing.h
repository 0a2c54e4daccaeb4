// The decoded program in readable form.
#pragma once

#include <cstdint>
#include <string>

#include "base/textio.h"
#include "machine/program.h"

const char* opName(uint16_t op);
// One instruction: index, operation and operands.
std::string instrText(const Program& prog, uint32_t i);
// Every instruction, routine by routine.
void listProgram(const Program& prog, TextOut& out);
