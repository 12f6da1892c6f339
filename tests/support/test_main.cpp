// The main of every GoogleTest program. It applies the locale that the environment names
// (LC_ALL, LC_*, LANG), as the programs do through Qt at start, so that running the tests
// under the users' ca_ES.UTF-8 shows any number routine that consults the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    }
    // A locale that is named but not installed would leave the tests under "C" and prove
    // nothing about it. Listing the tests (at build time, in the developer's environment)
    // goes on regardless.
    if (std::setlocale(LC_ALL, "") == nullptr && !listing) {
        std::fprintf(stderr, "The locale named by LC_ALL, LC_* or LANG is not installed "
                             "(scripts/install-deps.sh generates ca_ES.UTF-8).\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
