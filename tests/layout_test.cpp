// The library's floors, read from its sources: each folder of numerique/ is a subject on a floor,
// and a file includes only its own floor and those below (series and quadrature stand side by
// side, neither using the other); no circle runs between units, a header and the compiled file of
// the same name counting as one unit; and nothing includes the forwarding headers left at old
// paths, which exist for users' older includes only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path const racine = NUMERIQUE_SOURCE_DIR;

// The floor of each folder under numerique/: the top (fatal, fils, config) and its detail at 0.
std::map<std::string, int> const etages{{"", 0},           {"detail", 0},   {"numbers", 1},
                                        {"polynomials", 2}, {"interpolation", 3}, {"familles", 4},
                                        {"series", 5},      {"quadrature", 5}};

// numerique/familles/detail/gauss.hpp → familles.
std::string sujet(std::string const& chemin) {
    fs::path const p = fs::path(chemin).lexically_relative("numerique");
    std::string const premier = p.begin()->string();
    return p.has_parent_path() ? premier : "";
}

// The unit a file belongs to: its folder and stem, so that gauss.hpp and gauss.cpp are one.
std::string unite(std::string const& chemin) {
    fs::path const p(chemin);
    std::string dossier = p.parent_path().string();
    if (p.parent_path().filename() == "detail") {
        dossier = p.parent_path().parent_path().string();
    }
    return dossier + "/" + p.stem().string();
}

std::string texte(fs::path const& fichier) {
    std::ifstream in(fichier);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool transmet(std::string const& contenu) {
    return contenu.find("// Moved to numerique/") != std::string::npos;
}

std::vector<std::string> inclusions(std::string const& contenu) {
    static std::regex const inclusion(R"re(#include "(numerique/[^"]+)")re");
    std::vector<std::string> result;
    for (std::sregex_iterator i(contenu.begin(), contenu.end(), inclusion), fin; i != fin; ++i) {
        result.push_back((*i)[1]);
    }
    return result;
}

// Every source under a folder of the repository, by its path from the root.
std::map<std::string, std::string> sources(std::string const& dossier) {
    std::map<std::string, std::string> result;
    for (fs::directory_entry const& f : fs::recursive_directory_iterator(racine / dossier)) {
        std::string const ext = f.path().extension().string();
        if (f.is_regular_file() && (ext == ".hpp" || ext == ".cpp" || ext == ".inc")) {
            result[fs::relative(f.path(), racine).generic_string()] = texte(f.path());
        }
    }
    return result;
}

std::set<std::string> forwarding() {
    std::set<std::string> result;
    for (auto const& [chemin, contenu] : sources("numerique")) {
        if (transmet(contenu)) {
            result.insert(chemin);
        }
    }
    return result;
}

TEST(Layout, EveryFileIncludesOnlyItsFloorAndThoseBelow) {
    std::set<std::string> const anciens = forwarding();
    for (auto const& [chemin, contenu] : sources("numerique")) {
        if (anciens.contains(chemin)) {
            continue;
        }
        std::string const s = sujet(chemin);
        ASSERT_TRUE(etages.contains(s)) << chemin << " lies in a folder without a floor";
        for (std::string const& h : inclusions(contenu)) {
            std::string const t = sujet(h);
            ASSERT_TRUE(etages.contains(t)) << chemin << " includes " << h;
            EXPECT_TRUE(etages.at(t) < etages.at(s) || t == s || etages.at(t) == 0)
                << chemin << " (" << s << ") includes " << h << " (" << t << "), on a floor above or beside";
        }
    }
}

TEST(Layout, NoCircleBetweenUnits) {
    std::set<std::string> const anciens = forwarding();
    std::map<std::string, std::set<std::string>> utilise;
    for (auto const& [chemin, contenu] : sources("numerique")) {
        if (anciens.contains(chemin)) {
            continue;
        }
        for (std::string const& h : inclusions(contenu)) {
            if (unite(h) != unite(chemin)) {
                utilise[unite(chemin)].insert(unite(h));
            }
        }
    }
    // Depth-first, each unit grey while its descendants are read: reaching a grey one closes a
    // circle, which the message spells out.
    std::map<std::string, int> couleur;
    std::vector<std::string> chemin;
    std::string cercle;
    std::function<void(std::string const&)> visite = [&](std::string const& u) {
        couleur[u] = 1;
        chemin.push_back(u);
        for (std::string const& v : utilise[u]) {
            if (couleur[v] == 1 && cercle.empty()) {
                for (std::string const& w : chemin) {
                    cercle += w + " → ";
                }
                cercle += v;
            } else if (couleur[v] == 0) {
                visite(v);
            }
        }
        chemin.pop_back();
        couleur[u] = 2;
    };
    for (auto const& [u, _] : utilise) {
        if (couleur[u] == 0) {
            visite(u);
        }
    }
    EXPECT_EQ(cercle, "");
}

TEST(Layout, NothingIncludesAForwardingHeader) {
    std::set<std::string> const anciens = forwarding();
    ASSERT_FALSE(anciens.empty());
    for (std::string const dossier : {"numerique", "tests", "bench", "fuzz", "examples", "demo"}) {
        for (auto const& [chemin, contenu] : sources(dossier)) {
            if (anciens.contains(chemin)) {
                continue;
            }
            for (std::string const& h : inclusions(contenu)) {
                EXPECT_FALSE(anciens.contains(h)) << chemin << " includes the old path " << h;
            }
        }
    }
}

}  // namespace
