// Least-squares polynomials through points, by Householder's QR factorisation: backward stable,
// where the normal equations would square the condition number of the Vandermonde matrix.
//
// The monomial coefficients of a fit are ill-conditioned where the abscissae lie far from 0
// (1000 points of [1000, 1001]) and their powers leave the double range where the abscissae are
// tiny or huge. So the abscissae and values are first scaled by powers of two (exact), the
// factorisation is made on abscissae mapped onto [−1, 1] when they lie off-centre, and it serves
// only as an approximate solver: the coefficients are refined against residuals computed in
// double-double arithmetic on the scaled abscissae themselves, then rounded from the highest
// down, each lower coefficient refitted to absorb the rounding of the higher ones.
#include <algorithm>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

// The library's threads are its own (fils.hpp): Eigen's products stay on the calling one.
#define EIGEN_DONT_PARALLELIZE
#include <Eigen/Dense>
#include <Eigen/SVD>

#include "numerique/fatal.hpp"
#include "numerique/polynomials/ajustement.hpp"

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

// A double-double hi + lo with |lo| ≤ ulp(hi)/2: about 106 bits. Products by fma (exact, and
// correctly rounded on every processor), so the bits do not depend on the machine.
struct dd {
    double hi = 0.0;
    double lo = 0.0;
};

inline dd somme_rapide(double a, double b) {
    double const s = a + b;
    return {s, b - (s - a)};
}

inline dd somme_exacte(double a, double b) {
    double const s = a + b;
    double const bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

inline dd operator+(dd const& a, dd const& b) {
    dd s = somme_exacte(a.hi, b.hi);
    dd const t = somme_exacte(a.lo, b.lo);
    s = somme_rapide(s.hi, s.lo + t.hi);
    return somme_rapide(s.hi, s.lo + t.lo);
}

inline dd operator-(dd const& a) {
    return {-a.hi, -a.lo};
}

inline dd operator*(dd const& a, double b) {
    double const p = a.hi * b;
    double const e = std::fma(a.hi, b, -p);
    return somme_rapide(p, e + a.lo * b);
}

// x·2^k for each x of a run, as ldexp gives it: a product by 2^k is rounded once, as ldexp
// rounds, so where 2^k is a normal double the product serves and costs far less.
class puissance_de_deux {
public:
    explicit puissance_de_deux(int exposant)
        : k(exposant), facteur(std::abs(k) <= 1022 ? std::ldexp(1.0, k) : 0.0) {}
    double operator()(double x) const { return facteur != 0.0 ? x * facteur : std::ldexp(x, k); }

private:
    int k;
    double facteur;
};

// Row i of a weighted fit times its weight wᵢ; no weights (an empty span) leave every row as it
// is, bit for bit.
inline double pese(std::span<double const> w, std::size_t i, double x) {
    return w.empty() ? x : w[i] * x;
}

// A matrix of m rows and p columns, column by column.
struct matrice {
    std::size_t m;
    std::size_t p;
    std::vector<double> a;
    double& operator()(std::size_t i, std::size_t j) { return a[j * m + i]; }
    double operator()(std::size_t i, std::size_t j) const { return a[j * m + i]; }
};

// Column j holds wᵢ·xᵢʲ (each power the previous one times xᵢ), scaled by the power of two that
// brings its largest magnitude into [1, 2): exact, and the coefficients are scaled back exactly.
matrice vandermonde(std::span<double const> x, std::size_t colonnes, std::vector<int>& exposant,
                    std::span<double const> w) {
    std::size_t const m = x.size();
    matrice v{m, colonnes, std::vector<double>(m * colonnes)};
    for (std::size_t i = 0; i < m; ++i) {
        double puissance = 1.0;
        for (std::size_t j = 0; j < colonnes; ++j) {
            v(i, j) = pese(w, i, puissance);
            puissance = puissance * x[i];
        }
    }
    for (std::size_t j = 0; j < colonnes; ++j) {
        double plus_grand = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            plus_grand = std::max(plus_grand, std::abs(v(i, j)));
        }
        exposant[j] = plus_grand > 0.0 && std::isfinite(plus_grand) ? std::ilogb(plus_grand) : 0;
        puissance_de_deux const echelle(-exposant[j]);
        for (std::size_t i = 0; i < m; ++i) {
            v(i, j) = echelle(v(i, j));
        }
    }
    return v;
}

// The Householder factorisation Q·R of a scaled Vandermonde matrix. Column j of r holds R above
// and on the diagonal, and below it the reflection's vector v but for its first entry, kept in
// tete[j]; a zero tete marks a column with nothing left to reflect.
struct factorisation {
    matrice r;
    std::vector<double> tete;
    std::vector<int> exposant;
    // Column j of r is column ordre[j] of the Vandermonde matrix.
    std::vector<std::size_t> ordre;
};

