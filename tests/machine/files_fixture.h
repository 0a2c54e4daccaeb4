// A machine with its files set up, standard input from memory and standard
// output to memory, for calling the file and text routines as compiled
// code calls them: arguments pushed in order, the file's address last.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "machine/files.h"
#include "machine/machine.h"
#include "machine/runtime.h"

struct FilesFixture : testing::Test {
  std::unique_ptr<Machine> mp = std::make_unique<Machine>();
  Machine& m = *mp;
  std::string dir;  // a scratch directory for host files

  void SetUp() override {
    dir = testing::TempDir() + "brixrun_files_" + std::to_string(::getpid()) + "_" +
          testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    dir += "/";
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + dir + "'";
    (void)std::system(cmd.c_str());
  }

  // Starts the run with this standard input.
  void start(const std::string& input = "") {
    m.stdIn.openMemory(input);
    m.stdOut.rewriteMemory();
    m.reset();
    filesStart(m);
  }
  std::string out() { return m.stdOut.text(); }

  // A string constant in memory, NUL-terminated; returns its address.
  uint16_t text(const std::string& s) {
    uint16_t a = nextText;
    for (size_t i = 0; i < s.size(); i++) m.mem[a + i] = static_cast<uint8_t>(s[i]);
    m.mem[a + s.size()] = 0;
    nextText = static_cast<uint16_t>(nextText + s.size() + 1);
    return a;
  }
  uint16_t nextText = 0x7000;

  // FILEINIT of a file variable at f.
  void fin(uint16_t f, uint16_t fileNo, uint16_t csize, uint8_t flags, const char* name = "        ") {
    m.pushInt(fileNo);
    m.pushInt(csize);
    m.pushInt(static_cast<int16_t>(flags == 12 ? 134 : csize + 128));
    m.pushInt(flags);
    m.reserve(8);
    std::memcpy(m.mem + m.SP, name, 8);
    m.push16(f);
    rtFIN(m);
  }
  // RESET and its relatives: [f, name or 0].
  void open(void (*routine)(Machine&), uint16_t f, const std::string& name = "") {
    m.push16(f);
    m.push16(name.empty() ? 0 : text(name));
    routine(m);
  }
  void call(void (*routine)(Machine&), uint16_t f) {
    m.push16(f);
    routine(m);
  }
  // Text output: [value, width, f].
  void wri(uint16_t f, int16_t v, int16_t w) {
    m.pushInt(v);
    m.pushInt(w);
    m.push16(f);
    rtWRI(m);
  }
  void wrs(uint16_t f, const std::string& s, int16_t w) {
    m.push16(text(s));
    m.pushInt(w);
    m.pushInt(static_cast<int16_t>(s.size()));
    m.push16(f);
    rtWRS(m);
  }
  void wln(uint16_t f) { call(rtWLN, f); }
  // Text input into a variable at VAR.
  static constexpr uint16_t VAR = 0x6000;
  int16_t rdi(uint16_t f) {
    m.push16(VAR);
    m.push16(f);
    rtRDI(m);
    return m.rdInt(VAR);
  }
  char rdc(uint16_t f) {
    m.push16(VAR);
    m.push16(f);
    rtRDC(m);
    return static_cast<char>(m.rd8(VAR));
  }
  bool eoln(uint16_t f) {
    m.push16(f);
    rtELN(m);
    return m.pop16() != 0;
  }
  // A function with a result slot: [slot, f] and what else is pushed.
  int16_t position(uint16_t f) {
    m.pushInt(0);
    m.push16(f);
    rtFPO(m);
    return m.popInt();
  }
  int16_t status(uint16_t f) {
    m.push16(f);
    rtSTA(m);
    return m.popInt();
  }

  // The code and detail of the run-time error that `body` stops with.
  template <class Body>
  std::string failure(Body body) {
    try {
      body();
    } catch (const RunError& e) {
      return std::to_string(e.code) + (e.detail.empty() ? "" : " (" + e.detail + ")");
    }
    return "no error";
  }

  std::string readHost(const std::string& name) {
    FILE* fp = std::fopen((dir + name).c_str(), "rb");
    if (!fp) return "<missing>";
    std::string s;
    int c;
    while ((c = std::fgetc(fp)) != EOF) s.push_back(static_cast<char>(c));
    std::fclose(fp);
    return s;
  }
  void writeHost(const std::string& name, const std::string& bytes) {
    FILE* fp = std::fopen((dir + name).c_str(), "wb");
    ASSERT_TRUE(fp);
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::fclose(fp);
  }
};
