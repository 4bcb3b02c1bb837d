// The business-ledger Z input: the quick-voucher CSV's forms, the effective definition, the Z
// CSV from approved pool records, archiving in the shared history store and the disk summary.
#include "Cekirdek/belge/isletme_z.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/cp1254.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace iz = cekirdek::isletme_z;
namespace io = cekirdek::isletme_ogren;
using altyapi::Json;

namespace {

// Turns a refusal into comparable text: the sentence of a thrown CumleliHata comes back, and a
// call that succeeds gives an empty string, so a missing refusal fails the comparison. Other
// exception types are not caught here and reach QtTest.
QString cumle(const std::function<void()>& is) {
    try {
        is();
    } catch (const cekirdek::CumleliHata& e) {
        return e.cumle();
    }
    return {};
}

// A daily record: (rate, gross) lines, card takings.
Json gunluk(const QString& tarih, const QString& z_no, const QList<QPair<double, double>>& kdv, double pos = 0,
            const QString& durum = QStringLiteral("onayli")) {
    // The rate and gross pairs are numbers only. Tests that need a text, null or missing rate
    // overwrite "kdv" on the returned object.
    Json l = Json::array();
    for (const auto& [oran, brut] : kdv) l.push_back(Json{{"oran", oran}, {"brut", brut}});
    Json t = Json::array();
    // Zero takings leave "tahsilat" an empty array instead of adding an entry of 0, which is what
    // a day without card sales looks like.
    if (pos) t.push_back(Json{{"tur", "pos"}, {"tutar", pos}});
    return Json{{"tur", "gunluk"}, {"tarih", tarih.toStdString()}, {"z_no", z_no.toStdString()},
                {"kdv", l},        {"tahsilat", t},                {"durum", durum.toStdString()}};
}

// Reads raw bytes so that encoding and line ends can be checked. A file that cannot be opened
// gives the same empty array as an empty file.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QtTest runs the private slots as tests, feeds a test from the slot of the same name ending in
// _data, and wraps every run in init and cleanup. No test relies on records left by another.
class TstIsletmeZ : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;
    test_destek::FirmaKurucu* f_ = nullptr;

private Q_SLOTS:
    // Runs before every test and every data row. The root must exist first because the company is
    // built under its data path, and the ledger kind is then written into that company's folder.
    void init() {
        kok_ = new GeciciKok;
        cekirdek::ayarlar::uygula();
        f_ = new test_destek::FirmaKurucu(kok_->veri_koku(), "ORNEK");
        QVERIFY(cekirdek::defter::yaz(f_->dizin(), cekirdek::defter::ISLETME));
    }
    // Runs after a failed test too, so the template override is dropped here and cannot reach the
    // next test. The company goes before the root whose path it was built on.
    void cleanup() {
        iz::_sablon_sinama({});
        delete f_;
        delete kok_;
    }

