#!/usr/bin/python3
"""Exact products of series in the classical bases, for tests/serie_test.cpp.

Made by:  /usr/bin/python3 tests/data/serie_produits.py   (from the repository root; about a
minute on 8 processes). Writes tests/data/serie_produits.txt.

Blocks of whitespace-separated fields:
  produit FAMILY ALPHA BETA M N  then the M + 1 coefficients of s, the N + 1 of r, then M + N + 1
      lines "C B": the coefficient C_k of s*r and B_k = sum_ij |s_i||r_j||L_ij^k|, where
      Q_i Q_j = sum_k L_ij^k Q_k is the family's linearisation, both exact in fractions and
      rounded once to the nearest double.
The coefficients are random (uniform in [-1, 1]) times a scale that keeps each term of the
series of moderate size on the window: 1/sqrt(2^i i!) for Hermite, 1/sqrt(i!) for probabilists'
Hermite, 1 for the others. Every parameter is a short binary fraction, so the recurrence's
coefficients are exact fractions and so is the product: s*r = sum_j r_j Q_j(t)*s, each Q_j(t)*s
by the three-term recurrence with the multiplication by t done on the coefficients.

B_k is the exact product of |s| and |r| where the linearisation coefficients are nonnegative
(Legendre, Chebyshev, U, Gegenbauer with lambda > 0, both Hermites: Dougall's and Feldheim's
formulas), and (-1)^k times the product of (-1)^i |s_i| and (-1)^j |r_j| where they are
(-1)^(i+j-k) times nonnegative ones (Laguerre, and Jacobi with alpha < beta, the mirror of
Gasper's nonnegative case); the sign pattern is checked on every member product up to degree 12.
Floats are written by repr (the shortest string that reads back as the same double).
"""
import math
import random
from fractions import Fraction as Fr
from multiprocessing import Pool

BASES = [("legendre", 0.0, 0.0), ("tchebychev", 0.0, 0.0), ("tchebychev_2", 0.0, 0.0),
         ("gegenbauer", 0.75, 0.0), ("hermite", 0.0, 0.0), ("hermite_e", 0.0, 0.0),
         ("laguerre", 2.5, 0.0), ("jacobi", -0.5, 0.25)]
DEGRES = [(8, 5), (40, 33), (100, 100), (230, 170)]
ALTERNE = {"laguerre", "jacobi"}


def pas(f, k, al, be):
    """Q_(k+1) = (a t + b) Q_k - c Q_(k-1), as numerique/familles/recurrences.cpp states it."""
    al, be = Fr(al), Fr(be)
    if f == "legendre":
        return Fr(2 * k + 1, k + 1), Fr(0), Fr(k, k + 1)
    if f == "tchebychev":
        return Fr(1 if k == 0 else 2), Fr(0), Fr(0 if k == 0 else 1)
    if f == "tchebychev_2":
        return Fr(2), Fr(0), Fr(0 if k == 0 else 1)
    if f == "gegenbauer":
        return 2 * (k + al) / (k + 1), Fr(0), (k + 2 * al - 1) / (k + 1)
    if f == "hermite":
        return Fr(2), Fr(0), Fr(2 * k)
    if f == "hermite_e":
        return Fr(1), Fr(0), Fr(k)
    if f == "laguerre":
        return Fr(-1, k + 1), (2 * k + 1 + al) / (k + 1), (k + al) / (k + 1)
    if k == 0:
        return (al + be + 2) / 2, (al - be) / 2, Fr(0)
    s = 2 * k + al + be
    d = 2 * (k + 1) * (k + al + be + 1) * s
    return s * (s + 1) * (s + 2) / d, (s + 1) * (al * al - be * be) / d, 2 * (k + al) * (k + be) * (s + 2) / d


def fois_t(f, al, be, v):
    """t*v on the coefficients, from t Q_k = (Q_(k+1) - b Q_k + c Q_(k-1))/a."""
    w = [Fr(0)] * (len(v) + 1)
    for j, x in enumerate(v):
        if x == 0:
            continue
        a, b, c = pas(f, j, al, be)
        q = x / a
        w[j + 1] += q
        w[j] -= b * q
        if j >= 1:
            w[j - 1] += c * q
    return w


def produit(f, al, be, s, r):
    """sum_j r_j Q_j(t) s with Q_(j+1)(t) s = (a t + b) Q_j(t) s - c Q_(j-1)(t) s."""
    taille = len(s) + len(r) - 1
    total = [Fr(0)] * taille
    avant, ici = None, list(s)
    for j, rj in enumerate(r):
        for i, x in enumerate(ici):
            total[i] += rj * x
        if j + 1 == len(r):
            break
        a, b, c = pas(f, j, al, be)
        tv = fois_t(f, al, be, ici)
        suivant = [a * x for x in tv]
        for i, x in enumerate(ici):
            suivant[i] += b * x
        if avant is not None:
            for i, x in enumerate(avant):
                suivant[i] -= c * x
        avant, ici = ici, suivant
    return total


def signe(f, k):
    return -1 if f in ALTERNE and k % 2 else 1


def verifie_signes(f, al, be):
    for m in range(13):
        for n in range(m + 1):
            um = [Fr(0)] * m + [Fr(1)]
            un = [Fr(0)] * n + [Fr(1)]
            for k, x in enumerate(produit(f, al, be, um, un)):
                assert x * signe(f, m) * signe(f, n) * signe(f, k) >= 0, (f, m, n, k)


def echelle(f, i):
    if f == "hermite":
        return math.exp(-0.5 * (i * math.log(2.0) + math.lgamma(i + 1)))
    if f == "hermite_e":
        return math.exp(-0.5 * math.lgamma(i + 1))
    return 1.0


def bloc(args):
    f, al, be, m, n, graine = args
    g = random.Random(graine)
    s = [g.uniform(-1, 1) * echelle(f, i) for i in range(m + 1)]
    r = [g.uniform(-1, 1) * echelle(f, i) for i in range(n + 1)]
    c = produit(f, al, be, [Fr(x) for x in s], [Fr(x) for x in r])
    sa = [Fr(abs(x)) * signe(f, i) for i, x in enumerate(s)]
    ra = [Fr(abs(x)) * signe(f, i) for i, x in enumerate(r)]
    borne = [x * signe(f, k) for k, x in enumerate(produit(f, al, be, sa, ra))]
    lignes = [f"produit {f} {al!r} {be!r} {m} {n}"]
    lignes += [repr(x) for x in s] + [repr(x) for x in r]
    lignes += [f"{float(x)!r} {float(y)!r}" for x, y in zip(c, borne)]
    return "\n".join(lignes)


def main():
    for f, al, be in BASES:
        verifie_signes(f, al, be)
    travaux = [(f, al, be, m, n, 1000 * i + j) for i, (f, al, be) in enumerate(BASES)
               for j, (m, n) in enumerate(DEGRES)]
    with Pool(8) as p:
        blocs = p.map(bloc, travaux)
    with open("tests/data/serie_produits.txt", "w") as out:
        out.write("\n".join(blocs) + "\n")


if __name__ == "__main__":
    main()
