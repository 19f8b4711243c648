"""numpy.polyfit at 10⁵ points of [-1, 1], degree 10: the peer of BM_ajuste_grand
(bench/polynomials_ajuste.cpp), on the same data. Median of 15 runs, in milliseconds, and the BLAS
NumPy runs (threadpoolctl, or the libraries loaded).

    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 bench/numpy_ajuste.py
"""
import os
import statistics
import time

import numpy as np

m, degre = 100000, 10
x = np.array([-1.0 + 2.0 * i / (m - 1) for i in range(m)])
y = np.cos(7.0 * x) + x / 3.0
temps = []
for _ in range(15):
    debut = time.perf_counter()
    np.polyfit(x, y, degre)
    temps.append(time.perf_counter() - debut)
print("numpy.polyfit %d points, degree %d: %.3f ms" % (m, degre, 1e3 * statistics.median(temps)))
try:
    from threadpoolctl import threadpool_info

    for info in threadpool_info():
        print(info.get("internal_api"), info.get("version"), info.get("architecture"), info.get("num_threads"))
except ImportError:
    # Without threadpoolctl, the BLAS and LAPACK libraries this process has loaded.
    with open("/proc/self/maps") as maps:
        chemins = sorted({ligne.split()[-1] for ligne in maps if "blas" in ligne or "lapack" in ligne})
    for chemin in chemins:
        print(chemin, "->", os.path.realpath(chemin))
