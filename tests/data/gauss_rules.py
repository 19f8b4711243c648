#!/usr/bin/python3
"""Reference Gauss rules at 50 digits, written to gauss_rules.txt next to this script.

    /usr/bin/python3 tests/data/gauss_rules.py

Needs python3-mpmath and python3-scipy (Debian); the tests only read the table. SciPy gives
double starting values; Newton on each family's classical three-term recurrence, at 60 digits,
refines them, and the weights come from the Christoffel form
w_i = (k_n / k_{n-1}) h_{n-1} / (p_n'(x_i) p_{n-1}(x_i)), with k the leading coefficients and h
the squared norms. Every rule is checked: weights summing to the weight's mass, ascending
nodes, and exact moments up to degree 2n - 1. Parameters are written as given: an int, a real
(Gegenbauer, Laguerre), or alpha,beta for Jacobi.
"""
import multiprocessing
import os

import mpmath as mp
from scipy import special

DIGITS = 60
WRITTEN = 25
ON_SEGMENT = list(range(1, 13)) + [15, 16, 20, 31, 32, 50, 64, 99, 100, 127, 128, 150, 199, 200]
ON_LINE = list(range(1, 11)) + [15, 20, 32, 50, 64, 99, 100]
FAR_ON_LINE = [128, 150, 199, 200]
CASES = ([("legendre", 0, n) for n in ON_SEGMENT] + [("tchebychev", 0, n) for n in ON_SEGMENT]
         + [("tchebychev_2", 0, n) for n in ON_SEGMENT]
         + [("gegenbauer", lam, n) for lam in (2, 5) for n in ON_SEGMENT]
         + [("hermite", 0, n) for n in ON_LINE]
         + [("laguerre", a, n) for a in (0, 1, 4) for n in ON_LINE]
         + [("gegenbauer", lam, n) for lam in (0.25, 1.5, -0.375) for n in ON_SEGMENT]
         + [("laguerre", a, n) for a in (0.5, -0.75) for n in ON_LINE]
         + [("jacobi", ab, n) for ab in ((0.5, -0.25), (2, 3), (-0.75, 0.3), (1.5, 1.5), (-0.5, 0.5))
            for n in ON_SEGMENT]
         + [("hermite_e", 0, n) for n in ON_LINE]
         + [(family, param, n) for family, param in (("hermite", 0), ("hermite_e", 0), ("laguerre", 0), ("laguerre", 4),
                                                      ("laguerre", 0.5), ("laguerre", -0.75))
            for n in FAR_ON_LINE])


def exact(value):
    """The double as written in the table, exactly."""
    return mp.mpf(value)


def recurrence(family, param):
    """(c0, c1) of p_1 = c0 + c1 x, and step(k, x, p_k, p_{k-1}) -> p_{k+1} with its derivative."""
    if family == "legendre":
        return lambda k, x: ((2 * k + 1) * x / (k + 1), -mp.mpf(k) / (k + 1), (2 * k + 1) / mp.mpf(k + 1))
    if family in ("gegenbauer", "tchebychev_2"):
        lam = param if family == "gegenbauer" else 1
        return lambda k, x: (2 * (k + lam) * x / (k + 1), -mp.mpf(k + 2 * lam - 1) / (k + 1),
                             2 * mp.mpf(k + lam) / (k + 1))
    if family == "tchebychev":
        return lambda k, x: ((1 if k == 0 else 2) * x, mp.mpf(-1), mp.mpf(1 if k == 0 else 2))
    if family == "hermite":
        return lambda k, x: (2 * x, mp.mpf(-2 * k), mp.mpf(2))
    if family == "hermite_e":
        return lambda k, x: (x, mp.mpf(-k), mp.mpf(1))
    if family == "jacobi":
        a, b = (exact(v) for v in param)

        def step(k, x):
            if k == 0:
                return ((a + b + 2) * x + a - b) / 2, mp.mpf(0), (a + b + 2) / 2
            s = 2 * k + a + b
            d = 2 * (k + 1) * (k + a + b + 1) * s
            return ((s + 1) * ((s + 2) * s * x + a * a - b * b) / d, -2 * (k + a) * (k + b) * (s + 2) / d,
                    (s + 1) * (s + 2) * s / d)
        return step
    param = exact(param)
    return lambda k, x: ((2 * k + 1 + param - x) / (k + 1), -mp.mpf(k + param) / (k + 1), -1 / mp.mpf(k + 1))


