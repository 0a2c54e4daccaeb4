// Option comments, their defaults and READINTEGER.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/unit/scan_util.h"

namespace {

// The options in force: the letters of the flags that are on, then the
// margin, the buffer size and the label counter.
std::string optionState(const Compiler& C) {
  // The letters stand in the order of the ISON indices, so a new option needs its letter at the
  // same position. The default state comes out as "BCDLNPS W80 B0 @0": seven flags on, margin 80,
  // no buffer size, label counter 0.
  static const char L[OPTIONCOUNT + 1] = "@BCDEHILNPSTWXYZ^";
  std::string r;
  for (int o = 0; o < OPTIONCOUNT; o++)
    if (C.OPTIONSTATE.ISON[static_cast<size_t>(o)]) r += L[o];
  r += " W" + std::to_string(C.OPTIONSTATE.LINEWIDTH);
  r += " B" + std::to_string(C.OPTIONSTATE.NOBUFFSIZE);
  r += " @" + std::to_string(C.INTLABEL);
  return r;
}

// Diagnostics appear in syms as a number in braces after the symbol, as in "IDENT X {117}".
struct Case {
  const char* name;
  const char* opts;   // written before " x" on the first line
  const char* state;  // STATE after the line
  const char* syms;   // the symbols of the line
};

const char* const DEF = "BCDLNPS W80 B0 @0";

// Out-of-range margins are pulled in: W200 and W110 give 109, W0 and W- give 72. W99999 is no
// valid integer, so it reports 100 and leaves 80. A buffer size turns flag B off, and B+ sets the
// size back to 0. Only one set of options is saved: in x_one_level the second X+ overwrites the
// first, so X- brings back the state with L already off.
const Case CASES[] = {
    {"defaults", "", DEF, "IDENT X"},
    {"list", "(*$c+,d-,h-,l+,n+,p+,s+,t-,w+ *)", "BCLNPS W80 B0 @0", "IDENT X"},
    {"lower_case", "{$c+,d-}", "BCLNPS W80 B0 @0", "IDENT X"},
    {"listing_off", "{$L-}", "BCDNPS W80 B0 @0", "IDENT X"},
    {"text_after_switch", "{$L-x}", "BCDNPS W80 B0 @0", "IDENT X"},
    {"y_z", "{$Y+,Z+}", "BCDLNPSYZ W80 B0 @0", "IDENT X"},
    {"e_minus", "{$E-}", DEF, "IDENT X"},

    // H and S exclude each other.
    {"h_on", "{$H+}", "BCDHLNP W80 B0 @0", "IDENT X"},
    {"h_then_s", "{$H+}{$S+}", DEF, "IDENT X"},
    {"s_then_h", "{$S+}{$H+}", "BCDHLNP W80 B0 @0", "IDENT X"},
    {"h_off_keeps_s", "{$H-}", DEF, "IDENT X"},
    {"s_off", "{$S-}", "BCDLNP W80 B0 @0", "IDENT X"},
    {"s_minus_clears_h", "{$H+,S-}", "BCDLNP W80 B0 @0", "IDENT X"},

    // T and ^.
    {"t_on", "{$T+}", "BCDLNPST W80 B0 @0", "IDENT X"},
    {"ptr_on", "{$^+}", "BCDLNPST^ W80 B0 @0", "IDENT X"},
    {"t_clears_ptr", "{$^+,T+}", "BCDLNPST W80 B0 @0", "IDENT X"},
    {"ptr_off_keeps_t", "{$^+,^-}", "BCDLNPST W80 B0 @0", "IDENT X"},

    // Margin.
    {"w_200", "{$W200}", "BCDLNPS W109 B0 @0", "IDENT X"},
    {"w_110", "{$W110}", "BCDLNPS W109 B0 @0", "IDENT X"},
    {"w_109", "{$W109}", "BCDLNPS W109 B0 @0", "IDENT X"},
    {"w_0", "{$W72,W0}", "BCDLNPS W72 B0 @0", "IDENT X"},
    {"w_minus", "{$W-}", "BCDLNPS W72 B0 @0", "IDENT X"},
    {"w_plus", "(*$W50,W+*)", DEF, "IDENT X"},
    {"w_overflow", "{$W99999}", DEF, "IDENT X {100}"},

    // Buffers.
    {"b_off", "{$B-}", "CDLNPS W80 B0 @0", "IDENT X"},
    {"b_size", "{$B512}", "CDLNPS W80 B512 @0", "IDENT X"},
    {"b_size_then_on", "{$B512,B+}", DEF, "IDENT X"},

    // Label counter.
    {"label", "{$@1000}", "BCDLNPS W80 B0 @1000", "IDENT X"},
    {"label_max", "{$@32757}", "BCDLNPS W80 B0 @32757", "IDENT X"},
    {"label_overflow_keeps", "{$@5,@32758}", "BCDLNPS W80 B0 @5", "IDENT X {100}"},

    // Save and restore.
    {"x_restore", "{$X+,L-,W72}{$X-}", DEF, "IDENT X"},
    {"x_saves_current", "{$L-,X+,L+}{$X-}", "BCDNPS W80 B0 @0", "IDENT X"},
    {"x_minus_defaults", "{$L-,W72,B9}{$X-}", DEF, "IDENT X"},
    {"x_one_level", "{$X+,L-}{$X+}{$X-}", "BCDNPS W80 B0 @0", "IDENT X"},
    {"x_buffers", "{$B100,X+,B+}{$X-}", "CDLNPS W80 B100 @0", "IDENT X"},

    // Wrong letters and forms.
    {"unknown", "{$Q+}", DEF, "IDENT X {117}"},
    {"no_form", "(*$C*)", DEF, "IDENT X {117}"},
    {"digit_form", "{$C5}", DEF, "IDENT X {117}"},
    {"at_switch", "{$@+}", DEF, "IDENT X {117}"},
    {"i_switch", "{$I-}", DEF, "IDENT X {117}"},
    {"blank_after_comma", "{$C-, D-}", "BDLNPS W80 B0 @0", "IDENT X {117}"},
    {"name_with_blank", "{$I'my file'}", DEF, "IDENT X {117}"},
    {"name_no_quote", "{$Iabc}", DEF, "IDENT X {117}"},
    {"name_ended_by_blank", "{$S'abc }", DEF, "IDENT X {117}"},

    // A closer where a letter is expected ends the comment.
    {"empty_paren", "(*$*)", DEF, "IDENT X"},
    {"empty_brace", "{$}", DEF, "IDENT X {117}"},
    {"trailing_comma_paren", "(*$L-,*)", "BCDNPS W80 B0 @0", "IDENT X"},
    {"trailing_comma_brace", "{$L-,}", "BCDNPS W80 B0 @0", "IDENT X {117}"},
};

// Cases are shown by name, not as raw bytes.
void PrintTo(const Case& k, std::ostream* os) { *os << k.name; }

class OptionCase : public ::testing::TestWithParam<Case> {};

TEST_P(OptionCase, State) {
  const Case& c = GetParam();
  // The x behind the options proves that scanning goes on after the comment, even a faulty one.
  // The state can be read only after scanAll, since options take effect while the source is
  // scanned.
  TestCompiler T(std::string(c.opts) + " x\n");
  EXPECT_EQ(scanAll(T), c.syms) << c.opts;
  EXPECT_EQ(optionState(T.C), c.state) << c.opts;
}

// The name becomes part of the test's name, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, OptionCase, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(Options, Defaults) {
  TestCompiler T("");
  EXPECT_EQ(optionState(T.C), DEF);
  // The saved options start out equal to the current ones, which is why X- without an earlier X+
  // restores the defaults.
  EXPECT_EQ(T.C.PREVOPTIONS.ISON, T.C.OPTIONSTATE.ISON);
  EXPECT_EQ(T.C.PREVOPTIONS.LINEWIDTH, 80);
  int n = 0;
  // The total catches a procedure added to or dropped from the standard set even if neither list
  // below names it.
  for (int p = 0; p < STDPROCCOUNT; p++) n += T.C.STDSTDPROC.has(p);
  EXPECT_EQ(n, 40);
  for (STDPROC p : {GET_, RRR, WWW, RES__, REW_, RND, TRC, SQR__, EOF__, ELN_, ATN_, SQT_})
    EXPECT_TRUE(T.C.STDSTDPROC.has(p)) << int(p);
  for (STDPROC p : {RDS_, RDB_, GMM_, ALO_, CLO_, MSK, SIZ_, RAN_, PPP_})
    EXPECT_FALSE(T.C.STDSTDPROC.has(p)) << int(p);
}

