#!/usr/bin/python3
"""Laguerre members at high degree against mpmath, beside SciPy's eval_genlaguerre, for
tests/series/serie_test.cpp.

Made by:  /usr/bin/python3 tests/data/serie_laguerre.py   (from the repository root; about a
minute). Writes tests/data/serie_laguerre.txt, blocks of whitespace-separated fields:
  laguerre ALPHA N P SCIPY_ERR MAXABS   then P lines "X HI LO": L_N^(ALPHA) at X as the double HI
      nearest the 40-digit value (mpmath.laguerre, checked against the three-term recurrence at
      80 digits) plus the remainder LO; SCIPY_ERR is the worst error of SciPy's eval_genlaguerre
      at those points, MAXABS the largest |L_N| there.
For each degree, two blocks: the 1000 points j/999 of [0, 1], and 400 equispaced points of the
part of [0, 4N + 100] where L_N stays within the double range, [0, 1400] (beyond, e^(x/2) alone
overflows; a point where L_N leaves the range would be dropped).
Floats are written by repr (the shortest string that reads back as the same double).
"""
import math

import mpmath as mp
import scipy.special as sp

mp.mp.dps = 40


def recurrence(n, al, x):
    with mp.workdps(80):
        x = mp.mpf(x)
        p0, p1 = mp.mpf(1), 1 + al - x
        for k in range(1, n):
            p0, p1 = p1, ((2 * k + 1 + al - x) * p1 - (k + al) * p0) / (k + 1)
        return p1


def bloc(out, al, n, xs):
    rows = []
    for x in xs:
        v = mp.laguerre(n, al, mp.mpf(x))
        if abs(v) > mp.mpf(1.7e308):
            continue
        hi = float(v)
        lo = float(v - mp.mpf(hi))
        rows.append((x, hi, lo, v))
    # mpmath's hypergeometric sum against the recurrence at a few points.
    for x, _, _, v in rows[:: max(1, len(rows) // 10)]:
        assert abs(v - recurrence(n, al, x)) <= mp.mpf(10) ** -30 * max(1, abs(v))
    scipy = max(abs(mp.mpf(float(sp.eval_genlaguerre(n, al, x))) - v) for x, _, _, v in rows)
    plus_grand = max(abs(v) for *_, v in rows)
    out.write(f"laguerre {al!r} {n} {len(rows)} {float(scipy)!r} {float(plus_grand)!r}\n")
    for x, hi, lo, _ in rows:
        out.write(f"{x!r} {hi!r} {lo!r}\n")


with open("tests/data/serie_laguerre.txt", "w") as out:
    out.write("# made by /usr/bin/python3 tests/data/serie_laguerre.py\n")
    for n in (1000, 10000):
        bloc(out, 0.0, n, [j / 999 for j in range(1000)])
        fin = min(4.0 * n + 100, 1400.0)
        bloc(out, 0.0, n, [fin * j / 399 for j in range(400)])
