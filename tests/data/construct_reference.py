#!/usr/bin/python3
"""References for lagrange<double>::construct() at many points, written to construct_reference.inc.

Not run by CI: /usr/bin/python3 tests/data/construct_reference.py from the repository root (about
a minute; needs python3-numpy and python3-mpmath). For np = 10, 50 and 200 at Chebyshev points
of [-1, 1], equispaced points of [0, 2] and random points of [-1, 1], with values exp(x),
1/(1 + 25x²) or random normal values, all doubles: the exact interpolant of those doubles (the
barycentric formula at 120 digits) at the 201 points a + (b - a)·i/200 of [min x, max x], as a
double and its remainder, and the worst deviation of numpy.polyfit(x, y, np - 1) from it there,
its coefficients evaluated at 300 digits. The test allows twice that deviation plus 4ε·max|y|.
"""
from pathlib import Path
import warnings

import mpmath
import numpy as np

mpmath.mp.dps = 300
ECHANTILLONS = 200


def interpolant(x, y):
    with mpmath.workdps(120):
        X = [mpmath.mpf(v) for v in x]
        poids = []
        for k in range(len(X)):
            produit = mpmath.mpf(1)
            for j in range(len(X)):
                if j != k:
                    produit *= X[k] - X[j]
            poids.append(1 / produit)

    def valeur(t):
        with mpmath.workdps(120):
            t = mpmath.mpf(t)
            numerateur = denominateur = mpmath.mpf(0)
            for xk, yk, wk in zip(X, y, poids):
                if t == xk:
                    return mpmath.mpf(yk)
                q = wk / (t - xk)
                numerateur += q * yk
                denominateur += q
            return numerateur / denominateur
    return valeur


def horner(c, t):
    s = mpmath.mpf(0)
    t = mpmath.mpf(t)
    for cj in reversed(c):
        s = s * t + mpmath.mpf(cj)
    return s


def cas(nom, x, y):
    a, b = min(x), max(x)
    t = [a + (b - a) * i / ECHANTILLONS for i in range(ECHANTILLONS + 1)]
    f = interpolant(x, y)
    exactes = [f(v) for v in t]
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        c = [float(v) for v in np.polyfit(np.array(x), np.array(y), len(x) - 1)[::-1]]
    ecart = max(abs(horner(c, v) - e) for v, e in zip(t, exactes))
    hauts = [float(e) for e in exactes]
    bas = [float(e - h) for e, h in zip(exactes, hauts)]
    print("%-24s numpy.polyfit deviation %s" % (nom, mpmath.nstr(ecart, 3)))

    def liste(valeurs):
        return "{" + ", ".join(float(v).hex() for v in valeurs) + "}"
    return '{"%s", %s, %s, %s, %s, %s},' % (nom, liste(x), liste(y), liste(hauts), liste(bas),
                                             float(ecart).hex())


def main():
    rng = np.random.default_rng(17)
    lignes = ["// Written by construct_reference.py: {name, x, y, exact interpolant at the 201 sample points",
              "// (rounded, remainder), numpy.polyfit's worst deviation from it there}."]
    for n in (10, 50, 200):
        noeuds = {
            "Chebyshev": [float(v) for v in np.cos((2 * np.arange(n) + 1) * np.pi / (2 * n))],
            "equispaced [0, 2]": [float(v) for v in np.linspace(0.0, 2.0, n)],
            "random": [float(v) for v in np.sort(rng.uniform(-1.0, 1.0, n))],
        }
        valeurs = {
            "exp": lambda x: [float(np.exp(v)) for v in x],
            "Runge": lambda x: [float(1 / (1 + 25 * v * v)) for v in x],
            "random values": lambda x: [float(v) for v in rng.standard_normal(len(x))],
        }
        for nom_noeuds, x in noeuds.items():
            for nom_valeurs, f in valeurs.items():
                lignes.append(cas("%d %s, %s" % (n, nom_noeuds, nom_valeurs), x, f(x)))
    (Path(__file__).parent / "construct_reference.inc").write_text("\n".join(lignes) + "\n")


if __name__ == "__main__":
    main()