    void bicimler() {
        QCOMPARE(iz::tutar_metni(20000), QStringLiteral("20000,00"));
        QCOMPARE(iz::tutar_metni(-5), QStringLiteral("-5,00"));
        // An amount that rounds to zero loses its minus sign; "-0,00" is never expected.
        QCOMPARE(iz::tutar_metni(-0.001), QStringLiteral("0,00"));
        QCOMPARE(iz::tutar_metni(std::nan("")), QStringLiteral("0,00"));
        QCOMPARE(iz::oran_metni(20), QStringLiteral("20"));
        QCOMPARE(iz::oran_metni(10.0), QStringLiteral("10"));
        QCOMPARE(iz::oran_metni(0), QStringLiteral("0"));
        QCOMPARE(iz::oran_metni(1.5), QStringLiteral("1,5"));
        QCOMPARE(iz::oran_metni(0.25), QStringLiteral("0,25"));
        // No rate gives empty text, while a rate of 0 is written as "0"; the two must stay
        // distinguishable.
        QCOMPARE(iz::oran_metni(std::nullopt), QString());
        // Dots and slashes become blanks and runs of blanks shrink to one. The hyphen between
        // words stays, but the next case shows hyphens at either end being trimmed.
        QCOMPARE(iz::velon_metni("A.Ş. - Şube/2"), QStringLiteral("A Ş - Şube 2"));
        QCOMPARE(iz::velon_metni(" -Çiğköfte;  Evi- "), QStringLiteral("Çiğköfte Evi"));
        // No quoting in the format: a separator or a line break inside a value becomes a blank.
        QCOMPARE(iz::_satir_diz({"EVRAK NO", "AÇIKLAMA", "KOD"}, {{"EVRAK NO", "A;1\r\n2"}, {"AÇIKLAMA", "A.Ş."}}),
                 (QStringList{"A 1  2", "A Ş", ""}));
        // The two directions differ: a column without a value becomes an empty cell, as KOD did
        // above, but a value whose column is absent raises an error instead of being lost
        // silently.
        QVERIFY(cumle([] { iz::_satir_diz({"KOD"}, {{"YOK", "1"}}); }).startsWith("Hızlı Fiş şablonunda şu sütun(lar) yok: YOK\n"));
        QCOMPARE(iz::aciklama_metni(Json{{"tarih", "2026-07-04"}}), QStringLiteral("Temmuz Z Rapor"));
        // The month name comes from the date, and the period is used when the date is empty. With
        // neither, only the fixed words remain.
        QCOMPARE(iz::aciklama_metni(Json{{"tarih", ""}, {"donem", "2026-08"}}), QStringLiteral("Ağustos Z Rapor"));
        QCOMPARE(iz::aciklama_metni(Json{{"tarih", "2026-04-01"}}), QStringLiteral("Nisan Z Rapor"));
        QCOMPARE(iz::aciklama_metni(Json::object()), QStringLiteral("Z Rapor"));
        // A monthly record has no day of its own, so it is dated the last day of its period, here
        // 28 February.
        QCOMPARE(iz::tarih_metni(Json{{"tur", "aylik"}, {"donem", "2026-02"}}), QStringLiteral("28.02.2026"));

        const QList<Json> ucu{Json{{"brut", 33.33}}, Json{{"brut", 33.33}}, Json{{"brut", 33.34}}};
        // Card takings are spread over the VAT lines in proportion to their gross: 100 over
        // grosses of 33.33, 33.33 and 33.34 returns those same figures.
        const auto paylar = iz::kredili_paylar(gunluk("2026-07-01", "1", {}, 100), ucu);
        QCOMPARE(paylar, (QList<std::optional<double>>{33.33, 33.33, 33.34}));
        // A monthly record gets no shares at all. The list keeps one entry per line, and the
        // entries are nullopt rather than 0.
        Json aylik = gunluk("2026-07-01", "1", {}, 100);
        aylik["tur"] = "aylik";
        QCOMPARE(iz::kredili_paylar(aylik, ucu), (QList<std::optional<double>>{std::nullopt, std::nullopt, std::nullopt}));
        // Shares of an uneven split still add up to the card total.
        const auto uc = iz::kredili_paylar(gunluk("2026-07-01", "1", {}, 10), ucu);
        // Rounding each share of 10 alone would give 3.33 three times, or 9.99, so the missing
        // 0.01 has to land on one of the lines.
        QCOMPARE(*uc[0] + *uc[1] + *uc[2], 10.0);

        // Stored net and VAT are kept while their sum is within 0.02 of the gross: 100.02 + 20 =
        // 120.02. At 100.03 the gap is 0.03, so the next case expects the split worked out from
        // gross and rate, 120 / 1.20 = 100.
        QCOMPARE(iz::net_kdv(Json{{"oran", 20}, {"brut", 120}, {"net", 100.02}, {"kdv", 20}}), (iz::NetKdv{120, 100.02, 20}));
        QCOMPARE(iz::net_kdv(Json{{"oran", 20}, {"brut", 120}, {"net", 100.03}, {"kdv", 20}}), (iz::NetKdv{120, 100, 20}));
        // The result pairs the usable VAT lines with a reason. A line with zero gross is not
        // usable, and a record with no usable line is refused.
        QCOMPARE(iz::_fise_girebilir(gunluk("2026-07-01", "1", {{20, 0}})).second,
                 QStringLiteral("KDV kırılımı boş — oran ve tutar girilmeden satır yazılamaz"));
        QCOMPARE(iz::_fise_girebilir(gunluk("", "1", {{20, 10}})).second, QStringLiteral("Tarih okunamadı — EVRAK TARİHİ boş kalırdı"));
        // The empty 20 % line is dropped and the 10 % line still carries the record, so one zero
        // line does not block the others.
        QCOMPARE(iz::_fise_girebilir(gunluk("2026-07-01", "1", {{20, 0}, {10, 5}})).first.size(), 1);
    }

