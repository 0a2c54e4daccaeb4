// Data scanning and movement.
#include "machine/machine.h"
#include "machine/runtime.h"

// Not written yet: each stops with code 1 until its owner replaces it.
void rtSKF(Machine&) { rtNotSupported("SKF"); }
void rtSKW(Machine&) { rtNotSupported("SKW"); }
void rtSCP(Machine&) { rtNotSupported("SCP"); }
void rtCRC(Machine&) { rtNotSupported("CRC"); }
void rtMVL(Machine&) { rtNotSupported("MVL"); }
void rtMVR(Machine&) { rtNotSupported("MVR"); }
