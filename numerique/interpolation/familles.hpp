#pragma once

// Moved to numerique/familles/familles.hpp, with the declarations it held in the detail headers
// beside it; this path keeps older includes compiling.
#include "numerique/familles/familles.hpp"
#include "numerique/familles/detail/coefficients.hpp"
#include "numerique/familles/detail/gauss.hpp"
#include "numerique/familles/detail/masses.hpp"