    // A VAT line with an amount must carry a rate the CSV can write: otherwise the record is left
    // out with its reason, as one with an unreadable gross is.
    void giris_sebebi_data() {
        QTest::addColumn<QString>("kdv");
        QTest::addColumn<QString>("sebep");
        QTest::newRow("okunur") << R"([{"oran": 20, "brut": 120}])" << "";
        // Zero is a real rate and must not be treated as a missing one.
        QTest::newRow("sıfır oran") << R"([{"oran": 0, "brut": 50}])" << "";
        QTest::newRow("metin oran") << R"([{"oran": "yirmi", "brut": 120}])"
                                    << "KDV oranı okunamadı (yirmi) — satır yazılamaz";
        // Even digits are refused when they arrive as a string; the rate has to be a JSON number.
        QTest::newRow("metin sayı oran") << R"([{"oran": "20", "brut": 120}])"
                                         << "KDV oranı okunamadı (20) — satır yazılamaz";
        QTest::newRow("yüzü aşan oran") << R"([{"oran": 150, "brut": 120}])"
                                        << "KDV oranı okunamadı (150) — satır yazılamaz";
        // The rate is not worked out from net and VAT, although 20 on 100 would give it.
        QTest::newRow("oransız") << R"([{"brut": 120, "net": 100, "kdv": 20}])" << "KDV oranı boş — satır yazılamaz";
        QTest::newRow("boş oran") << R"([{"oran": "", "brut": 120}])" << "KDV oranı boş — satır yazılamaz";
        // One line with an amount but no rate refuses the whole record; its good first line is not
        // written alone.
        QTest::newRow("ikinci satırda") << R"([{"oran": 20, "brut": 120}, {"oran": null, "brut": 10}])"
                                        << "KDV oranı boş — satır yazılamaz";
        // Lines with zero gross are set aside before rates are checked, so the text rate here does
        // no harm.
        QTest::newRow("tutarsız satırın oranı aranmaz") << R"([{"oran": 20, "brut": 120}, {"oran": "x", "brut": 0}])" << "";
        // Amounts are checked over all lines before any rate. The bad rate stands in the first
        // line, yet the unreadable amount in the second gives the reason.
        QTest::newRow("okunmaz tutar önce") << R"([{"oran": "x", "brut": 120}, {"oran": 20, "brut": "yüz"}])"
                                            << "Tutar okunamadı — satır yazılamaz";
    }
    void giris_sebebi() {
        QFETCH(QString, kdv);
        QFETCH(QString, sebep);
        Json k = gunluk("2026-07-01", "1", {});
        // The array is parsed from text because the helper's number pairs cannot express these
        // malformed lines.
        k["kdv"] = Json::parse(kdv.toStdString());
        QCOMPARE(iz::_fise_girebilir(k).second, sebep);
    }

    // A CSV held open by another program (Excel) is named by its place in the company and the
    // user is asked to close it; the CSV produced before stays byte for byte.
    void tutulan_csv() {
        // An empty string from tanim_yaz means the definition was stored; otherwise it returns the
        // sentence that explains the refusal.
        QCOMPARE(iz::tanim_yaz("ORNEK", "Mal Satışı", "962101"), QString());
        cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-02", "12", {{20, 120}}));
        const iz::HizliFisSonucu S = iz::hizli_fis_uret("ORNEK");
        const QByteArray once = oku(S.yol);
        // The second record would change the CSV's content. Without it, equal bytes at the end
        // would not show that the old file was left alone.
        cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-03", "13", {{20, 240}}));
        altyapi::tutulan_yol_kancasi(S.yol);
        const QString c = cumle([] { iz::hizli_fis_uret("ORNEK"); });
        // The hook is cleared before the comparisons because a failing QCOMPARE returns at once,
        // and cleanup does not clear it.
        altyapi::tutulan_yol_kancasi({});
        QCOMPARE(c, QStringLiteral("CSV yazılamadı (Fis_Raporu/ORNEK_z_raporu_hizli_fis_2026-08.csv): dosya başka bir programda "
                                   "(örneğin Excel'de) açık — kapatıp yeniden deneyin."));
        QCOMPARE(oku(S.yol), once);
    }

