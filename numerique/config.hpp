#pragma once

// Every public header starts here, so that an older language mode stops on one plain line
// instead of an error deep inside a template.
#if __cplusplus < 202002L
#error "numerique needs C++20"
#endif
