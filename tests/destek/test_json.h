#pragma once
// QCOMPARE over two JSON values prints both as JSON text when they differ. Without this the
// comparison falls back on QTest's generic printer, whose overload search through the JSON
// type's conversion operators costs more to compile than the test itself.
#include <QtTest/QtTest>
#include <nlohmann/json.hpp>

namespace QTest {
template <>
inline char* toString(const nlohmann::ordered_json& deger) {
    return qstrdup(deger.dump().c_str());
}
}  // namespace QTest