// The reflection of column j, I − v·vᵀ·2/(vᵀv), applied to u: with v = x − α·e₁ and α of the
// sign opposite to x₀, vᵀv = −2·α·v₀ and H·u = u + v·(vᵀu)/(α·v₀), all sums in ascending row.
template <class U>
void reflechit(factorisation const& q, std::size_t j, U&& u) {
    matrice const& r = q.r;
    double const v0 = q.tete[j];
    if (v0 == 0.0) {
        return;
    }
    double produit = v0 * u(j);
    for (std::size_t i = j + 1; i < r.m; ++i) {
        produit = produit + r(i, j) * u(i);
    }
    double const f = produit / (r(j, j) * v0);
    u(j) = u(j) + f * v0;
    for (std::size_t i = j + 1; i < r.m; ++i) {
        u(i) = u(i) + f * r(i, j);
    }
}

// With pivote, each step first brings forward the remaining column of largest norm (Businger
// and Golub's pivoting): R is then graded, which the truncated fit needs. Without, the columns
// keep their order, so that the factorisation of the first k columns is part of the whole.
factorisation factorise(std::span<double const> x, std::size_t p, std::span<double const> w,
                        bool pivote = false) {
    std::vector<int> exposant(p);
    factorisation q{vandermonde(x, p, exposant, w), std::vector<double>(p), std::move(exposant),
                    std::vector<std::size_t>(p)};
    matrice& r = q.r;
    for (std::size_t j = 0; j < p; ++j) {
        q.ordre[j] = j;
    }
    auto reste = [&](std::size_t j, std::size_t k) {
        double carre = 0.0;
        for (std::size_t i = j; i < r.m; ++i) {
            carre = carre + r(i, k) * r(i, k);
        }
        return carre;
    };
    for (std::size_t j = 0; j < p; ++j) {
        if (pivote) {
            std::size_t meilleure = j;
            double plus_grand = reste(j, j);
            for (std::size_t k = j + 1; k < p; ++k) {
                double const carre = reste(j, k);
                if (carre > plus_grand) {
                    plus_grand = carre;
                    meilleure = k;
                }
            }
            if (meilleure != j) {
                for (std::size_t i = 0; i < r.m; ++i) {
                    std::swap(r(i, j), r(i, meilleure));
                }
                std::swap(q.exposant[j], q.exposant[meilleure]);
                std::swap(q.ordre[j], q.ordre[meilleure]);
            }
        }
        double const norme = std::sqrt(reste(j, j));
        if (norme == 0.0) {
            continue;
        }
        double const alpha = r(j, j) >= 0.0 ? -norme : norme;
        q.tete[j] = r(j, j) - alpha;
        r(j, j) = alpha;
        for (std::size_t k = j + 1; k < p; ++k) {
            reflechit(q, j, [&](std::size_t i) -> double& { return r(i, k); });
        }
    }
    return q;
}

// The least-squares coefficients of the first `colonnes` columns for the values y (overwritten
// by Qᵀy): the reflections of those columns, then R·c = (Qᵀy)[0 … colonnes − 1] from the last
// unknown up, each sum in ascending column, and each coefficient scaled back. A column that had
// nothing to reflect gets 0.
std::vector<double> resout(factorisation const& q, std::vector<double>& y, std::size_t colonnes) {
    for (std::size_t j = 0; j < colonnes; ++j) {
        reflechit(q, j, [&](std::size_t i) -> double& { return y[i]; });
    }
    std::vector<double> c(colonnes);
    for (std::size_t j = colonnes; j-- > 0;) {
        if (q.tete[j] == 0.0) {
            continue;
        }
        double somme = 0.0;
        for (std::size_t k = j + 1; k < colonnes; ++k) {
            somme = somme + q.r(j, k) * c[k];
        }
        c[j] = (y[j] - somme) / q.r(j, j);
    }
    for (std::size_t j = 0; j < colonnes; ++j) {
        c[j] = std::ldexp(c[j], -q.exposant[j]);
    }
    return c;
}

// The plain solve on the abscissae as they are: where an abscissa or a value is infinite or NaN,
// the coefficients are what IEEE arithmetic makes of them.
std::vector<double> directe(std::span<double const> x, std::span<double const> y, std::size_t p,
                            std::span<double const> w) {
    factorisation const q = factorise(x, p, w);
    std::vector<double> qty(y.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
        qty[i] = pese(w, i, y[i]);
    }
    return resout(q, qty, p);
}

