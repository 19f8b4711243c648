#pragma once

// Moved to numerique/polynomials/base_points.hpp; this path keeps older includes compiling.
#include "numerique/polynomials/base_points.hpp"
