#pragma once

#include "numerique/config.hpp"

#include <functional>
#include <string_view>

namespace numerique {

// What misuse of the library runs into: a zero denominator, an int overflow, a wrong point count.
// The default handler writes the message as one line on standard output, flushes it and ends the
// process with status 1 (EXIT_FAILURE).
//
// A handler is any callable that takes the message: a function (a plain function pointer), a
// lambda that captures, a std::function. It may be called from several threads at once, each on
// the thread that misused the library.
using fatal_handler = std::function<void(std::string_view message)>;

// Installs handler and returns the previous one; an empty handler (nullptr) restores the default.
// What it returns puts that very handler back when given to set_fatal_handler again, and calling
// it calls that handler (the default one writes the line and ends the process), so a handler can
// hand the message on. A handler that throws lets a program or a test recover from misuse
// in-process. A handler that returns does not resume the failed operation: the process still ends
// with status 1.
//
// Safe from any number of threads: fatal calls the handler installed at that moment, and a handler
// replaced while another thread runs it stays alive until that call ends. A failed allocation
// throws std::bad_alloc and leaves the installed handler as it was.
fatal_handler set_fatal_handler(fatal_handler handler);

// The one way the library reports misuse. Never returns.
[[noreturn]] void fatal(std::string_view message);

}  // namespace numerique
