// Runs every self-test of the library, one line each, and fails when any of them fails.
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace {

// A self-test returns 0 on success, so the int is turned into true for a pass, which main can
// accumulate.
bool rapporte(std::string_view routine, int resultat) {
    std::cout << routine << ": " << (resultat == 0 ? "réussi" : "échoué") << std::endl;
    return resultat == 0;
}

}  // namespace

int main() {
    using namespace numerique;

    // The template arguments choose which instantiation each member test runs in.
    polynome<double, double> reel;
    polynome<complexe<rationnel>, complexe<rationnel>> complexe_rationnel;
    rationnel fraction;

    bool reussi = rapporte("polynome<double, double>::testu_d1", reel.testu_d1());
    // &= evaluates its right side even when reussi is already false, so one failure does not stop
    // the later tests from running and printing; && would.
    reussi &= rapporte("polynome<double, double>::testu_i1", reel.testu_i1());
    reussi &= rapporte("polynome<complexe<rationnel>, complexe<rationnel>>::testu_c1",
                       complexe_rationnel.testu_c1());
    reussi &= rapporte("rationnel::testu_1", fraction.testu_1());
    reussi &= rapporte("rationnel::testu_2", fraction.testu_2());
    reussi &= rapporte("rationnel::testu_3", fraction.testu_3());
    fraction.all_testsu();
    return reussi ? EXIT_SUCCESS : EXIT_FAILURE;
}
