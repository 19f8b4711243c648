#!/usr/bin/python3
"""Reference values of series in the classical bases, for tests/serie_test.cpp.

Made by:  /usr/bin/python3 tests/data/serie_reference.py   (from the repository root; about two
minutes on 6 processes; with the argument "calcul", the second file alone). Writes tests/data/serie_clenshaw.txt and tests/data/serie_calcul.txt.

serie_clenshaw.txt, blocks of whitespace-separated fields:
  membre FAMILY ALPHA BETA N SCIPY_ERR MAXABS   then 1000 lines "HI LO": Q_N at the 1000 points
      t_j = (2j - 999)/999 of [-1, 1] (Laguerre: t_j = j/999 on [0, 1]), ends included, as the
      double HI nearest the 40-digit value plus the remainder LO; SCIPY_ERR is the worst error of
      SciPy's eval_* at those points, MAXABS the largest |Q_N| there.
  somme FAMILY ALPHA BETA N P   then N + 1 coefficients (random, uniform in [-1, 1]), then P lines
      "T HI LO ABS": the sum at the random point T, and sum_k |c_k||Q_k(T)|.
serie_calcul.txt:
  numpy FAMILY N  then the N + 1 coefficients, the N coefficients of NumPy's *der and the N + 2 of
      its *int (lbnd at the window's left end), on the window.
  valeurs FAMILY ALPHA BETA A B N P  then the N + 1 coefficients, then P lines "X D I": the
      derivative of the series on [A, B] at X and its integral from A to X, at 40 digits.
  exacte tchebychev N  then N + 1 random coefficients, the N of the exact derivative and the N + 2
      of the exact primitive vanishing at -1 (fractions, rounded once).
  exp 20  then the 21 Chebyshev coefficients of e^x on [-1, 1] (I_0(1), 2 I_k(1)) and e - 1/e.
Floats are written by repr (the shortest string that reads back as the same double).
"""
import math
import random
from multiprocessing import Pool

import mpmath as mp
import numpy as np
import numpy.polynomial as npp
import scipy.special as sp

mp.mp.dps = 40
POINTS = 1000


def steps(fam, k, al, be):
    """(a_k, b_k, c_k) of Q_{k+1} = (a t + b) Q_k - c Q_{k-1}, exactly at 40 digits."""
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
    if fam == 'jacobi':
        if k == 0:
            return (al + be + 2) / 2, (al - be) / 2, 0
        s = 2 * k + al + be
        d = 2 * (k + 1) * (k + al + be + 1) * s
        return s * (s + 1) * (s + 2) / d, (s + 1) * (al * al - be * be) / d, 2 * (k + al) * (k + be) * (s + 2) / d
    raise ValueError(fam)


def members(fam, n, al, be, t):
    """Q_0(t) ... Q_n(t) at 40 digits by the forward recurrence."""
    t = mp.mpf(t)
    q = [mp.mpf(1)]
    prev = mp.mpf(0)
    for k in range(n):
        a, b, c = steps(fam, k, al, be)
        q.append((a * t + b) * q[-1] - c * prev)
        prev = q[-2]
    return q


def scipy_value(fam, n, al, be, t):
    return {
        'legendre': lambda: sp.eval_legendre(n, t),
        'tchebychev': lambda: sp.eval_chebyt(n, t),
        'tchebychev_2': lambda: sp.eval_chebyu(n, t),
        'gegenbauer': lambda: sp.eval_gegenbauer(n, al, t),
        'hermite': lambda: sp.eval_hermite(n, t),
        'hermite_e': lambda: sp.eval_hermitenorm(n, t),
        'laguerre': lambda: sp.eval_genlaguerre(n, al, t),
        'jacobi': lambda: sp.eval_jacobi(n, al, be, t),
    }[fam]()


def grid(fam):
    if fam == 'laguerre':
        return [j / 999 for j in range(POINTS)]
    return [(2 * j - 999) / 999 for j in range(POINTS)]


def split(v):
    hi = float(v)
    return hi, float(v - mp.mpf(hi))


def member_block(job):
    fam, al, be, n = job
    lines = []
    worst = 0.0
    biggest = 0.0
    for t in grid(fam):
        v = members(fam, n, mp.mpf(al), mp.mpf(be), t)[-1]
        hi, lo = split(v)
        worst = max(worst, float(abs(mp.mpf(float(scipy_value(fam, n, al, be, t))) - v)))
        biggest = max(biggest, abs(hi))
        lines.append('%r %r' % (hi, lo))
    return ['membre %s %r %r %d %r %r' % (fam, al, be, n, worst, biggest)] + lines


def sum_block(job):
    fam, al, be, n, etat = job
    rng = random.Random(etat)
    c = [rng.uniform(-1, 1) for _ in range(n + 1)]
    lo_end = 0.0 if fam == 'laguerre' else -1.0
    lines = ['somme %s %r %r %d %d' % (fam, al, be, n, 50)] + ['%r' % v for v in c]
    for _ in range(50):
        t = rng.uniform(lo_end, 1.0)
        q = members(fam, n, mp.mpf(al), mp.mpf(be), t)
        s = mp.fsum(mp.mpf(ck) * qk for ck, qk in zip(c, q))
        a = mp.fsum(abs(mp.mpf(ck) * qk) for ck, qk in zip(c, q))
        hi, lo = split(s)
        lines.append('%r %r %r %r' % (t, hi, lo, float(a)))
    return lines


