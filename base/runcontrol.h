// The job-control word of a run and the value of its command-line switch:
// the run's exit status is made from the word, and any layer may raise it
// or end the run in order.
#pragma once

#include "base/failures.h"

struct RunControl {
  int JCW = 0;        // 0 clean, > 0 warnings, < 0 errors
  int PARMVALUE = 0;  // the switch value of the command line
};

// Keeps the most severe word: any negative one over a positive one, the
// larger positive, the more negative.
inline void SETJCW(RunControl& R, int V) {
  if (V > 0) {
    if (R.JCW >= 0 && R.JCW < V) R.JCW = V;
  } else if (V < 0) {
    if (R.JCW >= 0 || V < R.JCW) R.JCW = V;
  }
}

// Ends the run in order with the status the word gives: 0, 1 or 2.
[[noreturn]] inline void TERMINATE(const RunControl& R) {
  throw Halt{R.JCW == 0 ? 0 : R.JCW > 0 ? 1 : 2};
}

inline int GETPARM(const RunControl& R) { return R.PARMVALUE; }
