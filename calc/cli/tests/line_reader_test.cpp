// The line reader hands most lines over as their bytes and decodes the
// rest: the same lines read both ways must give the same fields, sizes
// and, widened, the same text, wherever a line falls in the read buffer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "line_reader.h"

namespace voltessa::cli {
namespace {

// Lines of every kind, then short ones of random lengths, so that lines
// cross the end of the 64 KiB read buffer at many offsets, and a last
// line without a line feed.
std::string Input() {
  std::string text =
      "1000\t10\t0.5\n\n\r\n\t\t\n1\t2\t3\t4\t5\na\\\\tb\t1\t2\n\xEF\xBC\x91\t2\t3\n"
      "x\x80y\t1\t1\n\x1B[2J\t1\t1\n1\t1\t" + std::string(70'000, '7') + "\n";
  std::mt19937 random(64);
  const std::string pieces[] = {"1500", "\t", "0.5469", " ", "\\\\", "\xC3\xA9", "\x7F", "e3"};
  while (text.size() < 3 * LineReader::kReadSize) {
    for (int n = static_cast<int>(random() % 12); n > 0; --n) text += pieces[random() % 8];
    text += '\n';
  }
  return text + "1\t2\t3";
}

// The first three fields of a plain line, as the decoded form holds them.
std::u16string StoredFields(std::string_view ascii) {
  std::size_t end = 0;
  for (int tabs = 0; end < ascii.size(); ++end) {
    if (ascii[end] == '\t' && ++tabs == 3) break;
  }
  return std::u16string(ascii.begin(), ascii.begin() + static_cast<std::ptrdiff_t>(end));
}

TEST(LineReader, PlainAndDecodedLinesAgree) {
  const std::string path = ::testing::TempDir() + "voltessa-lines-" + std::to_string(getpid());
  std::ofstream(path, std::ios::binary) << Input();
  const int plain_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const int decoded_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(plain_fd, 0);
  ASSERT_GE(decoded_fd, 0);
  LineReader plain_reader(plain_fd, {}), decoded_reader(decoded_fd, {});
  decoded_reader.DecodeEveryLine();
  BatchLine plain, decoded;
  int lines = 0, plain_lines = 0;
  std::vector<bool> plain_at;
  while (decoded_reader.Next(decoded)) {
    ASSERT_TRUE(plain_reader.Next(plain)) << "line " << lines;
    ASSERT_FALSE(decoded.plain);
    EXPECT_EQ(plain.fields, decoded.fields) << "line " << lines;
    EXPECT_EQ(plain.bytes, decoded.bytes) << "line " << lines;
    EXPECT_EQ(plain.bad_utf8_field, decoded.bad_utf8_field) << "line " << lines;
    const std::u16string_view text(decoded.text.data(), decoded.text.size());
    if (plain.plain) {
      EXPECT_EQ(StoredFields(plain.ascii), text) << "line " << lines;
      ++plain_lines;
    } else {
      EXPECT_EQ(std::u16string_view(plain.text.data(), plain.text.size()), text) << "line " << lines;
    }
    plain_at.push_back(plain.plain);
    ++lines;
  }
  EXPECT_FALSE(plain_reader.Next(plain));
  // Plain: ASCII without a backslash, whole in the buffer (the long line
  // is not), the first line too.
  ASSERT_GT(lines, 10);
  const std::vector<bool> first(plain_at.begin(), plain_at.begin() + 10);
  EXPECT_EQ(first, (std::vector<bool>{true, true, true, true, true, false, false, false, true, false}));
  EXPECT_GT(plain_lines, lines / 10);
  close(plain_fd);
  close(decoded_fd);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace voltessa::cli
