// Standard input read from a text, for the unit tests of what reads it.
#ifndef ROESSLER_TESTS_STDIN_TEXT_H
#define ROESSLER_TESTS_STDIN_TEXT_H

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// Standard input from now on reads text, through a file of the process's own (other runs of the
// suite, the sanitizers' or another architecture's, may read theirs at the same time); returns
// the file's path, for the caller to remove once it has read.
inline std::string stdin_from(const std::string &text)
{
    std::string path = testing::TempDir() + "roessler-input-" + std::to_string(getpid());
    FILE *f = fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(fwrite(text.data(), 1, text.size(), f), text.size());
    fclose(f);
    EXPECT_NE(freopen(path.c_str(), "r", stdin), nullptr);
    return path;
}

#endif
