#pragma once

// The layout shared by the vector kernels of noyaux.cpp. Internal to the library: no public
// header includes it and it is not installed.

#include "numerique/config.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "numerique/polynomials/detail/arithmetique.hpp"

namespace numerique::detail {

// One kernel call: the sums of consecutive coefficients i0 + k of a product. Coefficient i0 + k
// accumulates diffuse[u] · groupe[k] for every u from `premier` to `dernier` (in the order the
// kernel fixes), where the group of u starts at copies + (u mod C)·longueur + base − (u − u mod C)
// for the kernel's number C of shifted copies.
using bloc_produit = void (*)(double const* diffuse, int premier, int dernier, double const* copies,
                              std::ptrdiff_t longueur, std::ptrdiff_t base, double* sortie);

// One kernel call: the values at a group of points, as polynome::operator() gives them.
using groupe_evaluation = void (*)(double const* coef, int n, double const* x, double* y);

// C copies of v (degree nv), each between P zeros on the left and at least P on the right,
// copy s shifted right by s places. With C the vector width W, the W coefficients
// v[i − u … i − u + W − 1], i a multiple of W, start at an index of copy (u mod W) that is a
// multiple of W: every vector load is aligned and none crosses a cache line. Short products take
// a single copy (C = 1) and unaligned loads, which cost less than making W copies. Up to a few
// hundred coefficients the copies live in the object itself (on the caller's stack); beyond, in
// one allocation of their own.
template <int C, int P>
class copies_decalees {
public:
    copies_decalees(double const* v, int nv) : longueur(multiple(std::ptrdiff_t{P} + nv + 1 + P + C)) {
        std::size_t const total = static_cast<std::size_t>(C * longueur);
        debut = total <= std::size(pile) ? pile : aligne(total);
        for (int s = 0; s < C; ++s) {
            double* const copie = debut + s * longueur;
            std::fill_n(copie, P + s, 0.0);
            std::copy_n(v, nv + 1, copie + P + s);
            std::fill(copie + P + s + nv + 1, copie + longueur, 0.0);
        }
    }
    copies_decalees(copies_decalees const&) = delete;
    copies_decalees& operator=(copies_decalees const&) = delete;

    double const* donnees() const { return debut; }
    std::ptrdiff_t pas() const { return longueur; }

private:
    static constexpr std::ptrdiff_t multiple(std::ptrdiff_t k) { return (k + C - 1) / C * C; }

    double* aligne(std::size_t total) {
        reserve = std::make_unique_for_overwrite<double[]>(total + C);
        auto const adresse = reinterpret_cast<std::uintptr_t>(reserve.get());
        std::size_t const decalage = (C - adresse / sizeof(double) % C) % C;
        return reserve.get() + decalage;
    }

    std::ptrdiff_t longueur;
    alignas(64) double pile[2048];
    std::unique_ptr<double[]> reserve;
    double* debut = nullptr;
};

// The product of c (degree nc, the broadcast operand) and v (degree nv, in C shifted copies)
// into out, by blocks of B coefficients; the last block is computed whole in a buffer and only
// its coefficients inside the product are copied out. The block's start runs in 64 bits: near
// the largest degree, the start of the block after the last one would leave int.
template <int C, int B>
void produit_par_blocs(double const* c, int nc, double const* v, int nv, double* out, bloc_produit bloc) {
    copies_decalees<C, B> const copies(v, nv);
    std::int64_t const d = std::int64_t{nc} + nv;
    for (std::int64_t i0 = 0; i0 <= d; i0 += B) {
        int const premier = static_cast<int>(std::max<std::int64_t>(0, i0 - nv));
        int const dernier = static_cast<int>(std::min<std::int64_t>(i0 + B - 1, nc));
        if (i0 + B - 1 <= d) {
            bloc(c, premier, dernier, copies.donnees(), copies.pas(), B + i0, out + i0);
        } else {
            double reste[B];
            bloc(c, premier, dernier, copies.donnees(), copies.pas(), B + i0, reste);
            std::copy_n(reste, d - i0 + 1, out + i0);
        }
    }
}

// The values at count points, G at a time; the last points are evaluated in a group padded
// with zeros. A point at ±∞ or NaN gets limite() in place of the group's sum, as valeur() gives
// it; the check runs on the group just written, while it is still in the cache.
template <std::size_t G>
void evaluation_par_groupes(double const* coef, int n, double const* x, double* y, std::size_t count,
                            groupe_evaluation groupe) {
    auto const limites = [&](std::size_t k, std::size_t fin) {
        for (; k < fin; ++k) {
            if (!std::isfinite(x[k])) {
                y[k] = limite(coef, n, x[k]);
            }
        }
    };
    std::size_t k = 0;
    for (; k + G <= count; k += G) {
        groupe(coef, n, x + k, y + k);
        limites(k, k + G);
    }
    if (k < count) {
        double points[G] = {};
        double valeurs[G];
        std::copy_n(x + k, count - k, points);
        groupe(coef, n, points, valeurs);
        std::copy_n(valeurs, count - k, y + k);
        limites(k, count);
    }
}

}  // namespace numerique::detail
