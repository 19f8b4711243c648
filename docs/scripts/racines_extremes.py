#!/usr/bin/python3
"""How often polynome::racines() and NumPy's roots meet the residual bound
|p(r)| ≤ 8·n·ε·Σ|cᵢ||r|ⁱ (ε = 2^-53) at multiple roots and across the double range.

Not run by CI. From the repository root, after `cmake --workflow --preset test`:
    /usr/bin/python3 docs/scripts/racines_extremes.py
It compiles docs/scripts/racines_etude.cpp against build/dev/libnumerique.a and writes
docs/racines_extremes.md. Residuals are evaluated by mpmath at 200 bits (its exponents are
unbounded). Random coefficients are ±[1, 2)·2^e with e uniform within ±1000; only the polynomials
whose Newton polygon puts every root within 2^±1000 count (elsewhere a root may be no double).
"""
import random
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

import mpmath
import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests/data"))
from racines_numpy import compile_etude, nos_racines  # noqa: E402
from racines_reference import produit as produit_exact  # noqa: E402

RACINE = Path(__file__).resolve().parents[2]
mpmath.mp.prec = 200
EPS = mpmath.mpf(2) ** -53


def produit(racines):
    return [float(x) for x in produit_exact(racines)]


def tient(c, racines):
    """Whether every root meets the bound (and there are n of them)."""
    if len(racines) != len(c) - 1:
        return False
    n = len(c) - 1
    for z in racines:
        if not (np.isfinite(z.real) and np.isfinite(z.imag)):
            return False
        x = mpmath.mpc(z.real, z.imag)
        v = mpmath.mpc(0)
        s = mpmath.mpf(0)
        for ci in reversed(c):
            ci = mpmath.mpc(complex(ci))
            v = v * x + ci
            s = s * abs(x) + abs(ci)
        if abs(v) > 8 * n * EPS * s:
            return False
    return True


def dans_les_doubles(c):
    """The upper hull of (i, log2|ci|): every radius within 2^±1000."""
    enveloppe = []
    for i, x in enumerate(c):
        if x == 0:
            continue
        h = float(mpmath.log(abs(mpmath.mpc(complex(x))), 2))
        while len(enveloppe) >= 2 and ((enveloppe[-1][1] - enveloppe[-2][1]) * (i - enveloppe[-2][0])
                                       <= (h - enveloppe[-2][1]) * (enveloppe[-1][0] - enveloppe[-2][0])):
            enveloppe.pop()
        enveloppe.append((i, h))
    return all(abs((hk - hl) / (l - k)) <= 1000 for (k, hk), (l, hl) in zip(enveloppe, enveloppe[1:]))


def groupes():
    grille = [Fraction(k, 2) for k in range(-4, 7)]
    rng = random.Random(2027)

    def tirage():
        return rng.choice([-1, 1]) * rng.uniform(1, 2) * 2.0 ** rng.randint(-1000, 1000)

    def larges(complexe, nombre):
        resultat = []
        while len(resultat) < nombre:
            c = [complex(tirage(), tirage()) if complexe else tirage() for _ in range(rng.randint(2, 5) + 1)]
            if dans_les_doubles(c):
                resultat.append(c)
        return resultat
    return [
        ("(x − a)³(x − b), a ≠ b in {−2, −1.5, …, 3}", [produit([a, a, a, b]) for a in grille for b in grille if a != b]),
        ("(x − a)ᵐ(x − b), m = 2, 4, 5", [produit([a] * m + [b]) for a in grille[::2] for b in grille[::3] if a != b
                                          for m in (2, 4, 5)]),
        ("1 − 1e170·x + x², 1 + 2^±600·x^(2, 4), 1 + 2^±1000·x^(2, 4)",
         [[1.0, -1e170, 1.0], [1.0, 0.0, 2.0 ** 600, 0.0, 2.0 ** -600], [1.0, 0.0, 2.0 ** 1000, 0.0, 2.0 ** -1000]]),
        ("real, degree 2–5, exponents within ±1000", larges(False, 300)),
        ("complex, degree 2–5, exponents within ±1000", larges(True, 200)),
    ]


def main():
    lignes = ["| polynomials | count | within the bound, ours | within the bound, NumPy |",
              "| --- | ---: | ---: | ---: |"]
    with tempfile.TemporaryDirectory() as dossier:
        programme = compile_etude(dossier)
        for nom, polynomes in groupes():
            reels = [all(complex(x).imag == 0 for x in c) for c in polynomes]
            notres = nos_racines(programme, [([x.real if r else complex(x) for x in map(complex, c)], r)
                                             for c, r in zip(polynomes, reels)])
            nous = sum(tient(c, z) for c, z in zip(polynomes, notres))
            numpy = 0
            for c in polynomes:
                try:
                    with np.errstate(all="ignore"):
                        numpy += tient(c, list(np.roots(list(reversed(c)))))
                except np.linalg.LinAlgError:
                    pass  # its companion matrix overflowed: no roots at all
            lignes.append("| %s | %d | %d | %d |" % (nom, len(polynomes), nous, numpy))
            print(lignes[-1], file=sys.stderr)
    texte = ("Roots within the residual bound at multiple roots and across the double range "
             "(NumPy %s, mpmath %s; written by docs/scripts/racines_extremes.py).\n\n" % (np.__version__, mpmath.__version__))
    (RACINE / "docs/racines_extremes.md").write_text(texte + "\n".join(lignes) + "\n\n[Back to the front page](../README.md)\n")


if __name__ == "__main__":
    main()
