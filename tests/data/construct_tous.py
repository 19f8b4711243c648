#!/usr/bin/python3
"""References for lagrange<double>::construct() at every np from 4 to 200, in construct_tous.txt.

Not run by CI: /usr/bin/python3 tests/data/construct_tous.py from the repository root (about a
minute on 15 cores; needs python3-numpy and python3-mpmath). For each np, Chebyshev points
cos((2k + 1)π/(2np)) of [-1, 1], numpy.linspace(-1, 1, np) and sorted uniform random points of
[-1, 1] (a fixed generator state for each np), and for each of them the values 1, x, exp(x), sin(3x) + 1/2 and standard
normal random values, all doubles: numpy.polyfit(x, y, np - 1)'s worst deviation from the exact
interpolant of those doubles at the 201 points a + (b - a)·i/200 of [a, b] = [min x, max x] (as
doubles, the same operations as the test's), its coefficients evaluated there at 100 digits and
the exact interpolant by the barycentric formula at 160 digits. For 1 and x the exact interpolant
is 1 and x themselves; for the others the table carries the values and the exact interpolant at
the 201 points, rounded to doubles.

Lines: "noeuds KIND NP x…", then one line a value set: "valeurs NAME DEVIATION [y… exact…]".
"""
from multiprocessing import Pool
from pathlib import Path
import warnings

import mpmath
import numpy as np

ECHANTILLONS = 200
CHIFFRES = 160


def noeuds(n):
    rng = np.random.default_rng(29 * 1000 + n)
    return {
        "Chebyshev": [float(v) for v in np.cos((2 * np.arange(n) + 1) * np.pi / (2 * n))],
        "equispaced": [float(v) for v in np.linspace(-1.0, 1.0, n)],
        "random": [float(v) for v in np.sort(rng.uniform(-1.0, 1.0, n))],
    }


def grille(x):
    a, b = min(x), max(x)
    return [a + (b - a) * i / ECHANTILLONS for i in range(ECHANTILLONS + 1)]


def exacts(x, valeurs, t):
    """The exact interpolants of each value set at the points t, by the barycentric formula."""
    with mpmath.workdps(CHIFFRES):
        X = [mpmath.mpf(v) for v in x]
        poids = []
        for k in range(len(X)):
            produit = mpmath.mpf(1)
            for j in range(len(X)):
                if j != k:
                    produit *= X[k] - X[j]
            poids.append(1 / produit)
        resultats = [[] for _ in valeurs]
        for tv in t:
            tv = mpmath.mpf(tv)
            if tv in X:
                k = X.index(tv)
                for r, y in zip(resultats, valeurs):
                    r.append(mpmath.mpf(y[k]))
                continue
            q = [w / (tv - xk) for w, xk in zip(poids, X)]
            d = mpmath.fsum(q)
            for r, y in zip(resultats, valeurs):
                r.append(mpmath.fsum(qk * yk for qk, yk in zip(q, y)) / d)
        return resultats


def ecart_polyfit(x, y, t, exact):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        c = [mpmath.mpf(float(v)) for v in np.polyfit(np.array(x), np.array(y), len(x) - 1)]
    with mpmath.workdps(100):
        pire = mpmath.mpf(0)
        for tv, e in zip(t, exact):
            s = mpmath.mpf(0)
            tv = mpmath.mpf(tv)
            for cj in c:
                s = s * tv + cj
            pire = max(pire, abs(s - e))
        return float(pire)


def lignes(travail):
    n, genre = travail
    x = noeuds(n)[genre]
    rng = np.random.default_rng(29 * 7919 + 3 * n + len(genre))
    t = grille(x)
    stockees = {
        "exp": [float(v) for v in np.exp(np.array(x))],
        "sin": [float(v) for v in np.sin(3.0 * np.array(x)) + 0.5],
        "random": [float(v) for v in rng.standard_normal(n)],
    }
    exactes = dict(zip(stockees, exacts(x, list(stockees.values()), t)))
    sortie = ["noeuds %s %d %s" % (genre, n, " ".join(repr(v) for v in x))]
    sortie.append("valeurs one %r" % ecart_polyfit(x, [1.0] * n, t, [mpmath.mpf(1)] * len(t)))
    sortie.append("valeurs x %r" % ecart_polyfit(x, x, t, [mpmath.mpf(v) for v in t]))
    for nom, y in stockees.items():
        e = exactes[nom]
        sortie.append("valeurs %s %r %s %s" % (nom, ecart_polyfit(x, y, t, e), " ".join(repr(v) for v in y),
                                                " ".join(repr(float(v)) for v in e)))
    return sortie


def main():
    travaux = [(n, genre) for n in range(4, 201) for genre in ("Chebyshev", "equispaced", "random")]
    travaux.sort(key=lambda w: -w[0])
    with Pool(12) as pool:
        resultats = dict(zip(travaux, pool.map(lignes, travaux, chunksize=1)))
    texte = ["# Written by construct_tous.py: nodes, then numpy.polyfit's deviation from the exact interpolant",
             "# for each value set (and the stored values and exact interpolant at the 201 sample points)."]
    for n in range(4, 201):
        for genre in ("Chebyshev", "equispaced", "random"):
            texte.extend(resultats[(n, genre)])
    (Path(__file__).parent / "construct_tous.txt").write_text("\n".join(texte) + "\n")


if __name__ == "__main__":
    main()
