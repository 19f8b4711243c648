// Every C++ snippet of the README and of the guide under docs/ is compiled against the library, and
// run: a block fenced ```cpp is a whole program, which must exit 0 and, where an ```output block
// follows it, print exactly that; a block fenced ```cpp fragment is the body of main() in a stub
// that includes every public header. A snippet that stops compiling, or whose printed text no
// longer matches the page, fails here instead of misleading a reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct extrait {
    std::string page;  // relative to the repository, e.g. docs/series.md
    int ligne;         // of the opening fence
    bool fragment;
    std::string code;
    bool avec_sortie;
    std::string sortie;
};

// What gtest prints of a case: where it stands.
void PrintTo(extrait const& e, std::ostream* out) {
    *out << e.page << ':' << e.ligne;
}

std::vector<std::string> lignes(fs::path const& fichier) {
    std::ifstream in(fichier);
    std::vector<std::string> result;
    for (std::string l; std::getline(in, l);) {
        result.push_back(l);
    }
    return result;
}

// The text up to the closing fence, from line i + 1 on; i is left on the fence.
std::string bloc(std::vector<std::string> const& l, std::size_t& i) {
    std::string texte;
    for (++i; i < l.size() && l[i] != "```"; ++i) {
        texte += l[i] + '\n';
    }
    return texte;
}

std::vector<extrait> extraits_de(fs::path const& racine, std::string const& page) {
    std::vector<std::string> const l = lignes(racine / page);
    std::vector<extrait> result;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i] != "```cpp" && l[i] != "```cpp fragment") {
            continue;
        }
        extrait e{page, static_cast<int>(i) + 1, l[i] == "```cpp fragment", "", false, ""};
        e.code = bloc(l, i);
        // The output block may follow after blank lines, not after prose.
        std::size_t j = i + 1;
        while (j < l.size() && l[j].empty()) {
            ++j;
        }
        if (j < l.size() && l[j] == "```output") {
            e.avec_sortie = true;
            e.sortie = bloc(l, j);
            i = j;
        }
        result.push_back(std::move(e));
    }
    return result;
}

std::vector<extrait> tous_les_extraits() {
    fs::path const racine = NUMERIQUE_SOURCE_DIR;
    std::vector<std::string> pages{"README.md"};
    for (fs::directory_entry const& f : fs::directory_iterator(racine / "docs")) {
        if (f.path().extension() == ".md") {
            pages.push_back("docs/" + f.path().filename().string());
        }
    }
    std::sort(pages.begin() + 1, pages.end());
    std::vector<extrait> result;
    for (std::string const& page : pages) {
        std::vector<extrait> const e = extraits_de(racine, page);
        result.insert(result.end(), e.begin(), e.end());
    }
    return result;
}

std::string nom(testing::TestParamInfo<extrait> const& info) {
    std::string n = info.param.page + "_" + std::to_string(info.param.ligne);
    std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return n;
}

std::string lit(fs::path const& fichier) {
    std::ifstream in(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fragment inside a stub that sees every public header; its own #include lines go above main(),
// and the values it only shows to the reader need not be used.
std::string programme(extrait const& e) {
    if (!e.fragment) {
        return e.code;
    }
    std::string entetes = "#include \"tests/docs_tous_les_entetes.hpp\"\n";
    std::string corps;
    std::istringstream in(e.code);
    for (std::string l; std::getline(in, l);) {
        (l.starts_with("#include") ? entetes : corps) += l + '\n';
    }
    return "#pragma GCC diagnostic ignored \"-Wunused-variable\"\n#pragma GCC diagnostic ignored "
           "\"-Wunused-but-set-variable\"\n" +
           entetes + "\nusing namespace numerique;\n\nint main() {\n" + corps + "}\n";
}

class Extrait : public testing::TestWithParam<extrait> {};

TEST_P(Extrait, CompilesRunsAndPrintsWhatThePageShows) {
    extrait const& e = GetParam();
    fs::path const dossier = fs::path(NUMERIQUE_SNIPPETS_DIR) / nom({e, 0});
    fs::create_directories(dossier);
    fs::path const source = dossier / "extrait.cpp";
    std::ofstream(source) << programme(e);
    bool const gmp = e.code.find("numerique/numbers/gmp.hpp") != std::string::npos || e.fragment;
    std::string const compile = std::string(NUMERIQUE_SNIPPET_COMPILE) + " " + source.string() + " -o " +
                                (dossier / "extrait").string() + " " +
                                (gmp ? NUMERIQUE_SNIPPET_LIBS_GMP : NUMERIQUE_SNIPPET_LIBS) + " > " +
                                (dossier / "compilation.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0)
        << e.page << ':' << e.ligne << " does not compile:\n" << lit(dossier / "compilation.txt");
    std::string const run = (dossier / "extrait").string() + " > " + (dossier / "sortie.txt").string();
    ASSERT_EQ(std::system(run.c_str()), 0) << e.page << ':' << e.ligne << " does not exit with 0";
    if (e.avec_sortie) {
        EXPECT_EQ(lit(dossier / "sortie.txt"), e.sortie) << e.page << ':' << e.ligne << " prints otherwise";
    }
}

INSTANTIATE_TEST_SUITE_P(Docs, Extrait, testing::ValuesIn(tous_les_extraits()), nom);

// The relative targets of the Markdown links of a page, without their #anchor.
std::vector<std::string> liens(std::string const& page) {
    static std::regex const lien(R"re(\]\(([^)#:\s]*[./][^)#:\s]*)(#[^)]*)?\))re");
    std::string const contenu = lit(fs::path(NUMERIQUE_SOURCE_DIR) / page);
    std::vector<std::string> result;
    for (std::sregex_iterator i(contenu.begin(), contenu.end(), lien), fin; i != fin; ++i) {
        result.push_back((*i)[1]);
    }
    return result;
}

TEST(Guide, EveryPageIsOneClickFromTheFrontPageLinksBackAndLinksOnlyToWhatExists) {
    fs::path const racine = NUMERIQUE_SOURCE_DIR;
    std::vector<std::string> const depuis_readme = liens("README.md");
    for (std::string const& cible : depuis_readme) {
        EXPECT_TRUE(fs::exists(racine / cible)) << "README.md links to a missing " << cible;
    }
    for (fs::directory_entry const& f : fs::directory_iterator(racine / "docs")) {
        if (f.path().extension() != ".md") {
            continue;
        }
        std::string const page = "docs/" + f.path().filename().string();
        EXPECT_NE(std::find(depuis_readme.begin(), depuis_readme.end(), page), depuis_readme.end())
            << page << " is not linked from the front page";
        std::vector<std::string> const d = liens(page);
        EXPECT_NE(std::find(d.begin(), d.end(), "../README.md"), d.end()) << page << " does not link back";
        for (std::string const& cible : d) {
            EXPECT_TRUE(fs::exists(f.path().parent_path() / cible)) << page << " links to a missing " << cible;
        }
    }
}

}  // namespace
