// The audit-only re-check of a voucher as it lies on disk and the saved summary rebuilt from
// stored files: a hand-corrected voucher audited without being touched, the missing and the
// held voucher, the audit's early stops, the rebuilt listing and pending movements, and the
// summary cache with its signature.
#include "Altyapi/atomik_dosya.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/banka_akis_ic.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/hesap_plani.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/xlsx_python.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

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

QByteArray sha256(const QString& yol) { return QCryptographicHash::hash(oku(yol), QCryptographicHash::Sha256); }

// Replaces every account code `eski` in column 4 of the voucher's first sheet, as a hand
// correction in a spreadsheet program would; the number of cells changed.
int hesap_duzelt(const QString& yol, const QString& eski, const QString& yeni) {
    static const QString betik = QStringLiteral(
        "import sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "ws = wb.worksheets[0]\n"
        "n = 0\n"
        "for row in ws.iter_rows(min_row=2):\n"
        "    c = row[3]\n"
        "    if c.value is not None and str(c.value).strip() == sys.argv[2]:\n"
        "        c.value = sys.argv[3]\n"
        "        n += 1\n"
        "wb.save(sys.argv[1])\n"
        "print(n)\n");
    QString hata;
    const QByteArray c = destek::python_calistir(betik, {yol, eski, yeni}, &hata);
    if (c.isEmpty()) qWarning("%s", qPrintable(hata));
    return c.trimmed().toInt();
}

// Three movements that find their accounts, and one unknown credit and debit of 150.00 that
// stay on the default account.
QList<Hareket3> nisan() {
    return {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", -1500},
            {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500},
            {QDate(2026, 4, 12), "BILINMEYEN GELEN 7788", 150},
            {QDate(2026, 4, 14), "BILINMEYEN GIDEN 9911", -150},
            {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5}};
}

// Writes a voucher workbook: a header row, then the given rows of up to 14 cells; a text
// "D:YYYY-MM-DD" becomes a date cell.
bool fis_yaz(const QString& yol, const QJsonArray& satirlar) {
    static const QString betik = QStringLiteral(
        "import sys, json, datetime, openpyxl\n"
        "wb = openpyxl.Workbook()\n"
        "ws = wb.active\n"
        "ws.append(['Fiş No', 'Fiş Tarihi', 'Fiş Açıklama', 'Hesap Kodu', 'Evrak No', 'Evrak Tarihi', 'Detay Açıklama',\n"
        "           'Borç', 'Alacak', 'Miktar', 'Belge Türü', 'Para Birimi', 'Kur', 'Döviz Tutar'])\n"
        "def hucre(v):\n"
        "    if isinstance(v, str) and v.startswith('D:'):\n"
        "        return datetime.datetime.strptime(v[2:], '%Y-%m-%d')\n"
        "    return v\n"
        "for r in json.loads(sys.argv[2]):\n"
        "    ws.append([hucre(v) for v in r])\n"
        "wb.save(sys.argv[1])\n"
        "print('ok')\n");
    QString hata;
    const QByteArray c = destek::python_calistir(
        betik, {yol, QString::fromUtf8(QJsonDocument(satirlar).toJson(QJsonDocument::Compact))}, &hata);
    if (c.trimmed() != "ok") qWarning("%s", qPrintable(hata));
    return c.trimmed() == "ok";
}

// One voucher row: voucher number, account, document number, day, description, debit, credit.
QJsonArray fis_satiri(const QString& no, const QString& hesap, const QString& evrak, const QString& gun,
                      const QString& aciklama, double borc, double alacak) {
    const auto tutar = [](double x) { return x == 0 ? QJsonValue() : QJsonValue(x); };
    QJsonArray r;
    r << (no.isEmpty() ? QJsonValue() : QJsonValue(no)) << QStringLiteral("D:2026-04-30")
      << QStringLiteral("NİSAN BANKA HAREKETLERİ") << hesap << evrak << QString(QStringLiteral("D:") + gun) << aciklama
      << tutar(borc) << tutar(alacak) << QJsonValue() << QStringLiteral("BN");
    return r;
}

