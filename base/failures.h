// Failures of a run (the compiler's or the P-machine's): the codes of the
// failure table, their message texts, and the exceptions that carry a
// failure or an orderly end up to the top of the run.
#pragma once

// The failure codes in use; ERRMSGTEXT has a text for every code of the
// table, named here or not.
enum FailCode : int {
  FAIL_INVALID_FUNCTION = 1,
  FAIL_FILE_NOT_FOUND = 2,
  FAIL_PATH_NOT_FOUND = 3,
  FAIL_TOO_MANY_FILES = 4,
  FAIL_ACCESS_DENIED = 5,
  FAIL_INVALID_HANDLE = 6,
  FAIL_NO_MEMORY = 8,
  FAIL_INVALID_FORMAT = 11,
  FAIL_ABORTED = 48,
  FAIL_DISK_READ = 100,
  FAIL_DISK_WRITE = 101,
  FAIL_NOT_ASSIGNED = 102,
  FAIL_NOT_OPEN = 103,
  FAIL_NOT_OPEN_INPUT = 104,
  FAIL_NOT_OPEN_OUTPUT = 105,
  FAIL_NUMERIC_FORMAT = 106,
  FAIL_DIVISION_BY_ZERO = 200,
  FAIL_RANGE = 201,
  FAIL_STACK_OVERFLOW = 202,
  FAIL_HEAP_OVERFLOW = 203,
  FAIL_INVALID_POINTER = 204,
  FAIL_REAL_OVERFLOW = 205,
  FAIL_REAL_UNDERFLOW = 206,
  FAIL_INVALID_REAL_OP = 207,
};

// The message text of a failure code ("Unknown error" outside the table).
const char* ERRMSGTEXT(int code);

// The failure code for an errno value of a failed open, read or write.
int FAILCODEOFERRNO(int err, bool writing);

// A failure (file, memory, recursion, range): the run ends with the
// failure's message and code.
struct RunFailure {
  int code;
};

// An orderly end of the run with the given exit status (TERMINATE, help).
struct Halt {
  int status;
};

// The name is parenthesized so that a test framework's FAIL() macro cannot
// take it over.
[[noreturn]] void(FAIL)(int code);
