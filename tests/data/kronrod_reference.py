"""Gauss–Kronrod rules of the Legendre weight, at 60 digits with mpmath.

Laurie's algorithm (Math. Comp. 66, 1997, 1133–1145, as written in Gautschi's r_kronrod) gives
the Jacobi matrix of the (2n + 1)-point Kronrod rule; its eigenvalues are the nodes and the
squared first components of its eigenvectors times the mass 2 the weights. Each node is then
polished by Newton on the orthonormal recurrence of that matrix, and the weight taken again as
1 / Σ p_k(x)², so that every digit printed is right.

    /usr/bin/python3 tests/data/kronrod_reference.py > tests/data/kronrod_reference.txt

Output: one block per n, "n <n>", then 2n + 1 lines "node kronrod_weight gauss_weight" in
ascending order (gauss_weight 0 at the Kronrod-only nodes), 25 significant digits. The two rules
of the adaptive integrator (n = 7 and n = 10) are printed as C++ by the flag --cpp.
"""
import sys
import mpmath as mp

mp.mp.dps = 60


def monic_legendre(m):
    a = [mp.mpf(0)] * m
    b = [mp.mpf(2)] + [mp.mpf(k * k) / (4 * k * k - 1) for k in range(1, m)]
    return a, b


def laurie(n):
    m = 3 * n // 2 + 2
    a0, b0 = monic_legendre(m)
    a = [mp.mpf(0)] * (2 * n + 1)
    b = [mp.mpf(0)] * (2 * n + 1)
    for k in range(0, 3 * n // 2 + 1):
        a[k] = a0[k]
    for k in range(0, (3 * n + 1) // 2 + 1):
        b[k] = b0[k]
    s = [mp.mpf(0)] * (n // 2 + 2)
    t = [mp.mpf(0)] * (n // 2 + 2)
    t[1] = b[n + 1]
    for mm in range(0, n - 1):
        ks = list(range((mm + 1) // 2, -1, -1))
        acc = mp.mpf(0)
        for k in ks:
            l = mm - k
            acc += (a[k + n + 1] - a[l]) * t[k + 1] + b[k + n + 1] * s[k] - b[l] * s[k + 1]
            s[k + 1] = acc
        s, t = t, s
    for j in range(n // 2, -1, -1):
        s[j + 1] = s[j]
    for mm in range(n - 1, 2 * n - 2):
        ks = list(range(mm + 1 - n, (mm - 1) // 2 + 1))
        acc = mp.mpf(0)
        j = None
        for k in ks:
            l = mm - k
            j = n - 1 - l
            acc += -(a[k + n + 1] - a[l]) * t[j + 1] - b[k + n + 1] * s[j + 1] + b[l] * s[j + 2]
            s[j + 1] = acc
        k = (mm + 1) // 2
        if mm % 2 == 0:
            a[k + n + 1] = a[k] + (s[j + 1] - b[k + n + 1] * s[j + 2]) / t[j + 2]
        else:
            b[k + n + 1] = s[j + 1] / s[j + 2]
        s, t = t, s
    a[2 * n] = a[n - 1] - b[2 * n] * s[1] / t[1]
    return a, b


def polish(a, b, x):
    # Newton on the orthonormal recurrence of the Jacobi matrix (a, b): p_N(x) = 0.
    N = len(a)
    for _ in range(8):
        p0, p1 = mp.mpf(0), 1 / mp.sqrt(b[0])
        d0, d1 = mp.mpf(0), mp.mpf(0)
        for k in range(N):
            sb = mp.sqrt(b[k + 1]) if k + 1 < N else mp.mpf(1)
            p2 = ((x - a[k]) * p1 - (mp.sqrt(b[k]) if k > 0 else 0) * p0) / sb
            d2 = (p1 + (x - a[k]) * d1 - (mp.sqrt(b[k]) if k > 0 else 0) * d0) / sb
            p0, p1, d0, d1 = p1, p2, d1, d2
        x = x - p1 / d1
    s = mp.mpf(0)
    p0, p1 = mp.mpf(0), 1 / mp.sqrt(b[0])
    for k in range(N):
        s += p1 * p1
        if k + 1 < N:
            p2 = ((x - a[k]) * p1 - (mp.sqrt(b[k]) if k > 0 else 0) * p0) / mp.sqrt(b[k + 1])
            p0, p1 = p1, p2
    return x, 1 / s


def kronrod(n):
    a, b = laurie(n)
    N = 2 * n + 1
    T = mp.zeros(N, N)
    for i in range(N):
        T[i, i] = a[i]
        if i + 1 < N:
            T[i, i + 1] = T[i + 1, i] = mp.sqrt(b[i + 1])
    E, Q = mp.eigsy(T)
    rows = sorted((E[i], 2 * Q[0, i] ** 2) for i in range(N))
    rows = [polish(a, b, x) for x, _ in rows]
    ga, gb = monic_legendre(n + 1)
    gauss = {}
    for x, _ in rows:
        pass
    out = []
    for i, (x, w) in enumerate(rows):
        # The Gauss nodes are the odd positions (1, 3, …) of the 2n + 1 ascending nodes.
        if i % 2 == 1:
            gx, gw = polish(ga[:n], gb[:n + 1], x)
            out.append((x, w, gw))
        else:
            out.append((x, w, mp.mpf(0)))
    return out


def main():
    if '--cpp' in sys.argv:
        for n in (7, 10):
            rows = kronrod(n)
            print(f'// n = {n}: the nodes ≥ 0 in descending order, Kronrod weight, Gauss weight')
            for x, w, g in reversed(rows[n:]):
                print(f'    {{{mp.nstr(x, 22, min_fixed=-1, max_fixed=1)}L, {mp.nstr(w, 22)}L, {mp.nstr(g, 22)}L}},')
        return
    for n in (1, 2, 3, 5, 7, 10, 15, 20, 30, 41, 60):
        print(f'n {n}')
        for x, w, g in kronrod(n):
            print(mp.nstr(x, 25), mp.nstr(w, 25), mp.nstr(g, 25))


main()