// One-sided Jacobi: rotations of pairs of columns of x until they are orthogonal, each rotation
// applied to the entries of z as well; pairs in a fixed order, sweeps until none rotates (at
// most 40). Afterwards x = x₀·J with orthogonal columns and z = Jᵀ·z₀. Two columns whose squared
// norms are both below negligeable are left as they are: a rotation never makes the smaller
// norm larger, so what they span stays below that size and is left out of the fit anyway.
void jacobi(matrice& x, std::vector<double>& z, double negligeable) {
    std::size_t const p = x.p;
    std::size_t const m = x.m;
    // Column i starts at colonne(i); plain pointers keep the inner loops short.
    auto colonne = [&](std::size_t i) { return x.a.data() + i * m; };
    auto scalaire = [m](double const* xi, double const* xj) {
        double s = 0.0;
        for (std::size_t k = 0; k < m; ++k) {
            s = s + xi[k] * xj[k];
        }
        return s;
    };
    // Rounding alone leaves |γ| up to about m·ε·‖xᵢ‖·‖xⱼ‖ for columns of m entries.
    double const tolerance = static_cast<double>(m) * 0x1p-53;
    std::vector<double> carre(p);
    for (int balayage = 0; balayage < 40; ++balayage) {
        // The squared norms are formed anew at each sweep and then follow the rotations.
        for (std::size_t i = 0; i < p; ++i) {
            carre[i] = scalaire(colonne(i), colonne(i));
        }
        bool tourne = false;
        for (std::size_t i = 0; i + 1 < p; ++i) {
            // de Rijk's order: the largest remaining column first, which makes sweeps converge
            // much sooner on graded matrices such as Vandermonde ones.
            std::size_t const plus_grande = static_cast<std::size_t>(
                std::max_element(carre.begin() + static_cast<std::ptrdiff_t>(i), carre.end()) -
                carre.begin());
            if (plus_grande != i) {
                std::swap_ranges(colonne(i), colonne(i) + m, colonne(plus_grande));
                std::swap(carre[i], carre[plus_grande]);
                std::swap(z[i], z[plus_grande]);
            }
            double* const xi = colonne(i);
            for (std::size_t j = i + 1; j < p; ++j) {
                if (carre[i] < negligeable && carre[j] < negligeable) {
                    continue;
                }
                double* const xj = colonne(j);
                double const gamma = scalaire(xi, xj);
                if (gamma == 0.0 ||
                    std::abs(gamma) <= tolerance * std::sqrt(carre[i]) * std::sqrt(carre[j])) {
                    continue;
                }
                tourne = true;
                double const zeta = (carre[j] - carre[i]) / (2.0 * gamma);
                double const t = std::copysign(1.0, zeta) / (std::abs(zeta) + std::hypot(1.0, zeta));
                double const c = 1.0 / std::sqrt(1.0 + t * t);
                double const s = c * t;
                for (std::size_t k = 0; k < m; ++k) {
                    double const u = xi[k];
                    double const w = xj[k];
                    xi[k] = c * u - s * w;
                    xj[k] = s * u + c * w;
                }
                double const zi = z[i];
                double const zj = z[j];
                z[i] = c * zi - s * zj;
                z[j] = s * zi + c * zj;
                carre[i] = carre[i] - t * gamma;
                carre[j] = carre[j] + t * gamma;
            }
        }
        if (!tourne) {
            return;
        }
    }
}

// The exponent e with 2^(e − 1) ≤ a < 2^e for a > 0, and 0 for a = 0.
int exposant_de(double a) {
    return a > 0.0 ? std::ilogb(a) + 1 : 0;
}

// The fit on scaled data: u = x·2^−e and v = y·2^−f with |u|, |v| < 1, the factorisation made
// on t = (u − centre)·2^−h, so the coefficients found in t are carried over to u.
class ajustement {
public:
    ajustement(std::vector<double> abscisses, std::vector<double> valeurs, std::size_t colonnes,
               std::vector<double> poids)
        : u(std::move(abscisses)),
          v(std::move(valeurs)),
          w(std::move(poids)),
          p(colonnes),
          q(factorise(abscisses_reduites(), p, w)) {}

