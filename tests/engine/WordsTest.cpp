/*
 * Pins how text is split into lines and words and how Say joins mixed values into one string, by
 * comparing small inputs with their exact results.
 */
#include "engine/Words.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using List = std::vector<std::string>;

TEST(WordsTest, LinesEndAtLineEndsAndALastOneStartsNone) {
    const struct {
        const char* text;
        List lines;
    } cases[] = {
        {"", {}},           {"one", {"one"}},
        {"one\n", {"one"}}, {"one\n\ntwo", {"one", "", "two"}},
        {"\n", {""}},       {"a \nb\n\n", {"a ", "b", ""}},
    };
    // A line end closes a line without opening another, so "\n" gives one empty line while ""
    // gives none.
    for (const auto& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(WordsTest, WordsAreTheRunsBetweenBlanks) {
    const struct {
        const char* text;
        List words;
    } cases[] = {
        {"", {}},
        {" \t\r\n", {}},
        {"tap", {"tap"}},
        {"  tap two\tcells\r\n", {"tap", "two", "cells"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Words(c.text), c.words) << '"' << c.text << '"';
}

TEST(WordsTest, NumbersAreWrittenAsAReaderWritesThem) {
    EXPECT_EQ(Say("rotation ", 45.0f, " in slot ", size_t{2}, ", index ", -3),
              "rotation 45 in slot 2, index -3");
    // Floating-point values are cut to six significant digits, so 1234567.0 becomes 1.23457e+06.
    EXPECT_EQ(Say(0.5, " ... ", 1234567.0, " ", 1e-7), "0.5 ... 1.23457e+06 1e-07");
}

}  // namespace
}  // namespace quorvel
