// The main of every test program: one program per test folder, one entry per test file.
//
//   test_<folder> <file> [QtTest arguments]    runs the file's test class
//   test_<folder> --liste                      names the files
//
// The chosen entry is also put in KALEMTO_TEST_DOSYASI, so a test that starts its own program
// as a child (applicationFilePath() with arguments of its own) reaches the same file's entry.
#include "coklu_test.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, kalemto_test::Giris>& kayitlar() {
    static std::map<std::string, kalemto_test::Giris> k;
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

}  // namespace

int kalemto_test::kaydet(const char* dosya, Giris giris) {
    kayitlar()[taban_ad(dosya)] = giris;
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
    argumanlar.push_back(nullptr);
    int yeni_argc = int(argumanlar.size()) - 1;
    return k.at(ad)(yeni_argc, argumanlar.data());
}