    // Coefficients in u, to double-double accuracy where the problem's conditioning allows:
    // each step solves for the residual's own fit, computed in double-double, and stops when
    // the step no longer shrinks. ecart is the last step relative to the terms, termes their
    // size Σ|b_j|·max|u|ʲ relative to the values.
    struct raffinement {
        std::vector<dd> b;
        double ecart;
        double termes;
    };
    raffinement raffine() const {
        std::vector<dd> b(p);
        double precedent = 0.0;
        double ecart = 1.0;
        for (int pas = 0; pas < 8; ++pas) {
            std::vector<double> r = residus(b);
            std::vector<dd> const d = en_u(resout(q, r, p));
            for (std::size_t j = 0; j < p; ++j) {
                b[j] = b[j] + d[j];
            }
            double const taille = ampleur(d);
            ecart = taille / ampleur(b);
            // Steps below 2^−80 of the terms no longer move the rounded coefficients. A residual
            // that the fit cannot reduce leaves steps of its own size times the conditioning:
            // refinement stops there too.
            if (!(ecart > 0x1p-80) || (pas > 0 && taille > 0.5 * precedent)) {
                break;
            }
            precedent = taille;
        }
        double const termes = ampleur(b) / plus_grand_module(v);
        return {std::move(b), ecart, termes};
    }

    // Where the monomial coefficients are beyond what double-double can refine, the fit that
    // NumPy's polyfit makes: the singular value decomposition of the Vandermonde matrix in u,
    // columns scaled to about unit norm, singular values below m·ε of the largest left out.
    // With Q·R that matrix (columns pivoted, so that a few sweeps suffice), one-sided Jacobi on Rᵀ gives Rᵀ·J
    // = W·Σ (W orthonormal), so R = J·Σ·Wᵀ and the truncated solution of R·c = Qᵀv is Σₖ (Rᵀ·J)ₖ·(Jᵀ·Qᵀv)ₖ /
    // σₖ².
    std::vector<double> tronquee(int e, int f) const {
        factorisation const qu = factorise(u, p, w, true);
        std::vector<int> norme(p);
        matrice x{p, p, std::vector<double>(p * p)};
        for (std::size_t j = 0; j < p; ++j) {
            double carre = 0.0;
            for (std::size_t i = 0; i <= j; ++i) {
                carre = carre + qu.r(i, j) * qu.r(i, j);
            }
            norme[j] = exposant_de(std::sqrt(carre));
            for (std::size_t i = 0; i <= j; ++i) {
                x(j, i) = std::ldexp(qu.r(i, j), -norme[j]);
            }
        }
        std::vector<double> z(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            z[i] = pese(w, i, v[i]);
        }
        for (std::size_t j = 0; j < p; ++j) {
            reflechit(qu, j, [&](std::size_t i) -> double& { return z[i]; });
        }
        z.resize(p);
        // σ_max is at least the largest column norm, 1 or more after the scaling; what stays
        // below 2^−30 of the cut cannot reach it.
        double const coupe = static_cast<double>(u.size()) * 0x1p-52 * 0x1p-30;
        jacobi(x, z, coupe * coupe / static_cast<double>(p));
        std::vector<double> sigma(p);
        double plus_grand = 0.0;
        for (std::size_t k = 0; k < p; ++k) {
            double carre = 0.0;
            for (std::size_t i = 0; i < p; ++i) {
                carre = carre + x(i, k) * x(i, k);
            }
            sigma[k] = std::sqrt(carre);
            plus_grand = std::max(plus_grand, sigma[k]);
        }
        double const seuil = static_cast<double>(u.size()) * 0x1p-52 * plus_grand;
        std::vector<double> c(p);
        for (std::size_t k = 0; k < p; ++k) {
            if (!(sigma[k] > seuil)) {
                continue;
            }
            double const facteur = z[k] / sigma[k] / sigma[k];
            for (std::size_t j = 0; j < p; ++j) {
                c[j] = c[j] + facteur * x(j, k);
            }
        }
        std::vector<double> dans_l_ordre(p);
        for (std::size_t j = 0; j < p; ++j) {
            std::size_t const k = qu.ordre[j];
            dans_l_ordre[k] = representable(std::ldexp(c[j], -qu.exposant[j] - norme[j]), decalage(e, f, k));
        }
        return dans_l_ordre;
    }

    // ‖v − Σ b_j·uʲ‖₂ as double-double gives it, plus the most its rounding can hide.
    double residu(std::vector<double> const& b) const {
        std::vector<dd> bd(b.size());
        for (std::size_t j = 0; j < b.size(); ++j) {
            bd[j] = {b[j], 0.0};
        }
        std::vector<double> const r = residus(bd);
        double carre = 0.0;
        for (double const ri : r) {
            carre = carre + ri * ri;
        }
        return std::sqrt(carre) + std::sqrt(static_cast<double>(u.size())) * 0x1p-100 * ampleur(bd);
    }

