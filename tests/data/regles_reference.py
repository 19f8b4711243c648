"""Nodes and weights of Gauss–Lobatto and Gauss–Radau rules at 40 digits with mpmath, for the
tests of regle_lobatto and regle_radau.

Each interior node is a zero of the orthonormal polynomial of the shifted Jacobi (or Laguerre)
weight, found by Newton on its three-term recurrence from scipy's double roots; its Gauss
weight is the Christoffel function 1/Σ p_k(x)² there, divided by 1 − x², 1 ± x or x; the end
weights come from exactness on 1 and x, μ0 − Σ wᵢ and μ1 − Σ wᵢxᵢ, which lose no digit that
matters at this precision.

    /usr/bin/python3 tests/data/regles_reference.py > tests/data/regles_reference.txt

Output: a line "regle <kind> <family> <np> <alpha> <beta>" (kind lobatto, radau-1, radau+1 or
radau0), then np lines "node weight" in ascending order, 25 significant digits.
"""
import mpmath as mp
from scipy.special import roots_jacobi, roots_genlaguerre

mp.mp.dps = 40


def jacobi_ab(a, b, n):
    al, be = [], []
    mu0 = 2 ** (a + b + 1) * mp.gamma(a + 1) * mp.gamma(b + 1) / mp.gamma(a + b + 2)
    for k in range(n + 1):
        s = 2 * k + a + b
        al.append((b - a) / (a + b + 2) if k == 0 else (b * b - a * a) / (s * (s + 2)))
        if k == 0:
            be.append(mu0)
        elif k == 1:
            be.append(4 * (1 + a) * (1 + b) / ((2 + a + b) ** 2 * (3 + a + b)))
        else:
            be.append(4 * k * (k + a) * (k + b) * (k + a + b) / (s * s * (s + 1) * (s - 1)))
    return al, be, mu0


def laguerre_ab(a, n):
    return [2 * k + a + 1 for k in range(n + 1)], [mp.gamma(a + 1)] + [k * (k + a) for k in range(1, n + 1)], mp.gamma(a + 1)


def gauss(al, be, n, start):
    def ev(x):
        p0, p1, d0, d1, s = mp.mpf(0), 1 / mp.sqrt(be[0]), mp.mpf(0), mp.mpf(0), mp.mpf(0)
        for k in range(n):
            s += p1 * p1
            sb = mp.sqrt(be[k + 1])
            sk = mp.sqrt(be[k]) if k > 0 else 0
            p2 = ((x - al[k]) * p1 - sk * p0) / sb
            d2 = (p1 + (x - al[k]) * d1 - sk * d0) / sb
            p0, p1, d0, d1 = p1, p2, d1, d2
        return p1, d1, s
    out = []
    for x0 in start:
        x = mp.mpf(x0)
        for _ in range(12):
            p, d, _ = ev(x)
            x -= p / d
        out.append((x, 1 / ev(x)[2]))
    return out


def exposants(fam, alpha, beta):
    half = mp.mpf(1) / 2
    return {'legendre': (0, 0), 'tchebychev': (-half, -half), 'tchebychev_2': (half, half),
            'gegenbauer': (alpha - half, alpha - half), 'jacobi': (alpha, beta)}[fam]


def rule(kind, fam, np_, alpha, beta):
    # The parameters as the doubles the C++ test passes.
    alpha, beta = mp.mpf(float(alpha)), mp.mpf(float(beta))
    if kind == 'radau0':
        n = np_ - 1
        al, be, mu0 = laguerre_ab(alpha + 1, n)
        inner = gauss(al, be, n, roots_genlaguerre(n, float(alpha + 1))[0]) if n else []
        rows = [(x, w / x) for x, w in inner]
        return [(mp.mpf(0), mp.gamma(alpha + 1) - sum(w for _, w in rows))] + rows
    a, b = exposants(fam, alpha, beta)
    a, b = mp.mpf(a), mp.mpf(b)
    mu0 = 2 ** (a + b + 1) * mp.gamma(a + 1) * mp.gamma(b + 1) / mp.gamma(a + b + 2)
    mu1 = mu0 * (b - a) / (a + b + 2)
    sa, sb, n = {'lobatto': (a + 1, b + 1, np_ - 2), 'radau-1': (a, b + 1, np_ - 1),
                 'radau+1': (a + 1, b, np_ - 1)}[kind]
    al, be, _ = jacobi_ab(sa, sb, n)
    inner = gauss(al, be, n, roots_jacobi(n, float(sa), float(sb))[0]) if n else []
    div = {'lobatto': lambda x: 1 - x * x, 'radau-1': lambda x: 1 + x, 'radau+1': lambda x: 1 - x}[kind]
    rows = [(x, w / div(x)) for x, w in inner]
    r0 = mu0 - sum(w for _, w in rows)
    r1 = mu1 - sum(w * x for x, w in rows)
    if kind == 'lobatto':
        return [(mp.mpf(-1), (r0 - r1) / 2)] + rows + [(mp.mpf(1), (r0 + r1) / 2)]
    if kind == 'radau-1':
        return [(mp.mpf(-1), r0)] + rows
    return rows + [(mp.mpf(1), r0)]


cases = []
for np_ in (2, 3, 9, 40, 201, 260):
    for fam, a, b in (('legendre', 0, 0), ('tchebychev', 0, 0), ('tchebychev_2', 0, 0),
                      ('gegenbauer', '1.5', 0), ('gegenbauer', '0.25', 0), ('jacobi', '0.3', '-0.4'),
                      ('jacobi', '2', '0.5')):
        cases.append(('lobatto', fam, np_, a, b))
        cases.append(('radau-1', fam, np_, a, b))
        cases.append(('radau+1', fam, np_, a, b))
for np_ in (1, 2, 9, 40, 201, 260):
    for a in (0, '0.5', '2.25'):
        cases.append(('radau0', 'laguerre', np_, a, 0))
for kind, fam, np_, a, b in cases:
    print('regle', kind, fam, np_, a, b)
    for x, w in rule(kind, fam, np_, a, b):
        print(mp.nstr(x, 25), mp.nstr(w, 25))
