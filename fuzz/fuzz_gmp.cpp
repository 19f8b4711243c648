// GMP's rationals against the two-int fractions: every polynomial operation, the interpolant and
// the family members give the same values with mpq_class (and complexe<mpq_class>) as with
// complexe<rationnel> wherever the latter does not overflow, misuse is refused by both alike,
// and the packed product of long rational polynomials equals the schoolbook sum of products.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/numbers/gmp.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace {

using numerique::complexe;
using numerique::famille;
using numerique::polynome;
using numerique::rationnel;
using numerique_fuzz::check;
using numerique_fuzz::misuse;

using Q = mpq_class;
using C = complexe<mpq_class>;
using cr = complexe<rationnel>;
using P = polynome<Q>;
using PC = polynome<C>;
using PR = polynome<cr>;

// The arguments are a numerator and a denominator as the fraction holds them, unreduced and
// perhaps with a negative denominator. GMP compares rationals part by part and expects them
// canonical, so without canonicalize 2/-4 would not equal -1/2.
Q exact(rationnel const& r) {
    Q x(r.num(), r.dem());
    x.canonicalize();
    return x;
}
C exact(cr const& z) {
    return C(exact(z.reel()), exact(z.img()));
}

// A small fraction: numerator in [−128, 127], denominator in [1, 255] (or −1 … −255, since
// fractions keep their signs), imaginary part zero unless complexes is set.
cr fraction(numerique_fuzz::bytes& in, bool complexes) {
    auto partie = [&in] {
        // Three bytes make a part: numerator, size of the denominator, sign. The denominator is
        // never zero, since 254 gives 255 and 255 wraps round to 1.
        int const n = in.take<std::int8_t>();
        int const d = in.take<std::uint8_t>() % 255 + 1;
        return rationnel(n, in.take<std::uint8_t>() % 2 == 0 ? d : -d);
    };
    // Drawn in its own statement so that the real part's bytes come before the imaginary part's;
    // as two arguments of one call their order would be unspecified.
    rationnel const re = partie();
    return cr(re, complexes ? partie() : rationnel());
}

PR polynome_r(numerique_fuzz::bytes& in, bool complexes) {
    // Degree -1 has no coefficient to set, so the loop below does not run. The two fractions after
    // the degree are the ends of the interval, drawn without regard to which is larger.
    int const degre = in.between(-1, 5);
    PR p(degre, fraction(in, complexes), fraction(in, complexes));
    for (int i = 0; i <= degre; ++i) {
        p.set(fraction(in, complexes), i);
    }
    return p;
}

// Carries a fraction polynomial over to the exact type, coefficient by coefficient and then the
// interval. With T = Q only real parts are read, so p must have zero imaginary parts, as it does
// when drawn with complexes unset.
template <class T>
polynome<T> vers(PR const& p) {
    polynome<T> r(p.degre());
    for (int i = 0; i <= p.degre(); ++i) {
        if constexpr (std::is_same_v<T, Q>) {
            r.set(exact(p[i].reel()), i);
        } else {
            r.set(exact(p[i]), i);
        }
    }
    if constexpr (std::is_same_v<T, Q>) {
        return r.sur(exact(p.debut().reel()), exact(p.fin().reel()));
    } else {
        return r.sur(exact(p.debut()), exact(p.fin()));
    }
}

// The fraction result, or nothing when it overflows; the message of any other misuse, so that
// both sides are seen to refuse the same things.
template <class F>
bool essaie(F&& f, std::string& refus) {
    // On success refus is left as it was, so two successful sides keep equal empty messages. An
    // exception other than misuse passes through.
    try {
        f();
        return true;
    } catch (misuse const& e) {
        refus = e.what();
        return false;
    }
}

// Runs the operation on both sides: when the fractions overflow nothing is compared; any other
// refusal must be the exact side's too.
template <class R, class E, class Comparer>
void compare(R&& fractions, E&& exacte, Comparer&& egal, char const* quoi) {
    std::string refus_r;
    std::string refus_e;
    // Declared outside the lambda so that the value outlives the try block. The operation's result
    // type must therefore be default constructible and assignable.
    decltype(fractions()) valeur_r{};
    bool const r_ok = essaie([&] { valeur_r = fractions(); }, refus_r);
    // Leaving here also means that the exact operation is not run at all. It has no overflow to
    // match this message.
    if (!r_ok && refus_r == numerique::message_depassement) {
        return;
    }
    decltype(exacte()) valeur_e{};
    bool const e_ok = essaie([&] { valeur_e = exacte(); }, refus_e);
    check(r_ok == e_ok && refus_r == refus_e, quoi);
    // Once the check above holds, e_ok equals r_ok, so this one test tells that both values were
    // set.
    if (r_ok) {
        check(egal(valeur_r, valeur_e), quoi);
    }
}

