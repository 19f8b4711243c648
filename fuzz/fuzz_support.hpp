#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "numerique/fatal.hpp"

namespace numerique_fuzz {

// Misuse is an expected outcome of random input: the handler turns it into an exception that
// the target catches. Anything else (a crash, a sanitizer report, a wrong value) is a finding.
struct misuse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void throw_misuse(std::string_view message) {
    throw misuse(std::string(message));
}

inline void install_handler() {
    static bool const installed = (numerique::set_fatal_handler(&throw_misuse), true);
    (void)installed;
}

// The message of the misuse that f ran into, or an empty string when it ran into none.
template <class F>
std::string refusal(F&& f) {
    try {
        f();
        return "";
    } catch (misuse const& e) {
        return e.what();
    }
}

// A wrong value: reported with what was being checked, then the run stops as a crash would.
inline void check(bool holds, char const* what) {
    if (!holds) {
        std::fprintf(stderr, "property violated: %s\n", what);
        std::abort();
    }
}

// The input, read front to back; past its end every value is zero.
class bytes {
public:
    bytes(std::uint8_t const* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }

    template <class T>
    T take() {
        T value{};
        std::size_t const count = std::min(sizeof(T), size_ - std::min(position_, size_));
        std::memcpy(&value, data_ + position_, count);
        position_ += sizeof(T);
        return value;
    }

    // An int in [low, high].
    int between(int low, int high) {
        auto const span = static_cast<std::uint32_t>(high - low) + 1;
        return low + static_cast<int>(take<std::uint32_t>() % span);
    }

private:
    std::uint8_t const* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace numerique_fuzz
