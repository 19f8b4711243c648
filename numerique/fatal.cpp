#include "numerique/fatal.hpp"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <utility>

namespace numerique {
namespace {

void write_and_exit(std::string_view message) {
    std::cout << message << std::endl;
    std::exit(EXIT_FAILURE);
}

using partage = std::shared_ptr<fatal_handler const>;

// A handler as set_fatal_handler returns it: a share of the one that was installed (none: the
// default). Given back to set_fatal_handler it reinstalls that very object, so swapping handlers
// to and fro never wraps one in another.
struct installe {
    partage gestionnaire;

    void operator()(std::string_view message) const {
        if (gestionnaire) {
            (*gestionnaire)(message);
        } else {
            write_and_exit(message);
        }
    }
};

// The installed handler, none for the default. The lock guards the pointer alone: fatal takes a
// share of the handler and calls it outside the lock, so that a handler may itself install
// another, and the share keeps it alive while it runs if another thread replaces it meanwhile.
struct etat {
    std::mutex verrou;
    partage gestionnaire;
};

// Never destroyed, so that misuse inside the destructor of a static object still finds it.
etat& global() {
    static etat* const e = new etat;
    return *e;
}

partage courant() {
    etat& e = global();
    std::lock_guard const garde(e.verrou);
    return e.gestionnaire;
}

}  // namespace

fatal_handler set_fatal_handler(fatal_handler handler) {
    partage nouveau;
    if (installe const* const rendu = handler.target<installe>()) {
        nouveau = rendu->gestionnaire;
    } else if (handler) {
        nouveau = std::make_shared<fatal_handler const>(std::move(handler));
    }
    // Everything that can fail to allocate is done before the exchange.
    fatal_handler precedent = installe{};
    {
        etat& e = global();
        std::lock_guard const garde(e.verrou);
        e.gestionnaire.swap(nouveau);
    }
    precedent.target<installe>()->gestionnaire = std::move(nouveau);
    return precedent;
}

void fatal(std::string_view message) {
    installe{courant()}(message);
    std::exit(EXIT_FAILURE);
}

}  // namespace numerique
