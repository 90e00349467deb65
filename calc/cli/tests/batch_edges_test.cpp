// The edges of voltessa-calc's input and output: a separator that numbers
// could not be read back with, writes that fail, a non-blocking standard
// input, control characters, a character cut by the read buffer and a
// line too long to hold in memory.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "process.h"

namespace voltessa::cli::testing {
namespace {

// `script` runs with voltessa-calc's command (the emulator's words first in
// a cross build) as "$@".
ProcessResult Shell(const std::string& script, std::string_view input = {}) {
  std::vector<std::string> args{"-c", script, "sh"};
  for (const auto& word : CalcCommand()) args.push_back(word);
  return RunProcess("/bin/sh", args, input, {"LC_ALL=C"});
}

ProcessResult Calc(std::vector<std::string> args, std::string_view input = {}) {
  return RunProcess(VOLTESSA_CALC_PATH, args, input, {"LC_ALL=C"});
}

const std::string kDefaultsOk =
    "ok\t每日耗电花费金额：5元"
    "\t每月耗电花费金额：155元 (按31天计算，共计使用310小时)"
    "\t每年耗电花费金额：1825元 (按365天计算，共计使用3650小时)\n";

TEST(SeparatorOption, RefusesWhatNumbersContainOrStartWith) {
  for (const char* separator : {"5", "0", "+", "-", "e", "E", " ", "\t", "\x1B", "\u3000",
                                "\u00A0", "\u200B", "\u202E", "\uFEFF", "\u2028", "\uFFFF"}) {
    for (const bool batch : {false, true}) {
      std::vector<std::string> args = {std::string("--decimal-separator=") + separator};
      if (batch) args.push_back("--batch");
      else args.insert(args.end(), {"1", "1", "155"});
      const ProcessResult result = Calc(args, "1\t1\t155\n");
      EXPECT_EQ(result.exit_code, 64) << separator;
      EXPECT_EQ(result.out, "") << separator;
      EXPECT_NE(result.err.find("--decimal-separator cannot be U+"), std::string::npos)
          << result.err;
    }
  }
  // Named by its code point: the character itself could turn the line around.
  EXPECT_TRUE(Calc({"--decimal-separator=\u202E", "--batch"})
                  .err.starts_with("voltessa-calc: --decimal-separator cannot be U+202E: "));
  // Both forms of the option take any other single character.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--decimal-separator", ",", "60", "24", "0,6"},
        std::vector<std::string>{"--decimal-separator=\xD9\xAB", "60", "24", "0\xD9\xAB" "6"}}) {
    const ProcessResult result = Calc(args);
    EXPECT_EQ(result.exit_code, 0) << result.err;
  }
}

// A write that fails is reported with its reason (a single calculation's
// in tool_test.cpp).
TEST(Writes, FailuresOnAFullDiskExit74WithTheReason) {
  const struct {
    const char* command;
    const char* message;
  } cases[] = {
      {"--help", "cannot write to standard output"},
      {"--version", "cannot write to standard output"},
      {"--batch", "cannot write the results"},
  };
  for (const auto& c : cases) {
    const ProcessResult full =
        Shell(std::string("exec \"$@\" ") + c.command + " >/dev/full", "1000\t10\t0.5\n");
    EXPECT_EQ(full.exit_code, 74) << c.command;
    EXPECT_EQ(full.err, std::string("voltessa-calc: ") + c.message +
                            ": No space left on device\n") << c.command;
  }
}

// A standard stream that was closed fails as a descriptor that is not
// there, with the reason.
TEST(Writes, ClosedStandardStreamsExit74WithTheReason) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"exec \"$@\" 1000 10 0.5 >&-", "cannot write the results: Bad file descriptor"},
      {"exec \"$@\" --version >&-", "cannot write to standard output: Bad file descriptor"},
      {"exec \"$@\" --batch >&-", "cannot write the results: Bad file descriptor"},
      {"exec \"$@\" --batch <&-", "cannot read standard input: Bad file descriptor"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = Shell(c.script, "1000\t10\t0.5\n");
    EXPECT_EQ(result.exit_code, 74) << c.script;
    EXPECT_EQ(result.err, std::string("voltessa-calc: ") + c.message + "\n") << c.script;
  }
}

