#!/usr/bin/python3
"""Writes gmp_exact.inc: every polynomial operation on fixed rational operands, with Python's
fractions, in the text the library writes (GMP's "n/d", "n" for integers, "(re,im)" for complex
numbers, "(c0)x^0 + (c1)x^1 + ..." for polynomials).

One-off reference for tests/gmp_test.cpp, kept out of CI. Run from this directory:
    /usr/bin/python3 gmp_exact.py > gmp_exact.inc

Operands (the test builds the same ones):
    p = 1/2 + x/3 - (5/7)x^2 + (22/9)x^3 on [-1/3, 2]
    q = -3/4 + x/5 + (7/2)x^2 on [0, 1]
    s = 2/3 (scalar), t = -7/3 (point)
    u = (1/2 + i/3) + (2 - i/5)x - (3/4)x^2 on [0, 1 + i/2]
    v = (1 - i) + (i/3)x on [-1, 1]
    w = (2/3 - i), z = 1/2 + i
"""
from fractions import Fraction as F
import math


def text(c):
    if isinstance(c, complex_q):
        return "(" + text(c.re) + "," + text(c.im) + ")"
    return str(c)


class complex_q:
    def __init__(self, re, im=F(0)):
        self.re, self.im = F(re), F(im)

    def __add__(self, o):
        o = cq(o)
        return complex_q(self.re + o.re, self.im + o.im)

    def __sub__(self, o):
        o = cq(o)
        return complex_q(self.re - o.re, self.im - o.im)

    def __mul__(self, o):
        o = cq(o)
        return complex_q(self.re * o.re - self.im * o.im, self.re * o.im + self.im * o.re)

    def __truediv__(self, o):
        o = cq(o)
        m = o.re * o.re + o.im * o.im
        return complex_q((self.re * o.re + self.im * o.im) / m, (self.im * o.re - self.re * o.im) / m)

    def __neg__(self):
        return complex_q(-self.re, -self.im)

    def __eq__(self, o):
        o = cq(o)
        return self.re == o.re and self.im == o.im

    def conj(self):
        return complex_q(self.re, -self.im)


def cq(x):
    return x if isinstance(x, complex_q) else complex_q(x)


def ptext(p):
    return " + ".join("(" + text(c) + ")x^" + str(i) for i, c in enumerate(p))


def add(p, q):
    n = max(len(p), len(q))
    z = zero(p)
    return [(p[i] if i < len(p) else z) + (q[i] if i < len(q) else z) for i in range(n)]


def sub(p, q):
    return add(p, [-c for c in q])


def mul(p, q):
    r = [zero(p)] * (len(p) + len(q) - 1)
    for i, a in enumerate(p):
        for j, b in enumerate(q):
            r[i + j] = r[i + j] + a * b
    return r


def zero(p):
    return complex_q(0) if isinstance(p[0], complex_q) else F(0)


def value(p, x):
    s = zero(p)
    for i, c in enumerate(p):
        t = c
        for _ in range(i):
            t = t * x
        s = s + t
    return s


def derivative(p):
    return [p[i] * i for i in range(1, len(p))]


def primitive(p):
    return [zero(p)] + [p[i] / (i + 1) for i in range(len(p))]


def integral(p, a, b):
    r = primitive(p)
    return value(r, b) - value(r, a)


def conj(p):
    return [c.conj() if isinstance(c, complex_q) else c for c in p]


def divide(p, q):
    m = len(q) - 1
    r = list(p)
    quo = [zero(p)] * (len(p) - m)
    for k in range(len(p) - 1 - m, -1, -1):
        c = r[k + m] / q[m]
        quo[k] = c
        for j in range(m):
            r[k + j] = r[k + j] - c * q[j]
    return quo, r[:max(m, 1)] if m > 0 else [zero(p)]


def power(p, k):
    r = list(p)
    for _ in range(k - 1):
        r = mul(r, p)
    return r


def compose(p, q):
    s = [p[0]]
    qi = [zero(p) + 1]
    for i in range(1, len(p)):
        qi = mul(qi, q)
        s = add(s, [p[i] * c for c in qi])
    return s


