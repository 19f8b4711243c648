#!/usr/bin/python3
"""Exact least-squares fits at every scale, for polynome::ajuste, written to ajustement_echelles.inc.

Not run by CI: /usr/bin/python3 tests/data/ajustement_echelles.py from the repository root (about
ten seconds; needs python3-numpy and python3-mpmath). For each case: the doubles x and y, the
exact least-squares coefficients (Python fractions, normal equations solved exactly) as a
rounded double and the rounding's remainder, the exact optimum ‖y − V·c*‖₂ (the same way), and
the two
allowances the test checks:
- the residual's excess over the optimum may be at most 2·max(NumPy's excess, the excess of the
  exact solution rounded to doubles) + 4ε·max|y|, NumPy being
  numpy.polynomial.polynomial.polyfit on the abscissae scaled by the power of two 2^k given with
  the case (k = 0 where NumPy copes as it is); the check applies where that rounded solution's
  residual is within twice the optimum (the flag);
- each coefficient's error may be at most 2·max(NumPy's, the rounded solution's) + 4ε·max|y|.
Every excess and error is computed exactly from the doubles, with fractions.
"""
from fractions import Fraction as F
from pathlib import Path
import math

import mpmath
import numpy as np

mpmath.mp.dps = 60
EPS = 2.0 ** -52


def exact(x, y, degre):
    X = [F(v) for v in x]
    Y = [F(v) for v in y]
    p = degre + 1
    puissances = [[xi ** j for j in range(2 * p)] for xi in X]
    a = [[sum(r[i + j] for r in puissances) for j in range(p)] for i in range(p)]
    b = [sum(puissances[k][i] * Y[k] for k in range(len(X))) for i in range(p)]
    for c in range(p):
        pivot = next(r for r in range(c, p) if a[r][c] != 0)
        a[c], a[pivot] = a[pivot], a[c]
        b[c], b[pivot] = b[pivot], b[c]
        for r in range(c + 1, p):
            f = a[r][c] / a[c][c]
            for k in range(c, p):
                a[r][k] -= f * a[c][k]
            b[r] -= f * b[c]
    solution = [F(0)] * p
    for r in range(p - 1, -1, -1):
        solution[r] = (b[r] - sum(a[r][k] * solution[k] for k in range(r + 1, p))) / a[r][r]
    return solution


def residu(x, y, c):
    carre = F(0)
    for xi, yi in zip(x, y):
        xi = F(xi)
        r = F(yi)
        puissance = F(1)
        for cj in c:
            r -= cj * puissance
            puissance *= xi
        carre += r * r
    return mpmath.sqrt(mpmath.mpf(carre.numerator) / carre.denominator)


def numpy_fit(x, y, degre, k):
    c = np.polynomial.polynomial.polyfit(np.ldexp(np.array(x), k), np.array(y), degre)
    return [float(np.ldexp(cj, k * j)) for j, cj in enumerate(c)]


def cas(nom, x, y, degre, k=0):
    c = exact(x, y, degre)
    optimum = residu(x, y, c)
    arrondi = [float(v) for v in c]
    ajuste_numpy = numpy_fit(x, y, degre, k)
    plus_grand_y = max(abs(v) for v in y)
    exces = []
    erreurs = []
    for d in (arrondi, ajuste_numpy):
        if all(math.isfinite(v) for v in d):
            exces.append(residu(x, y, [F(v) for v in d]) - optimum)
            erreurs.append([abs(F(v) - cj) for v, cj in zip(d, c)])
        else:
            exces.append(mpmath.inf)
            erreurs.append([mpmath.inf] * len(c))
    applicable = exces[0] <= optimum
    marge = 4 * EPS * plus_grand_y
    borne_exces = 2 * max(exces) + marge
    bornes = [2 * max(mpmath.mpf(e0.numerator) / e0.denominator if isinstance(e0, F) else e0,
                      mpmath.mpf(e1.numerator) / e1.denominator if isinstance(e1, F) else e1) + marge
              for e0, e1 in zip(*erreurs)]
    reste = [float(cj - F(float(cj))) for cj in c]
    print("%-24s optimum %s  excess: rounded %s numpy %s" % (nom, mpmath.nstr(optimum, 6),
          mpmath.nstr(exces[0], 3), mpmath.nstr(exces[1], 3)))

    def liste(valeurs):
        return "{" + ", ".join(float(v).hex() for v in valeurs) + "}"
    optimum_haut = float(optimum)
    optimum_bas = float(optimum - optimum_haut)
    return '{"%s", %d, %s, %s, %s, %s, {%s, %s}, %s, %s, %s},' % (
        nom, degre, liste(x), liste(y), liste(arrondi), liste(reste), optimum_haut.hex(), optimum_bas.hex(),
        "true" if applicable else "false", float(borne_exces).hex(), liste(bornes))


def main():
    rng = np.random.default_rng(19)
    lignes = ["// Written by ajustement_echelles.py: {name, degree, x, y, exact coefficients rounded, their",
              "// remainders, optimum residual, rounded within twice the optimum, excess allowed, errors allowed}."]
    x = [float(v) for v in np.linspace(1000.0, 1001.0, 1000)]
    y = [float(np.cos(7 * (v - 1000)) + 0.01 * rng.standard_normal()) for v in x]
    lignes.append(cas("1000 points of [1000, 1001]", x, y, 3))
    x = [float(v) for v in 1e-200 * (1 + np.arange(20) / 19.0)]
    lignes.append(cas("x near 1e-200, y = x", x, list(x), 2, 664))
    x = [float(v) for v in 1e200 * (1 + np.arange(20) / 19.0)]
    lignes.append(cas("x near 1e+200, y = x", x, list(x), 2, -664))
    y = [float(v) for v in rng.standard_normal(20)]
    lignes.append(cas("x near 1e+200, noise", x, y, 2, -664))
    y = [float(1e-250 * v) for v in rng.standard_normal(20)]
    xs = [float(v) for v in 1e-150 * (1 + np.arange(20) / 19.0)]
    lignes.append(cas("x near 1e-150, y near 1e-250", xs, y, 3, 500))
    x = [float(v) for v in np.logspace(-3, 3, 40)]
    lignes.append(cas("x from 1e-3 to 1e+3", x, [float(np.log(v)) for v in x], 3))
    g = np.logspace(-6, 6, 25)
    x = sorted([float(v) for v in g] + [float(-v) for v in g])
    lignes.append(cas("x from -1e+6 to 1e+6", x, [float(np.arctan(v)) for v in x], 4))
    x = [float(v) for v in np.sort(rng.uniform(250.0, 260.0, 200))]
    lignes.append(cas("200 points of [250, 260]", x, [float(np.sqrt(v)) for v in x], 6))
    (Path(__file__).parent / "ajustement_echelles.inc").write_text("\n".join(lignes) + "\n")


if __name__ == "__main__":
    main()
