// Reading a company's Velon mapping: the old top-level name as the Velon entry, program
// names cleaned, texts trimmed, and every damaged or foreign form read as an empty mapping.
#include "Cekirdek/firma/velon_esleme.h"
#include "destek/dosya_yardim.h"
#include "gecici_kok.h"

#include <QDir>
#include <QtTest>

using namespace cekirdek;

class TstVelonEsleme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void esleme_okuma_data() {
        QTest::addColumn<QByteArray>("icerik");  // empty: no file
        QTest::addColumn<QString>("musteri_adi");
        QTest::addColumn<QString>("vergi_no");
        QTest::addColumn<QStringList>("programlar");  // "code=name" in the file's order
        QTest::addColumn<QStringList>("kimlik");      // id, name, time

        const QStringList kimliksiz{"", "", ""};
        QTest::newRow("dosya yok") << QByteArray() << "" << "" << QStringList{} << kimliksiz;
        QTest::newRow("yalnız eski müşteri adı")
            << QByteArray(R"({"musteri_adi": " ÖRNEK A.Ş. ", "vergi_no": " 1234567890 "})") << "ÖRNEK A.Ş."
            << "1234567890" << QStringList{"velon=ÖRNEK A.Ş."} << kimliksiz;
        QTest::newRow("program adı eski adı geçer")
            << QByteArray(R"({"musteri_adi": "ESKİ", "programlar": {"logo": " ORN ", "velon": "YENİ"}})") << "YENİ" << ""
            << QStringList{"logo=ORN", "velon=YENİ"} << kimliksiz;
        QTest::newRow("boş girdiler atılır")
            << QByteArray(R"({"programlar": {"": "X", "zirve": "  ", "mikro": null, "eta": 12, "logo": ["A"]}})") << ""
            << "" << QStringList{"eta=12"} << kimliksiz;
        QTest::newRow("öğrenilmiş kimlik")
            << QByteArray(R"({"musteri_adi": "A", "velon_sirket_id": " 42 ", "velon_sirket_adi": " A LTD ",
                              "velon_kimlik_zamani": "2026-05-01 10:00", "_sema": 1})")
            << "A" << "" << QStringList{"velon=A"} << QStringList{"42", "A LTD", "2026-05-01 10:00"};
        QTest::newRow("programlar nesne değil") << QByteArray(R"({"programlar": ["velon"], "musteri_adi": "A"})") << "A"
                                                << "" << QStringList{"velon=A"} << kimliksiz;
        QTest::newRow("yeni şema olduğu gibi okunur") << QByteArray(R"({"_sema": 2, "musteri_adi": "A"})") << "A" << ""
                                                      << QStringList{"velon=A"} << kimliksiz;
        QTest::newRow("bozuk JSON") << QByteArray(R"({"musteri_adi": "A")") << "" << "" << QStringList{} << kimliksiz;
        QTest::newRow("nesne değil") << QByteArray(R"(["A"])") << "" << "" << QStringList{} << kimliksiz;
    }
    void esleme_okuma() {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, musteri_adi);
        QFETCH(QString, vergi_no);
        QFETCH(QStringList, programlar);
        QFETCH(QStringList, kimlik);
        GeciciKok kok;
        const QString dizin = kok.firmalar_dizini() + "/DEMO";
        QCOMPARE(velon_gonder::_yol(dizin), dizin + "/Firma_Ozel_Kurallar/velon_gonder.json");
        if (!icerik.isEmpty()) QVERIFY(test_destek::dosya_yaz(velon_gonder::_yol(dizin), icerik));

        const velon_gonder::Esleme e = velon_gonder::esleme_oku(dizin);
        QCOMPARE(e.musteri_adi, musteri_adi);
        QCOMPARE(e.vergi_no, vergi_no);
        QStringList p;
        for (const auto& [kod, ad] : e.programlar) p << kod + "=" + ad;
        QCOMPARE(p, programlar);
        QCOMPARE((QStringList{e.sirket_id, e.sirket_adi, e.kimlik_zamani}), kimlik);
        QCOMPARE(e.program(velon_gonder::VELON), musteri_adi);
        QCOMPARE(e.bos(), musteri_adi.isEmpty() && programlar.isEmpty() && vergi_no.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstVelonEsleme)
#include "tst_velon_esleme.moc"
