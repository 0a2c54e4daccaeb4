// The failure table and its messages, and the small text-file operations
// the reader and the listing rely on.
#include "base/failures.h"

#include <cerrno>

#include "base/textio.h"

namespace {

// Codes are matched by value, not used as an index, because they have gaps: 6 is followed by 8,
// and 18 by 48.
struct FailText {
  int code;
  const char* text;
};

// clang-format off
constexpr FailText FAILTEXTS[] = {
    {1, "Invalid DOS function code"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {8, "Not enough memory"},
    {10, "Invalid environment"},
    {11, "Invalid format"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {18, "No more files"},
    {48, "Program aborted"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk write protected"},
    {151, "Unknown unit"},
    {152, "Drive not ready"},
    {153, "Unknown command"},
    {154, "Data CRC error"},
    {155, "Bad drv rq structure lgh"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
    {200, "Division by zero"},
    {201, "Range check error"},
    {202, "Stack overflow"},
    {203, "Heap overflow"},
    {204, "Invalid pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point operation"},
    {208, "Overlay manager not installed"},
    {209, "Overlay file read error"},
};
// clang-format on
static_assert(sizeof FAILTEXTS / sizeof FAILTEXTS[0] == 45);

}  // namespace

[[noreturn]] void FAIL(int code) { throw RunFailure{code}; }

// Only a missing name and the default case depend on the direction. openFailureCode looks for a
// missing directory first, so a read reaches the ENOENT case with the directory present and gets
// 2.
int FAILCODEOFERRNO(int err, bool writing) {
  switch (err) {
    // A file that is created cannot be missing itself: its directory is.
    case ENOENT: return writing ? FAIL_PATH_NOT_FOUND : FAIL_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return FAIL_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return FAIL_TOO_MANY_FILES;
    // TextIn::fill passes this result on as it is and turns the others into FAIL_DISK_READ, so
    // moving an errno in or out of this group also changes what a failed read reports.
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return FAIL_ACCESS_DENIED;
    case ENOMEM: return FAIL_HEAP_OVERFLOW;
    // A full disk (ENOSPC), for example, ends up here and gives 101 when writing.
    default: return writing ? FAIL_DISK_WRITE : FAIL_DISK_READ;
  }
}

// The result is never null and points to a string literal, so it stays valid and must not be
// freed. Code 7, which the table skips, gives the fallback text.
const char* ERRMSGTEXT(int code) {
  for (const FailText& t : FAILTEXTS)
    if (t.code == code) return t.text;
  return "Unknown error";
}

// Whether F can be opened for reading; a failure is only an answer here.
// When it can, F is left open at its start.
namespace {
// The banner must end in a blank, since the number follows it directly. Without SHOW, F is not
// touched and need not be open.
int showVersion(TextOut& F, bool SHOW, const char* banner) {
  if (SHOW) {
    F.puts(banner);
    F.puts("1.20.");
    F.writeln();
    F.puts("Part of the BRIXOLT compiler.");
    F.writeln();
  }
  return 120;
}
}  // namespace

int ERRMSGS::VERSION(TextOut& F, bool SHOW) { return showVersion(F, SHOW, "ERRMSGS  module Version "); }

int TXTFILES::VERSION(TextOut& F, bool SHOW) { return showVersion(F, SHOW, "TXTFILES module Version "); }

// A file that was already open is closed and reopened, losing its position; after a failed open it
// stays closed. A console answers true without any read.
bool EXISTXT(TextIn& F) {
  try {
    return F.open() == 0;
  } catch (const RunFailure&) {
    return false;
  }
}

char FPTR(TextIn& F) { return F.FPTR(); }

// At byte 26 or the end of the data nothing is consumed, so a loop over GET must itself stop when
// FPTR gives 26.
void GET(TextIn& F) { F.GET(); }

void PAGE(TextOut& F) { F.put(12); }

// Text without a line end would otherwise wait in the buffer while the program reads the answer,
// as at HELP's pause.
void PROMPT(TextOut& F) { F.flush(); }
