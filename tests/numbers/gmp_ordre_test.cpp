// The other headers first, gmp.hpp last: the same templates as gmp_test.cpp, which includes it
// first, instantiated in a second translation unit. Both orders must compile, link and agree.
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "tests/support.hpp"

#include "numerique/numbers/gmp.hpp"

namespace {

using numerique::complexe;
using numerique::famille;
using numerique::polynome;
using Q = mpq_class;
using C = complexe<mpq_class>;

TEST(GmpIncludeOrder, HeadersBeforeGmp) {
    auto const p = polynome<Q>::depuis({Q(1, 2), Q(1, 3)}, 0, 1);
    EXPECT_EQ(p.norm2(), Q(49, 108));
    // Long enough to take the packed product.
    polynome<Q> const un_tiers = polynome<Q>::depuis({Q(1, 3), 1});
    polynome<Q> const puissance = un_tiers.puissance(30) * un_tiers.puissance(30);
    EXPECT_EQ(puissance, un_tiers.puissance(60));
    EXPECT_EQ(puissance[60], 1);
    EXPECT_EQ(puissance[0], Q(mpz_class(1), mpz_class("42391158275216203514294433201")));  // 3^−60
    auto const z = polynome<C>::depuis({C(0, 1), C(Q(1, 2), 0)}, C(0, 0), C(1, 0));
    EXPECT_EQ(numerique_test::text(z.primitive()), "((0,0))x^0 + ((0,1))x^1 + ((1/4,0))x^2");
    EXPECT_EQ(z.norm2(), 13.0 / 12.0);  // ∫ |i + x/2|² over [0, 1], correctly rounded
    numerique::orthogonaux<Q> const h(famille::hermite, 1, 3);
    EXPECT_EQ(numerique_test::text(h), "(0)x^0 + (-12)x^1 + (0)x^2 + (8)x^3");
    numerique::lagrange<Q> l(2);
    std::vector<Q> const x = {0, 2};
    std::vector<Q> const f = {1, 0};
    l.add_points(x);
    l.add_fpoints(f);
    EXPECT_EQ(l.interpole(Q(1, 2)), Q(3, 4));
}

}  // namespace
