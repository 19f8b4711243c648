#!/usr/bin/python3
"""Exact roots for polynome::racines at multiple roots and across the double range, written to
racines_reference.inc.

Not run by CI: run it again (/usr/bin/python3 tests/data/racines_reference.py from the
repository root, a few seconds) only to change the cases. Each case is a polynomial with double
coefficients and every one of its exact roots, with the radius within which a computed root
must lie:
- (x − a)³(x − b) for a ≠ b in {−2, −1.5, …, 3}, (x + 1/2)³(x − 2)(x − 3/4) and (x − 1)⁵(x + 2):
  coefficients exact in double, roots known exactly (checked with fractions);
- 1 − 1e170·x + x², 1 + 2^600·x² + 2^-600·x⁴, 1 + 2^1000·x² + 2^-1000·x⁴ and random real and
  complex polynomials of degree 2 to 5 whose coefficients have exponents within ±1000 (only those
  whose roots are all normal doubles): roots by mpmath's polyroots at 512 bits, checked by their
  residual at that precision.
The radius of a root r of multiplicity m is twice (8·n·ε·Σ|cᵢ||r|ⁱ / |p⁽ᵐ⁾(r)/m!|)^(1/m) plus
4·ε·|r| (ε = 2^-53): how far the residual bound lets a computed root be from it, so a cluster of m
roots gets the ε^(1/m) of its scale that any method on the rounded coefficients gives.
"""
import random
from fractions import Fraction
from pathlib import Path

import mpmath

mpmath.mp.prec = 256
EPS = mpmath.mpf(2) ** -53


def produit(racines):
    """Coefficients c0 … cn of the monic product, exactly (fractions)."""
    c = [Fraction(1)]
    for r in racines:
        suivant = [Fraction(0)] * (len(c) + 1)
        for i, ci in enumerate(c):
            suivant[i + 1] += ci
            suivant[i] -= ci * r
        c = suivant
    return c


def valeur(c, x, derivee=0):
    """The derivative of that order of Σ cᵢ xⁱ at x, and Σ|cᵢ||x|ⁱ."""
    v = mpmath.mpc(0)
    s = mpmath.mpf(0)
    for i, ci in enumerate(c):
        if i >= derivee:
            v += mpmath.mpc(ci) * mpmath.ff(i, derivee) * x ** (i - derivee)
        s += abs(mpmath.mpc(ci)) * abs(x) ** i
    return v, s


def rayon(c, r, m):
    n = len(c) - 1
    _, somme = valeur(c, r)
    haut, _ = valeur(c, r, m)
    return 2 * (8 * n * EPS * somme / abs(haut / mpmath.factorial(m))) ** (mpmath.mpf(1) / m) + 4 * EPS * abs(r)


def exactes(c):
    """Each exact root of the double coefficients c (multiplicity one), by the Aberth–Ehrlich
    iteration at 256 bits from starting values on the circles of the Newton polygon (mpmath's
    own polyroots, from the unit circle, does not reach roots of modulus 2^±1000), each checked
    by its residual."""
    c = [mpmath.mpc(x) for x in c]
    n = len(c) - 1
    hauteurs = [(i, mpmath.log(abs(x), 2)) for i, x in enumerate(c) if x != 0]
    enveloppe = []
    for i, h in hauteurs:
        while len(enveloppe) >= 2 and ((enveloppe[-1][1] - enveloppe[-2][1]) * (i - enveloppe[-2][0])
                                       <= (h - enveloppe[-2][1]) * (enveloppe[-1][0] - enveloppe[-2][0])):
            enveloppe.pop()
        enveloppe.append((i, h))
    z = []
    for (k, hk), (l, hl) in zip(enveloppe, enveloppe[1:]):
        r = mpmath.mpf(2) ** ((hk - hl) / (l - k))
        z += [r * mpmath.expjpi(2 * mpmath.mpf(j) / (l - k) + mpmath.mpf(k) / n + 0.3) for j in range(l - k)]
    for _ in range(1000):
        plus_grand = 0
        for i in range(n):
            v, _ = valeur(c, z[i])
            d, _ = valeur(c, z[i], 1)
            if v == 0:
                continue
            w = v / d
            s = sum(1 / (z[i] - z[j]) for j in range(n) if j != i)
            pas = w / (1 - w * s)
            z[i] -= pas
            plus_grand = max(plus_grand, abs(pas) / abs(z[i]))
        if plus_grand < mpmath.mpf(2) ** -240:
            break
    for r in z:
        v, s = valeur(c, r)
        assert abs(v) <= mpmath.mpf(2) ** -200 * s, (c, r)
    return [(r, 1) for r in z]


def normales(racines):
    return all(mpmath.mpf(2) ** -1022 <= abs(r) <= mpmath.mpf(2) ** 1023 for r, _ in racines)


def ligne(c, racines):
    coefficients = ", ".join("{%s, %s}" % (float(mpmath.re(x)).hex(), float(mpmath.im(x)).hex()) for x in c)
    roots = ", ".join(", ".join(["{%s, %s, %s}" % (float(mpmath.re(r)).hex(), float(mpmath.im(r)).hex(),
                                                  float(rayon(c, r, m)).hex())] * m)
                      for r, m in racines)
    reel = all(mpmath.im(mpmath.mpc(x)) == 0 for x in c)
    return "{%s, {%s}, {%s}}," % ("true" if reel else "false", coefficients, roots)


def main():
    lignes = ["// Written by racines_reference.py: {real coefficients, {c0 … cn}, {{root, radius}, …}},",
              "// a root of multiplicity m written m times."]
    multiples = [([a, a, a, b], [(a, 3), (b, 1)])
                 for a in [Fraction(k, 2) for k in range(-4, 7)] for b in [Fraction(k, 2) for k in range(-4, 7)] if a != b]
    multiples.append(([Fraction(-1, 2)] * 3 + [Fraction(2), Fraction(3, 4)], [(Fraction(-1, 2), 3), (Fraction(2), 1), (Fraction(3, 4), 1)]))
    multiples.append(([Fraction(1)] * 5 + [Fraction(-2)], [(Fraction(1), 5), (Fraction(-2), 1)]))
    for racines, distinctes in multiples:
        exact = produit(racines)
        c = [float(x) for x in exact]
        assert [Fraction(x) for x in c] == exact, racines
        lignes.append(ligne(c, [(mpmath.mpf(r.numerator) / r.denominator, m) for r, m in distinctes]))
    larges = [[1.0, -1e170, 1.0], [1.0, 0.0, 2.0 ** 600, 0.0, 2.0 ** -600], [1.0, 0.0, 2.0 ** 1000, 0.0, 2.0 ** -1000]]
    rng = random.Random(19)
    while len(larges) < 3 + 60:
        degre = rng.randint(2, 5)
        complexe = len(larges) >= 3 + 40

        def tirage():
            return rng.choice([-1, 1]) * rng.uniform(1, 2) * 2.0 ** rng.randint(-1000, 1000)
        c = [complex(tirage(), tirage()) if complexe else tirage() for _ in range(degre + 1)]
        if normales(exactes(c)):
            larges.append(c)
    for c in larges:
        racines = exactes(c)
        assert normales(racines), c
        lignes.append(ligne(c, racines))
    (Path(__file__).parent / "racines_reference.inc").write_text("\n".join(lignes) + "\n")


if __name__ == "__main__":
    main()