// Compares after conversion, not before, so that an unreduced 2/4 on the fraction side matches 1/2
// on the exact side.
template <class T>
bool meme_polynome(PR const& r, polynome<T> const& e) {
    return vers<T>(r) == e;
}

// Draws operands as fractions and converts them, so both sides start from equal values, then runs
// one group of operations per input.
template <class T>
void operations(numerique_fuzz::bytes& in, bool complexes) {
    PR const pr = polynome_r(in, complexes);
    PR const qr = polynome_r(in, complexes);
    cr const sr = fraction(in, complexes);
    polynome<T> const p = vers<T>(pr);
    polynome<T> const q = vers<T>(qr);
    // vers takes only polynomials, so the scalar travels as the constant of a degree-0 polynomial
    // and is read back with get(0).
    T const s = vers<T>(PR::depuis({sr})).get(0);
    auto poly = [](PR const& r, polynome<T> const& e) { return meme_polynome(r, e); };
    // For a real T the imaginary part must be tested here, because converting the real part alone
    // would hide a nonzero one.
    auto valeur = [](cr const& r, T const& e) {
        if constexpr (std::is_same_v<T, Q>) {
            return exact(r.reel()) == e && r.img() == rationnel();
        } else {
            return exact(r) == e;
        }
    };
    // Serves three cases: an exponent from 0 to 3, 1 to 4 roots (k + 1), or 2 to 5 interpolation
    // points (k + 2).
    int const k = in.between(0, 3);
    switch (in.take<std::uint8_t>() % 10) {
        case 0:
            compare([&] { return pr + qr; }, [&] { return p + q; }, poly, "sum");
            compare([&] { return pr - qr; }, [&] { return p - q; }, poly, "difference");
            compare([&] { return -pr; }, [&] { return -p; }, poly, "negation");
            break;
        case 1:
            compare([&] { return pr * qr; }, [&] { return p * q; }, poly, "product");
            compare([&] { return sr * pr; }, [&] { return s * p; }, poly, "scalar on the left");
            compare([&] { return pr * sr; }, [&] { return p * s; }, poly, "scalar on the right");
            break;
        case 2:
            compare([&] { return pr(sr); }, [&] { return p(s); }, valeur, "evaluation");
            compare([&] { return pr.integral(); }, [&] { return p.integral(); }, valeur, "integral");
            break;
        case 3:
            compare([&] { return pr.derivative(); }, [&] { return p.derivative(); }, poly, "derivative");
            compare([&] { return pr.primitive(); }, [&] { return p.primitive(); }, poly, "primitive");
            // A real polynomial's conjugate is itself, interval included; complex ones lie on [0, 0].
            compare([&] { return pr.conjugue(); }, [&] { return std::is_same_v<T, Q> ? p.conjugue().sur(T(), T()) : p.conjugue(); },
                    poly, "conjugate");
            break;
        case 4:
            // The comma is the overloaded inner product; the built-in one would discard the left
            // operand.
            compare([&] { return (pr, qr); }, [&] { return (p, q); }, valeur, "inner product");
            if constexpr (std::is_same_v<T, Q>) {
                compare([&] { return (pr, pr); }, [&] { return p.norm2(); }, valeur, "exact norm");
            }
            break;
        case 5:
            compare([&] { return pr / qr; }, [&] { return p / q; }, poly, "quotient");
            compare([&] { return pr % qr; }, [&] { return p % q; }, poly, "remainder");
            break;
        case 6:
            // Degrees can reach 15 for the cube and 25 for the composition, where the fractions
            // may well overflow; compare then drops the case.
            compare([&] { return pr.puissance(k); }, [&] { return p.puissance(k); }, poly, "power");
            compare([&] { return pr.compose(qr); }, [&] { return p.compose(q); }, poly, "composition");
            break;
        case 7:
            compare([&] { return pr.tronque(); }, [&] { return p.tronque(); }, poly, "trimmed form");
            compare([&] { return pr == qr; }, [&] { return p == q; }, [](bool a, bool b) { return a == b; }, "equality");
            break;
        case 8: {
            std::vector<cr> racines;
            std::vector<T> exactes;
            for (int i = 0; i < k + 1; ++i) {
                racines.push_back(fraction(in, complexes));
                exactes.push_back(vers<T>(PR::depuis({racines.back()})).get(0));
            }
            compare([&] { return PR::depuis_racines(racines); }, [&] { return polynome<T>::depuis_racines(exactes); },
                    poly, "from roots");
            break;
        }
        default: {
            // The interpolant through np points of p's values, and its exact evaluation.
            int const np = k + 2;
            // Abscissae and values are drawn independently, and nothing keeps the abscissae
            // distinct. Equal ones make construct refuse, and both sides must then give the same
            // message.
            std::vector<cr> x;
            std::vector<cr> f;
            std::vector<T> xe;
            std::vector<T> fe;
            for (int i = 0; i < np; ++i) {
                x.push_back(fraction(in, complexes));
                f.push_back(fraction(in, complexes));
                xe.push_back(vers<T>(PR::depuis({x.back()})).get(0));
                fe.push_back(vers<T>(PR::depuis({f.back()})).get(0));
            }
            compare(
                [&] {
                    numerique::lagrange<cr> l(np);
                    l.add_points(x);
                    l.add_fpoints(f);
                    return PR(l.construct());
                },
                [&] {
                    numerique::lagrange<T> l(np);
                    l.add_points(xe);
                    l.add_fpoints(fe);
                    polynome<T> const c = l.construct();
                    // Rationals do not round, so the two evaluations must be equal with no
                    // tolerance. This runs only if the fractions did not overflow and construct
                    // accepted the points.
                    check(l.interpole(s) == c(s), "exact interpolation: interpole against the constructed polynomial");
                    return c;
                },
                poly, "interpolant");
        }
    }
}

