// The main of every test program: one program per test folder, one entry per test file.
//
//   test_<folder> <file> [QtTest arguments]    runs the file's test class
//   test_<folder> <file> --haric=<f>,<g> [QtTest arguments]
//                                              runs the class's test functions but f and g
//                                              (a file whose slow functions are CTest entries
//                                              of their own, see tests/CMakeLists.txt)
//   test_<folder> --liste                      names the files
//
// The chosen entry is also put in KALEMTO_TEST_DOSYASI, so a test that starts its own program
// as a child (applicationFilePath() with arguments of its own) reaches the same file's entry.
#include "coklu_test.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Kayit {
    kalemto_test::Giris giris = nullptr;
    const QMetaObject* sinif = nullptr;
};

std::map<std::string, Kayit>& kayitlar() {
    static std::map<std::string, Kayit> k;
    return k;
}

std::string taban_ad(const char* yol) {
    std::string s(yol);
    const auto bolu = s.find_last_of("/\\");
    if (bolu != std::string::npos) s.erase(0, bolu + 1);
    const auto nokta = s.rfind('.');
    if (nokta != std::string::npos) s.erase(nokta);
    return s;
}

int liste(FILE* cikti) {
    for (const auto& [ad, _] : kayitlar()) std::fprintf(cikti, "%s\n", ad.c_str());
    return 0;
}

// The test functions of a class in the order QtTest runs them: private slots without
// parameters or value, neither a data function nor one of the four around the tests.
std::vector<std::string> test_islevleri(const QMetaObject& sinif) {
    std::vector<std::string> l;
    for (int i = 0; i < sinif.methodCount(); ++i) {
        const QMetaMethod m = sinif.method(i);
        if (m.methodType() != QMetaMethod::Slot || m.access() != QMetaMethod::Private || m.parameterCount() != 0 ||
            m.returnMetaType().id() != QMetaType::Void)
            continue;
        const QByteArray ad = m.name();
        if (ad.isEmpty() || ad.endsWith("_data") || ad == "initTestCase" || ad == "cleanupTestCase" || ad == "init" ||
            ad == "cleanup")
            continue;
        l.push_back(ad.toStdString());
    }
    return l;
}

// "--haric=f,g" in the arguments: replaced by the names of the class's other test functions
// (kept in `adlar`). False, with the reason on standard error, when a name is no test function
// of the class or none would be left.
bool haric_tut(const Kayit& k, const std::string& dosya, std::vector<char*>& argumanlar, std::vector<std::string>& adlar) {
    static const std::string ONEK = "--haric=";
    auto it = std::find_if(argumanlar.begin(), argumanlar.end(),
                           [](const char* a) { return a && std::strncmp(a, ONEK.c_str(), ONEK.size()) == 0; });
    if (it == argumanlar.end()) return true;
    if (!k.sinif) {
        std::fprintf(stderr, "%s: --haric yalnız QTEST_MAIN girişli dosyalarda kullanılır.\n", dosya.c_str());
        return false;
    }
    std::vector<std::string> haric;
    std::string liste = std::string(*it).substr(ONEK.size());
    for (std::size_t bas = 0; bas <= liste.size();) {
        const std::size_t virgul = std::min(liste.find(',', bas), liste.size());
        if (virgul > bas) haric.push_back(liste.substr(bas, virgul - bas));
        bas = virgul + 1;
    }
    argumanlar.erase(it);
    const std::vector<std::string> hepsi = test_islevleri(*k.sinif);
    for (const std::string& h : haric) {
        if (std::find(hepsi.begin(), hepsi.end(), h) == hepsi.end()) {
            std::fprintf(stderr, "%s: --haric ile verilen '%s' bu dosyanın bir test işlevi değil.\n", dosya.c_str(), h.c_str());
            return false;
        }
    }
    for (const std::string& a : hepsi)
        if (std::find(haric.begin(), haric.end(), a) == haric.end()) adlar.push_back(a);
    if (adlar.empty()) {
        std::fprintf(stderr, "%s: --haric dosyanın bütün test işlevlerini dışarıda bırakıyor.\n", dosya.c_str());
        return false;
    }
    for (std::string& a : adlar) argumanlar.push_back(a.data());
    return true;
}

}  // namespace

int kalemto_test::kaydet(const char* dosya, Giris giris, const QMetaObject* sinif) {
    kayitlar()[taban_ad(dosya)] = Kayit{giris, sinif};
    return 1;
}

int main(int argc, char** argv) {
    auto& k = kayitlar();
    std::vector<char*> argumanlar(argv, argv + argc);
    std::string ad;
    if (argc >= 2 && std::strcmp(argv[1], "--liste") == 0) return liste(stdout);
    if (argc >= 2 && k.count(argv[1])) {
        ad = argv[1];
        argumanlar.erase(argumanlar.begin() + 1);
    } else if (const char* ortam = std::getenv("KALEMTO_TEST_DOSYASI"); ortam && k.count(ortam)) {
        ad = ortam;
    } else if (k.size() == 1) {
        ad = k.begin()->first;
    } else {
        std::fprintf(stderr, "Hangi testin çalışacağı belirtilmedi. Kullanım: %s <test> [argümanlar]\nTestler:\n",
                     argc > 0 ? argv[0] : "test");
        liste(stderr);
        return 2;
    }
    setenv("KALEMTO_TEST_DOSYASI", ad.c_str(), 1);
    // QtTest's watchdog (5 minutes a function unless set) is not rearmed when one test function
    // follows another, so it measures a long program's whole run and aborts it midway; the
    // bound of a test is CTest's timeout (20 minutes at the most here). A value given is kept.
    setenv("QTEST_FUNCTION_TIMEOUT", "1200000", 0);
    // Test mode's standard paths and settings are named after the application: each file keeps
    // its own, as when it was a program of its own.
    QCoreApplication::setApplicationName(QString::fromStdString(ad));
    std::vector<std::string> adlar;
    if (!haric_tut(k.at(ad), ad, argumanlar, adlar)) return 2;
    argumanlar.push_back(nullptr);
    int yeni_argc = int(argumanlar.size()) - 1;
    return k.at(ad).giris(yeni_argc, argumanlar.data());
}
