// The output listing: which files list and as what (kind, period, codes, label), the badge of
// an audited output and of an overdraft voucher with every sentence, the card summary, the
// upload status, the order, the depot copies refreshed by the listing and the names that may
// stay in the depot, the last reconciliation and the file count of a folder.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/sablon_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// The fixed company code and its two account codes; the rule files, the output names and the
// expected values of the tests below all rest on these three strings.
const QString F = QStringLiteral("DEMO");
const QString ANA = QStringLiteral("102.01.001");
const QString IKINCI = QStringLiteral("102.01.012");

// Sets a file's modification time and keeps its content, since ReadWrite does not truncate. A
// missing file would be created empty. Any write after this call moves the time again, so call it
// last.
bool zaman_koy(const QString& yol, const QDateTime& t) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadWrite)) return false;
    const bool tamam = f.setFileTime(t, QFileDevice::FileModificationTime);
    f.close();
    return tamam;
}

// DEMO with a main and an extra bank account, a chart and statements, all older than T.
struct Ortam {
    // Declared before `f`, so the temporary root exists when the company is built in it and is
    // destroyed after it.
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    // One hour ahead of the clock. Whatever the code under test writes during a run gets the real
    // time and so stays older than an output stamped around T.
    QDateTime T = QDateTime::currentDateTime().addSecs(3600);

    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        // The helpers return the path they wrote; collecting the paths lets one loop date all
        // inputs alike.
        const QStringList yollar = {
            f->kural_yaz(FirmaKurucu::ana_kural(ANA, QStringLiteral("Ana Banka - TR00 0001"), QStringLiteral("320.99"), F)),
            f->kural_yaz(FirmaKurucu::ana_kural(IKINCI, QStringLiteral("İkinci Banka (Şube) - TR01"), QStringLiteral("320.99"), F,
                                                QStringLiteral("B")),
                         QStringLiteral("banka_aktarim_kurallari_ikinci.json")),
            f->dosya_yaz(QStringLiteral("Hesap_Plani/hesap_plani_demo.xlsx"), "plan"),
            f->dosya_yaz(QStringLiteral("Banka_Ekstresi/hesap_hareketleri.xlsx"), "ekstre"),
            f->dosya_yaz(QStringLiteral("Banka_Ekstresi/102.01.012/hesap_hareketleri.xlsx"), "ekstre"),
            f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json"),
                        Json{{"banka", "Ana Banka (Merkez) - TR00 0001"}, {"banka_hesabi", {{"kod", ANA.toStdString()}}}}),
        };
        // Inputs lie ten minutes before T. An output stays newer than them as long as its `saniye`
        // is above -600; the lowest offset used below is -100.
        for (const QString& y : yollar) zaman_koy(y, T.addSecs(-600));
    }
    QString dizin() const { return f->dizin(); }
    // A file in Fis_Raporu/ (no valid workbook) at T + `saniye`.
    QString cikti(const QString& ad, int saniye = 0) const {
        // The content is plain text, so everything a test expects of such an output comes from its
        // name, its time and the records, not from cells. The time is set after the write, which
        // would otherwise reset it.
        const QString y = f->dosya_yaz(QStringLiteral("Fis_Raporu/") + ad, "fis");
        zaman_koy(y, T.addSecs(saniye));
        return y;
    }
    // Runs a full listing on every call, so it also refreshes the depot copies and reads the
    // current files and records. A result fetched earlier keeps its old values; call again after
    // changing a file. Gives nullopt when the name is not listed.
    std::optional<firma::Cikti> bul(const QString& ad) const {
        for (const firma::Cikti& c : firma::ciktilar(F))
            if (QFileInfo(c.yol).fileName() == ad) return c;
        return std::nullopt;
    }
};

// Keeps the order of the listing, so comparing the result checks the sorting as well as the
// membership.
QStringList adlar(const QList<firma::Cikti>& l) {
    QStringList s;
    for (const auto& c : l) s << QFileInfo(c.yol).fileName();
    return s;
}

} // namespace