    // The coefficients in u rounded to doubles whose images b[j]·2^(f − e·j) are doubles too,
    // from the highest down: once one is rounded, the best fit of the lower degrees to what its
    // rounding left moves them (when absorbe). A coefficient whose terms stay below 2^−100 of
    // the values is 0.
    std::vector<double> arrondit(std::vector<dd> b, int e, int f, bool absorbe) const {
        std::vector<double> c(p);
        double const seuil = 0x1p-100 * plus_grand_module(v);
        for (std::size_t m = p; m-- > 0;) {
            int const d = decalage(e, f, m);
            double const haut = terme_max(b[m].hi, m) <= seuil ? 0.0 : b[m].hi;
            c[m] = representable(haut, d);
            dd const reste = b[m] + dd{-c[m], 0.0};
            if (absorbe && m > 0 && reste.hi != 0.0) {
                std::vector<double> ligne(u.size());
                for (std::size_t i = 0; i < u.size(); ++i) {
                    ligne[i] = pese(w, i, reste.hi * puissance(u[i], m));
                }
                std::vector<dd> const a = en_u(resout(q, ligne, m));
                for (std::size_t j = 0; j < m; ++j) {
                    b[j] = b[j] + a[j];
                }
            }
        }
        return c;
    }

    // The coefficient in u nearest to b whose image b·2^d is a double: b itself unless the image
    // is subnormal or underflows; b where it overflows.
    static double representable(double b, int d) {
        double const image = std::ldexp(b, d);
        return std::isfinite(image) ? std::ldexp(image, -d) : b;
    }

    // 2^(f − e·m), the factor from the coefficient of uᵐ to that of xᵐ, as an exponent that
    // ldexp takes (beyond ±4000 every double under- or overflows alike).
    static int decalage(int e, int f, std::size_t m) {
        long const d = static_cast<long>(f) - static_cast<long>(e) * static_cast<long>(m);
        return static_cast<int>(std::clamp(d, -4000L, 4000L));
    }

private:
    std::vector<double> u;
    std::vector<double> v;
    // The weights scaled by a power of two, or none.
    std::vector<double> w;
    std::size_t p;
    double u_max = plus_grand_module(u);
    // The abscissae of the factorisation are (u − centre)·2^−echelle; centre 0 and echelle 0
    // when the abscissae are about centred on 0.
    double centre = 0.0;
    int echelle = 0;
    factorisation q;

    // Off-centre abscissae are mapped onto about [−1, 1]; the others are kept, since carrying the
    // coefficients back from a shifted variable costs digits of its own.
    std::vector<double> abscisses_reduites() {
        auto const [bas, haut] = std::minmax_element(u.begin(), u.end());
        double const milieu = *bas / 2 + *haut / 2;
        double const demi = *haut / 2 - *bas / 2;
        if (demi > 0.0 && std::abs(milieu) > demi / 2) {
            centre = milieu;
            echelle = exposant_de(demi);
        }
        std::vector<double> t(u.size());
        puissance_de_deux const reduit(-echelle);
        for (std::size_t i = 0; i < u.size(); ++i) {
            t[i] = reduit(u[i] - centre);
        }
        return t;
    }

    // uᵐ, each power the previous one times u.
    static double puissance(double x, std::size_t m) {
        double r = 1.0;
        for (std::size_t k = 0; k < m; ++k) {
            r = r * x;
        }
        return r;
    }

    // |c|·max |uᵢ|ᵐ, from |c| down, so that it underflows only where the term is that small.
    double terme_max(double c, std::size_t m) const {
        double r = std::abs(c);
        for (std::size_t k = 0; k < m; ++k) {
            r = r * u_max;
        }
        return r;
    }

    static double plus_grand_module(std::vector<double> const& w) {
        double plus_grand = 0.0;
        for (double const y : w) {
            plus_grand = std::max(plus_grand, std::abs(y));
        }
        return plus_grand;
    }

    // Σ |b_j|·max|u|ʲ: the size of the terms the coefficients give.
    double ampleur(std::vector<dd> const& b) const {
        double somme = 0.0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            somme = somme + terme_max(b[j].hi, j);
        }
        return somme;
    }

    // wᵢ·(vᵢ − Σ b_j·uᵢʲ) in double-double (Horner's scheme), rounded to double.
    std::vector<double> residus(std::vector<dd> const& b) const {
        std::vector<double> r(u.size());
        for (std::size_t i = 0; i < u.size(); ++i) {
            dd s;
            for (std::size_t j = b.size(); j-- > 0;) {
                s = s * u[i] + b[j];
            }
            dd const ecart = dd{v[i], 0.0} + -s;
            r[i] = w.empty() ? ecart.hi : (ecart * w[i]).hi;
        }
        return r;
    }

    // The coefficients of Σ d_k·tᵏ in u, t = (u − centre)·2^−echelle: Horner's scheme on
    // polynomials in double-double, each step a product by 2^−echelle·u − centre·2^−echelle.
    std::vector<dd> en_u(std::vector<double> const& d) const {
        std::vector<dd> b(d.size());
        if (centre == 0.0) {
            for (std::size_t j = 0; j < d.size(); ++j) {
                b[j] = {d[j], 0.0};
            }
            return b;
        }
        double const lineaire = std::ldexp(1.0, -echelle);
        double const constant = -std::ldexp(centre, -echelle);
        for (std::size_t k = d.size(); k-- > 0;) {
            // b ← b·(lineaire·u + constant) + d_k, b of degree d.size() − 2 − k before.
            for (std::size_t j = d.size() - 1 - k; j > 0; --j) {
                b[j] = b[j - 1] * lineaire + b[j] * constant;
            }
            b[0] = b[0] * constant + dd{d[k], 0.0};
        }
        return b;
    }
};

