#pragma once

// Moved to numerique/familles/orthogonaux.hpp, beside the template it specialises; this path keeps
// older includes compiling.
#include "numerique/familles/orthogonaux.hpp"
