#pragma once

// Moved to numerique/familles/detail/recurrences.hpp; this path keeps older includes compiling.
#include "numerique/familles/detail/recurrences.hpp"
