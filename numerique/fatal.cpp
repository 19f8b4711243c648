#include "numerique/fatal.hpp"

#include <atomic>
#include <cstdlib>
#include <iostream>

namespace numerique {
namespace {

void write_and_exit(std::string_view message) {
    std::cout << message << std::endl;
    std::exit(EXIT_FAILURE);
}

std::atomic<fatal_handler> current_handler{&write_and_exit};

}  // namespace

fatal_handler set_fatal_handler(fatal_handler handler) noexcept {
    return current_handler.exchange(handler != nullptr ? handler : &write_and_exit);
}

void fatal(std::string_view message) {
    current_handler.load()(message);
    std::exit(EXIT_FAILURE);
}

}  // namespace numerique
