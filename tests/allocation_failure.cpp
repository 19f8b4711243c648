// The replaced global allocation functions behind failing_allocation: malloc and free, so that
// the sanitizers still see every block, and a per-thread countdown that is off (−1) unless a test
// arms it, so gtest's own allocations and other threads are never made to fail.
#include "tests/allocation_failure.hpp"

#include <cstdlib>
#include <new>

namespace {

thread_local long remaining = -1;
thread_local bool reached = false;

void* allocate(std::size_t size) {
    if (remaining > 0 && --remaining == 0) {
        remaining = -1;
        reached = true;
        throw std::bad_alloc();
    }
    void* const p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

}  // namespace

namespace numerique_test {

failing_allocation::failing_allocation(long k) {
    reached = false;
    remaining = k;
}

failing_allocation::~failing_allocation() {
    remaining = -1;
}

bool failing_allocation::fired() {
    return reached;
}

}  // namespace numerique_test

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::nothrow_t const&) noexcept {
    try {
        return allocate(size);
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept {
    try {
        return allocate(size);
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::nothrow_t const&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::nothrow_t const&) noexcept {
    std::free(p);
}