    // Production and the summary both leave the record with the unreadable rate out and name why.
    void okunmaz_oran_disarida() {
        QCOMPARE(iz::tanim_yaz("ORNEK", "Mal Satışı", "962101"), QString());
        cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-02", "12", {{20, 120}}));
        Json bozuk = gunluk("2026-08-03", "13", {});
        bozuk["kdv"] = Json::array({Json{{"oran", "yirmi"}, {"brut", 240}}});
        const int b = cekirdek::z_akis::kayit_ekle("ORNEK", bozuk);
        const QString sebep = QStringLiteral("KDV oranı okunamadı (yirmi) — satır yazılamaz");

        const iz::HizliFisSonucu S = iz::hizli_fis_uret("ORNEK");
        QCOMPARE(S.satir_sayisi(), 1);
        QCOMPARE(S.brut, 120.0);
        QCOMPARE(S.kdv, 20.0);
        QCOMPARE(S.atlananlar.size(), 1);
        QCOMPARE(int(S.atlananlar[0].kayit["no"].get<int>()), b);
        QCOMPARE(S.atlananlar[0].sebep, sebep);
        // The record's gross must not appear in the file either, so it was left out completely and
        // not written with an empty rate.
        QVERIFY(!altyapi::cp1254::coz(oku(S.yol)).contains(QStringLiteral("240,00")));

        const iz::Ozet O = iz::ozet("ORNEK");
        QCOMPARE(O.brut, 120.0);
        QCOMPARE(O.kdv, 20.0);
        QCOMPARE(O.atlanacak.size(), 1);
        QCOMPARE(O.atlanacak[0].sebep, sebep);
        // An unreadable rate must not be counted under 0 %, which would mix it with genuinely
        // zero-rated sales.
        QVERIFY(!O.kdv_dagilim.contains(0));
    }

    // Checks refusals first, then storing, then the order of precedence: reliable learned values
    // win over the stored definition, and the stored one fills whatever was not learned.
    void tanim() {
        QCOMPARE(iz::tanim_yaz("ORNEK", "Satış", "962101"),
                 QStringLiteral("Kayıt alt türü seçilmedi. Velon'nın 'Gelir Kayıt Türü' kutusundaki seçeneklerden biri olmalı: Mal "
                                "Satışı · Diğer Gelir (Hasılat Dışı) · Hizmet Satışı · Diğer Hasılat"));
        QCOMPARE(iz::tanim_yaz("ORNEK", "Mal Satışı", " "),
                 QStringLiteral("Faaliyet kodu boş. Velon satırı bu kod olmadan kabul etmiyor (örn. 962101)."));
        QCOMPARE(iz::tanim_yaz("ORNEK", "Mal Satışı", "96-21"), QStringLiteral("Faaliyet kodu yalnız rakamlardan oluşur (örn. 962101)."));
        QVERIFY(!iz::tanimli_mi("ORNEK"));
        // The rules file already holds an unrelated key. Storing the definition must merge into
        // the file, so "not" has to survive.
        f_->json_yaz("Firma_Ozel_Kurallar/isletme_z_kurallari.json", Json{{"_sema", 1}, {"not", "kalsın"}});
        QCOMPARE(iz::tanim_yaz("ORNEK", " Mal Satışı ", "962101"), QString());
        const Json dosya = Json::parse(oku(f_->dizin() + "/Firma_Ozel_Kurallar/isletme_z_kurallari.json").toStdString());
        QCOMPARE(dosya["not"], Json("kalsın"));
        QCOMPARE(iz::tanim_oku("ORNEK").kayit_alt_turu, QStringLiteral("Mal Satışı"));
        QVERIFY(iz::tanimli_mi("ORNEK"));
        QCOMPARE(iz::etkin_tanim("ORNEK").kaynak, QStringLiteral("tanım"));

        // Reliable values learned from the Z vouchers in Velon win.
        io::Fis z;
        z.islem = io::GELIR;
        z.belge_turu = QStringLiteral("Z Raporu");
        z.kayit_alt_turu = QStringLiteral("Hizmet Satışı");
        // Two vouchers that agree are enough for the learned sub-type to count as reliable; the
        // profile with one voucher below is not.
        const io::Profil P = io::_profil_yap(Json{{"fisler", Json::array({z.json(), z.json()})}, {"faaliyet_kodu", "471100"}});
        const iz::Tanim t = iz::etkin_tanim("ORNEK", &P);
        QCOMPARE(t.kayit_alt_turu, QStringLiteral("Hizmet Satışı"));
        QCOMPARE(t.faaliyet_kodu, QStringLiteral("471100"));
        QCOMPARE(t.kaynak, QStringLiteral("Velon'dan öğrenildi"));
        // One voucher is not reliable: the stored sub-type stays.
        const io::Profil P1 = io::_profil_yap(Json{{"fisler", Json::array({z.json()})}});
        QCOMPARE(iz::etkin_tanim("ORNEK", &P1).kayit_alt_turu, QStringLiteral("Mal Satışı"));
        // This profile carries no activity code, so the stored 962101 is used.
        QCOMPARE(iz::etkin_tanim("ORNEK", &P1).faaliyet_kodu, QStringLiteral("962101"));
    }

