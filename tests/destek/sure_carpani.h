#pragma once
// How many times longer a test's own time bounds are in this build. A build with AddressSanitizer
// (scripts/denetimli_test.sh) runs every program several times slower, and tests/CMakeLists.txt
// gives its tests the same multiple of their time limits; every other build keeps the bounds as
// they are written.
//
//   QVERIFY(p.waitForFinished(540000 * test_destek::SURE_CARPANI));
namespace test_destek {
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int SURE_CARPANI = 4;
#else
inline constexpr int SURE_CARPANI = 1;
#endif
} // namespace test_destek