// The abscissae and values brought under 1 in magnitude by powers of two (exact): u = x·2^−e,
// v = y·2^−f.
struct reduites {
    int e;
    int f;
    std::vector<double> u;
    std::vector<double> v;
};

reduites reduit(std::span<double const> x, std::span<double const> y) {
    double plus_grand_x = 0.0;
    double plus_grand_y = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        plus_grand_x = std::max(plus_grand_x, std::abs(x[i]));
        plus_grand_y = std::max(plus_grand_y, std::abs(y[i]));
    }
    reduites r{exposant_de(plus_grand_x), exposant_de(plus_grand_y), std::vector<double>(x.size()),
               std::vector<double>(y.size())};
    puissance_de_deux const sur_x(-r.e);
    puissance_de_deux const sur_y(-r.f);
    for (std::size_t i = 0; i < x.size(); ++i) {
        r.u[i] = sur_x(x[i]);
        r.v[i] = sur_y(y[i]);
    }
    return r;
}

// wᵢ·(vᵢ − Σ b_j·uᵢʲ) in double-double (Horner's scheme), rounded to double.
std::vector<double> residus_de(reduites const& r, std::vector<double> const& b) {
    std::vector<double> residu(r.u.size());
    for (std::size_t k = 0; k < r.u.size(); ++k) {
        dd s;
        for (std::size_t j = b.size(); j-- > 0;) {
            s = s * r.u[k] + dd{b[j], 0.0};
        }
        residu[k] = (dd{r.v[k], 0.0} + -s).hi;
    }
    return residu;
}

// NumPy's polyfit procedure on the reduced data: the Vandermonde matrix in u, each column divided
// by its 2-norm, solved by the singular value decomposition with singular values at most
// m·ε times the largest left out, and the solution divided by the same norms. The powers of two
// of the reduction leave the scaled matrix as it is, so this is polyfit's solve of the data
// itself, but for the rounding of its SVD. Then the same solve of the residuals, in
// double-double, refines it: the first solve's rounding, not its truncation, is what a second
// pass takes out. Both are candidates, the plain one first.
std::vector<std::vector<double>> comme_polyfit(reduites const& r) {
    Eigen::Index const m = static_cast<Eigen::Index>(r.u.size());
    Eigen::MatrixXd a(m, m);
    for (Eigen::Index i = 0; i < m; ++i) {
        double puissance = 1.0;
        for (Eigen::Index j = 0; j < m; ++j) {
            a(i, j) = puissance;
            puissance = puissance * r.u[static_cast<std::size_t>(i)];
        }
    }
    Eigen::VectorXd const norme = a.colwise().norm().transpose();
    for (Eigen::Index j = 0; j < m; ++j) {
        a.col(j) /= norme(j);
    }
    Eigen::BDCSVD<Eigen::MatrixXd> svd(a, Eigen::ComputeThinU | Eigen::ComputeThinV);
    svd.setThreshold(static_cast<double>(m) * 0x1p-52);
    auto const resout_svd = [&](std::vector<double> const& droite) {
        Eigen::VectorXd const c = svd.solve(Eigen::Map<Eigen::VectorXd const>(droite.data(), m));
        std::vector<double> b(droite.size());
        for (Eigen::Index j = 0; j < m; ++j) {
            b[static_cast<std::size_t>(j)] = c(j) / norme(j);
        }
        return b;
    };
    std::vector<std::vector<double>> candidats{resout_svd(r.v)};
    std::vector<double> const pas = resout_svd(residus_de(r, candidats[0]));
    std::vector<double> raffine(candidats[0]);
    for (std::size_t j = 0; j < raffine.size(); ++j) {
        raffine[j] = raffine[j] + pas[j];
    }
    candidats.push_back(std::move(raffine));
    return candidats;
}