// The margin changes from the next line on, also when X- restores it.
TEST(Options, MarginFromNextLine) {
  // The first line was read under margin 80, so b is still seen. On the second, x2345678901 fills
  // columns 1 to 11 and y stands in column 13, beyond the margin of 12. Identifiers keep eight
  // characters.
  EXPECT_EQ(scanAll("{$W12} a23456789 b\nx2345678901 y\n"),
            "IDENT A2345678 | IDENT B | IDENT X2345678");
  EXPECT_EQ(scanAll("{$X+,W12}\n{$X-}x234567890 y\nx2345678901 y\n"),
            "IDENT X234567 | IDENT X2345678 | IDENT Y");
}

TEST(Options, PageEject) {
  TestCompiler on("{$E+} x\n");
  scanAll(on);
  EXPECT_NE(on.listing().find('\f'), std::string::npos);
  // L- comes first, so the listing is already off when E+ is reached and no form feed is written.
  TestCompiler off("{$L-,E+} x\n");
  scanAll(off);
  EXPECT_EQ(off.listing().find('\f'), std::string::npos);
}

TEST(Options, Segments) {
  // With a quoted name S opens a segment instead of acting as a switch, and the name reaches the
  // code in upper case.
  TestCompiler seg("{$s'init'} x\n");
  EXPECT_EQ(scanAll(seg), "IDENT X");
  EXPECT_NE(seg.code().find(".SEG INIT \n"), std::string::npos) << seg.code();

  // With C off the option is accepted without a diagnostic but leaves no .SEG line.
  TestCompiler nocode("{$C-,S'init'} x\n");
  EXPECT_EQ(scanAll(nocode), "IDENT X");
  EXPECT_EQ(nocode.code().find(".SEG"), std::string::npos);

  TestCompiler body("{$S'init'} x\n");
  // The flag has to be set before scanning, as the option is handled when INSYMBOL meets it. The
  // refusal is diagnostic 115.
  body.C.SEGOK = false;  // inside a body
  EXPECT_EQ(scanAll(body), "IDENT X {115}");
  EXPECT_EQ(body.code().find(".SEG"), std::string::npos);
}

