// Identifier tables and display, predeclared environment, target layout,
// symbol-table listing.
#pragma once

#include "symbols/model.h"

// Scopes.
void ENTERID(Compiler& C, CTP FCP);
void SEARCHSECTION(Compiler& C, CTP FCP, CTP& FCP1);
void SEARCHID(Compiler& C, SETOFIDS FIDCLS, CTP& FCP);

// Predeclared environment.
void ENTERSTDTYPES(Compiler& C);
void ENTSTDNAMES(Compiler& C);
void ENTERUNDECL(Compiler& C);

// Target layout.
void INITSCALARS(Compiler& C);
void ALIGN(Compiler& C, STP FSP, int& FLC);
void GETBOUNDS(Compiler& C, STP FSP, int& FMIN, int& FMAX);

// Symbol-table listing.
void PRINTTABLES(Compiler& C, CTP WHOSE);
