// The bank run of one account in the core: failures before and inside the steps, the record
// against the produced workbook, the period bounds, transfer rows skipped because another
// account booked them, first-seen rows, the run log and the status band.
#include "Altyapi/atomik_dosya.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/banka_akis_ic.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QtTest>
#include <unistd.h>

using namespace cekirdek;
using namespace cekirdek::banka_akis;
using altyapi::Json;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;

namespace {

const QString EK_BANKA = QStringLiteral("Ek Banka - TR000001000123456789012345");

QString yakala(const std::function<void()>& f) {
    try {
        f();
    } catch (const MotorHatasi& e) {
        return QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QStringLiteral("<başka: %1>").arg(QString::fromUtf8(e.what()));
    }
    return {};
}

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every movement finds its account: a clean audit.
QList<Hareket3> temiz_nisan() {
    return {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", -1500},
            {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500},
            {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5}};
}

// Standard output of the process while `f` runs.
QByteArray stdout_yakala(const std::function<void()>& f) {
    fflush(stdout);
    QTemporaryFile t;
    if (!t.open()) return "<açılamadı>";
    const int eski = dup(1);
    dup2(t.handle(), 1);
    try {
        f();
    } catch (...) {
        fflush(stdout);
        dup2(eski, 1);
        ::close(eski);
        throw;
    }
    fflush(stdout);
    dup2(eski, 1);
    ::close(eski);
    t.seek(0);
    return t.readAll();
}

} // namespace

