#pragma once
// The tests of one folder are linked into one program. Each file's QTEST_MAIN (or a custom
// entry written with KALEMTO_TEST_ANA) registers the file's entry under the file's name, and
// the program's main (tests/araclar/test_ana.cpp) runs the entry named by its first argument:
// `test_Altyapi tst_para -v2` runs tst_para.cpp's test class with "-v2".
#include <QtTest/QtTest>

#include "test_json.h"

namespace kalemto_test {
using Giris = int (*)(int, char**);
// Records `giris` under the base name of `dosya` (a __FILE__), with the test class's meta-object
// when the entry is QTEST_MAIN's (it names the file's test functions); returns a value to keep
// the call in a static initialiser.
int kaydet(const char* dosya, Giris giris, const QMetaObject* sinif = nullptr);
}  // namespace kalemto_test

// The names the two macros below define carry a number of their own (__COUNTER__), so files
// compiled together in one unit without a namespace of their own each keep theirs.
#define KALEMTO_TEST_AD_(ad, n) ad##n
#define KALEMTO_TEST_AD(ad, n) KALEMTO_TEST_AD_(ad, n)

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) KALEMTO_TEST_GIRISI_(__COUNTER__, TestObject, __VA_ARGS__)
#define KALEMTO_TEST_GIRISI_(n, TestObject, ...)                                                   \
    static int KALEMTO_TEST_AD(kalemto_test_girisi_, n)(int argc, char* argv[]) {                  \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                    \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] static const int KALEMTO_TEST_AD(kalemto_test_kaydi_, n) =                    \
        ::kalemto_test::kaydet(__FILE__, &KALEMTO_TEST_AD(kalemto_test_girisi_, n), &TestObject::staticMetaObject);

// A file's own entry, for a test program that also runs as a child of itself:
//   KALEMTO_TEST_ANA(int argc, char** argv) { ... return QTest::qExec(&t, argc, argv); }
#define KALEMTO_TEST_ANA(...) KALEMTO_TEST_ANA_(__COUNTER__, __VA_ARGS__)
#define KALEMTO_TEST_ANA_(n, ...)                                                                  \
    static int KALEMTO_TEST_AD(kalemto_test_ozel_girisi_, n)(__VA_ARGS__);                         \
    [[maybe_unused]] static const int KALEMTO_TEST_AD(kalemto_test_kaydi_, n) =                    \
        ::kalemto_test::kaydet(__FILE__, &KALEMTO_TEST_AD(kalemto_test_ozel_girisi_, n));          \
    static int KALEMTO_TEST_AD(kalemto_test_ozel_girisi_, n)(__VA_ARGS__)
