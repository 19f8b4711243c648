#!/usr/bin/python3
"""Writes runge_barycentric.txt: how close barycentric evaluation of the Runge function can come.

One-off reference for tests/lagrange_test.cpp and the README, kept out of CI (about a minute):
    /usr/bin/python3 runge_barycentric.py > runge_barycentric.txt

Data: np Chebyshev extrema on [-1, 1] (the doubles nearest to -cos(k pi / (np - 1)), which is what
noeuds_tchebychev_extremes gives), f_k = 1.0 / (1.0 + 25.0 * x_k * x_k) in double. Points:
t_i = -1.0 + 2.0 * i / 5000.0 in double, i = 0 ... 5000. Error: max_i |p(t_i) - f(t_i)| against
the true Runge function at t_i.

- best possible: p is the exact interpolant of the double data (mpmath, 40 digits), so only the
  rounding of the data and the approximation remain; an evaluation in double adds at least the
  rounding of its result;
- SciPy: scipy.interpolate.BarycentricInterpolator on the same data;
- double sums: the second barycentric form with the same exact weights rounded to double and
  every operation in double, ascending k.
"""
import numpy as np
from mpmath import mp, mpf, cos, pi
from scipy.interpolate import BarycentricInterpolator

mp.dps = 40


def runge(t):
    return 1 / (1 + 25 * t * t)


def study(np_):
    m = np_ - 1
    x = [float(-cos(k * pi / m)) for k in range(np_)]
    f = [1.0 / (1.0 + 25.0 * xk * xk) for xk in x]
    xm, fm = [mpf(v) for v in x], [mpf(v) for v in f]
    w = []
    for k in range(np_):
        p = mpf(1)
        for j in range(np_):
            if j != k:
                p *= xm[k] - xm[j]
        w.append(1 / p)
    largest = max(abs(v) for v in w)
    w = [v / largest for v in w]
    wd = [float(v) for v in w]
    t = [-1.0 + 2.0 * i / 5000.0 for i in range(5001)]
    scipy_values = BarycentricInterpolator(x, f)(np.array(t))
    best = scipy_err = double_err = mpf(0)
    for i, ti in enumerate(t):
        tm = mpf(ti)
        exact = runge(tm)
        if ti in x:
            value = fm[x.index(ti)]
            dvalue = f[x.index(ti)]
        else:
            num = den = mpf(0)
            dnum = dden = 0.0
            for k in range(np_):
                q = w[k] / (tm - xm[k])
                num += q * fm[k]
                den += q
                dq = wd[k] / (ti - x[k])
                dnum = dnum + dq * f[k]
                dden = dden + dq
            value = num / den
            dvalue = dnum / dden
        best = max(best, abs(value - exact))
        double_err = max(double_err, abs(mpf(dvalue) - exact))
        scipy_err = max(scipy_err, abs(mpf(float(scipy_values[i])) - exact))
    return best, scipy_err, double_err


print("# np  best_possible  scipy_BarycentricInterpolator  double_sums   (max error over 5001 points)")
for n in (101, 1001):
    b, s, d = study(n)
    print("%4d  %.3e  %.3e  %.3e" % (n, float(b), float(s), float(d)))
