#pragma once

// A test-only way to make an allocation fail: the test executable replaces the global operator
// new and new[] (allocation_failure.cpp) with versions that count the allocations of the calling
// thread while a failing_allocation is alive, and throw std::bad_alloc at the k-th one. Other
// threads, and this one outside such a scope, allocate as usual.

namespace numerique_test {

class failing_allocation {
public:
    // The k-th allocation (k ≥ 1) of this thread from now on throws.
    explicit failing_allocation(long k);
    ~failing_allocation();
    failing_allocation(failing_allocation const&) = delete;
    failing_allocation& operator=(failing_allocation const&) = delete;

    // Whether that allocation was reached.
    static bool fired();
};

}  // namespace numerique_test
