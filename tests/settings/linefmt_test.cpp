/*
 * Pins the byte-level line format of settings files. Writers emit a number padded by one space on
 * each side, a True or False word, or raw UTF-8 text, each ending in CR LF. Readers split on any
 * line end and drop a leading byte-order mark. They accept a value as a number only when it is
 * plain decimal digits within int range. Folder-in-use parsing takes the first line whole and
 * keeps non-UTF-8 bytes recoverable.
 */
#include "settings/linefmt.h"

#include <gtest/gtest.h>

#include "settings/settingsparse.h"

TEST(LineFormat, WritesNumberWordAndTextLinesExactly) {
  EXPECT_EQ(numberLine(5), QByteArray(" 5 \r\n"));
  EXPECT_EQ(numberLine(16777215), QByteArray(" 16777215 \r\n"));
  EXPECT_EQ(numberLine(0), QByteArray(" 0 \r\n"));
  EXPECT_EQ(wordLine(true), QByteArray("True\r\n"));
  EXPECT_EQ(wordLine(false), QByteArray("False\r\n"));
  EXPECT_EQ(textLine("/home/ann/my pics, old"), QByteArray("/home/ann/my pics, old\r\n"));
  EXPECT_EQ(textLine(QString::fromUtf8("/Bilder/Grüße")), QByteArray("/Bilder/Gr\xC3\xBC\xC3\x9F"
                                                                     "e\r\n"));
}

TEST(LineFormat, SplitsLinesWhateverTheirEnds) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList lines;
  };
  // The last line may lack an end. An empty input, or one holding only the mark, yields no lines,
  // while blank lines before content still count as lines.
  const Case cases[] = {
      {"crlf", " 5 \r\n 2 \r\n", {" 5 ", " 2 "}},
      {"lf only", " 5 \n 2 \n", {" 5 ", " 2 "}},
      {"cr only", " 5 \r 2 \r", {" 5 ", " 2 "}},
      {"no final end", " 5 \r\n 2 ", {" 5 ", " 2 "}},
      {"byte-order mark", "\xEF\xBB\xBFTrue\r\nFalse\r\n", {"True", "False"}},
      {"blank lines count", "\r\n\r\nTrue\r\n", {"", "", "True"}},
      {"empty", "", {}},
      {"mark only", "\xEF\xBB\xBF", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitSettingsLines(c.bytes), c.lines) << c.name;
}

TEST(LineFormat, ReadsValuesAsNumbersOnlyWhenAllDigitsFitAnInt) {
  struct Case {
    const char* line;
    std::optional<int> number;
  };
  // lineValue trims the surrounding whitespace, tabs included, before numberValue sees it. Signs,
  // a decimal point, an inner space or 2147483648, one past INT_MAX, all give nullopt.
  const Case cases[] = {
      {" 5 ", 5},
      {"\t05\t", 5},
      {"0", 0},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"-3", std::nullopt},
      {"+3", std::nullopt},
      {"5x", std::nullopt},
      {"5 5", std::nullopt},
      {"5.0", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"True", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numberValue(lineValue(QString::fromUtf8(c.line))), c.number) << c.line;
  // Digits of other scripts are not decimal digits of the file format.
  EXPECT_EQ(numberValue(QString::fromUtf8("\xEF\xBC\x95")), std::nullopt);
}

TEST(LineFormat, ComparesWordsExactly) {
  EXPECT_TRUE(isTrueWord(lineValue("  True ")));
  for (const char* other : {"true", "TRUE", "True.", "False", "", "1"})
    EXPECT_FALSE(isTrueWord(lineValue(other))) << other;
}

TEST(LineFormat, FolderInUseLineIsTakenWholeOrNotAtAll) {
  // Leading and trailing spaces and commas are kept; only the line end goes. An empty first line
  // gives an empty string, but an empty input gives nullopt.
  EXPECT_EQ(parseFolderInUse(" /a b, c \r\nmore\r\n", 100), QString(" /a b, c "));
  EXPECT_EQ(parseFolderInUse("\xEF\xBB\xBF/pics", 100), QString("/pics"));
  EXPECT_EQ(parseFolderInUse("\r\n", 100), QString(""));
  EXPECT_EQ(parseFolderInUse("", 100), std::nullopt);
  // A first line that fills the whole read without ending is not a folder.
  EXPECT_EQ(parseFolderInUse(QByteArray(100, 'x'), 100), std::nullopt);
  // The second argument is the read size. A 99-byte line without an end is still shorter than the
  // read, so it counts as complete.
  EXPECT_EQ(parseFolderInUse(QByteArray(99, 'x'), 100), QString(99, 'x'));
  // A folder whose name is not UTF-8 goes back to the same bytes it was read as.
  const std::optional<QString> latin1 = parseFolderInUse("/pics/caf\xE9\r\n", 100);
  ASSERT_TRUE(latin1.has_value());
  EXPECT_EQ(textLine(*latin1), QByteArray("/pics/caf\xE9\r\n"));
}
