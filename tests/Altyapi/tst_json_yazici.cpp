#include "Altyapi/json_yazici.h"

#include <QtTest>

using altyapi::Json;
using altyapi::JsonHatasi;

namespace {
// `n` nested lists, `ic` in the innermost.
QByteArray ic_ice(int n, const QByteArray& ic = {}) { return QByteArray(n, '[') + ic + QByteArray(n, ']'); }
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