def from_roots(roots):
    r = [F(1)]
    for x in roots:
        r = mul(r, [-x, F(1)])
    return r


def nearest_sqrt(x):
    """The double nearest to the square root of the fraction x >= 0, ties to even."""
    if x == 0:
        return 0.0
    e = math.floor(math.log2(x.numerator) - math.log2(x.denominator)) // 2
    for _ in range(3):  # the float estimate of e can be one off
        if F(2) ** (2 * e) > x:
            e -= 1
        elif F(2) ** (2 * e + 2) <= x:
            e += 1
    u = max(e - 52, -1074)
    y = x * F(2) ** (-2 * u) * 4
    f = math.isqrt(y.numerator // y.denominator)
    m = f // 2
    if f % 2 == 1 and (F(f * f) != y or m % 2 == 1):
        m += 1
    return math.ldexp(float(m), u)


p = [F(1, 2), F(1, 3), F(-5, 7), F(22, 9)]
pa, pb = F(-1, 3), F(2)
q = [F(-3, 4), F(1, 5), F(7, 2)]
s = F(2, 3)
t = F(-7, 3)
u = [complex_q(F(1, 2), F(1, 3)), complex_q(2, F(-1, 5)), complex_q(F(-3, 4))]
ua, ub = complex_q(0), complex_q(1, F(1, 2))
v = [complex_q(1, -1), complex_q(0, F(1, 3))]
w = complex_q(F(2, 3), -1)
z = complex_q(F(1, 2), 1)

quo, rem = divide(p, q)
cquo, crem = divide(u, v)
rows = [
    ("p", ptext(p)),
    ("p + q", ptext(add(p, q))),
    ("p - q", ptext(sub(p, q))),
    ("-p", ptext([-c for c in p])),
    ("s * p", ptext([s * c for c in p])),
    ("p * s", ptext([c * s for c in p])),
    ("p * q", ptext(mul(p, q))),
    ("p(t)", text(value(p, t))),
    ("p.derivative()", ptext(derivative(p))),
    ("p.primitive()", ptext(primitive(p))),
    ("p.integral()", text(integral(p, pa, pb))),
    ("(p, q)", text(integral(mul(p, q), pa, pb))),
    ("p.norm2()", text(integral(mul(p, p), pa, pb))),
    ("p / q", ptext(quo)),
    ("p % q", ptext(rem)),
    ("p.puissance(4)", ptext(power(p, 4))),
    ("p.compose(q)", ptext(compose(p, q))),
    ("depuis_racines(1/2, -2/3, 5)", ptext(from_roots([F(1, 2), F(-2, 3), F(5)]))),
    ("u", ptext(u)),
    ("u + v", ptext(add(u, v))),
    ("u - v", ptext(sub(u, v))),
    ("w * u", ptext([w * c for c in u])),
    ("u * v", ptext(mul(u, v))),
    ("u(z)", text(value(u, z))),
    ("u.derivative()", ptext(derivative(u))),
    ("u.primitive()", ptext(primitive(u))),
    ("u.integral()", text(integral(u, ua, ub))),
    ("u.conjugue()", ptext(conj(u))),
    ("(u, v)", text(integral(mul(u, conj(v)), ua, ub))),
    ("u / v", ptext(cquo)),
    ("u % v", ptext(crem)),
    ("u.puissance(3)", ptext(power(u, 3))),
    ("u.compose(v)", ptext(compose(u, v))),
]
uu = integral(mul(u, conj(u)), ua, ub)
print("// Made by tests/data/gmp_exact.py (/usr/bin/python3 gmp_exact.py > gmp_exact.inc).")
for name, expected in rows:
    print('{"%s", "%s"},' % (name, expected))
print('// (u, u) = %s, whose modulus is nearest to the double %r' % (text(uu), nearest_sqrt(uu.re ** 2 + uu.im ** 2)))
print('#define NUMERIQUE_U_NORM2 %r' % nearest_sqrt(uu.re ** 2 + uu.im ** 2))