    // Follows four records through production: one that becomes rows, one Velon already holds, one
    // without an amount and one draft. The same data is then read through the pool summary and the
    // disk summary, whose totals differ on purpose.
    void uretim() {
        QVERIFY(cumle([] { iz::hizli_fis_uret("ORNEK"); }).startsWith("KAYIT ALT TÜRÜ ve FAALİYET KODU bilinmiyor."));
        QCOMPARE(iz::tanim_yaz("ORNEK", "Mal Satışı", "962101"), QString());
        // The definition is checked before the records, so this message appears only once a
        // definition is stored.
        QCOMPARE(cumle([] { iz::hizli_fis_uret("ORNEK"); }),
                 QStringLiteral("Onaylı Z kaydı yok. Fotoğraf ekleyip kayıtları onaylayın (dip toplamı tutan ay kendiliğinden onaylanır)."));
        const int a = cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-02", "Z-0012", {{20, 120}, {10, 55}}, 100));
        const int b = cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-01", "0011", {{20, 60}}));
        const int c = cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-03", "13", {{20, 0}}));
        cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-04", "14", {{20, 10}}, 0, "taslak"));
        // Velon already holds the 1 August report (same date and Z number).
        io::Fis v;
        v.islem = io::GELIR;
        v.belge_turu = QStringLiteral("Z Raporu");
        v.tarih = QStringLiteral("2026-08-01");
        v.evrak_no = QStringLiteral("0011");
        f_->json_yaz("Firma_Ozel_Kurallar/isletme_ogrenilen.json", Json{{"_sema", 1}, {"fisler", Json::array({v.json()})}});

        const iz::HizliFisSonucu S = iz::hizli_fis_uret("ORNEK");
        QCOMPARE(S.donem, QStringLiteral("2026-08"));
        QCOMPARE(QFileInfo(S.yol).fileName(), QStringLiteral("ORNEK_z_raporu_hizli_fis_2026-08.csv"));
        QCOMPARE(S.kayit_nolar, QList<int>{a});
        // The skipped records are the 1 August duplicate and the 3 August zero record. The draft
        // is not listed because only approved records are considered.
        QCOMPARE(S.atlananlar.size(), 2);
        QCOMPARE(cekirdek::z_akis::kayit_ayi(S.atlananlar[0].kayit), QStringLiteral("2026-08"));
        QVERIFY(S.atlananlar[0].sebep.startsWith("Velon'da ZATEN KAYITLI"));
        QCOMPARE(int(S.atlananlar[1].kayit["no"].get<int>()), c);
        QCOMPARE(S.uyarilar.first(), QStringLiteral("1 Z raporu Velon'da zaten kayıtlı — CSV'ye alınmadı (mükerrer önlendi)."));
        QVERIFY(S.uyarilar.contains("2 kayıt satıra çevrilemedi — ayrıntı aşağıda."));
        // There is one row per VAT rate, so the single accepted record gives two rows with a gross
        // of 120 + 55 = 175.
        QCOMPARE(S.satir_sayisi(), 2);
        QCOMPARE(S.brut, 175.0);
        QCOMPARE(S.kredili, 100.0);
        QCOMPARE(S.tanim_kaynagi, QStringLiteral("tanım"));
        QCOMPARE(S.denetim.size(), 0);

        const QByteArray bayt = oku(S.yol);
        QVERIFY(bayt.endsWith("\r\n"));
        QVERIFY(!bayt.contains('"'));
        const QStringList satirlar = altyapi::cp1254::coz(bayt).split(QStringLiteral("\r\n"));
        QCOMPARE(satirlar.size(), 4);  // header, two rows, the empty rest after the last CR LF
        QCOMPARE(satirlar[0], iz::sablon_basliklari().join(u';'));
        // The file starts directly with the header in Windows Turkish bytes, with no byte order
        // mark before it.
        QVERIFY(bayt.startsWith(altyapi::cp1254::kodla(QStringLiteral("İŞLEM;KATEGORİ;")).bayt));
        const QStringList b0 = satirlar[0].split(u';'), r0 = satirlar[1].split(u';');
        // Finds a cell by its header name. For an unknown name indexOf gives -1 and value()
        // returns an empty string, so the comparison fails instead of reading out of range.
        const auto alan = [&](const QStringList& r, const QString& ad) { return r.value(b0.indexOf(ad)); };
        QCOMPARE(alan(r0, "İŞLEM"), QStringLiteral("Gelir"));
        QCOMPARE(alan(r0, "KATEGORİ"), QStringLiteral("Defter Fişleri"));
        QCOMPARE(alan(r0, "KAYIT ALT TÜRÜ"), QStringLiteral("Mal Satışı"));
        QCOMPARE(alan(r0, "EVRAK TARİHİ"), QStringLiteral("02.08.2026"));
        // The letters and hyphen of "Z-0012" are removed, but the leading zeros stay.
        QCOMPARE(alan(r0, "EVRAK NO"), QStringLiteral("0012"));
        QCOMPARE(alan(r0, "AÇIKLAMA"), QStringLiteral("Ağustos Z Rapor"));
        QCOMPARE(alan(r0, "KDV ORANI"), QStringLiteral("20"));
        QCOMPARE(alan(r0, "TUTAR"), QStringLiteral("100,00"));
        QCOMPARE(alan(r0, "KDV TUTARI"), QStringLiteral("20,00"));
        QCOMPARE(alan(r0, "TOPLAM TUTAR"), QStringLiteral("120,00"));
        // The card total of 100 is shared by gross: 100 × 120 / 175 = 68.57 here and 100 × 55 /
        // 175 = 31.43 in the second row, together 100 again.
        QCOMPARE(alan(r0, "KREDİLİ TUTAR"), QStringLiteral("68,57"));
        QCOMPARE(alan(r0, "FAALIYET KODU"), QStringLiteral("962101"));
        QCOMPARE(alan(satirlar[2].split(u';'), "KREDİLİ TUTAR"), QStringLiteral("31,43"));

        // The summary counts the record Velon holds; production skipped it.
        const iz::Ozet O = iz::ozet("ORNEK");
        // All four records are counted, the draft included, while "hazir" counts the three
        // approved ones.
        QCOMPARE(O.kayit, 4);
        QCOMPARE(O.hazir, 3);
        QCOMPARE(O.atlanacak.size(), 1);
        // The duplicate's 60 is included: 175 + 60 = 235. For the same reason the 20 % group below
        // is 120 + 60 = 180.
        QCOMPARE(O.brut, 235.0);
        QCOMPARE(O.kdv_dagilim.value(20).brut, 180.0);
        QCOMPARE(O.aylar, QStringList{"2026-08"});
        QCOMPARE(O.gunluk, 2);
        QCOMPARE(O.tahsilat_dagilim.value("pos"), 100.0);

        // The disk summary reads the file back by header name.
        const iz::HizliFisSonucu K = iz::kayitli_ozet("ORNEK");
        QVERIFY(K.kayittan);
        QCOMPARE(K.donem, QStringLiteral("2026-08"));
        QCOMPARE(K.satir_sayisi(), 2);
        QCOMPARE(K.brut, 175.0);
        QCOMPARE(K.kredili, 100.0);
        QCOMPARE(K.satirlar[0].value("EVRAK NO"), QStringLiteral("0012"));
        // A result read back from disk is marked by "kayittan" and is refused for archiving with
        // the same sentence as a null result.
        QCOMPARE(cumle([&] { iz::gecmise_kaydet("ORNEK", &K); }),
                 QStringLiteral("Önce 'Hızlı Fiş CSV'si Üret' — Geçmiş'e yalnız bu oturumda üretilmiş çıktı kaydedilir."));
        Q_UNUSED(b);
    }

