#include "Altyapi/json_yazici.h"

#include <QtTest>

using altyapi::Json;
using altyapi::JsonHatasi;

namespace {
// `n` nested lists, `ic` in the innermost.
QByteArray ic_ice(int n, const QByteArray& ic = {}) { return QByteArray(n, '[') + ic + QByteArray(n, ']'); }

// An object of `n` members "k0".."k<n-1>" (values 0..n-1), then `ek` as further members.
QByteArray uzun_nesne(int n, const QByteArray& ek = {}) {
    QByteArray b = "{";
    for (int i = 0; i < n; ++i) b += (i ? "," : "") + QByteArray("\"k") + QByteArray::number(i) + "\":" + QByteArray::number(i);
    return b + ek + "}";
}
} // namespace

class TstJsonYazici : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Where a text breaks, said in Turkish: line and column (in characters), never the
    // parser's English text, which stays in `teknik` for the log.
    void bozuk_metin_data() {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("fazla virgül") << QByteArray("{\n\"a\": 1,\n}") << "satır 3, sütun 1: söz dizimi hatası";
        QTest::newRow("yarım nesne") << QByteArray("{\"a\": [1, 2")
                                     << "satır 1, sütun 12: metin yarıda bitiyor (kapanmamış parantez ya da tırnak)";
        QTest::newRow("sütun karakter sayar") << QByteArray("{\"ğüş\": tru}") << "satır 1, sütun 12: söz dizimi hatası";
        QTest::newRow("CR LF satırları") << QByteArray("{\r\n \"a\": x\r\n}") << "satır 2, sütun 7: söz dizimi hatası";
        QTest::newRow("sonda fazlalık") << QByteArray("[1] x") << "satır 1, sütun 5: söz dizimi hatası";
        QTest::newRow("boş") << QByteArray("") << "içerik boş, JSON değeri yok";
        QTest::newRow("yalnız boşluk") << QByteArray(" \r\n\t") << "içerik boş, JSON değeri yok";
        QTest::newRow("taşan sayı") << QByteArray("[1e400]") << "okunamayan değer (ör. sınırı aşan bir sayı)";
        QTest::newRow("çok derin") << QByteArray("{\"a\":\n") + ic_ice(64) + "}"
                                   << "satır 2, sütun 64: liste/nesne iç içe 64 düzeyden derin";
    }
    void bozuk_metin() {
        QFETCH(QByteArray, metin);
        QFETCH(QString, aciklama);
        JsonHatasi h;
        QVERIFY(!altyapi::json_coz(metin, &h));
        QCOMPARE(h.aciklama(), aciklama);
        QVERIFY(!h.aciklama().contains(QLatin1String("json.exception")));
        if (h.tur != JsonHatasi::Tur::derin) QVERIFY(h.teknik.contains(QLatin1String("json.exception")));
        // The text-only form gives the same Turkish description.
        QString metin_hata;
        QVERIFY(!altyapi::json_coz(metin, &metin_hata));
        QCOMPARE(metin_hata, aciklama);
    }

    // A text is read as the JSON library reads it, members in the order written: numbers of
    // every kind, texts, empty and nested objects and lists, long objects; a repeated key keeps
    // the place of its first appearance and the value of its last, in a short object and in a
    // long one alike.
    void kutuphane_gibi_okur_data() {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QByteArray>("beklenen");  // compact text of the value; empty: as the library reads it
        QTest::newRow("sayılar") << QByteArray("[0, -5, 18446744073709551615, -9223372036854775808, 1.5e3, 0.1]") << QByteArray();
        QTest::newRow("metinler") << QByteArray(R"({"ğ": "ş\u00e7\n", "": ""})") << QByteArray();
        QTest::newRow("yalın değer") << QByteArray(" true ") << QByteArray("true");
        QTest::newRow("boşlar") << QByteArray(R"({"a": {}, "b": [], "c": [{}, [[]], null]})") << QByteArray();
        QTest::newRow("sıra yazıldığı gibi") << QByteArray(R"({"z": 1, "a": {"y": [1, {"b": 2, "a": 3}], "x": false}})")
                                             << QByteArray(R"({"z":1,"a":{"y":[1,{"b":2,"a":3}],"x":false}})");
        QTest::newRow("kısa nesnede tekrar") << QByteArray(R"({"a": 1, "b": 2, "a": {"c": 3}})")
                                             << QByteArray(R"({"a":{"c":3},"b":2})");
        QTest::newRow("iç nesnede tekrar") << QByteArray(R"([{"x": [1], "x": [2, 3]}, {"x": 0}])")
                                           << QByteArray(R"([{"x":[2,3]},{"x":0}])");
        QTest::newRow("uzun nesne") << uzun_nesne(3000) << QByteArray();
        QTest::newRow("uzun nesnede tekrar") << uzun_nesne(40, R"(,"k3":"son","k39":[],"yeni":1)")
                                             << QByteArray();
    }
    void kutuphane_gibi_okur() {
        QFETCH(QByteArray, metin);
        QFETCH(QByteArray, beklenen);
        const auto j = altyapi::json_coz(metin);
        QVERIFY(j);
        const Json kutuphane = Json::parse(metin.constData(), metin.constData() + metin.size());
        QCOMPARE(QByteArray::fromStdString(j->dump()), QByteArray::fromStdString(kutuphane.dump()));
        QVERIFY(*j == kutuphane);
        if (!beklenen.isEmpty()) QCOMPARE(QByteArray::fromStdString(j->dump()), beklenen);
        if (QTest::currentDataTag() == QLatin1String("uzun nesnede tekrar")) {
            QCOMPARE(j->size(), size_t(41));
            QCOMPARE(j->begin().key(), std::string("k0"));
            QCOMPARE((*j)["k3"], Json("son"));
            QCOMPARE(std::next(j->begin(), 3).key(), std::string("k3"));
            QCOMPARE(std::prev(j->end()).key(), std::string("yeni"));
        }
    }

    // One depth limit for every reader: 64 levels read, the 65th is refused before parsing,
    // brackets inside strings do not count, and a text nested 200,000 deep is refused
    // instead of exhausting the stack when the value is copied.
    void derinlik_siniri() {
        const auto sinirda = altyapi::json_coz(ic_ice(altyapi::JSON_DERINLIK_SINIRI, "1"));
        QVERIFY(sinirda);
        Json kopya = *sinirda;
        QCOMPARE(kopya, *sinirda);

        JsonHatasi h;
        QVERIFY(!altyapi::json_coz(ic_ice(altyapi::JSON_DERINLIK_SINIRI + 1), &h));
        QCOMPARE(h.tur, JsonHatasi::Tur::derin);
        QCOMPARE(h.sutun, qsizetype(65));

        const QByteArray metinde = "[\"" + QByteArray(1000, '[') + "\\\"" + QByteArray(1000, '{') + "\"]";
        const auto j = altyapi::json_coz(metinde);
        QVERIFY(j);
        QCOMPARE((*j)[0].get<std::string>().size(), size_t(2001));

        QVERIFY(!altyapi::json_coz(ic_ice(200000), &h));
        QCOMPARE(h.tur, JsonHatasi::Tur::derin);
        QVERIFY(!altyapi::json_coz(QByteArray(200000, '{'), &h));
        QCOMPARE(h.tur, JsonHatasi::Tur::derin);
    }
};

QTEST_GUILESS_MAIN(TstJsonYazici)
#include "tst_json_yazici.moc"
