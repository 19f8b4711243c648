"""Times SciPy's Gauss rules on this machine, once, for the comparison table and the picture.

Run: /usr/bin/python3 docs/scripts/scipy_gauss_timing.py > docs/data/scipy_gauss_timing.txt
Each figure is the best of several repetitions (the machine is shared), in seconds per rule.
Jacobi uses alpha = 0.3, beta = -0.4, Gegenbauer lambda = 0.75, Laguerre alpha = 0, the
parameters of the library's benchmarks. A family whose one rule took more than half a second
is not timed at the larger sizes (SciPy's cost there grows as np squared).
"""
import sys
import timeit

import scipy
import scipy.special as sp

regles = {
    "legendre": lambda n: sp.roots_legendre(n),
    "tchebychev": lambda n: sp.roots_chebyt(n),
    "tchebychev_2": lambda n: sp.roots_chebyu(n),
    "gegenbauer": lambda n: sp.roots_gegenbauer(n, 0.75),
    "jacobi": lambda n: sp.roots_jacobi(n, 0.3, -0.4),
    "hermite": lambda n: sp.roots_hermite(n),
    "hermite_e": lambda n: sp.roots_hermitenorm(n),
    "laguerre": lambda n: sp.roots_laguerre(n),
}
tailles = [10, 100, 1000, 10000, 100000, 1000000]


def meilleur(f, n):
    nombre = max(1, int(2000 / n))
    repetitions = 5 if n <= 10000 else 2
    return min(timeit.repeat(lambda: f(n), number=nombre, repeat=repetitions)) / nombre


print(f"# scipy {scipy.__version__}, python {sys.version.split()[0]}; family np seconds")
for nom, f in regles.items():
    for n in tailles:
        try:
            t = meilleur(f, n)
        except Exception as e:  # a size SciPy cannot do is left out, with the reason
            print(f"# {nom} {n}: {type(e).__name__}")
            continue
        print(f"{nom} {n} {t:.6e}", flush=True)
        if t > 0.5:
            print(f"# {nom}: larger sizes not timed", flush=True)
            break