class TstBankaKosusu : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    std::unique_ptr<FirmaKurucu> f_;

    FirmaKurucu& firma(const QList<Hareket3>& hareketler, const Json& kural = test_destek::kucuk_ana_kural()) {
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), "ORNEK");
        f_->kural_yaz(kural);
        f_->plan_yaz(test_destek::KUCUK_PLAN);
        f_->ekstre_yaz(FirmaKurucu::zincir(10000, hareketler));
        return *f_;
    }
    QString rapor(const QString& ad) const { return f_->dizin() + "/Fis_Raporu/" + ad; }

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        ayarlar::uygula();
    }
    void cleanup() {
        altyapi::tutulan_yol_kancasi({});
        f_.reset();
        kok_.reset();
    }

    // A missing company folder fails before any progress; a missing general rule file at 5 %.
    void klasor_ve_genel_kural() {
        QList<int> adimlar;
        const QString m = yakala([&] { aktarim_yap("YOK", [&](int y, const QString&) { adimlar << y; }); });
        QCOMPARE(m, QStringLiteral("Firma klasörü yok: ") + QDir::toNativeSeparators(kok_->firmalar_dizini() + "/YOK"));
        QVERIFY(adimlar.isEmpty());

        if (!QFileInfo(fis_ortak::GENEL_KURAL()).isFile()) {
            // In the copy of this program without Kurallar/ (started below).
            firma(temiz_nisan());
            QList<std::pair<int, QString>> a;
            const QString g = yakala([&] { aktarim_yap("ORNEK", [&](int y, const QString& s) { a.append({y, s}); }); });
            QCOMPARE(g, QStringLiteral("Genel kural dosyası yok: ") + QDir::toNativeSeparators(fis_ortak::GENEL_KURAL()));
            QCOMPARE(a.size(), 1);
            QCOMPARE(a[0], std::make_pair(5, QStringLiteral("Genel kurallar okunuyor…")));
            QVERIFY(!QDir(f_->dizin() + "/Fis_Raporu").exists());
            return;
        }
        const QString kopya_dizin = kok_->yol("program");
        QVERIFY(QDir().mkpath(kopya_dizin + "/Sablon"));
        const QString kopya = kopya_dizin + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), kopya));
        QFile::setPermissions(kopya, QFile::permissions(kopya) | QFileDevice::ExeOwner);
        for (const QString& s : QDir(QCoreApplication::applicationDirPath() + "/Sablon").entryList(QDir::Files))
            QFile::copy(QCoreApplication::applicationDirPath() + "/Sablon/" + s, kopya_dizin + "/Sablon/" + s);
        QProcess p;
        p.start(kopya, {"klasor_ve_genel_kural"});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardOutput().constData());
    }

    // A clean company: the record against the workbook, the band, the run log, nothing on stdout.
    void temiz_firma() {
        firma(temiz_nisan());
        QList<std::pair<int, QString>> adimlar;
        AktarimSonucu S;
        const QByteArray cikti = stdout_yakala(
            [&] { S = aktarim_yap("ORNEK", [&](int y, const QString& m) { adimlar.append({y, m}); }); });
        QCOMPARE(cikti, QByteArray());

        QCOMPARE(S.firma, QStringLiteral("ORNEK"));
        QCOMPARE(S.xlsx_yolu, rapor("ORNEK_banka_aktarim_2026-04.xlsx"));
        QCOMPARE(S.denetim_raporu, rapor("ORNEK_banka_denetim_raporu_2026-04.md"));
        QVERIFY(S.aktarim_raporu.endsWith(".md") && QFileInfo(S.aktarim_raporu).isFile());
        QCOMPARE(S.donem, QStringLiteral("2026-04"));
        QCOMPARE(S.hareket_sayisi, 3);
        QCOMPARE(S.banka_hesabi, std::make_pair(QStringLiteral("102.01.001"), QStringLiteral("Ana Banka")));
        QCOMPARE(S.varsayilan_hesap.first, QStringLiteral("320.99"));
        QCOMPARE(S.hesap_sayisi, 7);
        QCOMPARE(S.kurallar.size(), 2);
        QCOMPARE(S.kurallar[1].hedef_metni(), QStringLiteral("780.01.001 FINANSMAN GIDERLERI"));
        QCOMPARE(S.oz_banka_hesaplari.size(), 0);
        QVERIFY(S.eksik_kodlar.isEmpty());
        QVERIFY(S.bekleyenler.isEmpty());
        QVERIFY(S.dengede());
        QCOMPARE(S.banka_sapmasi(), 0.0);
        QCOMPARE(S.donem_bas, QStringLiteral("2026-04-03"));
        QCOMPARE(S.donem_bit, QStringLiteral("2026-04-28"));
        QVERIFY(!S.donem_kismi);
        QCOMPARE(S.ekstre_dokumu.size(), 3);
        QCOMPARE(S.ekstre_dokumu[2].notlar, QStringLiteral("Kural 2 · Masraf"));
        QCOMPARE(S.ekstre_dokumu[2].not_ipucu, QStringLiteral("Firma kuralı: 2. kural “Masraf”, anahtar: HESAP ISLETIM."));
        QCOMPARE(*S.ekstre_dokumu[0].bakiye, 8500.0);
        QCOMPARE(S.ekstre_dokumu[0].belge_turu, QStringLiteral("BN"));
        QVERIFY(S.ekstre_dokumu[0].ilk_kez);
        QCOMPARE(S.tanima.value("toplam", -1), 3);
        QCOMPARE(S.tanima.value("bekleyen", -1), 0);
        QCOMPARE(S.tanima.value("ilk_kez", -1), 3);
        QCOMPARE(S.tanima.value("oran", -1.0), 100.0);
        QVERIFY(!S.kmh_kullanildi);
        QCOMPARE(S.arsiv.value("toplam", 0), 3);

        // The audit: every check passed.
        QVERIFY(S.kontrol_sayisi() > 20);
        QCOMPARE(S.hata_sayisi(), 0);
        QCOMPARE(S.uyari_sayisi(), 0);
        const QString band = QStringLiteral("TEMİZ — %1 kontrolün tamamı geçti.").arg(S.kontrol_sayisi());
        QCOMPARE(S.durum_metni(), band);
        const auto [okunan, zaman] = _denetim_raporu_oku(S.denetim_raporu);
        QCOMPARE(okunan.size(), S.kontrol_sayisi());
        QCOMPARE(okunan[0].ad, S.denetim[0].ad);
        QCOMPARE(zaman, QFileInfo(S.denetim_raporu).lastModified().toString("dd.MM.yyyy HH:mm"));
        // a report without any table row: no checks and no time, although the file exists
        QFile bos(rapor("bos.md"));
        QVERIFY(bos.open(QIODevice::WriteOnly));
        bos.write("# ORNEK — Aktarım Denetim Raporu\n\n## ✅ Tüm kontroller temiz\n");
        bos.close();
        const auto bos_okuma = _denetim_raporu_oku(rapor("bos.md"));
        QVERIFY(bos_okuma.first.isEmpty());
        QCOMPARE(bos_okuma.second, QString());
        QCOMPARE(_denetim_raporu_oku(QString()).second, QString());

        // The workbook as an independent reader sees it.
        QString hata;
        const QJsonDocument d = destek::openpyxl_dokum(S.xlsx_yolu, {}, &hata);
        QStringList nolar;
        double borc = 0, alacak = 0;
        int satir = 0;
        for (const QJsonValue& c : d.object().value("cells").toArray()) {
            const QJsonArray a = c.toArray();
            if (a.at(0).toInt() < 2) continue;
            if (a.at(1).toInt() == 1) {
                ++satir;
                if (!nolar.contains(a.at(3).toString())) nolar << a.at(3).toString();
            }
            if (a.at(1).toInt() == 8) borc += a.at(3).toDouble();
            if (a.at(1).toInt() == 9) alacak += a.at(3).toDouble();
        }
        QVERIFY2(satir > 0, qPrintable(hata));
        QCOMPARE(S.satir_sayisi, satir);
        QCOMPARE(S.fis_nolar, nolar);
        QCOMPARE(S.toplam_borc, borc);
        QCOMPARE(S.toplam_alacak, alacak);

        // Progress: the steps in order, the band last.
        QList<int> yuzdeler;
        for (const auto& a : adimlar) yuzdeler << a.first;
        QCOMPARE(yuzdeler, (QList<int>{5, 12, 30, 70, 92, 100}));
        QCOMPARE(adimlar.last().second, band);
        QVERIFY(!S.gunluk.contains(QString()));
    }

    // The period selection cuts the month: bounds from the written rows, the statement's own
    // bounds from the whole statement, the information line in the run log; pending movements
    // of one fingerprint share their candidates.
    void donem_secimi_ve_adaylar() {
        Json k = test_destek::kucuk_ana_kural();
        k["ayarlar"]["tarih_araligi"] = {{"bas", "2026-04-01"}, {"bit", "2026-04-20"}};
        firma({{QDate(2026, 4, 3), "KIRA ODEMESI DENIZ YILDIZ", -100},
               {QDate(2026, 4, 8), "BILINMEYEN ODEME 4711", -50},
               {QDate(2026, 4, 9), "BILINMEYEN ODEME 4712", -60},
               {QDate(2026, 4, 15), "HESAP ISLETIM UCRETI", -5},
               {QDate(2026, 4, 27), "HESAP ISLETIM UCRETI", -5}},
              k);
        const AktarimSonucu S = aktarim_yap("ORNEK");
        QVERIFY(S.donem_kismi);
        QCOMPARE(S.donem_bas, QStringLiteral("2026-04-03"));
        QCOMPARE(S.donem_bit, QStringLiteral("2026-04-15"));
        QCOMPARE(S.ekstre_bas, QStringLiteral("2026-04-03"));
        QCOMPARE(S.ekstre_bit, QStringLiteral("2026-04-27"));
        QCOMPARE(S.hareket_sayisi, 4);
        QVERIFY2(std::any_of(S.gunluk.begin(), S.gunluk.end(),
                             [](const QString& s) { return s.startsWith(QStringLiteral("  BİLGİ: dönem seçimi")); }),
                 qPrintable(S.gunluk.join('\n')));
        QVERIFY(S.xlsx_yolu.contains(S.donem) && S.donem != QStringLiteral("2026-04"));

        // Pending movements: the same fingerprint, one candidate search.
        QList<BekleyenHareket> b;
        for (const BekleyenHareket& h : S.bekleyenler)
            if (h.aciklama.startsWith(QStringLiteral("BILINMEYEN"))) b << h;
        QCOMPARE(b.size(), 2);
        QCOMPARE(b[0].parmak_izi, b[1].parmak_izi);
        QCOMPARE(b[0].adaylar.size(), b[1].adaylar.size());
        QCOMPARE(b[0].yon(), QStringLiteral("çıkış"));
        const auto bek = std::find_if(S.ekstre_dokumu.begin(), S.ekstre_dokumu.end(),
                                      [](const EkstreSatiri& r) { return r.aciklama.startsWith("BILINMEYEN"); });
        QVERIFY(bek->bekleyen);
        QCOMPARE(bek->notlar, QStringLiteral("Karar verilmedi — bekleyen hesapta"));
        QCOMPARE(bek->not_turu, QStringLiteral("bekleyen"));
        QVERIFY(S.tanima.value("bekleyen", 0) >= 2);
        QVERIFY(!S.temiz() || S.uyari_sayisi() > 0);
    }

    // A transfer the other account's voucher booked: its row names that voucher, carries no
    // voucher number, is not pending and does not count as first seen; a movement seen in an
    // earlier statement file of the account is not first seen.
    void atlanan_virman_ve_ilk_kez() {
        FirmaKurucu& f = firma({{QDate(2026, 4, 10), "VIRMAN TR00 0001 0001 2345 6789 0123 45", -5000},
                                {QDate(2026, 4, 11), "HESAP ISLETIM", -10}});
        const Json ek = FirmaKurucu::ana_kural("102.01.002", EK_BANKA, "320.99", "ORNEK", "2");
        const QString ek_yol = f.kural_yaz(ek, "banka_aktarim_kurallari_ek_banka.json");
        f.ekstre_yaz(FirmaKurucu::zincir(0, {{QDate(2026, 4, 12), "GELEN HAVALE TR00 0006 4000 0000 0000 0000 01", 5000},
                                             {QDate(2026, 4, 20), "KARTAL NAKLIYAT LOJISTIK ODEME", -100}}),
                     "Banka_Ekstresi/102.01.002/ek.xlsx");
        const AktarimSonucu A = aktarim_yap("ORNEK");
        QCOMPARE(A.virman_yazilan.size(), 1);
        QCOMPARE(A.virman_yazilan[0].kod, QStringLiteral("102.01.002"));
        QCOMPARE(A.virman_yazilan[0].toplam, -5000.0);
        const EkstreSatiri& v = A.ekstre_dokumu[0];
        QVERIFY2(v.notlar.startsWith(QStringLiteral("Virman → 102.01.002 Ek Banka")), qPrintable(v.notlar));
        QCOMPARE(v.not_turu, QStringLiteral("virman"));

        const AktarimSonucu B = aktarim_yap("ORNEK", {}, ek_yol);
        QCOMPARE(B.virman_atlanan.size(), 1);
        QCOMPARE(B.virman_atlanan[0].hesap, QStringLiteral("102.01.001"));
        QCOMPARE(B.virman_atlanan[0].fis_no, A.fis_nolar[0]);
        QCOMPARE(B.ekstre_dokumu.size(), 2);
        const EkstreSatiri& r = B.ekstre_dokumu[0];
        QCOMPARE(r.atlandi, QStringLiteral("102.01.001 · ") + A.fis_nolar[0]);
        QCOMPARE(r.fis_no, QString());
        QVERIFY(!r.bekleyen);
        QVERIFY(r.ilk_kez);
        QCOMPARE(r.notlar, QStringLiteral("Virman ← %1 fişinde işlendi").arg(r.atlandi));
        QCOMPARE(B.tanima.value("ilk_kez", -1), 1);  // the written row only
        QCOMPARE(B.hareket_sayisi, 1);

        // A second statement file of the main account: the old movement is seen before.
        QVERIFY(QFile::remove(f.dizin() + "/Banka_Ekstresi/hesap_hareketleri.xlsx"));
        f.ekstre_yaz(FirmaKurucu::zincir(4990, {{QDate(2026, 5, 11), "HESAP ISLETIM", -10},
                                                {QDate(2026, 5, 12), "DENIZ YILDIZ PAZARLAMA", 300}}),
                     "Banka_Ekstresi/mayis.xlsx");
        const AktarimSonucu M = aktarim_yap("ORNEK");
        QCOMPARE(M.ekstre_dokumu.size(), 2);
        QVERIFY(!M.ekstre_dokumu[0].ilk_kez);
        QVERIFY(M.ekstre_dokumu[1].ilk_kez);
        QCOMPARE(M.tanima.value("ilk_kez", -1), 1);
    }

    // Files held by another program: the voucher (the engine's sentence, the old voucher
    // byte for byte, no entry), the transfer report and the audit report (the four-line
    // sentence; the new voucher is marked unaudited in the last-run record).
    void tutulan_dosyalar() {
        firma(temiz_nisan());
        const AktarimSonucu S = aktarim_yap("ORNEK");
        const QByteArray fis = oku(S.xlsx_yolu);
        const Json onceki = gecmis::oku(f_->dizin());
        {
            altyapi::tutulan_yol_kancasi(S.xlsx_yolu);
            const QString m = yakala([] { aktarim_yap("ORNEK"); });
            altyapi::tutulan_yol_kancasi({});
            QVERIFY2(m.startsWith(QStringLiteral("HATA: Çıktı dosyası başka bir programda açık.")), qPrintable(m));
            QCOMPARE(oku(S.xlsx_yolu), fis);
            QCOMPARE(gecmis::oku(f_->dizin()), onceki);
        }
        for (const QString& yol : {S.aktarim_raporu, S.denetim_raporu}) {
            gecmis::yaz(f_->dizin(), gecmis::BANKA, S.donem, 0, 0, QStringLiteral("önceki"), "102.01.001");
            altyapi::tutulan_yol_kancasi(yol);
            const QStringList m = yakala([] { aktarim_yap("ORNEK"); }).split(u'\n');
            altyapi::tutulan_yol_kancasi({});
            QCOMPARE(m.size(), 4);
            QCOMPARE(m[0], QStringLiteral("Dosya başka bir programda açık, yazılamadı:"));
            QVERIFY2(m[1].endsWith(QDir::toNativeSeparators(yol)), qPrintable(m[1]));
            QCOMPARE(m[3], QStringLiteral("Excel'de açık olan çıktı dosyasını kapatıp tekrar deneyin."));
            const Json g = gecmis::hesap_oku(f_->dizin(), "102.01.001", gecmis::BANKA, true);
            QCOMPARE(g.value("hata", -1), 1);
            QCOMPARE(g.value("uyari", -1), 0);
            QCOMPARE(g.value("ozet", ""), std::string("denetim tamamlanamadı"));
            QCOMPARE(g.value("donem", ""), std::string("2026-04"));
            QCOMPARE(g.value("hesap", ""), std::string("102.01.001"));
        }
    }

    // Decision sources and the recognition summary, an empty label counting as "?" and own.
    void kaynaklar_ve_tanima() {
        const auto h = [](const QString& kural, double tutar) {
            banka_aktarim::Hareket x;
            x.kural = kural;
            x.tutar = tutar;
            return x;
        };
        const QList<KuralKullanimi> k = _kural_kullanimi(
            {h("K2 Kira (KIRA)", -10.005), h("K2 Kira (KIRA 2)", -5), h("", 3), h("Ö öğrenilmiş", 1), h("V 102.01.002", 7),
             h("V? kendi", 1), h("K1 cari (ALFA)", 2), h("VARSAYILAN", 4), h("K1 BELİRSİZ (A -> B)", 1)});
        QCOMPARE(k[0].kaynak, QStringLiteral("K2 Kira"));
        QCOMPARE(k[0].adet, 2);
        QCOMPARE(k[0].toplam, -15.01);
        QCOMPARE(k[1].kaynak, QStringLiteral("?"));
        QList<EkstreSatiri> d(3);
        d[0].ilk_kez = d[1].ilk_kez = d[2].ilk_kez = true;
        d[0].pi = d[1].pi = QStringLiteral("A");
        d[2].pi = QStringLiteral("B");
        d[2].atlandi = QStringLiteral("102.01.001 · 1");
        const Json t = _tanima(k, d);
        QCOMPARE(t.dump(), std::string("{\"kural\":2,\"ogrenme\":1,\"cari\":1,\"virman\":1,\"bekleyen\":2,\"kendi\":2,"
                                       "\"toplam\":9,\"ilk_kez\":1,\"oran\":55.6}"));
    }
};

QTEST_GUILESS_MAIN(TstBankaKosusu)
#include "tst_banka_kosusu.moc"
