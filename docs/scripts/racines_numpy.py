#!/usr/bin/python3
"""Root accuracy of polynome::racines() next to NumPy's roots (the balanced companion matrix's
eigenvalues), on polynomials built from known random roots in the unit disk.

Not run by CI. From the repository root, after `cmake --workflow --preset test`:
    /usr/bin/python3 docs/scripts/racines_numpy.py
It compiles docs/scripts/racines_etude.cpp against build/dev/libnumerique.a, feeds it the
coefficients, and writes docs/racines_numpy.md. The reference roots are those of the double
coefficients themselves, found by mpmath at 80 digits: the error of a method is the largest
distance from a reference root to the computed root matched with it. The distance to the known
roots is given too; it includes the rounding of the coefficients, which no method can undo.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

import mpmath
import numpy as np

RACINE = Path(__file__).resolve().parents[2]
DEGRES = [5, 10, 20, 40, 60]
ESSAIS = 10
mpmath.mp.dps = 80


def racines_connues(rng, degre, reel):
    """Random roots in the unit disk; with real coefficients, real roots and conjugate pairs."""
    def dans_le_disque():
        while True:
            z = complex(rng.uniform(-1, 1), rng.uniform(-1, 1))
            if abs(z) < 1:
                return z
    if not reel:
        return [dans_le_disque() for _ in range(degre)]
    r = []
    while len(r) < degre:
        if degre - len(r) >= 2 and rng.uniform() < 0.7:
            z = dans_le_disque()
            r += [z, z.conjugate()]
        else:
            r.append(complex(rng.uniform(-1, 1), 0))
    return r


def coefficients(racines, reel):
    """c0 … cn of the monic product, computed exactly then rounded once to double."""
    c = [mpmath.mpc(1)]
    for z in racines:
        z = mpmath.mpc(z.real, z.imag)
        suivant = [mpmath.mpc(0)] * (len(c) + 1)
        for i, ci in enumerate(c):
            suivant[i + 1] += ci
            suivant[i] -= ci * z
        c = suivant
    if reel:
        return [float(x.real) for x in c]
    return [complex(float(x.real), float(x.imag)) for x in c]


def exactes(c):
    """The roots of the double coefficients c0 … cn, to far more than double precision."""
    haut_en_bas = [mpmath.mpc(complex(x)) for x in reversed(c)]
    return list(mpmath.polyroots(haut_en_bas, maxsteps=400, extraprec=400))


def erreur(reference, calculees):
    """Largest distance from a reference root to its computed root, matched greedily by
    nearest pairs."""
    restantes = list(calculees)
    pire = 0.0
    paires = sorted((float(abs(mpmath.mpc(r) - mpmath.mpc(z.real, z.imag))), i, j)
                    for i, r in enumerate(reference) for j, z in enumerate(restantes))
    prises_r, prises_z = set(), set()
    for d, i, j in paires:
        if i in prises_r or j in prises_z:
            continue
        prises_r.add(i)
        prises_z.add(j)
        pire = max(pire, d)
    return pire


def compile_etude(dossier):
    programme = Path(dossier) / "racines_etude"
    subprocess.run(["g++", "-std=c++20", "-O2", "-ffp-contract=off", f"-I{RACINE}",
                    str(RACINE / "docs/scripts/racines_etude.cpp"),
                    str(RACINE / "build/dev/libnumerique.a"), "-o", str(programme)], check=True)
    return programme


def nos_racines(programme, polynomes):
    lignes = []
    for c, reel in polynomes:
        if reel:
            lignes.append("r %d %s" % (len(c) - 1, " ".join(repr(x) for x in c)))
        else:
            lignes.append("c %d %s" % (len(c) - 1, " ".join("%r %r" % (x.real, x.imag) for x in c)))
    sortie = subprocess.run([str(programme)], input="\n".join(lignes) + "\n", capture_output=True,
                            text=True, check=True).stdout.splitlines()
    resultat = []
    for ligne in sortie:
        v = [float.fromhex(t) for t in ligne.split()]
        resultat.append([complex(v[k], v[k + 1]) for k in range(0, len(v), 2)])
    return resultat


def main():
    rng = np.random.default_rng(20261222)
    with tempfile.TemporaryDirectory() as dossier:
        programme = compile_etude(dossier)
        lignes = ["| coefficients | degree | worst error, ours | worst error, NumPy | ours vs known roots | NumPy vs known roots | worst residual / bound, ours |",
                  "| --- | ---: | ---: | ---: | ---: | ---: | ---: |"]
        for reel in (True, False):
            for degre in DEGRES:
                connues = [racines_connues(rng, degre, reel) for _ in range(ESSAIS)]
                polynomes = [(coefficients(r, reel), reel) for r in connues]
                notres = nos_racines(programme, polynomes)
                pire = {"nous": 0.0, "numpy": 0.0, "nous_connues": 0.0, "numpy_connues": 0.0, "residu": 0.0}
                for (c, _), r, z in zip(polynomes, connues, notres):
                    ref = exactes(c)
                    np_z = list(np.roots(list(reversed(c))))
                    pire["nous"] = max(pire["nous"], erreur(ref, z))
                    pire["numpy"] = max(pire["numpy"], erreur(ref, np_z))
                    pire["nous_connues"] = max(pire["nous_connues"], erreur(r, z))
                    pire["numpy_connues"] = max(pire["numpy_connues"], erreur(r, np_z))
                    for x in z:
                        xm = mpmath.mpc(x.real, x.imag)
                        valeur = abs(sum(mpmath.mpc(complex(ci)) * xm ** i for i, ci in enumerate(c)))
                        borne = 8 * degre * 2.0 ** -53 * sum(abs(complex(ci)) * abs(x) ** i for i, ci in enumerate(c))
                        pire["residu"] = max(pire["residu"], float(valeur) / borne)
                lignes.append("| %s | %d | %.1e | %.1e | %.1e | %.1e | %.1e |" % (
                    "real" if reel else "complex", degre, pire["nous"], pire["numpy"],
                    pire["nous_connues"], pire["numpy_connues"], pire["residu"]))
                print(lignes[-1], file=sys.stderr)
    texte = ("Worst root error over %d polynomials of each degree, roots drawn uniformly in the unit disk "
             "(NumPy %s, mpmath %s; written by docs/scripts/racines_numpy.py).\n\n" % (ESSAIS, np.__version__, mpmath.__version__))
    (RACINE / "docs/racines_numpy.md").write_text(texte + "\n".join(lignes) + "\n\n[Back to the front page](../README.md)\n")


if __name__ == "__main__":
    main()