def evaluate(family, param, n, x):
    """p_n(x), p_n'(x), p_{n-1}(x) in the classical normalisation (p_0 = 1)."""
    step = recurrence(family, param)
    before, value, dbefore, dvalue = mp.mpf(0), mp.mpf(1), mp.mpf(0), mp.mpf(0)
    for k in range(n):
        a, b, da = step(k, x)  # p_{k+1} = a p_k + b p_{k-1}, da = d a / dx
        value, before, dvalue, dbefore = (a * value + b * before, value,
                                          da * value + a * dvalue + b * dbefore, dvalue)
    return value, dvalue, before


def jacobi_norm(a, b, m):
    """h_m of P_m^(a,b); h_0 is the mass (the general form is 0/0 when a + b = -1)."""
    if m == 0:
        return mass("jacobi", (a, b))
    return (2 ** (a + b + 1) / (2 * m + a + b + 1) * mp.gamma(m + a + 1) * mp.gamma(m + b + 1)
            / (mp.gamma(m + a + b + 1) * mp.factorial(m)))


def christoffel(family, param, n):
    """k_n / k_{n-1} times h_{n-1}."""
    m = n - 1
    if family == "jacobi":
        a, b = (exact(v) for v in param)
        lead = lambda j: mp.rf(j + a + b + 1, j) / (2 ** j * mp.factorial(j))
        return lead(n) / lead(m) * jacobi_norm(a, b, m)
    if family == "hermite_e":
        return mp.sqrt(2 * mp.pi) * mp.factorial(m)
    param = exact(param)
    if family == "legendre":
        return mp.mpf(2 * n - 1) / n * 2 / (2 * m + 1)
    if family == "tchebychev":
        return mp.pi if n == 1 else 2 * mp.pi / 2
    if family in ("gegenbauer", "tchebychev_2"):
        lam = param if family == "gegenbauer" else 1
        h = mp.pi * mp.mpf(2) ** (1 - 2 * lam) * mp.gamma(m + 2 * lam) / (mp.factorial(m) * (m + lam) * mp.gamma(lam) ** 2)
        return 2 * mp.mpf(m + lam) / n * h
    if family == "hermite":
        return 2 * mp.sqrt(mp.pi) * mp.mpf(2) ** m * mp.factorial(m)
    return -mp.gamma(n + param) / (n * mp.factorial(m))


def mass(family, param):
    if family == "jacobi":
        a, b = (exact(v) for v in param)
        return 2 ** (a + b + 1) * mp.gamma(a + 1) * mp.gamma(b + 1) / mp.gamma(a + b + 2)
    if family == "hermite_e":
        return mp.sqrt(2 * mp.pi)
    param = exact(param)
    return {"legendre": lambda: mp.mpf(2), "tchebychev": lambda: mp.pi,
            "tchebychev_2": lambda: mp.pi / 2,
            "gegenbauer": lambda: mp.sqrt(mp.pi) * mp.gamma(param + mp.mpf(1) / 2) / mp.gamma(param + 1),
            "hermite": lambda: mp.sqrt(mp.pi), "laguerre": lambda: mp.gamma(param + 1)}[family]()


