#!/usr/bin/python3
"""NumPy's legval, hermval and lagval at 10^6 points, the peers of BM_serie_eval_lot_legendre,
_hermite and _laguerre (bench/series_bases.cpp): N + 1 coefficients uniform in [-1, 1], points
uniform on the window ([-1, 1], Laguerre [0, 1]), as the benchmark draws them (NumPy's own
generator: the same sizes and distributions, not the same doubles).

Run by:  /usr/bin/python3 tests/data/serie_vitesse_numpy.py   (prints the best of 5 repetitions,
in milliseconds, one line a function and N). Not part of the tests: a measure for the README.
"""
import timeit

import numpy as np
import numpy.polynomial as npp

rng = np.random.default_rng(1)
for name, val, lo in (('legendre', npp.legendre.legval, -1.0), ('hermite', npp.hermite.hermval, -1.0),
                      ('laguerre', npp.laguerre.lagval, 0.0)):
    x = rng.uniform(lo, 1.0, 1000000)
    for n in (10, 100, 1000):
        c = rng.uniform(-1.0, 1.0, n + 1)
        best = min(timeit.repeat(lambda: val(x, c), number=1, repeat=5 if n < 1000 else 3))
        print(f'{name} N = {n}: {best * 1e3:.1f} ms')