// A terminal that has gone (the other side of a pseudo-terminal closed):
// reads and writes fail with EIO, named as the C library of the host names it.
TEST(Writes, InputOutputErrorsExit74WithTheReason) {
  for (const bool reading : {true, false}) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave, 0);
    int err[2];
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    // Reading: the terminal's master end, once its last slave is closed.
    // Writing: a slave, once the master is closed.
    if (reading) close(slave);
    else close(master);
    const int end = reading ? master : slave;
    const int dev_null = open("/dev/null", O_RDWR | O_CLOEXEC);
    const int pid = reading ? StartCalc({"--batch"}, end, dev_null, err[1])
                            : StartCalc({"1000", "10", "0.5"}, dev_null, end, err[1]);
    close(end);
    close(dev_null);
    close(err[1]);
    std::string message(200, '\0');
    const ssize_t n = read(err[0], message.data(), message.size());
    message.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    close(err[0]);
    EXPECT_EQ(WaitForExit(pid), 74) << reading;
    EXPECT_EQ(message, std::string("voltessa-calc: cannot ") +
                           (reading ? "read standard input" : "write the results") +
                           ": Input/output error\n");
  }
}

// The reader of the results has gone (`| head -1`): the tool ends as other
// programs do there, by SIGPIPE at its default action, with nothing on
// standard error.
TEST(Writes, AReaderThatHasGoneEndsTheToolBySigpipe) {
  signal(SIGPIPE, SIG_IGN);  // the test's own write to a tool that has gone
  for (const bool batch : {true, false}) {
    int in[2], out[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    close(out[0]);
    const int pid = batch ? StartCalc({"--batch"}, in[0], out[1])
                          : StartCalc({"1000", "10", "0.5"}, in[0], out[1]);
    close(in[0]);
    close(out[1]);
    (void)!write(in[1], "1000\t10\t0.5\n", 12);
    close(in[1]);
    const int status = WaitForStatus(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE)
        << batch << ": " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
}

// Control characters reach neither a terminal nor a TSV reader raw.
TEST(Shown, ControlCharactersBecomePictures) {
  const ProcessResult batch =
      Calc({"--batch"}, std::string("\x1B[2J\t10\t0.5\n1000\t\a\t0.5\n1000\t10\t0.5\0\n", 36));
  EXPECT_EQ(batch.exit_code, 0);
  EXPECT_EQ(batch.out,
            "error\t'␛[2J' is not a valid integer value.\n"
            "error\t'␇' is not a valid integer value.\n"
            "error\t'0.5␀' is not a valid floating point value.\n");
  const ProcessResult single = Calc({"\x1B]0;title\a", "10", "0.5"});
  EXPECT_EQ(single.exit_code, 1);
  EXPECT_EQ(single.err, "'␛]0;title␇' is not a valid integer value.\n");
  // Tab and line feed stay raw in a single calculation's message.
  EXPECT_EQ(Calc({"1\t2\n", "10", "0.5"}).err, "'1\t2\n' is not a valid integer value.\n");
}

// An option is quoted on one line as the batch shows a field, and bytes
// that are not UTF-8 as U+FFFD: a terminal gets no escape sequence.
TEST(Shown, UnknownOptionsAreQuotedEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"--x\x1B]0;pwned\a", "--x␛]0;pwned␇"},
      {"--\xFF", "--\xEF\xBF\xBD"},
      {"--a\xC0\x80" "b", "--a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
      {"--a\tb\nc\\", "--a\\tb\\nc\\\\"},
      {"--\xC2\x9B" "31m\u2028", "--\xEF\xBF\xBD" "31m\xEF\xBF\xBD"},
      {"--\u202E1\uFEFF", "--<U+202E>1<U+FEFF>"},
      {"--元", "--元"},
  };
  for (const auto& [option, shown] : cases) {
    const ProcessResult result = Calc({option, "1", "1", "1"});
    EXPECT_EQ(result.exit_code, 64) << shown;
    EXPECT_TRUE(result.err.starts_with("voltessa-calc: unknown option '" + shown +
                                       "' (put -- before a field that starts with --)\n"))
        << result.err;
  }
}

// Invisible and reordering characters by their code points, in the batch
// as in a single calculation's message.
TEST(Shown, HiddenCharactersByTheirCodePoints) {
  const ProcessResult batch =
      Calc({"--batch"}, "\uFEFF1000\t10\t0.5\n1000\t10\t0.5\u202E\n1000\t\u3000\U000E0031\t0.5\n");
  EXPECT_EQ(batch.exit_code, 0);
  EXPECT_EQ(batch.out,
            "error\t'<U+FEFF>1000' is not a valid integer value.\n"
            "error\t'0.5<U+202E>' is not a valid floating point value.\n"
            "error\t'<U+3000><U+E0031>' is not a valid integer value.\n");
  EXPECT_EQ(Calc({"\uFEFF1000", "10", "0.5"}).err,
            "'<U+FEFF>1000' is not a valid integer value.\n");
  EXPECT_EQ(Calc({"1000", "10", "\u2067" "0.5"}).err,
            "'<U+2067>0.5' is not a valid floating point value.\n");
  // A separator that is not one character is quoted the same way.
  EXPECT_NE(Calc({"--decimal-separator=\u202E\u202E", "1", "1", "1"})
                .err.find("got '<U+202E><U+202E>'"),
            std::string::npos);
}

// Bytes from a file arrive in full read buffers, so the cut falls where
// the test puts it: inside "元", and at the end of input inside another.
TEST(Utf8, CharacterCutByTheReadBufferOrTheEnd) {
  const std::string power = std::string(65535, 'x') + "元";  // bytes 65535 to 65537
  const std::string path =
      ::testing::TempDir() + "voltessa-cut-" + std::to_string(getpid()) + ".tsv";
  std::ofstream(path) << power << "\t10\t0.5\n1000\t10\t0.5\xE5\x85";
  const ProcessResult result = Shell("exec \"$@\" --batch <" + path);
  std::remove(path.c_str());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(result.out == "error\t'" + power + "' is not a valid integer value.\n" +
                                "invalid\tfield 3: not valid UTF-8\n");
}

// A line the memory limit cannot hold is answered, and the run goes on.
TEST(Memory, LineTooLongToHoldIsInvalidAndTheRunGoesOn) {
  // A sanitizer's shadow memory or an emulator needs more address space
  // than the limit before the program even starts.
  const ProcessResult starts = Shell("ulimit -v 70000 && exec \"$@\" --version");
  if (starts.exit_code != 0) {
    GTEST_SKIP() << "voltessa-calc cannot start under the limit here: " << starts.err;
  }
  const std::string digits(40'000'000, '1');
  const ProcessResult result =
      Shell("ulimit -v 70000 && exec \"$@\" --batch", "1\t1\t" + digits + "\n1000\t10\t0.5\n");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "invalid\ta line of 40000004 bytes is too long to hold in memory\n" + kDefaultsOk);
}