FAMILIES = [('legendre', 0.0, 0.0), ('tchebychev', 0.0, 0.0), ('tchebychev_2', 0.0, 0.0),
            ('gegenbauer', 1.5, 0.0), ('jacobi', 0.5, -0.3), ('hermite', 0.0, 0.0),
            ('hermite_e', 0.0, 0.0), ('laguerre', 1.5, 0.0)]
INFINITE = ('hermite', 'hermite_e', 'laguerre')


def calculus():
    rng = random.Random(17)
    out = []
    numpy_modules = {'tchebychev': npp.chebyshev, 'legendre': npp.legendre, 'hermite': npp.hermite,
                     'hermite_e': npp.hermite_e, 'laguerre': npp.laguerre}
    der = {'tchebychev': 'chebder', 'legendre': 'legder', 'hermite': 'hermder', 'hermite_e': 'hermeder',
           'laguerre': 'lagder'}
    integ = {k: v.replace('der', 'int') for k, v in der.items()}
    for fam, m in numpy_modules.items():
        n = 12
        c = np.array([rng.uniform(-1, 1) for _ in range(n + 1)])
        lbnd = 0.0 if fam == 'laguerre' else -1.0
        d = getattr(m, der[fam])(c.copy())
        p = getattr(m, integ[fam])(c.copy(), lbnd=lbnd)
        out.append('numpy %s %d' % (fam, n))
        out += ['%r' % float(v) for v in list(c) + list(d) + list(p)]
    for fam, al, be in FAMILIES + [('laguerre', 0.0, 0.0), ('gegenbauer', 0.75, 0.0), ('jacobi', -0.5, -0.5)]:
        for a, b in ((-1.0, 1.0) if fam != 'laguerre' else (0.0, 1.0), (0.5, 3.25)):
            n = 9
            c = [rng.uniform(-1, 1) for _ in range(n + 1)]
            out.append('valeurs %s %r %r %r %r %d %d' % (fam, al, be, a, b, n, 5))
            out += ['%r' % v for v in c]
            ma, mb = mp.mpf(a), mp.mpf(b)
            lo = 0 if fam == 'laguerre' else -1

            def t_of(x):
                return (x - ma) / (mb - ma) if fam == 'laguerre' else (2 * x - ma - mb) / (mb - ma)

            def s(x):
                return mp.fsum(mp.mpf(ck) * q for ck, q in zip(c, members(fam, n, mp.mpf(al), mp.mpf(be), t_of(x))))
            for _ in range(5):
                x = rng.uniform(a, b)
                dv = mp.diff(s, mp.mpf(x))
                iv = mp.quad(s, [ma, mp.mpf(x)])
                out.append('%r %r %r' % (x, float(dv), float(iv)))
    # Chebyshev derivative and primitive of random double coefficients, in exact fractions.
    from fractions import Fraction as Q
    n = 200
    c = [rng.uniform(-1, 1) for _ in range(n + 1)]
    e = [Q(v) for v in c] + [Q(0), Q(0)]
    d = [Q(0)] * (n + 2)
    for k in range(n, 0, -1):
        d[k - 1] = d[k + 1] + 2 * k * e[k]
    d[0] /= 2
    p = [Q(0)] * (n + 2)
    p[1] = e[0] - e[2] / 2
    for k in range(2, n + 2):
        p[k] = (e[k - 1] - e[k + 1]) / (2 * k)
    p[0] = -sum(pk * (-1) ** k for k, pk in enumerate(p))
    out.append('exacte tchebychev %d' % n)
    out += ['%r' % v for v in c] + ['%r' % float(v) for v in d[:n]] + ['%r' % float(v) for v in p]
    # e^x = I_0(1) + 2 sum I_k(1) T_k(x) on [-1, 1], and its integral e - 1/e.
    out.append('exp 20')
    out += ['%r' % float(mp.besseli(k, 1) * (1 if k == 0 else 2)) for k in range(21)]
    out.append('%r' % float(mp.e - 1 / mp.e))
    return out


def main():
    import sys
    if sys.argv[1:] == ['calcul']:
        with open('tests/data/serie_calcul.txt', 'w') as f:
            f.write('\n'.join(calculus()) + '\n')
        return
    jobs = []
    for fam, al, be in FAMILIES:
        for n in ((35, 100, 200) if fam in INFINITE else (35, 100, 1000, 10000)):
            jobs.append((fam, al, be, n))
    sums = []
    for i, (fam, al, be) in enumerate(FAMILIES):
        for n in ((100,) if fam in INFINITE else (100, 1000)):
            sums.append((fam, al, be, n, 1000 + 10 * i + n))
    with Pool(6) as pool:
        blocks = pool.map(member_block, sorted(jobs, key=lambda j: -j[3]))
        blocks += pool.map(sum_block, sums)
    with open('tests/data/serie_clenshaw.txt', 'w') as f:
        for block in blocks:
            f.write('\n'.join(block) + '\n')
    with open('tests/data/serie_calcul.txt', 'w') as f:
        f.write('\n'.join(calculus()) + '\n')


if __name__ == '__main__':
    main()