def moment(family, param, k):
    """The integral of x^k against the weight."""
    if family == "jacobi":
        # x = 2t - 1 over [0, 1]: 2^(a+b+1) sum_j C(k, j) 2^j (-1)^(k-j) B(j + b + 1, a + 1), whose
        # terms reach 3^k: k more digits cover the cancellation.
        with mp.workdps(DIGITS + k):
            a, b = (exact(v) for v in param)
            return +(2 ** (a + b + 1) * mp.fsum(mp.binomial(k, j) * 2 ** j * (-1) ** (k - j) * mp.beta(j + b + 1, a + 1)
                                                for j in range(k + 1)))
    if family == "hermite_e":
        return mp.mpf(0) if k % 2 else 2 ** (mp.mpf(k + 1) / 2) * mp.gamma(mp.mpf(k + 1) / 2)
    param = exact(param)
    if family == "laguerre":
        return mp.gamma(param + k + 1)
    if k % 2 == 1:
        return mp.mpf(0)
    if family == "hermite":
        return mp.gamma(mp.mpf(k + 1) / 2)
    lam = {"legendre": mp.mpf(1) / 2, "tchebychev": mp.mpf(0), "tchebychev_2": mp.mpf(1)}.get(family, param)
    # x^k (1 - x^2)^(lam - 1/2) over [-1, 1]: the beta function B((k + 1) / 2, lam + 1/2).
    return mp.beta(mp.mpf(k + 1) / 2, lam + mp.mpf(1) / 2)


def starts(family, param, n):
    roots = {"legendre": lambda: special.roots_legendre(n),
             "tchebychev": lambda: special.roots_chebyt(n),
             "tchebychev_2": lambda: special.roots_chebyu(n),
             "gegenbauer": lambda: special.roots_gegenbauer(n, param),
             "hermite": lambda: special.roots_hermite(n),
             "laguerre": lambda: special.roots_genlaguerre(n, param),
             "jacobi": lambda: special.roots_jacobi(n, *param),
             "hermite_e": lambda: special.roots_hermitenorm(n)}[family]()[0]
    return sorted(float(r) for r in roots)


def rule(case):
    family, param, n = case
    mp.mp.dps = DIGITS
    nodes, weights = [], []
    for start in starts(family, param, n):
        x = mp.mpf(start)
        for _ in range(100):
            value, derivative, _before = evaluate(family, param, n, x)
            step = value / derivative
            x -= step
            if abs(step) <= mp.mpf(10) ** (-DIGITS + 5) * max(abs(x), 1):
                break
        else:
            raise RuntimeError(f"no convergence: {case}")
        if abs(x) < mp.mpf(10) ** (-DIGITS + 8):
            x = mp.mpf(0)
        _value, derivative, before = evaluate(family, param, n, x)
        nodes.append(x)
        weights.append(christoffel(family, param, n) / (derivative * before))
    assert all(a < b for a, b in zip(nodes, nodes[1:])), case
    for k in range(2 * n):
        exact = moment(family, param, k)
        gauss = mp.fsum(w * x ** k for x, w in zip(nodes, weights))
        scale = mp.fsum(abs(w * x ** k) for x, w in zip(nodes, weights))
        assert abs(gauss - exact) <= mp.mpf(10) ** (-50) * scale, (case, k, gauss, exact)
    assert abs(mp.fsum(weights) - mass(family, param)) <= mp.mpf(10) ** (-50) * mass(family, param), case
    written = f"{param[0]},{param[1]}" if family == "jacobi" else f"{param}"
    return [f"{family} {written} {n} {i} {mp.nstr(x, WRITTEN, min_fixed=0, max_fixed=0)} "
            f"{mp.nstr(w, WRITTEN, min_fixed=0, max_fixed=0)}" for i, (x, w) in enumerate(zip(nodes, weights))]


def main():
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:  # a shared machine
        blocks = pool.map(rule, CASES)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gauss_rules.txt")
    with open(path, "w") as out:
        out.write("# family param np i node weight: Gauss rules at 50 digits, written by gauss_rules.py\n")
        for block in blocks:
            out.write("\n".join(block) + "\n")


if __name__ == "__main__":
    main()
