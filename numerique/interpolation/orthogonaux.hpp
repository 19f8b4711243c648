#pragma once

// Moved to numerique/familles/orthogonaux.hpp; this path keeps older includes compiling.
#include "numerique/familles/orthogonaux.hpp"
