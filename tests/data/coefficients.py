#!/usr/bin/python3
"""Exact coefficients of the orthogonal families, written to coefficients.txt next to this script.

    /usr/bin/python3 tests/data/coefficients.py

Standard library only (fractions). Each member comes from its family's three-term recurrence in
exact fractions, a different route from the library's explicit formulas. Each line gives one
non-zero coefficient: family, parameter, degree n, power j, the reduced numerator and
denominator, the nearest double and the two doubles lo <= c <= hi around it (equal when c is a
double), in hexadecimal.
"""
import math
import os
from fractions import Fraction

DEGREES = list(range(0, 41)) + [64, 100]
CASES = [("legendre", 0), ("tchebychev", 0), ("tchebychev_2", 0), ("gegenbauer", 2), ("gegenbauer", 3),
         ("gegenbauer", 7), ("hermite", 0), ("laguerre", 0), ("laguerre", 2), ("laguerre", 5)]


def times_x(p):
    return [Fraction(0)] + p


def combine(a, p, b, q):
    """a p + b q for coefficient lists."""
    size = max(len(p), len(q))
    p = p + [Fraction(0)] * (size - len(p))
    q = q + [Fraction(0)] * (size - len(q))
    return [a * x + b * y for x, y in zip(p, q)]


def members(family, param, top):
    """Members 0 … top, each the list of coefficients c0 … cn."""
    one = [Fraction(1)]
    if family == "laguerre":
        first = [Fraction(1 + param), Fraction(-1)]
    elif family == "legendre":
        first = [Fraction(0), Fraction(1)]
    elif family == "tchebychev":
        first = [Fraction(0), Fraction(1)]
    elif family == "tchebychev_2":
        first = [Fraction(0), Fraction(2)]
    elif family == "gegenbauer":
        first = [Fraction(0), Fraction(2 * param)]
    else:
        first = [Fraction(0), Fraction(2)]
    result = [one, first]
    for k in range(1, top):
        before, now = result[k - 1], result[k]
        if family == "legendre":  # (k+1) P_{k+1} = (2k+1) x P_k - k P_{k-1}
            nxt = combine(Fraction(2 * k + 1, k + 1), times_x(now), Fraction(-k, k + 1), before)
        elif family in ("tchebychev", "tchebychev_2"):  # T_{k+1} = 2x T_k - T_{k-1}
            nxt = combine(Fraction(2), times_x(now), Fraction(-1), before)
        elif family == "gegenbauer":  # (k+1) C_{k+1} = 2(k+l) x C_k - (k+2l-1) C_{k-1}
            nxt = combine(Fraction(2 * (k + param), k + 1), times_x(now), Fraction(-(k + 2 * param - 1), k + 1), before)
        elif family == "hermite":  # H_{k+1} = 2x H_k - 2k H_{k-1}
            nxt = combine(Fraction(2), times_x(now), Fraction(-2 * k), before)
        else:  # (k+1) L_{k+1} = (2k+1+a-x) L_k - (k+a) L_{k-1}
            nxt = combine(Fraction(2 * k + 1 + param, k + 1), now, Fraction(-(k + param), k + 1), before)
            nxt = combine(Fraction(1), nxt, Fraction(-1, k + 1), times_x(now))
        result.append(nxt)
    return result[:top + 1]


def bracket(c):
    nearest = float(c)
    if Fraction(nearest) == c:
        return nearest, nearest, nearest
    if Fraction(nearest) < c:
        return nearest, nearest, math.nextafter(nearest, math.inf)
    return nearest, math.nextafter(nearest, -math.inf), nearest


def main():
    lines = ["# family param n j numerator denominator nearest lo hi, written by coefficients.py"]
    for family, param in CASES:
        all_members = members(family, param, max(DEGREES))
        for n in DEGREES:
            for j, c in enumerate(all_members[n]):
                if c != 0:
                    nearest, lo, hi = bracket(c)
                    lines.append(f"{family} {param} {n} {j} {c.numerator} {c.denominator} "
                                 f"{nearest.hex()} {lo.hex()} {hi.hex()}")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "coefficients.txt")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
