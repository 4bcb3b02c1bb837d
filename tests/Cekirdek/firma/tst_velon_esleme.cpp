// Reading a company's Velon mapping: the old top-level name as the Velon entry, program
// names cleaned, texts trimmed, and every damaged or foreign form read as an empty mapping.
// Writing it: the file's rules (no file without a name or tax number, no id without a Velon
// name, a changed Velon name drops the id) over one table of stored files and writes.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "destek/dosya_yardim.h"
#include "gecici_kok.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

using namespace cekirdek;

// Both tests are driven by tables: a _data slot fills the rows, and the slot without that suffix
// runs once for each. The running slot builds a new GeciciKok each time, so no row sees a file
// left by another.
class TstVelonEsleme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void esleme_okuma_data() {
        QTest::addColumn<QByteArray>("icerik");  // empty: no file
        QTest::addColumn<QString>("musteri_adi");
        QTest::addColumn<QString>("vergi_no");
        QTest::addColumn<QStringList>("programlar");  // "code=name" in the file's order
        QTest::addColumn<QStringList>("kimlik");      // id, name, time

        // The reading test compares the id, its name and its time as a list of three, so "no id"
        // has to be three empty texts. An empty list would not match.
        const QStringList kimliksiz{"", "", ""};
        QTest::newRow("dosya yok") << QByteArray() << "" << "" << QStringList{} << kimliksiz;
        QTest::newRow("yalnız eski müşteri adı")
            << QByteArray(R"({"musteri_adi": " ÖRNEK A.Ş. ", "vergi_no": " 1234567890 "})") << "ÖRNEK A.Ş."
            << "1234567890" << QStringList{"velon=ÖRNEK A.Ş."} << kimliksiz;
        // The velon entry under programlar wins over the old top-level name, so "ESKİ" is not seen
        // anywhere in the result.
        QTest::newRow("program adı eski adı geçer")
            << QByteArray(R"({"musteri_adi": "ESKİ", "programlar": {"logo": " ORN ", "velon": "YENİ"}})") << "YENİ" << ""
            << QStringList{"logo=ORN", "velon=YENİ"} << kimliksiz;
        // An empty code, a blank name, null and a list are dropped, but the number 12 is kept as
        // the text "12". Being readable as text is what counts, not being a JSON string.
        QTest::newRow("boş girdiler atılır")
            << QByteArray(R"({"programlar": {"": "X", "zirve": "  ", "mikro": null, "eta": 12, "logo": ["A"]}})") << ""
            << "" << QStringList{"eta=12"} << kimliksiz;
        QTest::newRow("öğrenilmiş kimlik")
            << QByteArray(R"({"musteri_adi": "A", "velon_sirket_id": " 42 ", "velon_sirket_adi": " A LTD ",
                              "velon_kimlik_zamani": "2026-05-01 10:00", "_sema": 1})")
            << "A" << "" << QStringList{"velon=A"} << QStringList{"42", "A LTD", "2026-05-01 10:00"};
        // A programlar value of the wrong type is passed over without spoiling the rest: the old
        // name still supplies the velon entry.
        QTest::newRow("programlar nesne değil") << QByteArray(R"({"programlar": ["velon"], "musteri_adi": "A"})") << "A"
                                                << "" << QStringList{"velon=A"} << kimliksiz;
        // Reading accepts a higher _sema, while the last row of the writing table shows that
        // writing over such a file is refused.
        QTest::newRow("yeni şema olduğu gibi okunur") << QByteArray(R"({"_sema": 2, "musteri_adi": "A"})") << "A" << ""
                                                      << QStringList{"velon=A"} << kimliksiz;
        // The closing brace is missing. The name before the break is readable by eye, yet nothing
        // of it may be taken over.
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
        // The path is spelled out here because every other step asks _yol for it; without this
        // check a moved file would go unnoticed.
        QCOMPARE(velon_gonder::_yol(dizin), dizin + "/Firma_Ozel_Kurallar/velon_gonder.json");
        if (!icerik.isEmpty()) QVERIFY(test_destek::dosya_yaz(velon_gonder::_yol(dizin), icerik));

        const velon_gonder::Esleme e = velon_gonder::esleme_oku(dizin);
        QCOMPARE(e.musteri_adi, musteri_adi);
        QCOMPARE(e.vergi_no, vergi_no);
        QStringList p;
        // Joining code and name into one text lets a single list comparison cover the codes, the
        // names and their order.
        for (const auto& [kod, ad] : e.programlar) p << kod + "=" + ad;
        QCOMPARE(p, programlar);
        QCOMPARE((QStringList{e.sirket_id, e.sirket_adi, e.kimlik_zamani}), kimlik);
        // The customer name and the velon program are two views of one value, so the same column
        // is expected from both, also when it is empty.
        QCOMPARE(e.program(velon_gonder::VELON), musteri_adi);
        // The mapping counts as empty when name, programs and tax number are all missing. In the
        // row that keeps only "eta=12" the name and tax number are empty, but bos() must still be
        // false.
        QCOMPARE(e.bos(), musteri_adi.isEmpty() && programlar.isEmpty() && vergi_no.isEmpty());
    }

    // One write on a stored file (empty: none). `islem` is "kaydet" (programs "code=name",
    // tax number), "yaz" (the Velon name in `ad`, tax number) or "kimlik" (id in `ad`, name
    // in `ad2`). `sonra` is the file afterwards (empty: no file), its time as "*".
    void esleme_yazma_data() {
        QTest::addColumn<QByteArray>("once");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QStringList>("programlar");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("ad2");
        QTest::addColumn<QString>("vergi_no");
        QTest::addColumn<bool>("sonuc");
        QTest::addColumn<QByteArray>("sonra");
        QTest::addColumn<bool>("zaman_ayni");  // the file's modification time did not move

        // Starting point for most rows: a name, a second program and a learned id, so a row can
        // show which of the three a write touches.
        const QByteArray kimlikli =
            R"({"musteri_adi": "ÖRNEK", "vergi_no": "111", "programlar": {"velon": "ÖRNEK", "logo": "ORN"},
                "velon_sirket_id": "42", "velon_sirket_adi": "ÖRNEK LTD", "velon_kimlik_zamani": "2026-01-02 03:04",
                "_sema": 1})";
        // A file with nothing but a tax number still carries the full set of keys, with empty
        // values. Two rows use it, once as the result of a write and once as the stored file.
        const QByteArray yalniz_vergi =
            R"({"musteri_adi": "", "vergi_no": "111", "programlar": {}, "velon_sirket_id": "",
                "velon_sirket_adi": "", "velon_kimlik_zamani": "", "_sema": 1})";

        // The four entries cover trimming and dropping: "logo= ORN " becomes ORN, while the blank
        // name of zirve and the entry without a code vanish. The customer name is filled from the
        // velon entry.
        QTest::newRow("yeni dosya, anahtarlar sırayla")
            << QByteArray() << "kaydet" << QStringList{"logo= ORN ", "velon= ÖRNEK ", "zirve=  ", "=X"} << "" << ""
            << " 111 " << true
            << QByteArray(R"({"musteri_adi": "ÖRNEK", "vergi_no": "111", "programlar": {"logo": "ORN", "velon": "ÖRNEK"},
                "velon_sirket_id": "", "velon_sirket_adi": "", "velon_kimlik_zamani": "", "_sema": 1})")
            << false;
        QTest::newRow("yalnız vergi no: boş müşteri adı")
            << QByteArray() << "kaydet" << QStringList{} << "" << "" << "111" << true << yalniz_vergi << false;
        // Blanks count as empty, so the velon name and the tax number are both gone after
        // trimming. Deleting the file is a successful save, hence true.
        QTest::newRow("ad ve vergi no boş: dosya silinir")
            << kimlikli << "kaydet" << QStringList{"velon=  "} << "" << "" << " " << true << QByteArray() << false;
        QTest::newRow("dosya yokken boş kayıt") << QByteArray() << "kaydet" << QStringList{} << "" << "" << "" << true
                                                << QByteArray() << false;
        // The name is compared after trimming: " ÖRNEK " equals the stored "ÖRNEK", so the id
        // survives although the tax number changes from 111 to 222.
        QTest::newRow("aynı ad, yeni vergi no: kimlik kalır")
            << kimlikli << "yaz" << QStringList{} << " ÖRNEK " << "" << "222" << true
            << QByteArray(R"({"musteri_adi": "ÖRNEK", "vergi_no": "222", "programlar": {"velon": "ÖRNEK", "logo": "ORN"},
                "velon_sirket_id": "42", "velon_sirket_adi": "ÖRNEK LTD", "velon_kimlik_zamani": "2026-01-02 03:04",
                "_sema": 1})")
            << false;
        // The velon entry is replaced in its place, ahead of logo. The result is compared with its
        // key order, so appending it at the end would fail.
        QTest::newRow("ad değişir: kimlik düşer, diğer programlar kalır")
            << kimlikli << "yaz" << QStringList{} << "YENİ AD" << "" << "111" << true
            << QByteArray(R"({"musteri_adi": "YENİ AD", "vergi_no": "111", "programlar": {"velon": "YENİ AD", "logo": "ORN"},
                "velon_sirket_id": "", "velon_sirket_adi": "", "velon_kimlik_zamani": "", "_sema": 1})")
            << false;
        // "kaydet" replaces the whole program list, unlike "yaz", which changes the velon entry
        // alone. Leaving velon out therefore removes the name, and the id with it.
        QTest::newRow("kaydet velon adını düşürür: kimlik de düşer")
            << kimlikli << "kaydet" << QStringList{"logo=ORN"} << "" << "" << "111" << true
            << QByteArray(R"({"musteri_adi": "", "vergi_no": "111", "programlar": {"logo": "ORN"},
                "velon_sirket_id": "", "velon_sirket_adi": "", "velon_kimlik_zamani": "", "_sema": 1})")
            << false;
        // A blank name makes "yaz" return false and leave the file as it was, even with a blank
        // tax number; deleting is left to "kaydet".
        QTest::newRow("boş ad yazılmaz") << kimlikli << "yaz" << QStringList{} << "  " << "" << "" << false << kimlikli
                                         << true;
        QTest::newRow("kimlik: müşteri adı yok") << yalniz_vergi << "kimlik" << QStringList{} << "42" << "X" << ""
                                                 << false << yalniz_vergi << true;
        // An id cannot create the file. The last column has no effect here, since the test returns
        // early when no file is expected.
        QTest::newRow("kimlik: dosya yok") << QByteArray() << "kimlik" << QStringList{} << "42" << "X" << "" << false
                                           << QByteArray() << false;
        QTest::newRow("kimlik: boş kimlik") << kimlikli << "kimlik" << QStringList{} << "  " << "Y" << "" << false
                                            << kimlikli << true;
        // " 42 " is the stored id after trimming and no name is given, so nothing would change.
        // The call still reports success, but without rewriting the file or renewing the time.
        QTest::newRow("kimlik: aynısı, ad verilmeden: dosyaya dokunulmaz")
            << kimlikli << "kimlik" << QStringList{} << " 42 " << "" << "" << true << kimlikli << true;
        QTest::newRow("kimlik: yeni kimlik zamanla yazılır")
            << kimlikli << "kimlik" << QStringList{} << "77" << " ÖRNEK TİC " << "" << true
            << QByteArray(R"({"musteri_adi": "ÖRNEK", "vergi_no": "111", "programlar": {"velon": "ÖRNEK", "logo": "ORN"},
                "velon_sirket_id": "77", "velon_sirket_adi": "ÖRNEK TİC", "velon_kimlik_zamani": "*", "_sema": 1})")
            << false;
        // A missing name does not clear the stored one, but the time is renewed because the id
        // changed from 42 to 43.
        QTest::newRow("kimlik: yeni kimlik adsız: saklı ad kalır")
            << kimlikli << "kimlik" << QStringList{} << "43" << "" << "" << true
            << QByteArray(R"({"musteri_adi": "ÖRNEK", "vergi_no": "111", "programlar": {"velon": "ÖRNEK", "logo": "ORN"},
                "velon_sirket_id": "43", "velon_sirket_adi": "ÖRNEK LTD", "velon_kimlik_zamani": "*", "_sema": 1})")
            << false;
        QTest::newRow("yeni şemanın dosyası ezilmez")
            << QByteArray(R"({"musteri_adi": "A", "_sema": 2})") << "yaz" << QStringList{} << "B" << "" << "" << false
            << QByteArray(R"({"musteri_adi": "A", "_sema": 2})") << true;
    }
    void esleme_yazma() {
        QFETCH(QByteArray, once);
        QFETCH(QString, islem);
        QFETCH(QStringList, programlar);
        QFETCH(QString, ad);
        QFETCH(QString, ad2);
        QFETCH(QString, vergi_no);
        QFETCH(bool, sonuc);
        QFETCH(QByteArray, sonra);
        QFETCH(bool, zaman_ayni);
        GeciciKok kok;
        const QString dizin = kok.firmalar_dizini() + "/DEMO";
        QVERIFY(QDir().mkpath(dizin));
        const QString yol = velon_gonder::_yol(dizin);
        // A rewrite would set the modification time to now. Three days back is far enough that it
        // cannot be mistaken for the old time.
        const QDateTime eski_zaman = QDateTime::currentDateTime().addDays(-3);
        if (!once.isEmpty()) {
            const auto j = altyapi::json_coz(once, static_cast<QString*>(nullptr));
            QVERIFY(j);
            // The stored file as the store writes it, dated in the past.
            QVERIFY(test_destek::dosya_yaz(yol, altyapi::json_metni(*j, 1)));
            // QFile needs an open file to set its time, and ReadWrite keeps the content where
            // WriteOnly alone would truncate it. The block closes the file before the store is
            // called.
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(eski_zaman, QFileDevice::FileModificationTime));
        }
        const QByteArray once_bayt = test_destek::dosya_oku(yol);

        velon_gonder::Programlar p;
        // The code is the part before the first "=", the name everything after it. "=X" gives an
        // empty code and "velon=  " a name of two blanks, untrimmed, so the cleaning is left to
        // the store.
        for (const QString& g : programlar) p.append({g.section('=', 0, 0), g.section('=', 1)});
        bool r = false;
        if (islem == "kaydet") r = velon_gonder::esleme_kaydet(dizin, p, vergi_no);
        else if (islem == "yaz") r = velon_gonder::esleme_yaz(dizin, ad, vergi_no);
        else r = velon_gonder::kimlik_yaz(dizin, ad, ad2);
        QCOMPARE(r, sonuc);

        if (sonra.isEmpty()) {
            QVERIFY(!QFileInfo::exists(yol));
            QVERIFY(velon_gonder::esleme_oku(dizin).bos());
            return;
        }
        const auto yazilan = altyapi::json_coz(test_destek::dosya_oku(yol), static_cast<QString*>(nullptr));
        QVERIFY(yazilan && yazilan->is_object());
        altyapi::Json gercek = *yazilan;
        const auto beklenen = altyapi::json_coz(sonra, static_cast<QString*>(nullptr));
        QVERIFY(beklenen);
        if (beklenen->value("velon_kimlik_zamani", "") == "*") {
            const QString z = altyapi::qs(gercek.value("velon_kimlik_zamani", ""));
            // The time comes from the clock, so its shape is checked, as in "2026-01-02 03:04". It
            // is then replaced by "*" so that the whole file can be compared below.
            QVERIFY2(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$").match(z).hasMatch(), qPrintable(z));
            gercek["velon_kimlik_zamani"] = "*";
        }
        // Dumping both sides removes differences in white space but keeps the key order, so a
        // reordered file fails here.
        QCOMPARE(QString::fromStdString(gercek.dump()), QString::fromStdString(beklenen->dump()));
        // Equal bytes alone would not reveal a rewrite with the same content; the old modification
        // time does. It is compared in whole seconds, because file systems differ in how finely
        // they store it.
        if (zaman_ayni) {
            QCOMPARE(test_destek::dosya_oku(yol), once_bayt);
            QCOMPARE(QFileInfo(yol).lastModified().toSecsSinceEpoch(), eski_zaman.toSecsSinceEpoch());
        } else {
            // What the store writes: one-space indents and a final newline.
            const QByteArray bayt = test_destek::dosya_oku(yol);
            // The line break, exactly one blank and the quote must follow each other, so compact
            // output or a wider indent fails.
            QVERIFY(bayt.startsWith("{") && bayt.endsWith("\n") && bayt.contains("\n \"musteri_adi\""));
        }
    }
};

QTEST_GUILESS_MAIN(TstVelonEsleme)
#include "tst_velon_esleme.moc"
