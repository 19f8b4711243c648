"""scipy.integrate.quad on the five integrals of docs/integration.svg, as the relative tolerance
tightens: its true error (against mpmath at 40 digits) and its number of evaluations of f.

    /usr/bin/python3 docs/scripts/scipy_integration.py > docs/data/scipy_integration.txt

Lines: name, true value, then for each tolerance 1e-2 … 1e-13 and 1.2e-14: epsrel, error,
evaluations.
"""
import math
import mpmath as mp
import scipy
from scipy.integrate import quad

mp.mp.dps = 40
cas = [
    ('exp', lambda x: math.exp(x), 0, 1, mp.e - 1),
    ('racine_inverse', lambda x: 1 / math.sqrt(x), 0, 1, mp.mpf(2)),
    ('log', lambda x: math.log(x), 0, 1, mp.mpf(-1)),
    ('pic', lambda x: 1 / (x * x + 1e-4), -1, 1,
     2 * mp.atan(1 / mp.sqrt(mp.mpf(1e-4))) / mp.sqrt(mp.mpf(1e-4))),
    ('gauss_infini', lambda x: math.exp(-x * x), 0, math.inf, mp.sqrt(mp.pi) / 2),
]
# quad refuses epsrel below 50 ε ≈ 1.1e-14.
tolerances = [10.0 ** -k for k in range(2, 14)] + [1.2e-14]
print(f'# scipy {scipy.__version__}: quad(f, a, b, epsabs=0, epsrel=t, full_output=1)')
for nom, f, a, b, exact in cas:
    mots = [nom, mp.nstr(exact, 25)]
    for t in tolerances:
        v, _, info = quad(f, a, b, epsabs=0, epsrel=t, full_output=1)[:3]
        mots += [repr(t), mp.nstr(abs(mp.mpf(v) - exact), 3), str(info['neval'])]
    print(' '.join(mots))