    // A column missing from the template matters only when a row has a value for it, so the same
    // template works without card takings and fails with them.
    void eksik_sutun() {
        const QString sablon = kok_->yol("sablon.csv");
        {
            // The block closes the file, which flushes it, before the template is read.
            QFile f(sablon);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(altyapi::cp1254::kodla(QStringLiteral("İŞLEM;KATEGORİ;BELGE TURU;BELGE TÜRÜ(DB);ALIŞ/SATIŞ TÜRÜ;KAYIT ALT TÜRÜ;"
                                                          "EVRAK TARİHİ;EVRAK NO;AÇIKLAMA;KDV ORANI;TUTAR;KDV TUTARI;"
                                                          "TOPLAM TUTAR;FAALIYET KODU\r\nikinci satır okunmaz\r\n"))
                        .bayt);
        }
        iz::_sablon_sinama(sablon);
        QCOMPARE(iz::tanim_yaz("ORNEK", "Mal Satışı", "962101"), QString());
        cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-02", "12", {{20, 120}}));
        QCOMPARE(iz::hizli_fis_uret("ORNEK").satir_sayisi(), 1);  // no card takings: works
        cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-03", "13", {{20, 120}}, 50));
        QCOMPARE(cumle([] { iz::hizli_fis_uret("ORNEK"); }),
                 QStringLiteral("Hızlı Fiş şablonunda şu sütun(lar) yok: KREDİLİ TUTAR\nŞablon: %1").arg(QDir::toNativeSeparators(sablon)));
    }

