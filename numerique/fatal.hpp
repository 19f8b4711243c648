#pragma once

#include "numerique/config.hpp"

#include <string_view>

namespace numerique {

// What misuse of the library runs into: a zero denominator, an int overflow, a wrong point count.
// The default handler writes the message as one line on standard output, flushes it and ends the
// process with status 1 (EXIT_FAILURE).
using fatal_handler = void (*)(std::string_view message);

// Replaces the handler and returns the previous one; nullptr restores the default. A handler that
// throws lets a program or a test recover from misuse in-process. A handler that returns does not
// resume the failed operation: the process still ends with status 1.
fatal_handler set_fatal_handler(fatal_handler handler) noexcept;

// The one way the library reports misuse. Never returns.
[[noreturn]] void fatal(std::string_view message);

}  // namespace numerique