// Standard input in non-blocking mode (as some programs leave a shared
// pipe): the batch waits for the next line instead of failing, and
// answers each line before it waits for the next.
TEST(Input, NonBlockingStandardInputIsWaitedFor) {
  signal(SIGPIPE, SIG_IGN);  // a failed write shows as a failure, not a crash
  int in[2];
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(fcntl(in[0], F_SETFL, fcntl(in[0], F_GETFL) | O_NONBLOCK), 0);
  const std::string out_path =
      ::testing::TempDir() + "voltessa-nonblocking-" + std::to_string(getpid()) + ".out";
  const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(out, 0);
  const int pid = StartCalc({"--batch"}, in[0], out);
  close(out);
  close(in[0]);
  // Nothing to read at first, then a line, whose answer must arrive
  // before the next line is sent (the batch flushes before it waits).
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(write(in[1], "1000\t10\t0.5\n", 12), 12);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::filesystem::file_size(out_path) < kDefaultsOk.size() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(std::filesystem::file_size(out_path), kDefaultsOk.size());
  ASSERT_EQ(write(in[1], "1000\t10\t0.5\n", 12), 12);
  close(in[1]);
  EXPECT_EQ(WaitForExit(pid), 0);
  std::stringstream written;
  written << std::ifstream(out_path).rdbuf();
  std::remove(out_path.c_str());
  EXPECT_EQ(written.str(), kDefaultsOk + kDefaultsOk);
}

}  // namespace
}  // namespace voltessa::cli::testing
