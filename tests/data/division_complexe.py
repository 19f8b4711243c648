"""Exact quotients of complex doubles near the ends of the double range.

    /usr/bin/python3 tests/data/division_complexe.py > tests/data/division_complexe.inc

Each row is {a, b, c, d, re, im}: (a + bi) / (c + di) computed exactly with fractions, each part
rounded once to the nearest double. The first rows are the hard cases known to defeat Smith's
algorithm; the rest are drawn with exponents spread over the whole range (seeded).
"""
import random
from fractions import Fraction as F

def quotient(a, b, c, d):
    a, b, c, d = map(F, (a, b, c, d))
    m = c * c + d * d
    return float((a * c + b * d) / m), float((b * c - a * d) / m)

hard = [
    (1e308, 1e308, 1e308, 1e308),
    (1e308, 0.0, 1e308, 1e308),
    (2.0**1023, 2.0**1023, 1.0, 1.0),
    (2.0**1023, 2.0**-1023, 2.0**677, 2.0**-677),
    (2.0**-1074, 2.0**-1074, 2.0**-1073, 2.0**-1074),
    (1.0, 1.0, 1.0, 2.0**1023),
    (1.0, 1.0, 2.0**-1023, 2.0**-1023),
    (2.0**-347, 2.0**-54, 2.0**-1037, 2.0**-1058),
    (2.0**-1074, 2.0**-1074, 2.0**-1074, 2.0**-1074),
    (3e-320, 1e-300, 1e10, 1e-320),
    (1.5e-300, -2.5e300, 1e300, 3e301),
]

def draw(rng):
    e = rng.randint(-1070, 1020)
    m = rng.uniform(1.0, 2.0) * rng.choice((-1.0, 1.0))
    return m * 2.0**e

rng = random.Random(20261224)
rows = [h for h in hard]
while len(rows) < len(hard) + 400:
    a, b, c, d = (draw(rng) for _ in range(4))
    try:
        re, im = quotient(a, b, c, d)
    except OverflowError:
        continue
    # Keep the cases with a representable quotient whose smaller part is not far below the
    # larger one: there every robust division is accurate in both parts.
    if re == 0.0 or im == 0.0 or abs(re) > 1e300 or abs(im) > 1e300:
        continue
    if abs(re) < 1e-290 or abs(im) < 1e-290:
        continue
    rows.append((a, b, c, d))

print("// Made by tests/data/division_complexe.py; see there.")
for a, b, c, d in rows:
    re, im = quotient(a, b, c, d)
    print("{%s, %s, %s, %s, %s, %s}," % tuple(x.hex() for x in (a, b, c, d, re, im)))
