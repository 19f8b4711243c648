#include "numerique/fatal.hpp"

#include <iostream>

#include "tests/support.hpp"

namespace {

using numerique::fatal;
using numerique::set_fatal_handler;
using numerique_test::fatal_message;

void returns_after_writing(std::string_view message) {
    std::cerr << "handled: " << message << '\n';
}

TEST(Fatal, DefaultWritesTheLineOnStandardOutputThenExitsWithFailure) {
    EXPECT_FATAL_EXIT(fatal(">>> message"), ">>> message");
}

TEST(Fatal, HandlerThatReturnsStillEndsTheProcessWithFailure) {
    EXPECT_EXIT(
        {
            set_fatal_handler(&returns_after_writing);
            fatal("x");
        },
        testing::ExitedWithCode(1), testing::Eq("handled: x\n"));
}

TEST(Fatal, ThrowingHandlerLetsTheCallerRecover) {
    EXPECT_EQ(fatal_message([] { fatal("recoverable"); }), "recoverable");
    EXPECT_EQ(fatal_message([] {}), "");
}

TEST(Fatal, SetReturnsThePreviousHandlerAndNullRestoresTheDefault) {
    numerique::fatal_handler const original = set_fatal_handler(&returns_after_writing);
    EXPECT_EQ(set_fatal_handler(nullptr), &returns_after_writing);
    EXPECT_EQ(set_fatal_handler(original), original);
    EXPECT_FATAL_EXIT(fatal("default again"), "default again");
}

}  // namespace
