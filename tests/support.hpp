#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "numerique/fatal.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique_test {

// Death tests read the child's standard error, and the library writes its fatal line on
// standard output. The child sends its standard output to the stream the test reads and its own
// standard error to a file of its own; at exit, whatever reached that file is appended after a
// marker, so a line written to standard error instead, or beside it, fails the comparison.
inline void stdout_seul() {
    std::cout.flush();
    std::cerr.flush();
    static int lu = -1;
    static int erreurs = -1;
    lu = dup(STDERR_FILENO);
    std::FILE* const fichier = std::tmpfile();
    if (lu < 0 || fichier == nullptr) {
        std::abort();
    }
    erreurs = fileno(fichier);
    dup2(lu, STDOUT_FILENO);
    dup2(erreurs, STDERR_FILENO);
    std::atexit([] {
        std::fflush(stderr);
        lseek(erreurs, 0, SEEK_SET);
        char tampon[4096];
        bool marque = false;
        for (ssize_t n; (n = read(erreurs, tampon, sizeof tampon)) > 0;) {
            if (!marque) {
                marque = write(lu, "[stderr] ", 9) == 9;
            }
            if (write(lu, tampon, static_cast<std::size_t>(n)) != n) {
                return;
            }
        }
    });
}

// The default fatal path: exactly this line on standard output, nothing on standard error, then
// exit status 1.
#define EXPECT_FATAL_EXIT(statement, message)                                          \
    EXPECT_EXIT(                                                                       \
        {                                                                              \
            ::numerique_test::stdout_seul();                                           \
            statement;                                                                 \
        },                                                                             \
        ::testing::ExitedWithCode(1), ::testing::Eq(std::string(message) + "\n"))

struct misuse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void throw_misuse(std::string_view message) {
    throw misuse(std::string(message));
}

// Runs f with a handler that throws, and returns the message of the fatal call it made, or an
// empty string when it made none.
template <class F>
std::string fatal_message(F&& f) {
    numerique::fatal_handler const previous = numerique::set_fatal_handler(&throw_misuse);
    std::string message;
    try {
        f();
    } catch (misuse const& e) {
        message = e.what();
    }
    numerique::set_fatal_handler(previous);
    return message;
}

// The text a value writes on a stream: fractions are compared by exact numerator and
// denominator, "5/6", and complex fractions part by part, "(5/2,-2/3)".
template <class V>
std::string text(V const& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// What a value writes on standard output.
template <class F>
std::string stdout_of(F&& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// A committed reference table under tests/data, one row of words a line; blank lines and lines
// starting with # are skipped.
inline std::vector<std::vector<std::string>> table(std::string const& file) {
    std::ifstream in(std::string(NUMERIQUE_TEST_DATA) + "/" + file);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            std::istringstream words(line);
            rows.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
        }
    }
    return rows;
}

inline std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// The bits of a double, every NaN counted as one: which operand's payload a NaN result keeps is
// the compiler's choice, since it may swap the operands of a sum or a product.
inline std::uint64_t bits_or_nan(double x) {
    return x != x ? std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN()) : bits(x);
}

// The polynomial c[0] + c[1]·x + … on [a, b], written with set() as a caller would.
template <class T>
numerique::polynome<T, T> make(std::vector<T> const& c, T a = T{}, T b = T{}) {
    numerique::polynome<T, T> p(static_cast<int>(c.size()) - 1, a, b);
    for (std::size_t i = 0; i < c.size(); ++i) {
        p.set(c[i], static_cast<int>(i));
    }
    return p;
}

// The text of each coefficient, "5/6" or "(5/2,-2/3)" for fractions: exact numerators and
// denominators.
template <class T, class U>
std::vector<std::string> coefficient_texts(numerique::polynome<T, U> const& p) {
    std::vector<std::string> c;
    for (int i = 0; i <= p.degre(); ++i) {
        c.push_back(text(p[i]));
    }
    return c;
}

// The protected fields of a polynomial, read from a copy.
template <class T, class U = T>
struct fields : numerique::polynome<T, U> {
    explicit fields(numerique::polynome<T, U> const& p) : numerique::polynome<T, U>(p) {}
    int degree() const { return this->n; }
    U lower() const { return this->a; }
    U upper() const { return this->b; }
    bool has_array() const { return this->coef != nullptr; }
};

template <class T, class U>
int degree(numerique::polynome<T, U> const& p) {
    return fields<T, U>(p).degree();
}

inline std::vector<std::uint64_t> coefficient_bits(numerique::polynome<double, double> const& p) {
    std::vector<std::uint64_t> c;
    for (int i = 0; i <= degree(p); ++i) {
        c.push_back(bits(p[i]));
    }
    return c;
}

template <class T>
struct lagrange_fields : numerique::lagrange<T> {
    using numerique::lagrange<T>::lagrange;
    explicit lagrange_fields(numerique::lagrange<T> const& l) : numerique::lagrange<T>(l) {}
    int points_count() const { return this->np; }
    T point(int i) const { return abscissae()[static_cast<std::size_t>(i)]; }
    T fpoint(int i) const { return this->fpoints[static_cast<std::size_t>(i)]; }
    bool has_points() const { return abscissae() != nullptr && this->fpoints != nullptr; }

private:
    // The base's array, which lagrange's accessor points() hides.
    std::unique_ptr<T[]> const& abscissae() const { return numerique::base_points<T>::points; }
};

template <class T>
struct orthogonaux_fields : numerique::orthogonaux<T> {
    using numerique::orthogonaux<T>::orthogonaux;
    explicit orthogonaux_fields(numerique::orthogonaux<T> const& o) : numerique::orthogonaux<T>(o) {}
    int points_count() const { return this->np; }
    int parameter() const { return this->param; }
    T point(int i) const { return this->points[static_cast<std::size_t>(i)]; }
    T fpoint(int i) const { return this->fpoints[static_cast<std::size_t>(i)]; }
    bool has_points() const { return this->points != nullptr && this->fpoints != nullptr; }
};

}  // namespace numerique_test