    // The template as an office program saves it again: UTF-8 with or without its mark, or
    // Windows Turkish; every column name reads the same.
    void sablon_kodlamalari_data() {
        QTest::addColumn<QByteArray>("bayt");
        const QString basliklar = QStringLiteral("İŞLEM;KATEGORİ;BELGE TÜRÜ;EVRAK TARİHİ;KDV ORANI;KREDİLİ TUTAR\r\nx\r\n");
        QTest::newRow("cp1254") << altyapi::cp1254::kodla(basliklar).bayt;
        // Without a mark the encoding has to be recognised from the bytes. Read as Windows
        // Turkish, the two UTF-8 bytes of "İ" would become "Ä°" and the column would not be found.
        QTest::newRow("utf-8") << basliklar.toUtf8();
        // If the mark were kept, it would stick to the first name and "İŞLEM" would no longer
        // match.
        QTest::newRow("utf-8 BOM") << QByteArray("\xEF\xBB\xBF") + basliklar.toUtf8();
    }
    void sablon_kodlamalari() {
        QFETCH(QByteArray, bayt);
        const QString sablon = kok_->yol("sablon.csv");
        {
            QFile f(sablon);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bayt);
        }
        iz::_sablon_sinama(sablon);
        QCOMPARE(iz::sablon_basliklari(), (QStringList{"İŞLEM", "KATEGORİ", "BELGE TÜRÜ", "EVRAK TARİHİ", "KDV ORANI",
                                                       "KREDİLİ TUTAR"}));
    }

    // Walks one period through its cycle: produce, archive, return, produce and archive again,
    // delete. Archiving depends on the result in memory, the approved records and the CSV on disk,
    // and a mismatch in any of them is refused.
    void gecmis() {
        QCOMPARE(iz::tanim_yaz("ORNEK", "Mal Satışı", "962101"), QString());
        const int a = cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-02", "12", {{20, 120}}, 0));
        const int t = cekirdek::z_akis::kayit_ekle("ORNEK", gunluk("2026-08-03", "13", {{20, 60}}, 0, "taslak"));
        iz::HizliFisSonucu S = iz::hizli_fis_uret("ORNEK");
        QCOMPARE(cumle([] { iz::gecmise_kaydet("ORNEK", nullptr); }),
                 QStringLiteral("Önce 'Hızlı Fiş CSV'si Üret' — Geçmiş'e yalnız bu oturumda üretilmiş çıktı kaydedilir."));
        // One more approval after production.
        QVERIFY(cekirdek::z_akis::kayit_guncelle("ORNEK", t, Json{{"durum", "onayli"}}));
        // The result remembers one record while two are now approved. Archiving it would put away
        // a record the CSV does not contain, so a new production is required.
        QCOMPARE(cumle([&] { iz::gecmise_kaydet("ORNEK", &S); }),
                 QStringLiteral("Kayıtlar üretimden sonra değişmiş (CSV'de 1, çalışma alanında 2 onaylı kayıt) — önce CSV'yi yeniden üretin."));
        S = iz::hizli_fis_uret("ORNEK");
        const QString eski = QStringLiteral("2000-01-01T00:00:00");
        {
            QFile f(S.yol);
            // ReadWrite keeps the content, and setFileTime needs an open file. The old date makes
            // it visible that archiving gives the CSV a new modification time; the ten-year margin
            // avoids comparing exact moments.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::fromString(eski, Qt::ISODate), QFileDevice::FileModificationTime));
        }
        const iz::GecmisSonucu G = iz::gecmise_kaydet("ORNEK", &S);
        QCOMPARE(G.kayit_sayisi, 2);
        QCOMPARE(G.satir_sayisi, 2);
        QVERIFY(QFileInfo(S.yol).lastModified() > QDateTime::fromString(eski, Qt::ISODate).addYears(10));
        // Archived records leave the active pool, so they cannot go into the next CSV unless they
        // are returned.
        QVERIFY(cekirdek::z_akis::aktif_kayitlar("ORNEK").isEmpty());
        auto liste = iz::gecmis_listesi("ORNEK");
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste[0].baslik, QStringLiteral("Z Raporu Girişi · 2026-08"));
        QCOMPARE(liste[0].ozet, QStringLiteral("2 Z kaydı · 2 Hızlı Fiş satırı"));
        // The gross is 120 + 60, covering the record approved late as well.
        QCOMPARE(liste[0].olculer["Brüt"], Json(180.0));
        QCOMPARE(liste[0].veri["kayit_nolar"], Json::array({a, t}));

        // Records returned, produced again for the same period and archived again: the history
        // row of that CSV name is updated, not doubled.
        QCOMPARE(iz::gecmisten_geri_al("ORNEK", G.id), 2);
        S = iz::hizli_fis_uret("ORNEK");
        const iz::GecmisSonucu G2 = iz::gecmise_kaydet("ORNEK", &S);
        QCOMPARE(G2.id, G.id);
        QCOMPARE(iz::gecmis_listesi("ORNEK").size(), 1);

        // Deleting the CSVs leaves the pool as it is.
        const auto once = cekirdek::z_akis::kayitlar("ORNEK");
        QCOMPARE(iz::csv_sil("ORNEK"), QStringList{"ORNEK_z_raporu_hizli_fis_2026-08.csv"});
        QCOMPARE(cekirdek::z_akis::kayitlar("ORNEK"), once);
        QVERIFY(iz::kayitli_ozet("ORNEK").yol.isEmpty());
        // The result in memory is still from this session, but its file is gone, so archiving
        // stops with a different sentence than for a missing result.
        QCOMPARE(cumle([&] { iz::gecmise_kaydet("ORNEK", &S); }), QStringLiteral("Üretilmiş CSV bulunamadı — yeniden üretin."));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstIsletmeZ)
#include "tst_isletme_z.moc"
