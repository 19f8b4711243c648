#!/usr/bin/python3
"""Times Python's fractions on the data of bench/interpolation_exacte.cpp: Newton's divided
differences, then the Newton form expanded to monomials, at 50 and 200 points, on the abscissae
k/3 (BM_interpole_mpq_tiers), on the complex line (1 + 2i)·k/3 (BM_interpole_complexe, complex
fractions as pairs) and on integer data (BM_interpole_mpq). Prints the median of five runs, in
microseconds, and checks the result against the interpolation conditions at a few points.

Command: /usr/bin/python3 tests/data/interpolation_exacte.py
"""
import statistics
import time
from fractions import Fraction


def entier(j, np):
    return (j * 7919) % (4 * np + 1) - 2 * np


def valeur(j, entiere):
    numerateur = (j * 2654435761 + 12345) % (2**64) % 8191 - 4095
    return Fraction(numerateur, 1 if entiere else 1 + (j * 40503) % 64)


class Complexe:
    """A complex fraction: the four operations the interpolation needs."""

    __slots__ = ("re", "im")

    def __init__(self, re, im=Fraction(0)):
        self.re, self.im = re, im

    def __sub__(self, o):
        return Complexe(self.re - o.re, self.im - o.im)

    def __add__(self, o):
        return Complexe(self.re + o.re, self.im + o.im)

    def __mul__(self, o):
        return Complexe(self.re * o.re - self.im * o.im, self.re * o.im + self.im * o.re)

    def __truediv__(self, o):
        m = o.re * o.re + o.im * o.im
        return Complexe((self.re * o.re + self.im * o.im) / m, (self.im * o.re - self.re * o.im) / m)

    def __eq__(self, o):
        return self.re == o.re and self.im == o.im


def points(np, forme):
    x, f = [], []
    for j in range(np):
        if forme == "entiers":
            x.append(Fraction(entier(j, np)))
            f.append(valeur(j, True))
        else:
            t = Fraction(entier(j, np), 3)
            x.append(t if forme == "tiers" else Complexe(t, 2 * t))
            f.append(valeur(j, False))
    if forme == "complexe":
        f = [Complexe(f[k], f[(k + 1) % np]) for k in range(np)]
    return x, f


def interpolant(x, f):
    n = len(x)
    c = list(f)
    for j in range(1, n):
        for i in range(n - 1, j - 1, -1):
            c[i] = (c[i] - c[i - 1]) / (x[i] - x[i - j])
    p = [c[n - 1]]
    for k in range(n - 2, -1, -1):
        q = [None] * (len(p) + 1)
        q[len(p)] = p[-1]
        for i in range(len(p) - 1, 0, -1):
            q[i] = p[i - 1] - x[k] * p[i]
        q[0] = c[k] - x[k] * p[0]
        p = q
    return p


def horner(p, t):
    s = p[-1]
    for a in reversed(p[:-1]):
        s = s * t + a
    return s


def main():
    for forme in ("entiers", "tiers", "complexe"):
        for np in (50, 200):
            x, f = points(np, forme)
            temps = []
            for _ in range(5):
                debut = time.perf_counter()
                p = interpolant(x, f)
                temps.append(time.perf_counter() - debut)
            for k in range(0, np, 37):
                assert horner(p, x[k]) == f[k]
            print(f"{forme:9} np {np:4}: {statistics.median(temps) * 1e6:14.0f} us")


if __name__ == "__main__":
    main()
