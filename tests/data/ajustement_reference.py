#!/usr/bin/python3
"""Exact least-squares references for polynome::ajuste, written to ajustement_reference.inc.

Not run by CI: run it again (/usr/bin/python3 tests/data/ajustement_reference.py from the
repository root) only to change the cases. The abscissae and values are doubles drawn from a
fixed stream; the coefficients are the exact solution of the normal equations over those
doubles, solved with mpmath at 100 digits and rounded once to double.
"""
from pathlib import Path

import mpmath
import numpy as np

mpmath.mp.dps = 100
CAS = [(1, 12), (4, 30), (7, 40), (10, 60)]


def main():
    rng = np.random.default_rng(14)
    lignes = ["// Written by ajustement_reference.py: {degree, abscissae, values, exact coefficients}."]
    for degre, m in CAS:
        x = [float(v) for v in np.sort(rng.uniform(-3.0, 1.0, m))]
        y = [float(np.cos(2 * v) + 0.1 * rng.standard_normal()) for v in x]
        V = mpmath.matrix([[mpmath.mpf(xi) ** j for j in range(degre + 1)] for xi in x])
        Y = mpmath.matrix([mpmath.mpf(v) for v in y])
        c = mpmath.lu_solve(V.T * V, V.T * Y)
        def liste(valeurs):
            return "{" + ", ".join(float(v).hex() for v in valeurs) + "}"
        lignes.append("{%d, %s, %s, %s}," % (degre, liste(x), liste(y), liste(c)))
    (Path(__file__).parent / "ajustement_reference.inc").write_text("\n".join(lignes) + "\n")


if __name__ == "__main__":
    main()
