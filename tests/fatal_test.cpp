#include "numerique/fatal.hpp"

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support.hpp"

namespace {

using numerique::fatal;
using numerique::fatal_handler;
using numerique::set_fatal_handler;
using numerique_test::fatal_message;
using numerique_test::misuse;
using numerique_test::throw_misuse;

void returns_after_writing(std::string_view message) {
    std::cerr << "handled: " << message << '\n';
}

// Puts back, at the end of a test, the handler installed at its start.
struct handler_scope {
    fatal_handler previous = set_fatal_handler(nullptr);
    handler_scope() = default;
    handler_scope(handler_scope const&) = delete;
    handler_scope& operator=(handler_scope const&) = delete;
    ~handler_scope() { set_fatal_handler(std::move(previous)); }
};

// The message a fatal call gives to whichever handler is installed, when that handler throws.
std::string caught(std::string_view message) {
    try {
        fatal(message);
    } catch (misuse const& e) {
        return e.what();
    }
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
    EXPECT_EXIT(
        {
            set_fatal_handler([](std::string_view m) { std::cerr << "lambda: " << m << '\n'; });
            fatal("y");
        },
        testing::ExitedWithCode(1), testing::Eq("lambda: y\n"));
}

TEST(Fatal, ThrowingHandlerLetsTheCallerRecover) {
    EXPECT_EQ(fatal_message([] { fatal("recoverable"); }), "recoverable");
    EXPECT_EQ(fatal_message([] {}), "");
}

// The previous handler comes back as a callable that is that handler: calling it runs it, and
// installing it again puts it back; nullptr restores the default.
TEST(Fatal, SetReturnsThePreviousHandlerAndNullRestoresTheDefault) {
    handler_scope const scope;
    fatal_handler const original = set_fatal_handler(&returns_after_writing);
    fatal_handler const writer = set_fatal_handler(nullptr);
    testing::internal::CaptureStderr();
    writer("called back");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "handled: called back\n");
    EXPECT_EXIT(
        {
            set_fatal_handler(writer);
            fatal("put back");
        },
        testing::ExitedWithCode(1), testing::Eq("handled: put back\n"));
    set_fatal_handler(original);
    EXPECT_FATAL_EXIT(fatal("default again"), "default again");
    // What set_fatal_handler gives back for the default is the default: it writes and exits.
    fatal_handler const default_handler = set_fatal_handler(&throw_misuse);
    EXPECT_FATAL_EXIT(default_handler("from the default"), "from the default");
    EXPECT_EQ(caught("thrown"), "thrown");
    set_fatal_handler(default_handler);
    EXPECT_FATAL_EXIT(fatal("default once more"), "default once more");
}

// Any callable: a lambda that captures, a std::function, a plain function pointer; a null one is
// the default.
TEST(Fatal, AnyCallableIsAHandler) {
    handler_scope const scope;
    std::vector<std::string> seen;
    set_fatal_handler([&seen](std::string_view m) {
        seen.emplace_back(m);
        throw misuse("lambda: " + std::string(m));
    });
    EXPECT_EQ(caught("one"), "lambda: one");
    EXPECT_EQ(caught("two"), "lambda: two");
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
    std::function<void(std::string_view)> const function = [prefix = std::string("function: ")](std::string_view m) {
        throw misuse(prefix + std::string(m));
    };
    set_fatal_handler(function);
    EXPECT_EQ(caught("three"), "function: three");
    set_fatal_handler(&throw_misuse);
    EXPECT_EQ(caught("four"), "four");
    void (*const none)(std::string_view) = nullptr;
    set_fatal_handler(none);
    EXPECT_FATAL_EXIT(fatal("five"), "five");
}

// A handler can hand the message on to the one it replaced.
TEST(Fatal, AHandlerCanCallThePreviousOne) {
    handler_scope const scope;
    set_fatal_handler(&throw_misuse);
    std::vector<std::string> log;
    fatal_handler previous;
    previous = set_fatal_handler([&log, &previous](std::string_view m) {
        log.emplace_back(m);
        previous(m);
    });
    EXPECT_EQ(caught("passed on"), "passed on");
    EXPECT_EQ(log, std::vector<std::string>{"passed on"});
}

// Swapping to and fro reinstalls the same handlers, however often.
TEST(Fatal, RoundTripsReinstallTheSameHandler) {
    handler_scope const scope;
    auto counter = std::make_shared<int>(0);
    set_fatal_handler([counter](std::string_view m) {
        ++*counter;
        throw misuse(std::string(m));
    });
    for (int i = 0; i < 10000; ++i) {
        fatal_handler const back = set_fatal_handler(&returns_after_writing);
        set_fatal_handler(back);
    }
    EXPECT_EQ(caught("after the round trips"), "after the round trips");
    EXPECT_EQ(*counter, 1);
    EXPECT_EQ(counter.use_count(), 2) << "one handler, no copy left behind";
}

// A handler may install another while it runs; its own captures live until it returns (ASan
// would see them freed otherwise), and the next misuse goes to the new one.
TEST(Fatal, AHandlerMayReplaceItselfWhileItRuns) {
    handler_scope const scope;
    set_fatal_handler([label = std::string(100, 'a')](std::string_view m) {
        set_fatal_handler(&throw_misuse);
        throw misuse(label.substr(0, 3) + std::string(m));
    });
    EXPECT_EQ(caught("!"), "aaa!");
    EXPECT_EQ(caught("next"), "next");
}

}  // namespace