// Qt Test runs each private slot, and a slot ending in `_data` supplies the rows for the slot of
// the same name. Tests that need a company build their own Ortam, once per row where there are
// rows, so no files carry over.
class TstFirmaCiktilar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // `hesap_kodu` is the code written in the file name, empty without one; `hesap` is the account
    // the output is assigned to. For bank and POS outputs without a code the two differ: ""
    // against 102.01.001. `yayin` is the name of the depot copy.
    void listelenenler_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QString>("hesap_kodu");
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("yayin");
        const QString bt = QStringLiteral("Banka Aktarım Şablonu");
        // A period may span two months and is kept whole. The depot name gains the bank name and
        // the account code: "Ana Banka - TR00 0001" is cut before " - " and its space becomes an
        // underscore, giving Ana_Banka.
        QTest::newRow("ana hesap") << "DEMO_banka_aktarim_2026-04_2026-06.xlsx" << "banka" << "2026-04_2026-06" << ""
                                   << ANA << bt << "DEMO_Ana_Banka_banka_aktarim_2026-04_2026-06__102.01.001.xlsx";
        // A code in the name also goes into the label. The bank name loses its bracketed part too:
        // "İkinci Banka (Şube) - TR01" becomes İkinci_Banka.
        QTest::newRow("ek hesap") << "DEMO_banka_aktarim_2026-04__102.01.012.xlsx" << "banka" << "2026-04" << IKINCI << IKINCI
                                  << "Banka Aktarım Şablonu · 102.01.012" << "DEMO_İkinci_Banka_banka_aktarim_2026-04__102.01.012.xlsx";
        // Without a period its part is left out of the depot name, with no placeholder in its
        // place.
        QTest::newRow("dönemsiz") << "DEMO_banka_aktarim.xlsx" << "banka" << "" << "" << ANA << bt
                                  << "DEMO_Ana_Banka_banka_aktarim__102.01.001.xlsx";
        QTest::newRow("dönemsiz ek hesap") << "DEMO_banka_aktarim__102.01.012.xlsx" << "banka" << "" << IKINCI << IKINCI
                                           << "Banka Aktarım Şablonu · 102.01.012"
                                           << "DEMO_İkinci_Banka_banka_aktarim__102.01.012.xlsx";
        // No rule file carries 102.01.099. The output is still listed under its own code, but the
        // depot name falls back to the main account's bank name.
        QTest::newRow("silinmiş ek hesap") << "DEMO_banka_aktarim_2026-04__102.01.099.xlsx" << "banka" << "2026-04"
                                           << "102.01.099" << "102.01.099" << "Banka Aktarım Şablonu · 102.01.099"
                                           << "DEMO_Ana_Banka_banka_aktarim_2026-04__102.01.099.xlsx";
        QTest::newRow("kmh") << "DEMO_kmh_aktarim_2026-05__102.01.012.xlsx" << "kmh" << "2026-05" << IKINCI << IKINCI
                             << "KMH Kullanım Fişi · 102.01.012" << "DEMO_İkinci_Banka_kmh_aktarim_2026-05__102.01.012.xlsx";
        // A POS output without a code belongs to the main account, as a bank output does, and its
        // label gets no code suffix.
        QTest::newRow("pos") << "DEMO_pos_masrafi_2026-05.xlsx" << "pos" << "2026-05" << "" << ANA << "POS Masrafı Şablonu"
                             << "DEMO_Ana_Banka_pos_masrafi_2026-05__102.01.001.xlsx";
        // Kinds that belong to no bank account have an empty `hesap`, and their depot copy keeps
        // the working file's name.
        QTest::newRow("serbest") << "DEMO_serbest_fis_2026-05.xlsx" << "serbest" << "2026-05" << "" << "" << "Serbest Fiş"
                                 << "DEMO_serbest_fis_2026-05.xlsx";
        QTest::newRow("kasa") << "DEMO_kasa_duzeltme_2026-05.xlsx" << "kasa" << "2026-05" << "" << "" << "Kasa Düzeltme Fişi"
                              << "DEMO_kasa_duzeltme_2026-05.xlsx";
        QTest::newRow("alış") << "DEMO_fatura_alis_2026-05.xlsx" << "fatura_alis" << "2026-05" << "" << ""
                              << "Alış Faturaları Fişi" << "DEMO_fatura_alis_2026-05.xlsx";
        QTest::newRow("satış") << "DEMO_fatura_satis.xlsx" << "fatura_satis" << "" << "" << "" << "Satış Faturaları Fişi"
                               << "DEMO_fatura_satis.xlsx";
        // The one row without an account whose depot name differs from the working name:
        // z_raporu_hizli_fis becomes aktarim. The extension stays csv.
        QTest::newRow("işletme z") << "DEMO_z_raporu_hizli_fis_2026-05.csv" << "isletme_z" << "2026-05" << "" << ""
                                   << "Z Raporu · Velon Hızlı Fiş (CSV)" << "DEMO_aktarim_2026-05.csv";
        // The extension matters here: this name is listed as xlsx, while the same name with csv is
        // among the files the test expects to be left out.
        QTest::newRow("z") << "DEMO_z_raporu_2026-05.xlsx" << "z_raporu" << "2026-05" << "" << "" << "Z Raporu Hasılat Fişi"
                           << "DEMO_z_raporu_2026-05.xlsx";
    }
    void listelenenler() {
        QFETCH(QString, dosya);
        QFETCH(QString, tur);
        QFETCH(QString, donem);
        QFETCH(QString, hesap_kodu);
        QFETCH(QString, hesap);
        QFETCH(QString, etiket);
        QFETCH(QString, yayin);
        Ortam o;
        o.cikti(dosya);
        // None of these is an output card.
        for (const char* baska : {"DEMO_banka_aktarim_raporu_2026-04.md", "son_islem.json", "DEMO_banka_mutabakat_2026-04.xlsx",
                                  "DEMO_isletme_gider_hizli_fis_2026-05.csv", "DEMO_z_raporu_2026-05.csv",
                                  "DEMO_banka_denetim_raporu_2026-04.md", "notlar.txt"})
            o.cikti(QString::fromUtf8(baska));
        // A folder whose name fits the pattern of a bank output; the listing must take regular
        // files only.
        QDir().mkpath(o.dizin() + QStringLiteral("/Fis_Raporu/DEMO_banka_aktarim_klasor.xlsx"));

        const QList<firma::Cikti> l = firma::ciktilar(F);
        // Compares the whole list, so one wrongly listed neighbour fails the row as surely as a
        // missing output.
        QCOMPARE(adlar(l), QStringList{dosya});
        const firma::Cikti& c = l[0];
        QCOMPARE(c.tur, tur);
        QCOMPARE(c.donem, donem);
        QCOMPARE(c.hesap_kodu, hesap_kodu);
        QCOMPARE(c.hesap, hesap);
        QCOMPARE(c.etiket, etiket);
        QCOMPARE(c.program, QStringLiteral("velon"));
        QCOMPARE(c.grup, sablon_deposu::grup_kodu(tur));
        QCOMPARE(c.yayin_adi, yayin);
        // `zaman` is in seconds with the milliseconds kept as a fraction; rounding to whole
        // seconds would fail this comparison.
        QCOMPARE(c.zaman, double(o.T.toMSecsSinceEpoch()) / 1000.0);
        // The copy was made from the (invalid) working file.
        QCOMPARE(c.yayin_yolu, sablon_deposu::sablon_yolu(o.dizin(), c.grup, yayin));
        QVERIFY(QFileInfo::exists(c.yayin_yolu));
        // The set of valid names and the identity below are computed apart from the listing and
        // must give the same name. If they drifted apart, a current copy would no longer count as
        // a valid depot name.
        QCOMPARE(firma::gecerli_yayin_adlari(F), QSet<QString>{yayin});
        // Takes the assigned account, not the code from the file name; for a main account output
        // the latter is empty and the depot name could not end in 102.01.001.
        const firma::YayinKimligi k = firma::yayin_kimligi(F, tur, c.kural_yolu, donem, hesap);
        QCOMPARE(k.ad, yayin);
        QCOMPARE(k.banka_adi, c.banka_adi);
        QCOMPARE(c.sozluk()["yayin_adi"].get<std::string>(), yayin.toStdString());
    }

    // The rows fix the precedence of the badge: stale, then no record, then errors, then pending
    // items, then passed. A row that meets two conditions shows which one wins.
    void denetim_rozeti_data() {
        QTest::addColumn<bool>("bayat");
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("aciklama");
        const Json tarih = {{"tarih", "2026-07-01 10:30"}, {"modul", "Banka"}};
        // Lays the given fields over the common date and module. A key present in both takes the
        // new value, which is how the invoice row replaces the module "Banka".
        const auto ile = [&](Json ek) {
            Json j = tarih;
            for (auto it = ek.begin(); it != ek.end(); ++it) j[it.key()] = it.value();
            return j;
        };
        // Two errors are recorded, yet the stale state wins and its text is the freshness text
        // unchanged: errors of a run on old inputs say nothing about the current ones.
        QTest::newRow("bayat iki hata") << true << ile({{"hata", 2}}) << "bayat" << "Kurallar değişti";
        QTest::newRow("kayıt yok") << false << Json::object() << "bilinmiyor"
                                   << "Denetim durumu bilinmiyor — bu fiş dosyasının denetim kaydı yok; fişi bu programda "
                                      "yeniden üretin.";
        // Errors come before pending items: with 2 errors and 3 pending the sentence names the 2
        // and leaves out the 3.
        QTest::newRow("iki hata") << false << ile({{"hata", 2}, {"bekleyen", 3}}) << "hatali"
                                  << "Denetimde 2 hata — Velon'a YÜKLEMEYİN.";
        QTest::newRow("üç bekleyen") << false << ile({{"hata", 0}, {"bekleyen", 3}}) << "eksik"
                                     << "Tamamlanmadı — 3 hareket hesap bekliyor (geçici hesapta). Ekstre'de '—' satırlara "
                                        "hesap verip Aktarımı yeniden çalıştırın.";
        // The same count of 3 gives another sentence for an invoice module, because there the
        // pending items are invoices left out of the voucher, not bank movements on a temporary
        // account.
        QTest::newRow("fatura bekleyen") << false << ile({{"bekleyen", 3}, {"modul", "Fatura Satış"}}) << "eksik"
                                         << "Tamamlanmadı — 3 fatura fişe girmedi (hesabı eksik). Fatura Merkezi'nde "
                                            "'Hesabı eksik' süzgeciyle tamamlayıp fişi yeniden oluşturun.";
        // A pending count that is not a number counts as none, so a damaged record does not stop
        // the listing; the date still shows.
        QTest::newRow("metin bekleyen") << false << ile({{"bekleyen", "üç"}}) << "guncel"
                                        << "Denetimden geçti · 2026-07-01 10:30";
        // Only a whole number counts as pending: 2.5 is treated like a missing value, not rounded
        // to 2 or 3.
        QTest::newRow("kesirli bekleyen") << false << ile({{"bekleyen", 2.5}}) << "guncel"
                                          << "Denetimden geçti · 2026-07-01 10:30";
        // Warnings do not lower the status. They are added to the passed sentence between the
        // verdict and the date.
        QTest::newRow("uyarılı") << false << ile({{"hata", 0}, {"uyari", 2}}) << "guncel"
                                 << "Denetimden geçti · 2 uyarı · 2026-07-01 10:30";
    }
    void denetim_rozeti() {
        QFETCH(bool, bayat);
        QFETCH(Json, kayit);
        QFETCH(QString, durum);
        QFETCH(QString, aciklama);
        // The freshness is built by hand from status, reasons and text, so the badge is tested
        // without a company folder or file times.
        const firma::Tazelik t = bayat ? firma::Tazelik{firma::BAYAT, {"Kurallar"}, "Kurallar değişti"}
                                       : firma::Tazelik{firma::TAZE, {}, "taze"};
        const auto [d, a] = firma::_denetim_rozeti(t, kayit);
        QCOMPARE(d, durum);
        QCOMPARE(a, aciklama);
    }

    // The overdraft badge rests on the reconciliation record instead of the audit record, with the
    // same start of the order: stale first, then a missing record.
    void kmh_rozeti_data() {
        QTest::addColumn<bool>("bayat");
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("aciklama");
        // A clean reconciliation does not help once an input has changed; the stale text is shown.
        QTest::newRow("bayat") << true << Json{{"temiz", true}} << "bayat" << "Muavin değişti";
        QTest::newRow("kayıt yok") << false << Json::object() << "bilinmiyor"
                                   << "Mutabakat kaydı yok — bu fişin mutabakat kaydı bulunamadı; mutabakatı yeniden "
                                      "çalıştırın.";
        QTest::newRow("temiz") << false << Json{{"temiz", true}, {"tarih", "2026-07-02 09:00"}} << "guncel"
                               << "Mutabakat doğruladı · fark tamamı KMH · 2026-07-02 09:00";
        // The amount is written the Turkish way, with a dot for thousands, a comma for decimals
        // and two places: 1234.5 gives 1.234,50.
        QTest::newRow("fark") << false << Json{{"temiz", false}, {"aciklanamayan", 1234.5}} << "hatali"
                              << "Son mutabakatta açıklanamayan fark kaldı (1.234,50 TL) — Velon'a yüklemeden önce "
                                 "mutabakatı inceleyin.";
        // A record without `temiz` counts as not clean, and a missing amount prints as 0,00. Only
        // an empty record means that no reconciliation is known.
        QTest::newRow("fark yazılmamış") << false << Json{{"hesap", "102"}} << "hatali"
                                         << "Son mutabakatta açıklanamayan fark kaldı (0,00 TL) — Velon'a yüklemeden önce "
                                            "mutabakatı inceleyin.";
    }
    void kmh_rozeti() {
        QFETCH(bool, bayat);
        QFETCH(Json, kayit);
        QFETCH(QString, durum);
        QFETCH(QString, aciklama);
        const firma::Tazelik t = bayat ? firma::Tazelik{firma::BAYAT, {"Muavin"}, "Muavin değişti"}
                                       : firma::Tazelik{firma::TAZE, {}, "taze"};
        const auto [d, a] = firma::_kmh_rozeti(t, kayit);
        QCOMPARE(d, durum);
        QCOMPARE(a, aciklama);
    }

    void kart_ozeti_data() {
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QString>("ozet");
        // 69 letters and one "ş" make 70 characters but 71 bytes in UTF-8, so the row below passes
        // only if the limit counts characters.
        const QString yetmis = QString(69, u'a') + u'ş';
        QTest::newRow("aynı dönem") << Json{{"donem", "2026-04"}, {"ozet", "12 hareket"}} << "2026-04" << "12 hareket";
        QTest::newRow("70 karakter") << Json{{"donem", "2026-04"}, {"ozet", yetmis.toStdString()}} << "2026-04" << yetmis;
        // One character over the limit empties the summary; it is not cut to 70.
        QTest::newRow("71 karakter") << Json{{"donem", "2026-04"}, {"ozet", QString(yetmis + u'b').toStdString()}} << "2026-04"
                                     << "";
        QTest::newRow("başka dönem") << Json{{"donem", "2026-03"}, {"ozet", "12 hareket"}} << "2026-04" << "";
        // A record without a period matches an output without one, and as the next row shows, no
        // other.
        QTest::newRow("boş dönem boşla") << Json{{"ozet", "12 hareket"}} << "" << "12 hareket";
        QTest::newRow("boş dönem doluya") << Json{{"ozet", "12 hareket"}} << "2026-04" << "";
        QTest::newRow("kayıt yok") << Json::object() << "" << "";
    }
    void kart_ozeti() {
        QFETCH(Json, kayit);
        QFETCH(QString, donem);
        QFETCH(QString, ozet);
        QCOMPARE(firma::_kart_ozeti(kayit, donem), ozet);
    }

    // `fark` is the number of seconds by which the file's time lies after 18:00 on 31 May; `zaman`
    // is what the newest record of the period says.
    void z_raporlari_data() {
        QTest::addColumn<QString>("zaman");
        QTest::addColumn<int>("fark");
        QTest::addColumn<bool>("hafizada");
        // The recorded time has no seconds, so a file saved in the same minute can look up to 59
        // seconds newer. The rows place the tolerance at 90 seconds or more and below 120.
        QTest::newRow("60 s sonra") << "2026-05-31 18:00" << 60 << true;
        QTest::newRow("90 s sonra") << "2026-05-31 18:00" << 90 << true;
        QTest::newRow("120 s sonra") << "2026-05-31 18:00" << 120 << false;
        // A file older than the record is covered by it, however large the gap; here it is one
        // hour.
        QTest::newRow("önce") << "2026-05-31 18:00" << -3600 << true;
        // The time is the same moment in another format. It is not parsed, and the period's other
        // record is a day too old to cover the file.
        QTest::newRow("okunmayan zaman") << "31.05.2026 18:00" << 0 << false;
    }
    void z_raporlari() {
        QFETCH(QString, zaman);
        QFETCH(int, fark);
        QFETCH(bool, hafizada);
        // Four entries: two of the wanted period, one of another, and a bare string that must be
        // skipped without an exception. The first match has to stay first in the result.
        const QList<Json> gecmis = {Json{{"donem", "2026-05"}, {"zaman", zaman.toStdString()}},
                                    Json{{"donem", "2026-04"}, {"zaman", "2026-06-01 09:00"}}, Json("bozuk"),
                                    Json{{"donem", "2026-05"}, {"zaman", "2026-05-30 10:00"}}};
        const QList<Json> raporlar = firma::_z_donem_raporlari(gecmis, QStringLiteral("2026-05"));
        QCOMPARE(raporlar.size(), 2);
        QCOMPARE(raporlar.first(), gecmis.first());
        // The base is fixed and not read from `zaman`, so the row with the unreadable time still
        // has a valid file time.
        const QDateTime t = QDateTime::fromString(QStringLiteral("2026-05-31 18:00"), QStringLiteral("yyyy-MM-dd HH:mm"));
        QCOMPARE(firma::_z_hafizada_mi(double(t.toSecsSinceEpoch() + fark), raporlar), hafizada);
        // Without any report nothing can be in memory, even for a file time of zero.
        QVERIFY(!firma::_z_hafizada_mi(0.0, {}));
        QVERIFY(firma::_z_donem_raporlari(gecmis, QStringLiteral("2026-03")).isEmpty());
    }

    // The listing reads the records the flows write.
    void rozet_kayitlardan() {
        Ortam o;
        const QString ana = QStringLiteral("DEMO_banka_aktarim_2026-04.xlsx");
        const QString ek = QStringLiteral("DEMO_banka_aktarim_2026-04__102.01.012.xlsx");
        const QString kmh = QStringLiteral("DEMO_kmh_aktarim_2026-04__102.01.012.xlsx");
        // The last argument is the pending count: 3 with no errors or warnings makes the main
        // account's badge incomplete. The second record has one warning, nothing pending and an
        // earlier period.
        gecmis::yaz(o.dizin(), gecmis::BANKA, QStringLiteral("2026-04"), 0, 0, QStringLiteral("24 hareket"), ANA, {}, 3);
        gecmis::yaz(o.dizin(), gecmis::BANKA, QStringLiteral("2026-03"), 0, 1, QStringLiteral("9 hareket"), IKINCI);
        gecmis::mutabakat_yaz(o.dizin(), QStringLiteral("2026-04"), ANA, 0.0, 0.0, true);
        // Puts both record files between the inputs at T - 600 and the outputs at T, so no output
        // is older than the record it is judged by.
        for (const QString& y : {gecmis::dosya_yolu(o.dizin()), gecmis::dosya_yolu(o.dizin(), gecmis::MUTABAKAT_DOSYA_ADI)})
            zaman_koy(y, o.T.addSecs(-60));
        o.cikti(ana);
        o.cikti(ek);
        o.cikti(kmh);

        const auto a = o.bul(ana);
        // Badge and freshness are separate fields: the voucher is incomplete because of the 3
        // pending items, while `tazelik` below says its inputs are unchanged.
        QCOMPARE(a->durum, firma::EKSIK);
        QCOMPARE(a->ozet, QStringLiteral("24 hareket"));
        QCOMPARE(altyapi::qs(a->denetim["hesap"].get<std::string>()), ANA);
        QCOMPARE(a->tazelik.durum, firma::TAZE);
        // Another period's run: the badge still uses it, the summary stays off the card.
        const auto e = o.bul(ek);
        // The badge of a passed output uses the same value as the freshness state. "9 hareket" is
        // missing from the card because it was recorded for 2026-03 and the file is of 2026-04.
        QCOMPARE(e->durum, firma::TAZE);
        QVERIFY(e->aciklama.startsWith(QStringLiteral("Denetimden geçti · 1 uyarı · ")));
        QCOMPARE(e->ozet, QString());
        // The last reconciliation was the main account's.
        const auto k = o.bul(kmh);
        // A record exists, but for 102.01.001, and this voucher is of 102.01.012. It is handled as
        // if there were none, so the `denetim` field is an empty object and not the other
        // account's data.
        QCOMPARE(k->durum, firma::TAZELIK_BILINMIYOR);
        QCOMPARE(k->aciklama, QStringLiteral("Mutabakat kaydı yok — bu fişin mutabakat kaydı bulunamadı; mutabakatı "
                                             "yeniden çalıştırın."));
        QCOMPARE(k->denetim, Json::object());
        QCOMPARE(firma::son_mutabakat(F)["hesap"].get<std::string>(), ANA.toStdString());

        // A listed output archives under its file name, with its label and account as title.
        const auto arsiv = gecmis_deposu::cikti_arsivle(F, e->sozluk());
        QVERIFY(arsiv);
        QCOMPARE(arsiv->modul, QStringLiteral("banka"));
        QCOMPARE(arsiv->anahtar, ek);
        QCOMPARE(arsiv->baslik, QStringLiteral("Banka Aktarım Şablonu · 102.01.012"));

        // A newer input makes the main voucher stale: that comes before the pending count.
        zaman_koy(o.f->dizin() + QStringLiteral("/Firma_Ozel_Kurallar/banka_aktarim_kurallari.json"), o.T.addSecs(60));
        // Lists again to see the new file time; `a` still holds the state from before. The rule
        // file is now at T + 60 and the voucher at T, so "Kurallar" is the single reason.
        const auto b = o.bul(ana);
        QCOMPARE(b->durum, firma::BAYAT);
        QCOMPARE(b->aciklama, b->tazelik.metin);
        QCOMPARE(b->tazelik.sebepler, QStringList{"Kurallar"});
    }

    void velon_durumu_ve_sira() {
        Ortam o;
        const QString banka = QStringLiteral("DEMO_banka_aktarim_2026-04.xlsx");
        const QString pos = QStringLiteral("DEMO_pos_masrafi_2026-04.xlsx");
        const QString kmh = QStringLiteral("DEMO_kmh_aktarim_2026-04.xlsx");
        const QString eski = QStringLiteral("DEMO_banka_aktarim_2026-03.xlsx");
        // POS is written before bank, both at T. The expected order has bank first, so outputs of
        // equal time do not simply follow the order in which they were made.
        o.cikti(pos);
        o.cikti(banka);
        o.cikti(kmh, 5);
        o.cikti(eski, -100);
        // All three ledger entries go under the main account. Their date ranges differ, so each
        // has its own key and marking one leaves the others as they are.
        for (const auto& [d, bas, bit] : QList<std::tuple<QString, QString, QString>>{
                 {banka, "2026-04-01", "2026-04-30"}, {kmh, "2026-04-01", "2026-04-15"}, {eski, "2026-03-01", "2026-03-31"}})
            QVERIFY(!islem_defteri::uretim_yaz(o.dizin(), ANA, bas, bit, Json{{"dosya", d.toStdString()}}).empty());
        // Marks the range 1 to 30 April, which is the bank voucher's; the overdraft entry ends on
        // 15 April.
        QVERIFY(islem_defteri::velon_isaretle(o.dizin(), ANA, islem_defteri::anahtar("2026-04-01", "2026-04-30"),
                                              islem_defteri::YUKLENDI));

        const QList<firma::Cikti> l = firma::ciktilar(F);
        // Newest first: T + 5, the two at T, then T - 100.
        QCOMPARE(adlar(l), (QStringList{kmh, banka, pos, eski}));
        QCOMPARE(l[1].velon, islem_defteri::YUKLENDI);
        QCOMPARE(l[1].velon_anahtar, QStringLiteral("2026-04-01|2026-04-30"));
        QVERIFY(!l[1].velon_tarih.isEmpty());
        // The overdraft voucher's name sits in the ledger too, yet it never shows a status.
        QCOMPARE(l[0].velon, QString());
        QCOMPARE(l[0].velon_anahtar, QString());
        // The POS output was not written to the ledger, so its status is empty. The entry of March
        // was written but not marked, and shows as waiting.
        QCOMPARE(l[2].velon, QString());
        QCOMPARE(l[3].velon, islem_defteri::BEKLIYOR);
    }

    void depo_kopyalari() {
        Ortam o;
        o.cikti(QStringLiteral("DEMO_banka_aktarim_2026-04.xlsx"));
        o.cikti(QStringLiteral("DEMO_z_raporu_hizli_fis_2026-05.csv"));
        // Computing the names makes no copy.
        const QSet<QString> adlar = firma::gecerli_yayin_adlari(F);
        QCOMPARE(adlar, (QSet<QString>{"DEMO_Ana_Banka_banka_aktarim_2026-04__102.01.001.xlsx", "DEMO_aktarim_2026-05.csv"}));
        QVERIFY(!QFileInfo::exists(sablon_deposu::depo_dizini(o.dizin())));

        auto l = firma::ciktilar(F);
        QCOMPARE(l.size(), 2);
        for (const auto& c : l) {
            QVERIFY(adlar.contains(c.yayin_adi));
            QVERIFY(QFileInfo::exists(c.yayin_yolu));
            // The first copy replaces nothing, so no older version is kept and the count is 0.
            QCOMPARE(c.surum_sayisi, 0);
        }
        const firma::Cikti b = *o.bul(QStringLiteral("DEMO_banka_aktarim_2026-04.xlsx"));
        QVERIFY(QFile::remove(b.yayin_yolu));
        // An older version lies in .Surumler beside the copy, named after the copy with a space
        // and a time stamp before the extension. The count is expected to find it by that name.
        const QString surum = QFileInfo(b.yayin_yolu).absolutePath() +
                              QStringLiteral("/.Surumler/DEMO_Ana_Banka_banka_aktarim_2026-04__102.01.001 20260101_000000.xlsx");
        QVERIFY(QDir().mkpath(QFileInfo(surum).absolutePath()));
        // The helper takes a path relative to the company folder, hence the conversion.
        o.f->dosya_yaz(QDir(o.dizin()).relativeFilePath(surum), "eski");
        const firma::Cikti b2 = *o.bul(QStringLiteral("DEMO_banka_aktarim_2026-04.xlsx"));
        QVERIFY(QFileInfo::exists(b2.yayin_yolu));  // back after the next listing
        // Making the missing copy anew adds no version: the one counted is the file placed by
        // hand.
        QCOMPARE(b2.surum_sayisi, 1);
    }

    // Listings in several threads at once refresh the same copies; each copy ends whole.
    void es_zamanli_listeleme() {
        Ortam o;
        QStringList yollar;
        // Six months give six outputs of the same account, each with its own depot copy, so the
        // threads meet on every one of them.
        for (int ay = 1; ay <= 6; ++ay) {
            const QString y = o.cikti(QStringLiteral("DEMO_banka_aktarim_2026-0%1.xlsx").arg(ay));
            QFile f(y);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Each file holds 200000 bytes of its own letter, "b" for month 1 up to "g" for month
            // 6. A copy that is cut short or mixed with another file then differs from its source.
            f.write(QByteArray(200000, char('a' + ay)));
            f.close();
            yollar << y;
        }
        std::vector<std::thread> iplikler;
        // A failed QCOMPARE returns from the function it stands in and would not end the test from
        // inside a thread. The threads count their failures here and the main thread checks the
        // sum after the joins.
        std::atomic<int> eksik{0};
        for (int i = 0; i < 4; ++i)
            iplikler.emplace_back([&] {
                if (firma::ciktilar(F).size() != 6) ++eksik;
            });
        for (auto& t : iplikler) t.join();
        QCOMPARE(eksik.load(), 0);
        for (const firma::Cikti& c : firma::ciktilar(F)) {
            QFile a(c.yol), b(c.yayin_yolu);
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QCOMPARE(b.readAll(), a.readAll());
        }
    }

    void bos_firma() {
        Ortam o;
        // The inputs are there but no output is: empty results are expected, not an error.
        QVERIFY(firma::ciktilar(F).isEmpty());
        QVERIFY(firma::gecerli_yayin_adlari(F).isEmpty());
        QCOMPARE(firma::son_mutabakat(F), Json::object());
        o.cikti(QStringLiteral("DEMO_z_raporu_2026-05.xlsx"));
        // `value(0)` gives a default output if the list is empty, so a missing entry shows up as a
        // failed comparison and not as an invalid access.
        const firma::Cikti z = firma::ciktilar(F).value(0);
        // The Z history is empty until the document vouchers fill it.
        QCOMPARE(z.rapor_sayisi, 0);
        QCOMPARE(z.rapor_zamani, QString());
        QVERIFY(!z.rapor_hafizada);
        QCOMPARE(z.durum, firma::TAZELIK_BILINMIYOR);
        // A company name that climbs out of the data root is rejected with an exception before
        // anything is listed; an empty list would hide the mistake.
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, firma::ciktilar(QStringLiteral("../DEMO")));
    }

    void dosya_sayisi() {
        GeciciKok kok;
        QCOMPARE(firma::dosya_sayisi(kok.yol(QStringLiteral("yok"))), 0);
        // Files at three depths, one of them hidden. All of them count, so the total is 4.
        for (const char* y : {"a/1.txt", "a/b/2.txt", "a/b/c/.gizli", "a/3.xlsx"}) {
            const QString yol = kok.yol(QStringLiteral("x/") + QString::fromUtf8(y));
            QDir().mkpath(QFileInfo(yol).absolutePath());
            QFile f(yol);
            // Opening for writing is enough to create the file; files of zero length count too.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // An empty folder adds nothing to the count.
        QDir().mkpath(kok.yol(QStringLiteral("x/bos")));
        QCOMPARE(firma::dosya_sayisi(kok.yol(QStringLiteral("x"))), 4);
        // The path of a file is not a folder to count in and gives 0, like a path that does not
        // exist.
        QCOMPARE(firma::dosya_sayisi(kok.yol(QStringLiteral("x/a/1.txt"))), 0);
    }
};

// Runs the tests with a core application and no display. The include after it is needed because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstFirmaCiktilar)
#include "tst_firma_ciktilar.moc"
