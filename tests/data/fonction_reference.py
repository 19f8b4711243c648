#!/usr/bin/python3
"""Reference values of piecewise functions at 40 digits, for tests/fonction_test.cpp.

Made by:  /usr/bin/python3 tests/data/fonction_reference.py   (from the repository root; a few
seconds). Writes tests/data/fonction_reference.txt.

Every constant of the functions is the double the C++ code writes (0.3 is 0.29999999999999998889…,
the exponent of |x|^0.3 too), so that the references are those of the functions the doubles define.
Lines of whitespace-separated fields:
  fonction NAME A B INTEGRAL INTEGRAL_ABS MAX_ABS   the function on [A, B], its integral, the
      integral of its absolute value and max|f|, at 40 digits
  point X F   the 40-digit value at the double X (printed by repr): 150 points uniform in [A, B]
      and 50 within 1e-8 of each edge (kinks, jumps and singular points), for the NAME above
  racine PROBLEM R   the roots in [-1, 1] of |x| - 0.5 (abs_moins), sin(5x) + 0.2 sign(x)
      (sinus_signe) and max(0, x - 0.3) + sin x - 0.5 (coude_moins), ascending
  maximum sin5 V X   the maximum of |sin 5x| on [-2, 2] and the abscissae where it is reached
"""
import random

import mpmath as mp

mp.mp.dps = 40

TROIS = mp.mpf(0.3)  # the double 0.3, exactly


def sign(x):
    return mp.mpf(1) if x > 0 else (mp.mpf(-1) if x < 0 else mp.mpf(0))


FONCTIONS = [
    # name, f, a, b, edges (the points where a piece must end), whether the edges are singular
    ("abs", lambda x: abs(x), -1, 1, [0]),
    ("signe", sign, -1, 1, [0]),
    ("coude", lambda x: max(mp.mpf(0), x - TROIS) + mp.sin(x), -1, 1, [TROIS]),
    ("sin5", lambda x: abs(mp.sin(5 * x)), -2, 2, [k * mp.pi / 5 for k in range(-3, 4)]),
    ("exp_saut", lambda x: mp.exp(x) if x < mp.mpf(0.5) else mp.mpf(0), -1, 1, [mp.mpf(0.5)]),
    ("plancher", lambda x: mp.floor(x), 0, 4.5, [1, 2, 3, 4]),
    ("racine", lambda x: mp.sqrt(abs(x)), -1, 1, [0]),
    ("xlog", lambda x: mp.mpf(0) if x == 0 else x * mp.log(abs(x)), -1, 1, [0]),
    ("puissance", lambda x: mp.mpf(0) if x == 0 else abs(x) ** TROIS, -1, 1, [0]),
    ("exp", lambda x: mp.exp(x), -1, 1, []),
    ("runge", lambda x: 1 / (1 + 25 * x * x), -1, 1, []),
]


def texte(v):
    return mp.nstr(v, 40, min_fixed=-1, max_fixed=-1) if v != 0 else "0"


def bloc(nom, f, a, b, bords, hasard):
    a, b = mp.mpf(a), mp.mpf(b)
    morceaux = [a] + sorted(e for e in bords if a < e < b) + [b]
    integrale = mp.fsum(mp.quad(f, [morceaux[k], morceaux[k + 1]]) for k in range(len(morceaux) - 1))
    absolue = mp.fsum(mp.quad(lambda x: abs(f(x)), [morceaux[k], morceaux[k + 1]])
                      for k in range(len(morceaux) - 1))
    # max|f| on a fine grid and at the edges: enough for a scale.
    grille = [a + (b - a) * k / 4000 for k in range(4001)] + list(bords)
    plus_grand = max(abs(f(x)) for x in grille)
    lignes = [f"fonction {nom} {float(a)!r} {float(b)!r} {texte(integrale)} {texte(absolue)} {texte(plus_grand)}"]
    points = [hasard.uniform(float(a), float(b)) for _ in range(150)]
    for e in bords:
        points += [min(max(float(e) + hasard.uniform(-1e-8, 1e-8), float(a)), float(b)) for _ in range(50)]
    for x in sorted(points):
        lignes.append(f"point {x!r} {texte(f(mp.mpf(x)))}")
    return lignes


def racines():
    lignes = []
    problemes = [
        ("abs_moins", lambda x: abs(x) - mp.mpf(0.5), []),
        ("sinus_signe", lambda x: mp.sin(5 * x) + mp.mpf(0.2) * sign(x), [mp.mpf(0)]),
        ("coude_moins", lambda x: max(mp.mpf(0), x - TROIS) + mp.sin(x) - mp.mpf(0.5), []),
    ]
    for nom, f, exactes in problemes:
        trouvees = list(exactes)
        n = 20000
        grille = [mp.mpf(-1) + mp.mpf(2) * k / n for k in range(n + 1)]
        for k in range(n):
            u, v = grille[k], grille[k + 1]
            if f(u) != 0 and f(v) != 0 and (f(u) > 0) != (f(v) > 0) and not (u < 0 < v and nom == "sinus_signe"):
                trouvees.append(mp.findroot(f, (u, v), solver="anderson"))
            elif f(u) == 0 and u not in trouvees:
                trouvees.append(u)
        for r in sorted(trouvees):
            lignes.append(f"racine {nom} {texte(r)}")
    return lignes


def main():
    hasard = random.Random(20270105)
    lignes = ["# Made by: /usr/bin/python3 tests/data/fonction_reference.py (see the script for the fields)"]
    for nom, f, a, b, bords in FONCTIONS:
        lignes += bloc(nom, f, a, b, bords, hasard)
    lignes += racines()
    maxima = [(2 * k + 1) * mp.pi / 10 for k in range(-3, 3)]
    lignes.append("maximum sin5 1 " + " ".join(texte(x) for x in maxima if -2 <= x <= 2))
    with open("tests/data/fonction_reference.txt", "w") as sortie:
        sortie.write("\n".join(lignes) + "\n")


if __name__ == "__main__":
    main()
