#!/usr/bin/python3
"""Exact coefficients of members with real parameters, written to familles_reelles.txt here, and
of fraction members with rational parameters, written to familles_fractions.txt.

    /usr/bin/python3 tests/data/familles_reelles.py

Standard library only (fractions). Every parameter is a double, taken at its exact binary value
(Fraction(0.1) is 3602879701896397/2^55), and each member comes from its family's three-term
recurrence in exact fractions, a different route from the library's products and sums. Each
line gives one non-zero coefficient: family, parameters (alpha,beta for Jacobi), degree n, power
j, the nearest double and the two doubles lo <= c <= hi around it, and for Jacobi the largest
magnitude among the terms C(l, j) A_l / 2^l of the (x - 1)/2 expansion that the library sums
(0 for the other families), all in hexadecimal. familles_fractions.txt gives, for members with
rational parameters, every non-zero coefficient as a reduced numerator and denominator.
"""
import math
import os
from fractions import Fraction

DEGREES = list(range(0, 31)) + [50, 64]
CASES = ([("gegenbauer", (g, 0)) for g in (0.25, 1.5, -0.375, 0.1)]
         + [("laguerre", (a, 0)) for a in (0.5, -0.75, 0.1)]
         + [("jacobi", ab) for ab in ((0.5, -0.25), (2.0, 3.0), (-0.75, 0.3), (1.5, 1.5), (0.1, 0.2), (1e-30, 0.5))]
         + [("hermite_e", (0, 0))])


def combine(a, p, b, q):
    size = max(len(p), len(q))
    p = p + [Fraction(0)] * (size - len(p))
    q = q + [Fraction(0)] * (size - len(q))
    return [x * u + y * v for x, u, y, v in zip([a] * size, p, [b] * size, q)]


def times(p, c0, c1):
    """(c0 + c1 x) p."""
    return combine(c0, p + [Fraction(0)], c1, [Fraction(0)] + p)


def members(family, a, b, top):
    result = [[Fraction(1)]]
    for k in range(top):
        now = result[k]
        before = result[k - 1] if k > 0 else [Fraction(0)]
        if family == "gegenbauer":  # (k+1) C_{k+1} = 2(k+l) x C_k - (k+2l-1) C_{k-1}
            nxt = combine(Fraction(1), times(now, 0, 2 * (k + a) / (k + 1)), -(k + 2 * a - 1) / (k + 1), before)
        elif family == "laguerre":  # (k+1) L_{k+1} = (2k+1+a-x) L_k - (k+a) L_{k-1}
            nxt = combine(Fraction(1), times(now, (2 * k + 1 + a) / (k + 1), Fraction(-1, k + 1)),
                          -(k + a) / (k + 1), before)
        elif family == "hermite_e":  # He_{k+1} = x He_k - k He_{k-1}
            nxt = combine(Fraction(1), times(now, 0, 1), Fraction(-k), before)
        elif k == 0:  # P_1 = ((a+b+2) x + a - b) / 2
            nxt = times(now, (a - b) / 2, (a + b + 2) / 2)
        else:
            s = 2 * k + a + b
            d = 2 * (k + 1) * (k + a + b + 1) * s
            nxt = combine(Fraction(1), times(now, (s + 1) * (a * a - b * b) / d, (s + 1) * (s + 2) * s / d),
                          -2 * (k + a) * (k + b) * (s + 2) / d, before)
        result.append(nxt)
    return result


FRACTION_DEGREES = list(range(0, 26))
FRACTION_CASES = ([("jacobi", ab) for ab in ((Fraction(1, 2), Fraction(-1, 4)), (Fraction(2), Fraction(3)),
                                            (Fraction(-3, 4), Fraction(3, 10)), (Fraction(1, 3), Fraction(1, 3)),
                                            (Fraction(-1, 2), Fraction(5, 7)))]
                  + [("gegenbauer", (g, 0)) for g in (Fraction(-3, 8), Fraction(1, 3), Fraction(5, 2))]
                  + [("laguerre", (a, 0)) for a in (Fraction(1, 2), Fraction(-2, 3))]
                  + [("hermite_e", (0, 0))])


def largest_terms(a, b, n):
    """max over l of |C(l, j) A_l / 2^l| for each power j."""
    def rising(x, k):
        r = Fraction(1)
        for i in range(k):
            r *= x + i
        return r
    t = [rising(a + l + 1, n - l) * rising(a + b + n + 1, l) / (math.factorial(n - l) * math.factorial(l) * 2 ** l)
         for l in range(n + 1)]
    return [max(abs(t[l]) * math.comb(l, j) for l in range(j, n + 1)) for j in range(n + 1)]


def around(c):
    """The nearest double and the two doubles around c."""
    nearest = float(c)
    if Fraction(nearest) == c:
        return nearest, nearest, nearest
    other = math.nextafter(nearest, math.inf if Fraction(nearest) < c else -math.inf)
    return nearest, min(nearest, other), max(nearest, other)


def main():
    lines = ["# family alpha,beta n j nearest lo hi largest-term: exact members, written by familles_reelles.py"]
    for family, (a, b) in CASES:
        fa, fb = Fraction(a), Fraction(b)
        table = members(family, fa, fb, max(DEGREES))
        for n in DEGREES:
            big = largest_terms(fa, fb, n) if family == "jacobi" else [0.0] * (n + 1)
            for j, c in enumerate(table[n]):
                if c != 0:
                    near, lo, hi = around(c)
                    lines.append(f"{family} {a!r},{b!r} {n} {j} {near.hex()} {lo.hex()} {hi.hex()} {float(big[j]).hex()}")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "familles_reelles.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")
    lines = ["# family alpha,beta n j numerator denominator: exact fraction members, written by familles_reelles.py"]
    for family, (a, b) in FRACTION_CASES:
        table = members(family, Fraction(a), Fraction(b), max(FRACTION_DEGREES))
        for n in FRACTION_DEGREES:
            for j, c in enumerate(table[n]):
                if c != 0:
                    lines.append(f"{family} {a},{b} {n} {j} {c.numerator} {c.denominator}")
    with open(os.path.join(here, "familles_fractions.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
