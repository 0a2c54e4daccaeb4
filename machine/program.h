// The decoded program: what the loader builds from the code files and the
// interpreter runs.  Code lives outside the data memory, as an array of
// fixed-size records indexed from 0; labels, names and equates are resolved
// into the operands before the first instruction runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One operation per mnemonic and operand width or type letter, so that the
// interpreter dispatches once per instruction.
enum Op : uint16_t {
  // constants and addresses
  OP_LDC2, OP_LDC4, OP_LCA, OP_LAO, OP_LAR,
  // loads and stores by width: O absolute (a = address), R frame (x = k,
  // a = d), I indirect (a = offset)
  OP_LDO1, OP_LDO2, OP_LDO4, OP_LDO16,
  OP_LDR1, OP_LDR2, OP_LDR4, OP_LDR16,
  OP_LDL1, OP_LDL2, OP_LDL4, OP_LDL16,  // LDR with k = 0
  OP_LDI1, OP_LDI2, OP_LDI4, OP_LDI16,
  OP_STO1, OP_STO2, OP_STO4, OP_STO16,
  OP_STR1, OP_STR2, OP_STR4, OP_STR16,
  OP_STL1, OP_STL2, OP_STL4, OP_STL16,  // STR with k = 0
  OP_STI1, OP_STI2, OP_STI4, OP_STI16,
  OP_RES, OP_DUP, OP_DEL, OP_MVS, OP_MOV, OP_MVL, OP_MVR, OP_IXA,
  OP_INCI, OP_INCC, OP_INCB, OP_INCA, OP_INCR,
  OP_DECI, OP_DECC, OP_DECB, OP_DECA, OP_DECR,
  OP_FPT, OP_EOF,
  // integer, boolean and word arithmetic
  OP_ADI, OP_SBI, OP_MPI, OP_DVI, OP_MOD, OP_NGI, OP_ABI, OP_SQI, OP_ODD,
  OP_ADA, OP_SBA, OP_MSK, OP_AND, OP_IOR, OP_NOT,
  // reals
  OP_ADR, OP_SBR, OP_MPR, OP_DVR, OP_NGR, OP_ABR, OP_SQR,
  OP_FLT, OP_FLO, OP_TRC, OP_RND,
  // sets
  OP_SGS, OP_SRS, OP_UNI, OP_INT, OP_DIF, OP_INN,
  // comparisons: I signed, U unsigned (C, A), B booleans, R, S sets, M bytes
  OP_EQUI, OP_NEQI, OP_LESI, OP_LEQI, OP_GRTI, OP_GEQI,
  OP_EQUU, OP_NEQU, OP_LESU, OP_LEQU, OP_GRTU, OP_GEQU,
  OP_EQUB, OP_NEQB, OP_LESB, OP_LEQB, OP_GRTB, OP_GEQB,
  OP_EQUR, OP_NEQR, OP_LESR, OP_LEQR, OP_GRTR, OP_GEQR,
  OP_EQUS, OP_NEQS, OP_LESS, OP_LEQS, OP_GRTS, OP_GEQS,
  OP_EQUM, OP_NEQM, OP_LESM, OP_LEQM, OP_GRTM, OP_GEQM,
  // checks
  OP_CHKI, OP_CHKA, OP_CKB, OP_CER,
  // jumps (a = target index; XJP: a = first entry, b = entries)
  OP_UJP, OP_FJP, OP_XJP, OP_XJC,
  // calls: CUP x = k, a = entry, b = routine; CGP a = entry, b = routine
  OP_ENT, OP_CUP, OP_CGP, OP_LPP, OP_CXP, OP_RET, OP_CSP, OP_STP,
  // pairs and triples fused after loading (fuse.h): the first instruction
  // of the run carries the fused op, the others stay in place
  OP_JEQI, OP_JNEI, OP_JLSI, OP_JLEI, OP_JGTI, OP_JGEI,  // compare I + FJP
  OP_IDX3,  // CHKI + DECI + IXA
  OP_IDX2,  // CHKI + IXA
  OP_ADC,   // LDC2 + ADI
  OP_SBC,   // LDC2 + SBI
  OP_LDOC,  // LDO2 + LDC2
  OP_LDLC,  // LDL2 + LDC2
  OP_LDLL,  // LDL2 + LDL2
  OP_LAOO,  // LAO + LDO2
  OP_ADO, OP_SBO, OP_MPO,  // LDO2 + ADI / SBI / MPI
  OP_ADRO, OP_MPRO,        // LDO4 + ADR / MPR
  OP_LDADD, // LDO2 + LDO2 + ADI
  OP_LDCK,  // LDC2 + a CHKI the constant passes
  OP_ADIS,  // ADI + STO2
  OP_STOJ,  // STO2 + UJP
  OP_IXL,   // IXA + LDI2
  OP_IDXO,  // LDO2 + CHKI + DECI + IXA: index by a global; b: -d * n (+ the
            // LDI2 offset), as the check leaves DECI no overflow
  OP_IDXOL, // the same + LDI2: and load the element
  OP_JOC,   // LDO2 + LDC2 + compare I + FJP; x: the comparison's truth for
            // less, equal, greater in bits 0, 1, 2
  OP_STIC,  // LDC2 + [a CHKI it passes] + STI1/STI2; x: 1 with CHKI, 2 for STI2
  OP_LAIX,  // LAO + LDO2 + CHKI + [DECI] + IXA [+ LDI2]: an element's address
            // or value; x: 1 with DECI, 2 with LDI2; b: the address of
            // element 0 (+ the LDI2 offset), as for IDXO
  OP_FOR,   // the step of a FOR loop: LDO2/LDL2 DUP LDL2 LESI/GRTI FJP
            // INCI/DECI STO2/STL2 UJP; x: 1 local variable, 2 downto
  OP_LDMPR, // LDO4 + LDO4 + MPR: the product of two global reals
  OP_LAIXL, // a LAIX giving an address, then the IDXOL after it: an element
            // of a two-dimensional array; x, b as for LAIX
  // an instruction that cannot run: stops with code x, detail
  // Program::stops[a]
  OP_FAIL,
  OP_COUNT
};

struct Instr {
  uint16_t op;
  uint16_t x;
  int32_t a;
  int32_t b;
};

struct Routine {
  std::string name;     // trailing blanks removed
  int unit = 0;         // index into Program::units
  uint32_t begin = 0;   // first instruction index of the body
  uint32_t end = 0;     // one past the last
  uint32_t entry = 0;   // where calls start
  int32_t retSize = -1; // the RET operand, -1 while none is seen
  bool level1 = false;  // entered by name (.NTR)
  bool isMain = false;
};

struct Unit {
  std::string file;     // as given on the command line
  std::string name;     // of .PGM
  uint16_t G = 0;       // absolute base of LDO/STO/LAO
};


struct Program {
  std::vector<Instr> code;
  std::vector<int32_t> line;       // source line of each instruction, 0 unknown
  std::vector<uint16_t> routineOf; // routine of each instruction
  std::vector<Routine> routines;
  std::vector<Unit> units;         // in the order of the files
  int mainRoutine = 0;
  int mainUnit = 0;
  std::vector<std::string> stops;  // details of the OP_FAIL instructions
  std::vector<uint8_t> pool;       // constant pool image, placed at 0x0100
  uint32_t mainEntry = 0;
  bool fused = false;
  std::vector<std::string> warnings;
};
