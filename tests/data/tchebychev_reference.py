#!/usr/bin/python3
"""Writes tchebychev_reference.inc: the references of tests/tchebychev_test.cpp.

One-off reference, kept out of CI. Run from this directory:
    /usr/bin/python3 tchebychev_reference.py > tchebychev_reference.inc

1. Transforms: random doubles as values at the n Chebyshev points of the first kind and at the n
   extreme points; the exact coefficients of those exact doubles (mpmath, 40 digits) rounded to
   double, and NumPy's chebinterpolate of the first-kind values.
2. Smallest degrees: for each function and interval of the approximation test, the smallest d
   whose interpolant at the d + 1 extreme points is within 10 eps max|f| of f at the 10000 points
   a + (b - a) i / 9999. The exact Chebyshev coefficients a_k (k <= 512, 40 digits) are folded
   onto degree d by aliasing, and the error series is summed in double (it is below 1e-14).
3. The 50 roots of the Legendre polynomial P_50 to 30 digits.
4. Random series (coefficients uniform in [-1, 1], no decay) and their real roots in [-1, 1] by
   NumPy's chebroots (eigenvalues with |imaginary part| < 1e-8), a reference of the count.
"""
import numpy as np
from numpy.polynomial import chebyshev as C
from mpmath import mp, mpf, cos, sin, pi, exp, tanh, besselj, nstr, findroot, legendre

mp.dps = 40
EPS = 2.0 ** -52


def exact_first_kind(v):
    n = len(v)
    c = []
    for k in range(n):
        # ascending points -cos((2j + 1)pi/2n)
        s = sum(mpf(v[j]) * cos(k * (2 * (n - 1 - j) + 1) * pi / (2 * n)) for j in range(n))
        c.append(s * 2 / n / (2 if k == 0 else 1))
    return [float(x) for x in c]


def exact_extremes(v):
    n = len(v)
    if n == 1:
        return [v[0]]
    N = n - 1
    c = []
    for k in range(n):
        s = mpf(0)
        for j in range(n):
            w = mpf(1) / 2 if j in (0, N) else mpf(1)
            s += w * mpf(v[N - j]) * cos(j * k * pi / N)
        s = s * 2 / N
        if k in (0, N):
            s /= 2
        c.append(s)
    return [float(x) for x in c]


def cxx(xs):
    return "{" + ", ".join(repr(float(x)) for x in xs) + "}"


print("// Made by tests/data/tchebychev_reference.py; see its header.")
print("// {values, exact coefficients, NumPy's chebinterpolate (first kind only)}")
print("transform_case const first_kind_cases[] = {")
for n in [1, 2, 3, 4, 5, 7, 8, 16, 17, 31, 33, 100, 128, 129]:
    v = list(np.random.default_rng(n).uniform(-1, 1, n))
    numpy_c = C.chebinterpolate(lambda x, v=v: np.array(v), n - 1)
    print(f"    {{{cxx(v)},\n     {cxx(exact_first_kind(v))},\n     {cxx(numpy_c)}}},")
print("};")
print("transform_case const extreme_cases[] = {")
for n in [1, 2, 3, 4, 5, 6, 9, 17, 18, 33, 100, 129, 257]:
    v = list(np.random.default_rng(1000 + n).uniform(-1, 1, n))
    print(f"    {{{cxx(v)},\n     {cxx(exact_extremes(v))},\n     {{}}}},")
print("};")

K = 512
functions = [
    ("exp", lambda x: exp(x)),
    ("sin20", lambda x: sin(20 * x)),
    ("runge", lambda x: 1 / (1 + 25 * x * x)),
    ("tanh10", lambda x: tanh(10 * x)),
    ("bessel", lambda x: besselj(0, 50 * abs(x))),
]
doubles = {
    "exp": np.exp,
    "sin20": lambda x: np.sin(20 * x),
    "runge": lambda x: 1 / (1 + 25 * x * x),
    "tanh10": lambda x: np.tanh(10 * x),
    "bessel": lambda x: np.array([float(besselj(0, 50 * abs(mpf(t)))) for t in x]),
}
cosines = [cos(i * pi / K) for i in range(2 * K)]
print("// {function, a, b, smallest degree}")
print("smallest_degree const smallest_degrees[] = {")
for name, f in functions:
    for a, b in [(0.0, 1.0), (-1.0, 1.0)]:
        ys = [f((mpf(a) + mpf(b)) / 2 + (mpf(b) - mpf(a)) / 2 * cosines[j]) for j in range(K + 1)]
        coeffs = []
        for k in range(K + 1):
            s = mpf(0)
            for j in range(K + 1):
                w = mpf(1) / 2 if j in (0, K) else mpf(1)
                s += w * ys[j] * cosines[(j * k) % (2 * K)]
            s = s * 2 / K
            if k in (0, K):
                s /= 2
            coeffs.append(s)
        x = a + (b - a) * np.arange(10000) / 9999
        t = (2 * x - a - b) / (b - a)
        fmax = np.max(np.abs(doubles[name](x)))
        for d in range(1, K // 2):
            folded = [mpf(0)] * (d + 1)
            for j in range(K + 1):
                r = j % (2 * d)
                folded[r if r <= d else 2 * d - r] += coeffs[j]
            error = [float(coeffs[k] - folded[k]) if k <= d else float(coeffs[k]) for k in range(K + 1)]
            if np.max(np.abs(C.chebval(t, error))) <= 10 * EPS * fmax:
                print(f'    {{"{name}", {a!r}, {b!r}, {d}}},')
                break
print("};")

print("// The roots of P_50, ascending")
print("char const* const legendre_50_roots[] = {")
# Eigenvalues of the Jacobi matrix (Golub and Welsch), each polished by Newton on P_50.
J = mp.matrix(50, 50)
for k in range(1, 50):
    J[k, k - 1] = J[k - 1, k] = k / mp.sqrt(4 * k * k - 1)
roots = sorted(findroot(lambda x: legendre(50, x), r, tol=mpf(10) ** -70) for r in mp.eigsy(J, eigvals_only=True))
for r in roots:
    print(f'    "{nstr(r, 30)}",')
print("};")

print("// {coefficients, NumPy's real roots in [-1, 1]}")
print("transform_case const random_series[] = {")
for n in [12, 30, 51, 80, 300]:
    c = np.random.default_rng(2000 + n).uniform(-1, 1, n)
    z = C.chebroots(c)
    real = np.sort(z[(np.abs(z.imag) < 1e-8) & (np.abs(z.real) <= 1)].real)
    print(f"    {{{cxx(c)},\n     {cxx(real)},\n     {{}}}},")
print("};")
