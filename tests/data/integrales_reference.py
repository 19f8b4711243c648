"""The battery of the adaptive integrator: true values (mpmath, 40 digits, closed forms where
there are) and scipy.integrate.quad's value and number of evaluations of f at
epsabs = 0, epsrel = 1.2e-14 (its default limit of 50 pieces), each integrand written as the C++
test writes it.

    /usr/bin/python3 tests/data/integrales_reference.py > tests/data/integrales_reference.txt

One line per integral: name, true value, ∫|f|, quad's value, quad's evaluations.
"""
import math
import mpmath as mp
import numpy as np
import scipy
from scipy.integrate import quad

mp.mp.dps = 40
inf = math.inf
pi = mp.pi

# name, f in double, a, b, breakpoints, true value
battery = [
    ('exp', lambda x: math.exp(x), 0, 1, None, mp.e - 1),
    ('inverse', lambda x: 1 / (1 + x), 0, 1, None, mp.log(2)),
    ('quartique', lambda x: 1 / (1 + x**4), 0, 1, None,
     mp.quad(lambda x: 1 / (1 + x**4), [0, 1])),
    ('runge', lambda x: 1 / (1 + 25 * x * x), -1, 1, None, 2 * mp.atan(5) / 5),
    ('pic', lambda x: 1 / (x * x + 1e-4), -1, 1, None,
     2 * mp.atan(1 / mp.sqrt(mp.mpf(1e-4))) / mp.sqrt(mp.mpf(1e-4))),
    ('pic_gauss', lambda x: math.exp(-100 * (x - 0.3)**2), 0, 1, None,
     mp.sqrt(pi) / 20 * (mp.erf(7) + mp.erf(3))),
    ('sech2', lambda x: 1 / math.cosh(10 * (x - 0.2))**2, 0, 1, None, (mp.tanh(8) + mp.tanh(2)) / 10),
    ('sin2', lambda x: math.sin(5 * x)**2, 0, math.pi, None,
     mp.quad(lambda x: mp.sin(5 * x)**2, [0, mp.mpf(math.pi)])),
    ('exp_sin', lambda x: math.exp(math.sin(6 * x)), 0, 2 * math.pi, None,
     mp.quad(lambda x: mp.exp(mp.sin(6 * x)), mp.linspace(0, 2 * mp.mpf(math.pi), 13))),
    ('exp_cos', lambda x: math.exp(x) * math.cos(4 * x), 0, 2 * math.pi, None,
     mp.quad(lambda x: mp.exp(x) * mp.cos(4 * x), mp.linspace(0, 2 * mp.mpf(math.pi), 17))),
    ('racine_inverse', lambda x: 1 / math.sqrt(x), 0, 1, None, mp.mpf(2)),
    ('log', lambda x: math.log(x), 0, 1, None, mp.mpf(-1)),
    ('puissance_085', lambda x: x**-0.85, 0, 1, None, 1 / (1 + mp.mpf(-0.85))),
    ('racine_log', lambda x: math.sqrt(x) * math.log(x), 0, 1, None, mp.mpf(-4) / 9),
    ('log_racine', lambda x: math.log(x) / math.sqrt(x), 0, 1, None, mp.mpf(-4)),
    ('log_droite', lambda x: math.log(1 - x), 0, 1, None, mp.mpf(-1)),
    ('log_sin', lambda x: math.log(math.sin(x)), 0, math.pi / 2, None,
     mp.quad(lambda x: mp.log(mp.sin(x)), [0, mp.mpf(math.pi) / 2])),
    ('coin', lambda x: abs(x - 0.3), -1, 1, [0.3], ((1 + mp.mpf(0.3))**2 + (1 - mp.mpf(0.3))**2) / 2),
    ('racine_coin', lambda x: math.sqrt(abs(x - 0.4)), 0, 1, [0.4],
     (mp.mpf(0.4)**1.5 + (1 - mp.mpf(0.4))**1.5) * 2 / 3),
    ('saut', lambda x: math.exp(x) if x < 0.5 else 0.0, 0, 1, [0.5], mp.exp(0.5) - 1),
    ('exp_infini', lambda x: math.exp(-x), 0, inf, None, mp.mpf(1)),
    ('gauss_infini', lambda x: math.exp(-x * x), 0, inf, None, mp.sqrt(pi) / 2),
    ('cauchy_infini', lambda x: 1 / (1 + x * x), 0, inf, None, pi / 2),
    ('racine_infini', lambda x: 1 / ((1 + x) * math.sqrt(x)), 0, inf, None, pi),
    ('exp_gauche', lambda x: math.exp(x), -inf, 0, None, mp.mpf(1)),
    ('gauss_droite', lambda x: math.exp(-x * x / 2), -inf, inf, None, mp.sqrt(2 * pi)),
    ('sech_droite', lambda x: float(1 / np.cosh(x)), -inf, inf, None, pi),
    ('quartique_droite', lambda x: 1 / (1 + x**4), -inf, inf, None, pi / mp.sqrt(2)),
]

np.seterr(over='ignore')
print(f'# scipy {scipy.__version__}, quad(f, a, b, epsabs=0, epsrel=1.2e-14[, points]); mpmath {mp.__version__}')
# ∫|f| where f changes sign (every other integrand keeps one sign).
absolu = {'exp_cos': mp.quad(lambda x: abs(mp.exp(x) * mp.cos(4 * x)),
                             [0] + [(2 * k + 1) * pi / 8 for k in range(8)] + [2 * mp.mpf(math.pi)])}
for name, f, a, b, points, exact in battery:
    kw = {'points': points} if points else {}
    v, _, info = quad(f, a, b, epsabs=0, epsrel=1.2e-14, full_output=1, **kw)[:3]
    print(name, mp.nstr(exact, 25), mp.nstr(absolu.get(name, abs(exact)), 25), repr(v), info['neval'])
