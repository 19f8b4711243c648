// Fractions that are never reduced behind your back, and complex numbers over any scalar: the
// arithmetic the polynomials inherit.

#include <iostream>

#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/rationnel.hpp"

using namespace numerique;

int main() {
    rationnel const a(1, 2);
    rationnel const b(2, 6);
    rationnel const s = a + b;                     // 10/12: the exact formula, not reduced
    std::cout << "1/2 + 2/6 = " << s << " = " << s.reduit() << '\n';
    std::cout << "as a double: " << static_cast<double>(s) << '\n';

    using cr = complexe<rationnel>;
    cr const z(rationnel(1, 2), rationnel(1, 3));
    std::cout << "z = " << z << ", z·conj(z) = " << z * z.conjugue() << '\n';

    // Complex division without spurious underflow: |w|² = 2e-616 is below every double, yet the
    // quotient, 1.5e8 + 0.5e8i, comes out whole.
    complexe<double> const z2(1e-300, 2e-300);
    complexe<double> const w(1e-308, 1e-308);
    std::cout << "(1e-300 + 2e-300i)/(1e-308 + 1e-308i) = " << z2 / w << '\n';
}
