// Least-squares polynomials through points, by Householder's QR factorisation: backward stable,
// where the normal equations would square the condition number of the Vandermonde matrix.
#include <algorithm>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "numerique/fatal.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique::detail {
namespace {

// The number of distinct abscissae, −0.0 and +0.0 counted as one; the total order of doubles
// keeps the sort well defined even with NaNs.
std::size_t distinctes(std::span<double const> x) {
    std::vector<double> v;
    for (double const xi : x) {
        v.push_back(xi + 0.0);
    }
    auto const avant = [](double u, double w) { return std::strong_order(u, w) < 0; };
    std::sort(v.begin(), v.end(), avant);
    auto const egales = [](double u, double w) { return std::strong_order(u, w) == 0; };
    return static_cast<std::size_t>(std::unique(v.begin(), v.end(), egales) - v.begin());
}

// A matrix of m rows and p columns, column by column.
struct matrice {
    std::size_t m;
    std::size_t p;
    std::vector<double> a;
    double& operator()(std::size_t i, std::size_t j) { return a[j * m + i]; }
};

// Column j holds xᵢʲ (each power the previous one times xᵢ), scaled by the power of two that
// brings its largest magnitude into [1, 2): exact, and the coefficients are scaled back exactly.
matrice vandermonde(std::span<double const> x, std::size_t colonnes, std::vector<int>& exposant) {
    std::size_t const m = x.size();
    matrice v{m, colonnes, std::vector<double>(m * colonnes)};
    for (std::size_t i = 0; i < m; ++i) {
        double puissance = 1.0;
        for (std::size_t j = 0; j < colonnes; ++j) {
            v(i, j) = puissance;
            puissance = puissance * x[i];
        }
    }
    for (std::size_t j = 0; j < colonnes; ++j) {
        double plus_grand = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            plus_grand = std::max(plus_grand, std::abs(v(i, j)));
        }
        exposant[j] = plus_grand > 0.0 && std::isfinite(plus_grand) ? std::ilogb(plus_grand) : 0;
        for (std::size_t i = 0; i < m; ++i) {
            v(i, j) = std::ldexp(v(i, j), -exposant[j]);
        }
    }
    return v;
}

// Column j of the factorisation: the reflection I − v·vᵀ·2/(vᵀv) that sends rows j … m − 1 of
// that column to (α, 0, …, 0), applied to the later columns and to y. With v = x − α·e₁ and α of
// the sign opposite to x₀, vᵀv = −2·α·v₀ and H·u = u + v·(vᵀu)/(α·v₀), all sums in ascending row.
void reflechit(matrice& r, std::vector<double>& y, std::size_t j) {
    double carre = 0.0;
    for (std::size_t i = j; i < r.m; ++i) {
        carre = carre + r(i, j) * r(i, j);
    }
    double const norme = std::sqrt(carre);
    if (norme == 0.0) {
        return;
    }
    double const alpha = r(j, j) >= 0.0 ? -norme : norme;
    std::vector<double> v(r.m - j);
    v[0] = r(j, j) - alpha;
    for (std::size_t i = j + 1; i < r.m; ++i) {
        v[i - j] = r(i, j);
    }
    double const diviseur = alpha * v[0];
    auto applique = [&](auto&& u) {
        double produit = 0.0;
        for (std::size_t i = j; i < r.m; ++i) {
            produit = produit + v[i - j] * u(i);
        }
        double const f = produit / diviseur;
        for (std::size_t i = j; i < r.m; ++i) {
            u(i) = u(i) + f * v[i - j];
        }
    };
    for (std::size_t k = j + 1; k < r.p; ++k) {
        applique([&](std::size_t i) -> double& { return r(i, k); });
    }
    applique([&](std::size_t i) -> double& { return y[i]; });
    r(j, j) = alpha;
}

}  // namespace

std::vector<double> moindres_carres(std::span<double const> x, std::span<double const> y, int degre) {
    if (x.size() != y.size()) {
        fatal(message_tailles);
    }
    if (degre < 0) {
        fatal(message_ajustement_degre);
    }
    std::size_t const p = static_cast<std::size_t>(degre) + 1;
    if (distinctes(x) < p) {
        fatal(message_ajustement_points);
    }
    std::vector<int> exposant(p);
    matrice r = vandermonde(x, p, exposant);
    std::vector<double> qty(y.begin(), y.end());
    for (std::size_t j = 0; j < p; ++j) {
        reflechit(r, qty, j);
    }
    // R·c = (Qᵀy)[0 … p − 1] from the last unknown up, each sum in ascending column.
    std::vector<double> c(p);
    for (std::size_t j = p; j-- > 0;) {
        double somme = 0.0;
        for (std::size_t k = j + 1; k < p; ++k) {
            somme = somme + r(j, k) * c[k];
        }
        c[j] = (qty[j] - somme) / r(j, j);
    }
    for (std::size_t j = 0; j < p; ++j) {
        c[j] = std::ldexp(c[j], -exposant[j]);
    }
    return c;
}

}  // namespace numerique::detail
