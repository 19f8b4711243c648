#!/usr/bin/python3
"""One-off comparison of the 1000-point Gauss-Legendre rule with SciPy's roots_legendre.

    cmake --preset bench && cmake --build --preset bench-build   # build/bench/libnumerique.a, -O2
    /usr/bin/python3 docs/scripts/scipy_legendre.py

Needs python3-scipy, python3-mpmath and g++. Times both (best of 20 builds of the rule) and
measures each against the true rule, computed here at 40 digits by Newton on the Legendre
recurrence from SciPy's values, with weights 2 / ((1 - x^2) P_n'(x)^2). Errors are in units of
the last place of the true value (nodes near 0 absolutely, in units of 2^-53, as on [-1, 1]).
"""
import os
import subprocess
import sys
import tempfile
import time

import mpmath as mp
import numpy as np
from scipy import special

N = 1000
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OURS = r"""
#include <chrono>
#include <cstdio>
#include "numerique/familles/orthogonaux.hpp"
int main() {
    double best = 1e9;
    for (int run = 0; run < 20; ++run) {
        auto const start = std::chrono::steady_clock::now();
        numerique::orthogonaux<double> const rule(numerique::famille::legendre, %d, 0);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (run == 19) {
            for (std::size_t i = 0; i < rule.noeuds().size(); ++i) {
                std::printf("%%a %%a\n", rule.noeuds()[i], rule.poids()[i]);
            }
        }
    }
    std::fprintf(stderr, "%%.9f\n", best);
}
""" % N


def ours():
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "rule.cpp")
        program = os.path.join(work, "rule")
        with open(source, "w") as out:
            out.write(OURS)
        subprocess.run(["g++", "-std=c++20", "-O2", "-ffp-contract=off", "-I", ROOT, source,
                        os.path.join(ROOT, "build", "bench", "libnumerique.a"), "-o", program], check=True)
        run = subprocess.run([program], check=True, capture_output=True, text=True)
    pairs = [line.split() for line in run.stdout.splitlines()]
    return float(run.stderr), [float.fromhex(x) for x, _ in pairs], [float.fromhex(w) for _, w in pairs]


def scipy_rule():
    best = 1e9
    for _ in range(20):
        start = time.perf_counter()
        x, w = special.roots_legendre(N)
        best = min(best, time.perf_counter() - start)
    return best, list(map(float, x)), list(map(float, w))


def truth(starts):
    mp.mp.dps = 40
    nodes, weights = [], []
    for s in starts:
        x = mp.mpf(s)
        for _ in range(20):
            before, p = mp.mpf(1), x
            for k in range(1, N):
                before, p = p, ((2 * k + 1) * x * p - k * before) / (k + 1)
            derivative = N * (x * p - before) / (x * x - 1)
            step = p / derivative
            x -= step
            if abs(step) < mp.mpf(10) ** -36:
                break
        before, p = mp.mpf(1), x
        for k in range(1, N):
            before, p = p, ((2 * k + 1) * x * p - k * before) / (k + 1)
        derivative = N * (x * p - before) / (x * x - 1)
        nodes.append(x)
        weights.append(2 / ((1 - x * x) * derivative ** 2))
    return nodes, weights


def worst(values, exact, floor):
    def unit(t):
        u = mp.mpf(2) ** (mp.floor(mp.log(abs(t), 2)) - 52) if t != 0 else mp.mpf(2) ** -1074
        return max(u, mp.mpf(2) ** -53) if floor else u
    return max(float(abs(mp.mpf(v) - t) / unit(t)) for v, t in zip(values, exact))


def main():
    our_time, our_x, our_w = ours()
    scipy_time, scipy_x, scipy_w = scipy_rule()
    order = np.argsort(scipy_x)
    scipy_x = [scipy_x[i] for i in order]
    scipy_w = [scipy_w[i] for i in order]
    exact_x, exact_w = truth(scipy_x)
    print(f"np = {N}")
    print(f"numerique: {our_time * 1e3:.2f} ms, worst node error {worst(our_x, exact_x, True):.3f} ulp, "
          f"worst weight error {worst(our_w, exact_w, False):.3f} ulp")
    print(f"scipy {sys.modules['scipy'].__version__} roots_legendre: {scipy_time * 1e3:.2f} ms, worst node error "
          f"{worst(scipy_x, exact_x, True):.3f} ulp, worst weight error {worst(scipy_w, exact_w, False):.3f} ulp")
    symmetric = all(a == -b for a, b in zip(scipy_x, reversed(scipy_x)))
    print(f"scipy nodes symmetric to the bit: {symmetric}")


if __name__ == "__main__":
    import scipy  # noqa: F401  (for its version)
    main()