// Include files by I'name' (names are upper-cased, 27 significant
// characters, and taken as written when no upper-case file exists); a
// third level is refused.
TEST(Options, Includes) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char tmpl[] = "/tmp/brixolt-opt-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string dir = tmpl;
  auto put = [&](const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // compiler opens the file.
    std::ofstream(dir + "/" + name) << text;
  };
  put("INC.PAS", "c\n");
  put("A.INC", "{$I'b.inc'}\nan\n");
  put("B.INC", "{$I'c.inc'} x\nbn\n");
  put("ABCDEFGHIJKLMNOPQRSTUVWXYZ0", "long\n");
  // This needs a file system that tells upper from lower case. Elsewhere the write would replace
  // INC.PAS, and the first check would see LOWER instead of C.
  put("inc.pas", "lower\n");  // INC.PAS is found first
  put("low.inc", "lo\n");     // no LOW.INC: the name as written
  put("Mixed.Inc", "mi\n");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  // The options below give bare names, which are looked up in the current directory.
  ASSERT_EQ(chdir(dir.c_str()), 0);

  {
    TestCompiler T("{$I'inc.pas'} a\nb\n");
    // The rest of the line holding the option is scanned first, so a comes before c, the include's
    // only line.
    EXPECT_EQ(scanAll(T), "IDENT A | IDENT C | IDENT B");
  }
  {
    TestCompiler T("{$I'low.inc'} a\n{$I'Mixed.Inc'}\nb\n");
    EXPECT_EQ(scanAll(T), "IDENT A | IDENT LO | IDENT MI | IDENT B");
  }
  {
    // The name counts as the null device with a directory and an extension too, and it reads as an
    // empty file.
    TestCompiler T("{$I'nul'} a\n{$I'x/Nul.inc'}\nb\n");  // the null device
    EXPECT_EQ(scanAll(T), "IDENT A | IDENT B");
  }
  {
    TestCompiler T("{$I'a.inc'}\nm\n");
    // A.INC is level one and B.INC level two, so the option for c.inc is refused with 104. Its
    // line goes on with x, then the files unwind: bn, an, m.
    EXPECT_EQ(scanAll(T), "IDENT X {104} | IDENT BN | IDENT AN | IDENT M");
  }
  {
    TestCompiler T("{$I'abcdefghijklmnopqrstuvwxyz0123'}\nm\n");
    // The name has 30 characters and is cut to 27, which is exactly the file ending in Z0.
    EXPECT_EQ(scanAll(T), "IDENT LONG | IDENT M");
  }
  {
    TestCompiler T("{$I'inc.pas'}\nb\n");
    T.run([&] {
      INSYMBOL(T.C);
      INSYMBOL(T.C);
    });
    EXPECT_EQ(T.C.INCLEVEL, 0);  // back in the main file after the include
    EXPECT_EQ(T.C.LINUMHI, 3);   // no renumbering: lines 1, 2 (include), 3
  }

  EXPECT_EQ(chdir(old), 0);
  std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(Options, ReadInteger) {
  // The largest value accepted is 32757. A larger number gives 0 and one error however many digits
  // follow, and all of them are consumed. Without a digit the result is 0 with no error.
  struct R {
    const char* src;
    int value;
    char next;
    int errors;
  };
  for (const R& r : {R{"32757x\n", 32757, 'x', 0}, R{"32758x\n", 0, 'x', 1},
                     R{"0,\n", 0, ',', 0}, R{"12x\n", 12, 'x', 0},
                     R{"999999999999999999999}\n", 0, '}', 1}, R{"x\n", 0, 'x', 0}}) {
    TestCompiler T(r.src);
    // Starting from -1 shows that the zero results are really stored.
    int v = -1;
    T.run([&] {
      // READINTEGER expects the first character in CH already and leaves the first non-digit
      // there.
      NEXTCH(T.C);
      READINTEGER(T.C, v);
    });
    EXPECT_EQ(v, r.value) << r.src;
    EXPECT_EQ(T.C.CH, r.next) << r.src;
    EXPECT_EQ(T.C.TOTALERR, r.errors) << r.src;
  }
}

}  // namespace