// The barycentric weights 1/Π_(j≠k) (u_k − u_j) of distinct abscissae, up to one common power
// of two that brings the largest to about 1: each product is kept as a mantissa and an exponent,
// so that none overflows; weights below 2^−1074 of the largest become 0.
std::vector<double> poids_barycentriques(std::vector<double> const& u) {
    std::size_t const n = u.size();
    std::vector<double> mantisse(n, 1.0);
    std::vector<long> exposant(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t j = 0; j < n; ++j) {
            if (j != k) {
                int ej = 0;
                mantisse[k] = std::frexp(mantisse[k] * (u[k] - u[j]), &ej);
                exposant[k] += ej;
            }
        }
    }
    long const plus_petit = *std::min_element(exposant.begin(), exposant.end());
    std::vector<double> w(n);
    for (std::size_t k = 0; k < n; ++k) {
        w[k] = std::ldexp(1.0 / mantisse[k], static_cast<int>(std::max(-4000L, plus_petit - exposant[k])));
    }
    return w;
}

// How far the polynomial Σ b_j·uʲ lies from the exact interpolant of the points (u_k, v_k): the
// difference is the interpolant of the residuals, which the barycentric formula gives at each
// point of a grid of [min u, max u] (the midpoints of neighbouring abscissae and 2n + 1
// equispaced points). ecart is the largest value found, incertitude the most that the rounding
// of the formula and of the residuals may have moved it.
struct estimation {
    double ecart;
    double incertitude;
};

estimation estime(reduites const& r, std::vector<double> const& w, std::vector<double> const& b) {
    std::size_t const n = r.u.size();
    std::vector<double> const residu = residus_de(r, b);
    double termes = 0.0;
    for (double const bj : b) {
        termes = termes + std::abs(bj);
    }
    std::vector<double> grille(r.u);
    std::sort(grille.begin(), grille.end());
    double const bas = grille.front();
    double const haut = grille.back();
    for (std::size_t k = 0; k + 1 < n; ++k) {
        grille.push_back(grille[k] / 2 + grille[k + 1] / 2);
    }
    for (std::size_t i = 0; i <= 2 * n; ++i) {
        grille.push_back(bas + (haut - bas) * static_cast<double>(i) / static_cast<double>(2 * n));
    }
    double const eps = 0x1p-52 * static_cast<double>(n + 2);
    estimation e{0.0, 0.0};
    for (double const t : grille) {
        double numerateur = 0.0;
        double denominateur = 0.0;
        double module = 0.0;
        double module_denominateur = 0.0;
        bool noeud = false;
        for (std::size_t k = 0; k < n && !noeud; ++k) {
            if (t == r.u[k]) {
                e.ecart = std::max(e.ecart, std::abs(residu[k]));
                noeud = true;
            }
            double const q = w[k] / (t - r.u[k]);
            numerateur = numerateur + q * residu[k];
            denominateur = denominateur + q;
            module = module + std::abs(q * residu[k]);
            module_denominateur = module_denominateur + std::abs(q);
        }
        if (noeud) {
            continue;
        }
        double const valeur = std::abs(numerateur / denominateur);
        double const arrondi =
            (eps * (module + valeur * module_denominateur) + 0x1p-100 * termes * module_denominateur) /
            std::abs(denominateur);
        e.ecart = std::max(e.ecart, valeur);
        e.incertitude = std::max(e.incertitude, arrondi);
    }
    if (!std::isfinite(e.ecart) || !std::isfinite(e.incertitude)) {
        return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    }
    return e;
}

}  // namespace

// The weights brought under 1 by one power of two, which moves no solution; none stay none.
std::vector<double> poids_reduits(std::span<double const> poids) {
    double plus_grand = 0.0;
    for (double const wi : poids) {
        plus_grand = std::max(plus_grand, std::abs(wi));
    }
    puissance_de_deux const reduit(-exposant_de(plus_grand));
    std::vector<double> w(poids.size());
    for (std::size_t i = 0; i < poids.size(); ++i) {
        w[i] = reduit(poids[i]);
    }
    return w;
}

