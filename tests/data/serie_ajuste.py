#!/usr/bin/python3
"""Weighted least-squares fits in the families' bases, for tests/series/serie_test.cpp.

Made by:  /usr/bin/python3 tests/data/serie_ajuste.py   (from the repository root; about a
minute). Writes tests/data/serie_ajuste.txt, one block a case, on the family's window ([-1, 1],
Laguerre [0, 1]):
  ajuste FAMILY ALPHA BETA DEGREE M WEIGHTED NUMPY_ERR  then four lines: the M abscissae, the M
      values, the M weights (all 1 when WEIGHTED is 0), the DEGREE + 1 coefficients of the exact
      least-squares solution c* of the same doubles (the normal equations at 150 digits, mpmath),
      rounded once. NUMPY_ERR is max_k |c_k - c*_k| of NumPy: chebfit, legfit, hermfit, hermefit,
      lagfit with w=, and for U, Gegenbauer and Jacobi NumPy's own procedure (rows times w,
      columns scaled to unit norm, lstsq at rcond = M·eps) on SciPy's eval_* matrix.
Abscissae equispaced, Chebyshev or random; values noisy (a smooth function plus noise of 1e-3)
or exact (a random series of the same degree). Seeded. Floats are written by repr.
"""
import random

import mpmath as mp
import numpy as np
import numpy.polynomial as npp
import scipy.special as sp

mp.mp.dps = 150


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


def members(fam, al, be, t, deg):
    q, prev, out = mp.mpf(1), mp.mpf(0), []
    for k in range(deg + 1):
        out.append(q)
        a, b, c = step(fam, k, al, be)
        q, prev = (a * t + b) * q - c * prev, q
    return out


def exact_fit(fam, al, be, x, y, w, deg):
    rows = [[m * mp.mpf(wj) for m in members(fam, mp.mpf(al), mp.mpf(be), mp.mpf(xj), deg)] for xj, wj in zip(x, w)]
    A = mp.matrix(rows)
    rhs = mp.matrix([mp.mpf(yj) * mp.mpf(wj) for yj, wj in zip(y, w)])
    return mp.lu_solve(A.T * A, A.T * rhs)


def scipy_matrix(fam, al, be, x, deg):
    x = np.asarray(x)
    if fam == 'tchebychev_2':
        return np.array([sp.eval_chebyu(k, x) for k in range(deg + 1)]).T
    if fam == 'gegenbauer':
        return np.array([sp.eval_gegenbauer(k, al, x) for k in range(deg + 1)]).T
    return np.array([sp.eval_jacobi(k, al, be, x) for k in range(deg + 1)]).T


def numpy_fit(fam, al, be, x, y, w, deg):
    fits = {'tchebychev': npp.chebyshev.chebfit, 'legendre': npp.legendre.legfit, 'hermite': npp.hermite.hermfit,
            'hermite_e': npp.hermite_e.hermefit, 'laguerre': npp.laguerre.lagfit}
    if fam in fits:
        return fits[fam](x, y, deg, w=w)
    lhs = scipy_matrix(fam, al, be, x, deg) * np.asarray(w)[:, None]
    rhs = np.asarray(y) * np.asarray(w)
    scl = np.sqrt(np.square(lhs).sum(0))
    scl[scl == 0] = 1
    c, *_ = np.linalg.lstsq(lhs / scl, rhs, rcond=len(x) * np.finfo(float).eps)
    return c / scl


FAMILIES = [('legendre', 0.0, 0.0), ('tchebychev', 0.0, 0.0), ('tchebychev_2', 0.0, 0.0), ('gegenbauer', 0.75, 0.0),
            ('hermite', 0.0, 0.0), ('hermite_e', 0.0, 0.0), ('laguerre', 0.0, 0.0), ('jacobi', -0.5, 0.25)]

hasard = random.Random(13)  # the same draws at every run
with open('tests/data/serie_ajuste.txt', 'w') as out:
    out.write('# made by /usr/bin/python3 tests/data/serie_ajuste.py\n')
    for fam, al, be in FAMILIES:
        lo = 0.0 if fam == 'laguerre' else -1.0
        for case, (deg, kind, noisy, weighted) in enumerate(((3, 'equi', True, False), (10, 'cheb', False, True),
                                                             (25, 'random', True, True), (50, 'cheb', True, False),
                                                             (50, 'equi', False, True))):
            m = 2 * deg + 20
            if kind == 'equi':
                t = [lo + (1 - lo) * j / (m - 1) for j in range(m)]
            elif kind == 'cheb':
                t = [(lo + 1) / 2 + (1 - lo) / 2 * -float(mp.cos((2 * j + 1) * mp.pi / (2 * m))) for j in range(m)]
            else:
                t = sorted(hasard.uniform(lo, 1) for _ in range(m))
            if noisy:
                y = [float(mp.exp(tj) * mp.sin(3 * tj)) + hasard.uniform(-1e-3, 1e-3) for tj in t]
            else:
                cs = [hasard.uniform(-1, 1) for _ in range(deg + 1)]
                y = [float(sum(c * q for c, q in zip(cs, members(fam, mp.mpf(al), mp.mpf(be), mp.mpf(tj), deg))))
                     for tj in t]
            w = [hasard.uniform(0.5, 2) for _ in range(m)] if weighted else [1.0] * m
            cstar = exact_fit(fam, al, be, t, y, w, deg)
            nc = numpy_fit(fam, al, be, t, y, w, deg)
            err = max(abs(mp.mpf(float(a)) - b) for a, b in zip(nc, cstar))
            out.write(f'ajuste {fam} {al!r} {be!r} {deg} {m} {int(weighted)} {float(err)!r}\n')
            for v in (t, y, w, [float(c) for c in cstar]):
                out.write(' '.join(repr(float(z)) for z in v) + '\n')
