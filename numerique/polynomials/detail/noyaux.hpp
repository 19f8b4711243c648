#pragma once

// The layout shared by the vector kernels of noyaux.cpp. Internal to the library: no public
// header includes it and it is not installed.

#include "numerique/config.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "numerique/detail/parallele.hpp"
#include "numerique/polynomials/detail/arithmetique.hpp"

namespace numerique::detail {

// Work shared among threads from about 2^20 products or multiply-adds on (a product of two
// degree-1000 operands, a degree-100 polynomial at 10⁴ points), in pieces of about 2^18 each:
// below, starting the threads costs more than it saves. Every output (a coefficient, a value)
// is computed whole inside one piece, in the order of the one-thread loop, so the pieces, fixed
// by the sizes alone, change no bit.
inline constexpr std::size_t travail_parallele = std::size_t{1} << 20;
inline constexpr std::size_t travail_piece = std::size_t{1} << 18;

// The number of outputs a piece takes, when each costs `par_sortie` operations: a multiple of
// `multiple`, and all of them in one piece when the whole is below travail_parallele.
inline std::size_t grain(std::size_t sorties, std::size_t par_sortie, std::size_t multiple) {
    par_sortie = std::max<std::size_t>(par_sortie, 1);
    if (sorties <= travail_parallele / par_sortie) {
        return std::max<std::size_t>(sorties, 1);
    }
    std::size_t const g = std::max<std::size_t>(travail_piece / par_sortie, 1);
    return (g + multiple - 1) / multiple * multiple;
}

// One kernel call: the sums of consecutive coefficients i0 + k of a product. Coefficient i0 + k
// accumulates diffuse[u] · groupe[k] for every u from `premier` to `dernier` (in the order the
// kernel fixes), where the group of u starts at copies + (u mod C)·longueur + base − (u − u mod C)
// for the kernel's number C of shifted copies.
using bloc_produit = void (*)(double const* diffuse, int premier, int dernier, double const* copies,
                              std::ptrdiff_t longueur, std::ptrdiff_t base, double* sortie);

// One kernel call: the values at a group of points, as polynome::operator() gives them.
using groupe_evaluation = void (*)(double const* coef, int n, double const* x, double* y);

// The item of rank k among `total` in the order 0, total − 1, 1, total − 2, …: the work of a
// product's coefficients rises towards the middle and falls again, and consecutive ranks so
// taken give each thread's share as much of both ends. A one-to-one map of 0 … total − 1.
inline std::size_t des_deux_bouts(std::size_t k, std::size_t total) {
    return k % 2 == 0 ? k / 2 : total - 1 - k / 2;
}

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
// Blocks are independent: large products share them among threads (see grain()), the copies
// read by all.
template <int C, int B>
void produit_par_blocs(double const* c, int nc, double const* v, int nv, double* out, bloc_produit bloc) {
    copies_decalees<C, B> const copies(v, nv);
    std::int64_t const d = std::int64_t{nc} + nv;
    std::size_t const blocs = static_cast<std::size_t>(d / B + 1);
    std::size_t const par_bloc = static_cast<std::size_t>(B) * (static_cast<std::size_t>(nc) + 1);
    en_parallele(blocs, grain(blocs, par_bloc, 1), [&](std::size_t debut, std::size_t fin) {
        for (std::size_t k = debut; k < fin; ++k) {
            std::int64_t const i0 = static_cast<std::int64_t>(des_deux_bouts(k, blocs)) * B;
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
    });
}

// The values at count points, G at a time; the last points are evaluated in a group padded
// with zeros. Many points are shared among threads (see grain()). A point at ±∞ or NaN gets limite() in place of the group's sum, as valeur() gives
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
    auto const morceau = [&](std::size_t debut, std::size_t fin) {
        std::size_t k = debut;
        for (; k + G <= fin; k += G) {
            groupe(coef, n, x + k, y + k);
            limites(k, k + G);
        }
        if (k < fin) {
            double points[G] = {};
            double valeurs[G];
            std::copy_n(x + k, fin - k, points);
            groupe(coef, n, points, valeurs);
            std::copy_n(valeurs, fin - k, y + k);
            limites(k, fin);
        }
    };
    // Pieces of whole groups, so that only the last one pads.
    en_parallele(count, grain(count, static_cast<std::size_t>(n) + 1, G), morceau);
}

}  // namespace numerique::detail