// Family members with int parameters against the fractions' explicit formulas.
void familles(numerique_fuzz::bytes& in) {
    auto const f = static_cast<famille>(in.between(0, 5));
    // Degree -1 and parameters outside a family's domain are within these ranges, so refusals are
    // compared as well as coefficients. The rule has a single point because only the member
    // polynomial is looked at.
    int const degre = in.between(-1, 14);
    int const parametre = in.between(-2, 4);
    compare([&] { return PR(numerique::orthogonaux<cr>(f, 1, degre, parametre)); },
            [&] { return P(numerique::orthogonaux<Q>(f, 1, degre, parametre)); },
            [](PR const& r, P const& e) { return meme_polynome(r, e); }, "family member");
}

// Long operands with wide numerators and denominators: the packed product against the
// schoolbook sum, which the fractions could never hold; then the interpolant through them.
void produits_longs(numerique_fuzz::bytes& in) {
    // Up to 100: both the one-product and the two-point packing are reached.
    int const nl = in.between(0, 100);
    int const nr = in.between(0, 100);
    auto coefficients = [&in](int n) {
        std::vector<Q> c(static_cast<std::size_t>(n) + 1);
        int const largeur = in.between(1, 130);
        for (Q& x : c) {
            mpz_class numerateur = in.take<std::int32_t>();
            mpz_class denominateur = in.take<std::uint16_t>() % 4096 + 1;
            numerateur <<= static_cast<mp_bitcnt_t>(in.take<std::uint8_t>() % largeur);
            denominateur <<= static_cast<mp_bitcnt_t>(in.take<std::uint8_t>() % largeur);
            x = Q(numerateur, denominateur);
            x.canonicalize();
        }
        return c;
    };
    std::vector<Q> const l = coefficients(nl);
    std::vector<Q> const r = coefficients(nr);
    std::vector<Q> attendu(l.size() + r.size() - 1);
    numerique::detail::produit_complet(l.data(), nl, r.data(), nr, attendu.data());
    P const produit = P::depuis(std::span<Q const>(l)) * P::depuis(std::span<Q const>(r));
    for (int i = 0; i <= nl + nr; ++i) {
        check(produit[i] == attendu[static_cast<std::size_t>(i)], "packed product against the schoolbook sum");
    }
    // The same operands as interpolation data: up to 24 distinct coefficients of l as abscissae,
    // those of r as values (in turn). The one polynomial of degree below np through the points must
    // meet every one, exactly.
    std::vector<Q> x;
    for (Q const& t : l) {
        if (x.size() < 24 && std::find(x.begin(), x.end(), t) == x.end()) {
            x.push_back(t);
        }
    }
    std::vector<Q> f;
    for (std::size_t k = 0; k < x.size(); ++k) {
        f.push_back(r[k % r.size()]);
    }
    numerique::lagrange<Q> const interpolant = numerique::lagrange<Q>::depuis(x, f);
    for (std::size_t k = 0; k < x.size(); ++k) {
        check(interpolant(x[k]) == f[k], "exact interpolant meets every point");
    }
}

}  // namespace

// Called by libFuzzer once per input. The handler must be installed before any library call, since
// refusals have to arrive as the misuse that essaie catches. The first byte then picks one of four
// routines, and the rest feeds its draws.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    numerique_fuzz::install_handler();
    numerique_fuzz::bytes in(data, size);
    switch (in.take<std::uint8_t>() % 4) {
        case 0:
            // The flag must follow the type: false with Q, whose conversion ignores imaginary
            // parts, and true with C.
            operations<Q>(in, false);
            break;
        case 1:
            operations<C>(in, true);
            break;
        case 2:
            familles(in);
            break;
        default:
            produits_longs(in);
    }
    return 0;
}