void ileri_al(const QString& yol, int saniye) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QFileInfo(yol).lastModified().addSecs(saniye), QFileDevice::FileModificationTime));
}

const EkstreSatiri* satir_bul(const QList<EkstreSatiri>& l, const QString& bas) {
    for (const EkstreSatiri& r : l)
        if (r.aciklama.startsWith(bas)) return &r;
    return nullptr;
}

} // namespace

class TstBankaDenetim : public QObject {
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
        onbellek_dus();
    }
    void cleanup() {
        altyapi::tutulan_yol_kancasi({});
        onbellek_dus();
        f_.reset();
        kok_.reset();
    }

    // The saved summary of a run, the cache, a hand correction of a counter line, then the
    // re-check of the corrected voucher.
    void ozet_duzeltme_ve_yeniden_denetim() {
        firma(nisan());
        const AktarimSonucu A = aktarim_yap("ORNEK");
        QCOMPARE(A.bekleyenler.size(), 2);
        const QString dizin = f_->dizin();

        // The saved summary rebuilds the voucher part from the file.
        const std::shared_ptr<AktarimSonucu> K = kayitli_ozet("ORNEK");
        QVERIFY(K);
        QVERIFY(K->kayittan);
        QVERIFY2(K->durum_metni().startsWith(QStringLiteral("KAYITTAN (")), qPrintable(K->durum_metni()));
        QCOMPARE(K->kayit_denetim.value("ozet", ""), std::string("5 hareket · ") + std::to_string(A.satir_sayisi) + " satır");
        QCOMPARE(K->xlsx_yolu, A.xlsx_yolu);
        QCOMPARE(K->donem, A.donem);
        QCOMPARE(K->fis_nolar, A.fis_nolar);
        QCOMPARE(K->satir_sayisi, A.satir_sayisi);
        QCOMPARE(K->hareket_sayisi, A.hareket_sayisi);
        QCOMPARE(K->toplam_borc, A.toplam_borc);
        QCOMPARE(K->toplam_alacak, A.toplam_alacak);
        QCOMPARE(K->banka_net, A.banka_net);
        QCOMPARE(K->banka_ekstre, 0.0);
        QCOMPARE(K->hesap_ozeti.size(), A.hesap_ozeti.size());
        for (qsizetype i = 0; i < A.hesap_ozeti.size(); ++i) {
            QCOMPARE(K->hesap_ozeti[i].kod, A.hesap_ozeti[i].kod);
            QCOMPARE(K->hesap_ozeti[i].borc, A.hesap_ozeti[i].borc);
            QCOMPARE(K->hesap_ozeti[i].alacak, A.hesap_ozeti[i].alacak);
        }
        QCOMPARE(K->kontrol_sayisi(), A.kontrol_sayisi());
        QCOMPARE(K->kayit_rapor_yolu, A.denetim_raporu);
        QVERIFY(!K->kayit_rapor_zamani.isEmpty());
        QCOMPARE(K->kurallar.size(), A.kurallar.size());
        QCOMPARE(K->hesap_sayisi, 7);
        QCOMPARE(K->ekstre_dokumu.size(), 5);
        QVERIFY(!K->ekstre_dokumu[0].bakiye);
        QCOMPARE(K->ekstre_dokumu[0].tutar, -1500.0);
        QCOMPARE(K->ekstre_dokumu[0].hesap, QStringLiteral("320.01.001"));
        QCOMPARE(K->ekstre_dokumu[0].hesap_adi, QStringLiteral("KARTAL NAKLIYAT LOJISTIK"));
        QCOMPARE(K->ekstre_dokumu[0].kural, QString());

        // Pending movements: a credit of the default account is money in, a debit money out.
        QCOMPARE(K->bekleyenler.size(), 2);
        QCOMPARE(K->bekleyenler[0].aciklama, QStringLiteral("BILINMEYEN GELEN 7788"));
        QCOMPARE(K->bekleyenler[0].tutar, 150.0);
        QCOMPARE(K->bekleyenler[0].yon(), QStringLiteral("giriş"));
        QCOMPARE(K->bekleyenler[1].tutar, -150.0);
        QCOMPARE(K->bekleyenler[1].yon(), QStringLiteral("çıkış"));
        QCOMPARE(K->bekleyenler[0].kural, QString());
        QCOMPARE(K->bekleyenler[0].parmak_izi, A.bekleyenler[0].parmak_izi);
        QCOMPARE(K->bekleyenler[0].adaylar.size(), A.bekleyenler[0].adaylar.size());
        const EkstreSatiri* gelen = satir_bul(K->ekstre_dokumu, "BILINMEYEN GELEN");
        QVERIFY(gelen && gelen->bekleyen);
        QCOMPARE(gelen->tutar, 150.0);
        QCOMPARE(gelen->notlar, QStringLiteral("Karar verilmedi — bekleyen hesapta"));

        // Unchanged files: the very same record; dropped by the company store: a new one.
        QCOMPARE(kayitli_ozet("ORNEK").get(), K.get());
        firma::onbellekleri_dus("ORNEK");
        const std::shared_ptr<AktarimSonucu> K2 = kayitli_ozet("ORNEK");
        QVERIFY(K2 && K2.get() != K.get());
        QCOMPARE(onbellek_dus("BASKA"), 0);
        QCOMPARE(kayitli_ozet("ORNEK").get(), K2.get());
        // The rule file saved again: the signature changed, the record is rebuilt.
        const QString kural = f_->kural_yaz(test_destek::kucuk_ana_kural());
        ileri_al(kural, 2);
        const std::shared_ptr<AktarimSonucu> K3 = kayitli_ozet("ORNEK");
        QVERIFY(K3 && K3.get() != K2.get());
        QCOMPARE(kayitli_ozet("ORNEK").get(), K3.get());

        // A hand correction: the fee's counter line goes to another account.
        QCOMPARE(hesap_duzelt(A.xlsx_yolu, "780.01.001", "120.01.001"), 1);
        ileri_al(A.xlsx_yolu, 3);
        const std::shared_ptr<AktarimSonucu> D = kayitli_ozet("ORNEK");
        QVERIFY(D && D.get() != K3.get());
        const EkstreSatiri* ucret = satir_bul(D->ekstre_dokumu, "HESAP ISLETIM");
        QVERIFY(ucret);
        QCOMPARE(ucret->hesap, QStringLiteral("120.01.001"));
        QCOMPARE(ucret->hesap_adi, QStringLiteral("DENIZ YILDIZ PAZARLAMA"));
        QCOMPARE(ucret->tutar, -25.5);

        // The re-check audits the corrected content and leaves the file byte for byte.
        const QByteArray iz = sha256(A.xlsx_yolu);
        const QByteArray defter = oku(dizin + "/Fis_Raporu/islem_defteri.json");
        const QStringList depo = QDir(dizin + "/Kullanici_Sablonlari").entryList(QDir::Files, QDir::Name);
        QList<int> yuzdeler;
        QString son;
        const AktarimSonucu R = denetim_yap("ORNEK", [&](int y, const QString& m) {
            yuzdeler << y;
            son = m;
        });
        QCOMPARE(sha256(A.xlsx_yolu), iz);
        QCOMPARE(yuzdeler, (QList<int>{10, 35, 85, 100}));
        QCOMPARE(son, R.durum_metni());
        QVERIFY(R.salt_denetim);
        QVERIFY(!R.kayittan);
        QCOMPARE(R.xlsx_yolu, A.xlsx_yolu);
        QCOMPARE(R.donem, A.donem);
        QCOMPARE(R.denetim_raporu, A.denetim_raporu);
        QCOMPARE(R.hareket_sayisi, A.hareket_sayisi);
        QCOMPARE(R.fis_nolar, A.fis_nolar);
        QCOMPARE(R.donem_bas, A.donem_bas);
        QCOMPARE(R.ekstre_bit, A.ekstre_bit);
        QCOMPARE(R.bekleyenler.size(), 2);
        QCOMPARE(R.hesap_sayisi, 7);
        QCOMPARE(R.arsiv.value("toplam", 0), 5);
        QVERIFY(R.virman_yazilan.isEmpty() && R.kural_kullanimi.isEmpty() && R.yz_gruplari.isEmpty());
        QVERIFY(R.tanima.empty());
        QVERIFY(!R.gunluk.contains(QString()));
        const auto karsi = std::find_if(R.denetim.begin(), R.denetim.end(), [](const DenetimSatiri& d) {
            return d.ad == QStringLiteral("Karşı hesap kurala uygun mu");
        });
        QVERIFY(karsi != R.denetim.end());
        QCOMPARE(karsi->durum, QStringLiteral("HATA"));
        QVERIFY(R.hata_sayisi() >= 1);
        QVERIFY(R.durum_metni().startsWith(QStringLiteral("HATA — ")));
        // the report on disk holds the new verdict
        QCOMPARE(_denetim_raporu_oku(R.denetim_raporu).first.size(), R.kontrol_sayisi());

        // The last-run entry: "yalnız denetim", the counts of this audit, the pending count kept.
        const Json g = gecmis::hesap_oku(dizin, "102.01.001", gecmis::BANKA, true);
        QCOMPARE(g.value("ozet", ""), std::string("yalnız denetim"));
        QCOMPARE(g.value("hata", -1), R.hata_sayisi());
        QCOMPARE(g.value("donem", ""), A.donem.toStdString());
        QCOMPARE(g.value("bekleyen", -1), 2);
        // Nothing else written: no ledger row, no depot copy.
        QCOMPARE(oku(dizin + "/Fis_Raporu/islem_defteri.json"), defter);
        QCOMPARE(QDir(dizin + "/Kullanici_Sablonlari").entryList(QDir::Files, QDir::Name), depo);
        // the saved summary now follows the new audit
        const std::shared_ptr<AktarimSonucu> Y = kayitli_ozet("ORNEK");
        QVERIFY(Y && Y.get() != D.get());
        QCOMPARE(Y->hata_sayisi(), R.hata_sayisi());
        QVERIFY2(Y->durum_metni().contains(QStringLiteral("HATA vermişti")), qPrintable(Y->durum_metni()));
    }

    // No voucher yet: the expected path, an empty voucher part, the missing file in HATA. A
    // voucher held by another program: the reading sentence and no last-run entry.
    void eksik_ve_tutulan_fis() {
        firma(nisan());
        QVERIFY(!kayitli_ozet("ORNEK"));
        const AktarimSonucu E = denetim_yap("ORNEK");
        QCOMPARE(E.xlsx_yolu, rapor("ORNEK_banka_aktarim_2026-04.xlsx"));
        QVERIFY(!QFileInfo::exists(E.xlsx_yolu));
        QCOMPARE(E.satir_sayisi, 0);
        QVERIFY(E.fis_nolar.isEmpty() && E.ekstre_dokumu.isEmpty() && E.bekleyenler.isEmpty() && E.hesap_ozeti.isEmpty());
        QCOMPARE(E.toplam_borc, 0.0);
        QCOMPARE(E.hareket_sayisi, 5);  // what the audit expects in the voucher
        const auto dosya = std::find_if(E.denetim.begin(), E.denetim.end(),
                                        [](const DenetimSatiri& d) { return d.ad == QStringLiteral("Aktarım dosyası"); });
        QVERIFY(dosya != E.denetim.end());
        QCOMPARE(dosya->durum, QStringLiteral("HATA"));
        QVERIFY(dosya->ozet.startsWith(QStringLiteral("bulunamadı")));
        QVERIFY(QFileInfo(E.denetim_raporu).isFile());

        const AktarimSonucu A = aktarim_yap("ORNEK");
        const Json onceki = gecmis::oku(f_->dizin());
        const QByteArray rapor_once = oku(A.denetim_raporu);
        altyapi::tutulan_yol_kancasi(A.xlsx_yolu);
        const QStringList m = yakala([] { denetim_yap("ORNEK"); }).split(u'\n');
        altyapi::tutulan_yol_kancasi({});
        QCOMPARE(m.size(), 4);
        QCOMPARE(m[0], QStringLiteral("Dosya başka bir programda açık, okunamadı:"));
        QVERIFY2(m[1].endsWith(QDir::toNativeSeparators(A.xlsx_yolu)), qPrintable(m[1]));
        QCOMPARE(m[2], QString());
        QCOMPARE(m[3], QStringLiteral("Excel'de açık olan dosyayı kapatıp tekrar deneyin."));
        QCOMPARE(gecmis::oku(f_->dizin()), onceki);
        QCOMPARE(oku(A.denetim_raporu), rapor_once);
        // A damaged voucher stops the audit's own read: the reader's failure passes on; when the
        // voucher is the file held by another program, the sentence names it as held.
        QFile::copy(A.xlsx_yolu, A.xlsx_yolu + ".yedek");
        {
            QFile b(A.xlsx_yolu);
            QVERIFY(b.open(QIODevice::WriteOnly));
            b.write("bozuk değil mi?");
        }
        bool okuma_hatasi = false;
        try {
            denetim_yap("ORNEK");
        } catch (const altyapi::DosyaOkumaHatasi&) {
            okuma_hatasi = true;
        } catch (...) {
        }
        QVERIFY(okuma_hatasi);
        altyapi::tutulan_yol_kancasi(A.xlsx_yolu);
        const QString h = yakala([] { denetim_yap("ORNEK"); });
        altyapi::tutulan_yol_kancasi({});
        QVERIFY2(h.startsWith(QStringLiteral("Dosya başka bir programda açık, okunamadı:\n")), qPrintable(h));
        QCOMPARE(gecmis::oku(f_->dizin()), onceki);
        QVERIFY(QFile::remove(A.xlsx_yolu));
        QVERIFY(QFile::rename(A.xlsx_yolu + ".yedek", A.xlsx_yolu));

        // the saved summary of a voucher it cannot open: none
        onbellek_dus();
        altyapi::tutulan_yol_kancasi(A.xlsx_yolu);
        QVERIFY(!kayitli_ozet("ORNEK"));
        altyapi::tutulan_yol_kancasi({});
        QVERIFY(kayitli_ozet("ORNEK"));
        QCOMPARE(yakala([] { denetim_yap("YOK"); }),
                 QStringLiteral("Firma klasörü yok: ") + QDir::toNativeSeparators(kok_->firmalar_dizini() + "/YOK"));
    }

    // The voucher part from a file: rows without a voucher number skipped, the last bank line
    // of a document giving its amount, the first counter line its account, pending lines by
    // the sign rule, notes from the learned matches (those on the bank account itself left
    // out) and the company's other bank accounts; a file without rows changes nothing.
    void fisten_ozet() {
        FirmaKurucu& f = firma(nisan());
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", EK_BANKA, "320.99", "ORNEK", "2"),
                    "banka_aktarim_kurallari_ek_banka.json");
        Json ogr = Json::object();
        ogr["kayitlar"] = Json::array();
        for (const auto& [aciklama, hesap] : {std::pair<QString, QString>{"DENIZ YILDIZ PAZARLAMA", "120.01.001"},
                                              {"KIRA ODEMESI", "102.01.001"}})
            ogr["kayitlar"].push_back({{"parmak_izi", banka_aktarim::parmak_izi(aciklama).toStdString()},
                                       {"hesap", hesap.toStdString()}});
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json", ogr);

        const QString B = "102.01.001", V = "320.99";
        const QString yol = f.dizin() + "/Fis_Raporu/elle.xlsx";
        QDir().mkpath(f.dizin() + "/Fis_Raporu");
        QVERIFY(fis_yaz(yol, {fis_satiri("1", B, "E1", "2026-04-03", "KIRA ODEMESI", 0, 90),
                              fis_satiri("1", "780.01.001", "E1", "2026-04-03", "KIRA ODEMESI", 60, 0),
                              fis_satiri("1", "320.01.001", "E1", "2026-04-03", "KIRA ODEMESI", 40, 0),
                              fis_satiri("1", B, "E1", "2026-04-03", "KIRA ODEMESI", 0, 100),
                              fis_satiri("2", B, "E2", "2026-04-12", "BILINMEYEN GELEN", 150, 0),
                              fis_satiri("2", V, "E2", "2026-04-12", "BILINMEYEN GELEN", 0, 150),
                              fis_satiri("2", V, "E3", "2026-04-14", "BILINMEYEN GIDEN", 150, 0),
                              fis_satiri("2", B, "E3", "2026-04-14", "BILINMEYEN GIDEN", 0, 150),
                              fis_satiri("", "780.01.001", "E9", "2026-04-15", "NUMARASIZ", 999, 0),
                              fis_satiri("3", "102.01.002", "E4", "2026-04-20", "VIRMAN EK", 500, 0),
                              fis_satiri("3", B, "E4", "2026-04-20", "VIRMAN EK", 0, 500),
                              fis_satiri("3", "120.01.001", "E5", "2026-04-21", "DENIZ YILDIZ PAZARLAMA", 0, 70),
                              fis_satiri("3", B, "E5", "2026-04-21", "DENIZ YILDIZ PAZARLAMA", 70, 0)}));

        AktarimSonucu S;
        S.firma = "ORNEK";
        S.dizin = f.dizin();
        S.banka_hesabi = {B, "Ana Banka"};
        S.varsayilan_hesap = {V, "BEKLEYEN"};
        const fis_ortak::HesapPlani plan = fis_ortak::hesap_plani_oku(f.dizin() + "/Hesap_Plani/hesap_plani_firma.xlsx");
        _uretim_ozetini_doldur(S, test_destek::kucuk_ana_kural(), plan, yol);

        QCOMPARE(S.xlsx_yolu, yol);
        QCOMPARE(S.satir_sayisi, 12);
        QCOMPARE(S.fis_nolar, (QStringList{"1", "2", "3"}));
        QCOMPARE(S.hareket_sayisi, 5);
        QCOMPARE(S.toplam_borc, 970.0);
        QCOMPARE(S.toplam_alacak, 1060.0);
        QCOMPARE(S.banka_net, -620.0);
        QStringList kodlar;
        for (const HesapOzeti& h : S.hesap_ozeti) kodlar << h.kod;
        QCOMPARE(kodlar, (QStringList{"102.01.001", "102.01.002", "120.01.001", "320.01.001", "320.99", "780.01.001"}));
        QCOMPARE(S.hesap_ozeti[5].ad, QStringLiteral("FINANSMAN GIDERLERI"));
        QCOMPARE(S.hesap_ozeti[5].borc, 60.0);  // the row without a voucher number left out
        QCOMPARE(S.hesap_ozeti[0].alacak, 840.0);

        QCOMPARE(S.ekstre_dokumu.size(), 5);
        const EkstreSatiri& kira = S.ekstre_dokumu[0];
        QCOMPARE(kira.hesap, QStringLiteral("780.01.001"));
        QCOMPARE(kira.hesap_adi, QStringLiteral("FINANSMAN GIDERLERI"));
        QCOMPARE(kira.tutar, -100.0);
        QCOMPARE(kira.fis_no, QStringLiteral("1"));
        QCOMPARE(kira.tarih.date(), QDate(2026, 4, 3));
        QCOMPARE(kira.belge_turu, QStringLiteral("BN"));
        QVERIFY(!kira.bekleyen);
        QVERIFY(kira.not_turu != QStringLiteral("kullanici"));
        QCOMPARE(S.ekstre_dokumu[1].tutar, 150.0);
        QVERIFY(S.ekstre_dokumu[1].bekleyen);
        const EkstreSatiri& giden = S.ekstre_dokumu[2];
        QCOMPARE(giden.hesap, V);
        QCOMPARE(giden.tutar, -150.0);
        QCOMPARE(giden.not_turu, QStringLiteral("bekleyen"));
        const EkstreSatiri& virman = S.ekstre_dokumu[3];
        QCOMPARE(virman.hesap, QStringLiteral("102.01.002"));
        QCOMPARE(virman.tutar, -500.0);
        QCOMPARE(virman.not_turu, QStringLiteral("virman"));
        QVERIFY2(virman.notlar.contains(QStringLiteral("Ek Banka")), qPrintable(virman.notlar));
        QCOMPARE(S.ekstre_dokumu[4].tutar, 70.0);
        QCOMPARE(S.ekstre_dokumu[4].not_turu, QStringLiteral("kullanici"));

        QCOMPARE(S.bekleyenler.size(), 2);
        QCOMPARE(S.bekleyenler[0].evrak_no, QStringLiteral("E2"));
        QCOMPARE(S.bekleyenler[0].tutar, 150.0);
        QCOMPARE(S.bekleyenler[1].evrak_no, QStringLiteral("E3"));
        QCOMPARE(S.bekleyenler[1].tutar, -150.0);
        QCOMPARE(S.bekleyenler[1].parmak_izi, banka_aktarim::parmak_izi("BILINMEYEN GIDEN"));

        const auto [pi, adlar] = _kayittan_not_kaynagi(f.dizin(), B);
        QCOMPARE(pi, (QSet<QString>{banka_aktarim::parmak_izi("DENIZ YILDIZ PAZARLAMA")}));
        QCOMPARE(adlar.keys(), (QStringList{"102.01.002"}));
        QCOMPARE(adlar.value("102.01.002"), QStringLiteral("Ek Banka"));

        // A file without rows leaves the record as it was.
        const QString bos = f.dizin() + "/Fis_Raporu/bos.xlsx";
        QVERIFY(fis_yaz(bos, {}));
        AktarimSonucu T;
        T.xlsx_yolu = "önceki";
        T.satir_sayisi = 7;
        _uretim_ozetini_doldur(T, test_destek::kucuk_ana_kural(), plan, bos);
        QCOMPARE(T.xlsx_yolu, QStringLiteral("önceki"));
        QCOMPARE(T.satir_sayisi, 7);
    }

    // The audit stops before reading any movement: one failed check, no movements, no
    // period, the report written all the same.
    void erken_durma_data() {
        QTest::addColumn<bool>("ek_hesap");
        QTest::addColumn<QString>("kontrol");
        QTest::newRow("fiş eki yok") << true << QStringLiteral("Banka hesabı tanımı");
        QTest::newRow("dönem boş") << false << QStringLiteral("Dönem seçimi");
    }
    void erken_durma() {
        QFETCH(bool, ek_hesap);
        QFETCH(QString, kontrol);
        Json k = test_destek::kucuk_ana_kural();
        if (!ek_hesap) k["ayarlar"]["tarih_araligi"] = {{"bas", "2026-06-01"}, {"bit", "2026-06-30"}};
        FirmaKurucu& f = firma(nisan(), k);
        QString kural_yolu;
        if (ek_hesap) {
            kural_yolu = f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", EK_BANKA, "320.99", "ORNEK"),
                                     "banka_aktarim_kurallari_ek_banka.json");
            f.ekstre_yaz(FirmaKurucu::zincir(0, {{QDate(2026, 4, 20), "HESAP ISLETIM", -10}}),
                         "Banka_Ekstresi/102.01.002/ek.xlsx");
        }
        const AktarimSonucu S = denetim_yap("ORNEK", {}, kural_yolu);
        QCOMPARE(S.kontrol_sayisi(), 1);
        QCOMPARE(S.denetim[0].ad, kontrol);
        QCOMPARE(S.denetim[0].durum, QStringLiteral("HATA"));
        QCOMPARE(S.hareket_sayisi, 0);
        QCOMPARE(S.donem, QString());
        QCOMPARE(S.satir_sayisi, 0);
        QVERIFY(QFileInfo(S.denetim_raporu).isFile());
        QCOMPARE(S.durum_metni(), QStringLiteral("HATA — 1 kontrol başarısız. Aktarımı Velon'a YÜKLEMEYİN."));
        const Json g = gecmis::hesap_oku(f.dizin(), ek_hesap ? "102.01.002" : "102.01.001", gecmis::BANKA, !ek_hesap);
        QCOMPARE(g.value("ozet", ""), std::string("yalnız denetim"));
        QCOMPARE(g.value("hata", -1), 1);
    }

    // A new run or re-check of an account lets its saved summary go (the record rebuilt from the
    // voucher that run replaces), before the new one is built; another account's stays held.
    void yeni_kosu_eski_ozeti_birakir_data() {
        QTest::addColumn<bool>("salt_denetim");
        QTest::newRow("aktarım") << false;
        QTest::newRow("denetim") << true;
    }
    void yeni_kosu_eski_ozeti_birakir() {
        QFETCH(bool, salt_denetim);
        FirmaKurucu& f = firma(nisan());
        const QString ek_yol = f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", EK_BANKA, "320.99", "ORNEK", "2"),
                                           "banka_aktarim_kurallari_ek_banka.json");
        f.ekstre_yaz(FirmaKurucu::zincir(0, {{QDate(2026, 4, 20), "HESAP ISLETIM", -10}}),
                     "Banka_Ekstresi/102.01.002/ek.xlsx");
        aktarim_yap("ORNEK");
        aktarim_yap("ORNEK", {}, ek_yol);
        std::weak_ptr<AktarimSonucu> ana = kayitli_ozet("ORNEK");
        std::weak_ptr<AktarimSonucu> ek = kayitli_ozet("ORNEK", ek_yol);
        QVERIFY(!ana.expired());
        QVERIFY(!ek.expired());
        QVERIFY(ana.lock()->kayittan);

        int ozet_varken = -1;
        if (salt_denetim)
            denetim_yap("ORNEK", [&](int y, const QString&) {
                if (ozet_varken < 0 && y >= 35) ozet_varken = ana.expired() ? 0 : 1;
            });
        else
            aktarim_yap("ORNEK", [&](int y, const QString&) {
                if (ozet_varken < 0 && y >= 30) ozet_varken = ana.expired() ? 0 : 1;
            });
        QCOMPARE(ozet_varken, 0);  // already gone when the statement was read
        QVERIFY(ana.expired());
        QVERIFY(!ek.expired());
        // The next reader gets the summary of the new files.
        const std::shared_ptr<AktarimSonucu> yeni = kayitli_ozet("ORNEK");
        QVERIFY(yeni && yeni->kayittan);
        QCOMPARE(onbellek_dus("ORNEK"), 2);
    }

    // An extra account's output is not the main account's; its rebuilt transfer row names
    // the other bank account by its short name.
    void ek_hesabin_ozeti() {
        FirmaKurucu& f = firma({{QDate(2026, 4, 11), "HESAP ISLETIM", -10}});
        const QString ek_yol = f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", EK_BANKA, "320.99", "ORNEK", "2"),
                                           "banka_aktarim_kurallari_ek_banka.json");
        f.ekstre_yaz(FirmaKurucu::zincir(0, {{QDate(2026, 4, 12), "GELEN HAVALE TR00 0006 4000 0000 0000 0000 01", 5000},
                                             {QDate(2026, 4, 20), "KARTAL NAKLIYAT LOJISTIK ODEME", -100}}),
                     "Banka_Ekstresi/102.01.002/ek.xlsx");
        const AktarimSonucu B = aktarim_yap("ORNEK", {}, ek_yol);
        QVERIFY(!kayitli_ozet("ORNEK"));
        const std::shared_ptr<AktarimSonucu> K = kayitli_ozet("ORNEK", ek_yol);
        QVERIFY(K);
        QCOMPARE(K->banka_hesabi.first, QStringLiteral("102.01.002"));
        QCOMPARE(K->xlsx_yolu, B.xlsx_yolu);
        QCOMPARE(K->fis_nolar, B.fis_nolar);
        const EkstreSatiri* v = satir_bul(K->ekstre_dokumu, "GELEN HAVALE");
        QVERIFY(v);
        QCOMPARE(v->hesap, QStringLiteral("102.01.001"));
        QCOMPARE(v->not_turu, QStringLiteral("virman"));
        QVERIFY2(v->notlar.contains(QStringLiteral("102.01.001 Ana Banka")), qPrintable(v->notlar));
        QCOMPARE(v->tutar, 5000.0);
        const EkstreSatiri* o = satir_bul(K->ekstre_dokumu, "KARTAL");
        QVERIFY(o);
        QCOMPARE(o->not_turu, QStringLiteral("program"));
        QCOMPARE(onbellek_dus("ORNEK"), 1);
    }
};

QTEST_GUILESS_MAIN(TstBankaDenetim)
#include "tst_banka_denetim.moc"
