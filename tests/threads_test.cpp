// Several threads use the library at once: each builds, multiplies, evaluates, integrates and
// interpolates polynomials of its own, reads one shared const polynomial and misuses the library,
// while another thread swaps the fatal handler among a function, a capturing lambda and a
// std::function, each made afresh and dropped when replaced. Each thread must get the bits that one thread alone gets. The tsan
// workflow runs this test under ThreadSanitizer, which reports any data race among them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "numerique/fatal.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/numbers/complexe.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "tests/support.hpp"

namespace {

using numerique::complexe;
using numerique::lagrange;
using numerique::polynome;
using numerique_test::bits;
using numerique_test::coefficient_bits;
using numerique_test::misuse;

constexpr int workers = 4;
constexpr int rounds = 6;
constexpr int misuses = 50;

// Degrees from tens to a few hundred, so that the products of doubles run their blocks of
// outputs for a short and for a long operand; the interpolants' products run the short loop.
polynome<double> random_poly(std::mt19937_64& random, int degree, double a, double b) {
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    polynome<double> p(degree, a, b);
    for (int i = 0; i <= degree; ++i) {
        p.set(value(random), i);
    }
    return p;
}

// Everything one round computes, as bits.
struct round_result {
    std::vector<std::uint64_t> product;
    std::vector<std::uint64_t> values;
    std::vector<std::uint64_t> complex_product;
    std::vector<std::uint64_t> interpolant;
    std::string misuse_message;

    bool operator==(round_result const&) const = default;
};

round_result compute(int worker, int round, polynome<double> const& shared) {
    std::mt19937_64 random(static_cast<std::uint64_t>(1000 * worker + round));
    std::uniform_real_distribution<double> point(-1.0, 1.0);
    round_result r;

    polynome<double> const own = random_poly(random, 200 + 25 * round, -1.0, 1.0);
    polynome<double> const product = own * shared;
    r.product = coefficient_bits(product);
    std::vector<std::uint64_t> const short_product =
        coefficient_bits(random_poly(random, 70 + round, 0.0, 1.0) * own);
    r.product.insert(r.product.end(), short_product.begin(), short_product.end());
    double const x = point(random);
    r.values = {bits(product(x)), bits(shared(x)), bits(product.integral()), bits((own, shared)),
                bits(shared.norm2())};

    polynome<complexe<double>> z(40 + round), w(60);
    for (int i = 0; i <= 60; ++i) {
        if (i <= 40 + round) {
            z.set({point(random), point(random)}, i);
        }
        w.set({point(random), point(random)}, i);
    }
    polynome<complexe<double>> const zw = z * w;
    for (int i = 0; i <= 100 + round; ++i) {
        r.complex_product.push_back(bits(zw[i].reel()));
        r.complex_product.push_back(bits(zw[i].img()));
    }

    double const nodes[3] = {-0.5 - 0.25 * point(random), 0.1 * point(random), 0.5 + 0.25 * point(random)};
    double const values[3] = {point(random), point(random), point(random)};
    lagrange<double> l(3);
    l.add_points(nodes, 3);
    l.add_fpoints(values, 3);
    l.construct();
    r.interpolant = coefficient_bits(l);
    for (double const node : nodes) {
        r.interpolant.push_back(bits(l(node)));
    }

    // Misuse goes through whichever handler is installed at that moment; each throws.
    for (int i = 0; i < misuses; ++i) {
        try {
            (void)own.get(-1);
        } catch (misuse const& e) {
            r.misuse_message += e.what();
        }
    }
    return r;
}

// What a handler throws: the message, and which of the handlers below threw it.
struct tagged_misuse : misuse {
    tagged_misuse(std::string_view message, int which) : misuse(std::string(message)), id(which) {}
    int id;
};

void throw_zero(std::string_view message) {
    throw tagged_misuse(message, 0);
}

// Handler k of a cycle of three, each made afresh: a plain function pointer, a lambda that
// captures heap memory, and a std::function around one. The swapper drops each as it installs
// the next, while the workers may be running it: the captures must outlive every call.
numerique::fatal_handler make_handler(int k) {
    switch (k) {
        case 0:
            return &throw_zero;
        case 1:
            return [ids = std::vector<int>{1}](std::string_view m) { throw tagged_misuse(m, ids[0]); };
        default:
            return std::function<void(std::string_view)>(
                [name = std::string(64, '2')](std::string_view m) { throw tagged_misuse(m, name[0] - '0'); });
    }
}

// Which handler the one given back by set_fatal_handler is: calling it throws its tag.
int tag_of(numerique::fatal_handler const& h) {
    try {
        h("probe");
    } catch (tagged_misuse const& e) {
        return e.id;
    }
    return -1;
}

TEST(Threads, DistinctObjectsAndASharedConstOneGiveTheBitsOfOneThreadWhileTheHandlerIsSwapped) {
    std::mt19937_64 random(2718);
    polynome<double> const shared = random_poly(random, 300, -1.0, 1.0);
    numerique::fatal_handler const previous = numerique::set_fatal_handler(make_handler(0));
    std::atomic<int> running{workers};
    std::atomic<bool> swapping{false};
    bool exchanges_return_the_last_handler = true;
    std::thread swapper([&] {
        int installed = 0;
        while (running.load() > 0) {
            int const next = (installed + 1) % 3;
            exchanges_return_the_last_handler &= tag_of(numerique::set_fatal_handler(make_handler(next))) == installed;
            installed = next;
            swapping.store(true);
        }
    });

    std::vector<std::vector<round_result>> results(workers);
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([w, &shared, &results, &running, &swapping] {
            while (!swapping.load()) {
                std::this_thread::yield();
            }
            for (int round = 0; round < rounds; ++round) {
                results[static_cast<std::size_t>(w)].push_back(compute(w, round, shared));
            }
            running.fetch_sub(1);
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    swapper.join();

    EXPECT_TRUE(exchanges_return_the_last_handler);
    for (int w = 0; w < workers; ++w) {
        for (int round = 0; round < rounds; ++round) {
            round_result const& got = results[static_cast<std::size_t>(w)][static_cast<std::size_t>(round)];
            std::string expected;
            for (int i = 0; i < misuses; ++i) {
                expected += numerique::message_indice;
            }
            EXPECT_EQ(got.misuse_message, expected) << w << " " << round;
            EXPECT_TRUE(got == compute(w, round, shared)) << "worker " << w << ", round " << round;
        }
    }
    numerique::set_fatal_handler(previous);
}

}  // namespace