std::vector<double> moindres_carres(std::span<double const> x, std::span<double const> y, int degre,
                                    std::span<double const> poids) {
    if (x.size() != y.size() || (!poids.empty() && poids.size() != x.size())) {
        fatal(message_tailles);
    }
    if (degre < 0) {
        fatal(message_ajustement_degre);
    }
    std::size_t const p = static_cast<std::size_t>(degre) + 1;
    // A point of weight zero takes no part in the fit.
    std::vector<double> pesees;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (poids.empty() || poids[i] != 0.0) {
            pesees.push_back(x[i]);
        }
    }
    if (distinctes(pesees) < p) {
        fatal(message_ajustement_points);
    }
    double plus_grand_x = 0.0;
    double plus_grand_y = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || (!poids.empty() && !std::isfinite(poids[i]))) {
            return directe(x, y, p, poids);
        }
        plus_grand_x = std::max(plus_grand_x, std::abs(x[i]));
        plus_grand_y = std::max(plus_grand_y, std::abs(y[i]));
    }
    if (plus_grand_y == 0.0) {
        return std::vector<double>(p);
    }
    int const e = exposant_de(plus_grand_x);
    int const f = exposant_de(plus_grand_y);
    std::vector<double> u(x.size());
    std::vector<double> v(y.size());
    puissance_de_deux const sur_x(-e);
    puissance_de_deux const sur_y(-f);
    for (std::size_t i = 0; i < x.size(); ++i) {
        u[i] = sur_x(x[i]);
        v[i] = sur_y(y[i]);
    }
    ajustement const a(std::move(u), std::move(v), p, poids_reduits(poids));
    // Refinement that got nowhere (steps beyond 2^−20 of the terms) leaves errors far larger
    // than the rounding, which is then not worth absorbing, and the truncated fit may do better;
    // so may it where the terms exceed the values by 2^40 or more, since the rounding of the
    // last coefficients, and double-double itself, then show in the residual.
    auto const [b, ecart, termes] = a.raffine();
    bool const utile = !(ecart > 0x1p-20);
    std::vector<double> c = a.arrondit(b, e, f, utile);
    if (!utile || !(termes < 0x1p40)) {
        std::vector<double> const t = a.tronquee(e, f);
        // A refinement that overflowed has a NaN residual: the truncated fit is taken then.
        if (!(a.residu(c) <= a.residu(t))) {
            c = t;
        }
    }
    for (std::size_t j = 0; j < p; ++j) {
        c[j] = std::ldexp(c[j], ajustement::decalage(e, f, j));
    }
    return c;
}

std::vector<double> interpolant_moindres_carres(std::span<double const> x, std::span<double const> y) {
    std::vector<double> resolu = moindres_carres(x, y, static_cast<int>(x.size()) - 1);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) {
            return resolu;
        }
    }
    reduites const r = reduit(x, y);
    // Values that a constant or a line meets at every point, as double-double evaluates it (1,
    // x, a line through integers), have it for their interpolant: the truncated solves would
    // leave its exact coefficients for the least-norm ones. Higher degrees would cost a fit
    // each for data that are seldom so.
    for (int degre = 0; degre < 2; ++degre) {
        std::vector<double> bas = moindres_carres(x, y, degre);
        bas.resize(x.size());
        std::vector<double> bas_u(bas.size());
        for (std::size_t j = 0; j < bas.size(); ++j) {
            bas_u[j] = std::ldexp(bas[j], -ajustement::decalage(r.e, r.f, j));
        }
        std::vector<double> const residu = residus_de(r, bas_u);
        if (std::all_of(residu.begin(), residu.end(), [](double ri) { return ri == 0.0; })) {
            return bas;
        }
    }
    std::vector<std::vector<double>> candidats = comme_polyfit(r);
    std::vector<double> resolu_u(resolu.size());
    for (std::size_t j = 0; j < resolu.size(); ++j) {
        resolu_u[j] = std::ldexp(resolu[j], -ajustement::decalage(r.e, r.f, j));
    }
    candidats.push_back(std::move(resolu_u));
    // polyfit's own procedure unless another candidate is shown nearer the exact interpolant:
    // its deviation, with all the uncertainty of the estimate, below the least that polyfit's
    // may be; among those, the one with the least deviation so bounded.
    std::vector<double> const w = poids_barycentriques(r.u);
    std::vector<estimation> estimations;
    for (std::vector<double> const& c : candidats) {
        estimations.push_back(estime(r, w, c));
    }
    std::size_t choisi = 0;
    for (std::size_t k = 1; k < candidats.size(); ++k) {
        double const haut = estimations[k].ecart + estimations[k].incertitude;
        if (haut < estimations[0].ecart - estimations[0].incertitude &&
            haut < estimations[choisi].ecart + estimations[choisi].incertitude) {
            choisi = k;
        }
    }
    if (choisi == candidats.size() - 1) {
        return resolu;
    }
    std::vector<double> c(candidats[choisi].size());
    for (std::size_t j = 0; j < c.size(); ++j) {
        c[j] = std::ldexp(candidats[choisi][j], ajustement::decalage(r.e, r.f, j));
        if (!std::isfinite(c[j])) {
            return resolu;
        }
    }
    return c;
}

}  // namespace numerique::detail
