#pragma once

// Moved to numerique/familles/orthogonaux_exact.hpp; this path keeps older includes compiling.
#include "numerique/familles/orthogonaux_exact.hpp"
