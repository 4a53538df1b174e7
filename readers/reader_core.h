// What every reader of quantum-chemistry output shares, by concern: reading
// lines (the line source, fields, numbers), the parsing helpers (bins and
// range tests, bounded and last tables, notes), the load decision (what a
// reading draws, the boxes it shows) and entering a reading into a slot
// (lines, labels, closing steps).
//
// A reader is then only its markers and its walk through the file: its parse
// gives a value the load decides from, and its enter puts that value into a
// slot.
#pragma once

#include "readers/decision.h"
#include "readers/entering.h"
#include "readers/lines.h"
#include "readers/parsing.h"
