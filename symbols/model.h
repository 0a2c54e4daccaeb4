// The compiler's data model: limits and texts, enumerations, records, the
// heap and the context of a run.  Every folder of the compiler includes
// this header (or the part of it that it needs).
#pragma once

#include "symbols/context.h"
#include "symbols/enums.h"
#include "symbols/heap.h"
#include "symbols/limits.h"
#include "symbols/records.h"
