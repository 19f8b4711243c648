#!/usr/bin/python3
"""Quotients and remainders of series in their own bases, for tests/series/serie_test.cpp.

Made by:  /usr/bin/python3 tests/data/serie_division.py   (from the repository root; seconds).
Writes tests/data/serie_division.txt, one block a case:
  division FAMILY ALPHA BETA N M  then the N + 1 coefficients of s and the M + 1 of r (random,
      uniform in [-1, 1], from a fixed generator state), then the N - M + 1 of the exact quotient and the M of the exact
      remainder (mpmath at 60 digits, rounded once; the quotient is unique, whatever the method),
      then NUMPY_ERR: the largest |NumPy's coefficient - exact| of chebdiv/legdiv/hermdiv/hermediv/
      lagdiv over quotient and remainder (-1 for the families NumPy lacks).
The exact division writes Q_j·r by the three-term recurrence at 60 digits and divides from the top.
Floats are written by repr (the shortest string that reads back as the same double).
"""
import random

import mpmath as mp
import numpy.polynomial as npp

mp.mp.dps = 60


def step(fam, k, al, be):
    k = mp.mpf(k)
    if fam == 'legendre':
        return (2 * k + 1) / (k + 1), 0, k / (k + 1)
    if fam == 'tchebychev':
        return (1 if k == 0 else 2), 0, (0 if k == 0 else 1)
    if fam == 'tchebychev_2':
        return 2, 0, (0 if k == 0 else 1)
    if fam == 'gegenbauer':
        return 2 * (k + al) / (k + 1), 0, (k + 2 * al - 1) / (k + 1)
    if fam == 'hermite':
        return 2, 0, 2 * k
    if fam == 'hermite_e':
        return 1, 0, k
    if fam == 'laguerre':
        return -1 / (k + 1), (2 * k + 1 + al) / (k + 1), (k + al) / (k + 1)
    if k == 0:
        return (al + be + 2) / 2, (al - be) / 2, 0
    s = 2 * k + al + be
    d = 2 * (k + 1) * (k + al + be + 1) * s
    return s * (s + 1) * (s + 2) / d, (s + 1) * (al * al - be * be) / d, 2 * (k + al) * (k + be) * (s + 2) / d


def times_t(fam, al, be, v):
    w = [mp.mpf(0)] * (len(v) + 1)
    for j, x in enumerate(v):
        a, b, c = step(fam, j, al, be)
        q = x / a
        w[j + 1] += q
        w[j] -= b * q
        if j >= 1:
            w[j - 1] += c * q
    return w


def divide(fam, al, be, s, r):
    n, m = len(s) - 1, len(r) - 1
    prods = [[mp.mpf(x) for x in r]]
    for j in range(n - m):
        a, b, c = step(fam, j, al, be)
        t = times_t(fam, al, be, prods[j])
        nxt = []
        for i in range(len(t)):
            here = prods[j][i] if i < len(prods[j]) else 0
            before = prods[j - 1][i] if j >= 1 and i < len(prods[j - 1]) else 0
            nxt.append(a * t[i] + b * here - c * before)
        prods.append(nxt)
    rem = [mp.mpf(x) for x in s]
    q = [mp.mpf(0)] * (n - m + 1)
    for j in range(n - m, -1, -1):
        p = prods[j]
        f = rem[j + m] / p[j + m]
        q[j] = f
        for i in range(j + m + 1):
            rem[i] -= f * p[i]
    return q, rem[:m]


NUMPY = {'tchebychev': npp.chebyshev.chebdiv, 'legendre': npp.legendre.legdiv, 'hermite': npp.hermite.hermdiv,
         'hermite_e': npp.hermite_e.hermediv, 'laguerre': npp.laguerre.lagdiv}
FAMILIES = [('legendre', 0.0, 0.0), ('tchebychev', 0.0, 0.0), ('tchebychev_2', 0.0, 0.0), ('gegenbauer', 0.75, 0.0),
            ('hermite', 0.0, 0.0), ('hermite_e', 0.0, 0.0), ('laguerre', 0.0, 0.0), ('jacobi', -0.5, 0.25)]

hasard = random.Random(7)  # the same draws at every run
with open('tests/data/serie_division.txt', 'w') as out:
    out.write('# made by /usr/bin/python3 tests/data/serie_division.py\n')
    for fam, al, be in FAMILIES:
        for n, m in ((5, 2), (12, 5), (30, 7), (40, 30)):
            s = [hasard.uniform(-1, 1) for _ in range(n + 1)]
            r = [hasard.uniform(-1, 1) for _ in range(m + 1)]
            q, rem = divide(fam, mp.mpf(al), mp.mpf(be), s, r)
            err = -1.0
            if fam in NUMPY and al == 0.0:
                nq, nr = NUMPY[fam](s, r)
                nr = list(nr) + [0.0] * (m - len(nr))
                err = float(max([abs(mp.mpf(float(x)) - y) for x, y in zip(nq, q)] +
                                [abs(mp.mpf(float(x)) - y) for x, y in zip(nr, rem)]))
            out.write(f'division {fam} {al!r} {be!r} {n} {m}\n')
            for v in (s, r, [float(x) for x in q], [float(x) for x in rem]):
                out.write(' '.join(repr(x) for x in v) + '\n')
            out.write(f'{err!r}\n')
