// Journal learning: the journal workbook reader (voucher headers, column roles by header or
// default position, carried directions, numeric codes, description prefixes, the sheet and
// pass choice, the failure sentences) and the bank-memory analysis (certain and one-time
// candidates, conflicting and weak fingerprints, bank and pending accounts, the memory, the
// business-ledger and chart gates, the diagnosis). Journal fixtures are written by our own
// XLSX writer.
#include "Altyapi/xlsx_yazici.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/ayarlar.h"
#include "Cekirdek/defter.h"
#include "Cekirdek/firma.h"
#include "Cekirdek/hatalar.h"
#include "Cekirdek/yevmiye.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace cekirdek;
using namespace cekirdek::yevmiye;
using altyapi::HucreDegeri;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

using Satir = std::vector<HucreDegeri>;

HucreDegeri M(const QString& t) { return HucreDegeri::metin(t); }
HucreDegeri S(double d) { return HucreDegeri::sayi(d); }
const HucreDegeri BOS;

struct Sayfa {
    QString ad;
    QList<Satir> satirlar;
};

// Marks the first sheet of a saved workbook hidden (our writer has no such switch).
void ilk_sayfayi_gizle(const QString& yol) {
    QList<QPair<QString, QByteArray>> girdiler;
    {
        auto z = altyapi::ZipOkuyucu::ac(yol);
        QVERIFY(z.tamam());
        for (const QString& ad : (*z)->adlar()) {
            auto b = (*z)->oku(ad);
            QVERIFY(b.tamam());
            QByteArray icerik = *b;
            if (ad == QLatin1String("xl/workbook.xml")) {
                const qsizetype i = icerik.indexOf("<sheet ");
                QVERIFY(i >= 0);
                icerik.insert(i + 7, "state=\"hidden\" ");
            }
            girdiler.append({ad, icerik});
        }
    }
    altyapi::ZipYazici w(yol);
    for (const auto& [ad, icerik] : girdiler) QVERIFY(w.ekle_bayt(ad, icerik));
    QVERIFY(w.kapat().tamam());
}

QString kitap_yaz(const QString& yol, const QList<Sayfa>& sayfalar, bool ilk_gizli = false) {
    altyapi::XlsxYazici x;
    for (const Sayfa& s : sayfalar) {
        const int no = x.sayfa_ekle(s.ad);
        for (qsizetype i = 0; i < s.satirlar.size(); ++i) x.satir_yaz(no, static_cast<int>(i) + 1, s.satirlar[i]);
    }
    QDir().mkpath(QFileInfo(yol).absolutePath());
    const altyapi::Durum d = x.kaydet(yol);
    if (!d) qFatal("yazılamadı: %s", qPrintable(d.hata().cumle()));
    if (ilk_gizli) ilk_sayfayi_gizle(yol);
    return yol;
}

Satir baslik(int no, const QString& tarih, const QString& tip = QStringLiteral("MAHSUP")) {
    const QString n = QStringLiteral("%1").arg(no, 5, 10, QLatin1Char('0'));
    return {M(QStringLiteral("%1-----%1-----%2-----%3").arg(n, tip, tarih))};
}
// A main-account row: amount in the debit or credit column, no description.
Satir ana(const QString& kod, const QString& ad, std::optional<double> borc, std::optional<double> alacak) {
    return {M(kod), M(ad), BOS, BOS, borc ? S(*borc) : BOS, alacak ? S(*alacak) : BOS};
}
// A leaf row: description and the amount in the detail column.
Satir bacak(const QString& kod, const QString& ad, const QString& aciklama, double tutar) {
    return {M(kod), M(ad), M(aciklama), S(tutar)};
}

// A bank voucher: money leaves the bank for `kod` with `aciklama` as the statement text.
QList<Satir> banka_fisi(int no, const QString& tarih, const QString& kod, const QString& ad, const QString& aciklama,
                        double tutar = 100) {
    return {baslik(no, tarih),
            ana(kod.section('.', 0, 0), QStringLiteral("ANA HESAP"), tutar, std::nullopt),
            bacak(kod, ad, aciklama, tutar),
            ana(QStringLiteral("102"), QStringLiteral("BANKALAR"), std::nullopt, tutar),
            bacak(QStringLiteral("102.01.001"), QStringLiteral("ANA BANKA"), aciklama, tutar)};
}

QString fis_metni(const YevmiyeFis& f) {
    QStringList l{f.yev, f.no, f.tip, f.tarih ? f.tarih->toString(Qt::ISODate) : QStringLiteral("-"),
                  f.banka_izi ? QStringLiteral("banka") : QStringLiteral("-"),
                  f.fis_aciklama ? QStringLiteral("[%1]").arg(*f.fis_aciklama) : QStringLiteral("-")};
    for (const YevmiyeBacak& b : f.bacaklar)
        l << QStringLiteral("{%1|%2|%3|%4|%5|%6|%7}")
                 .arg(b.kod, b.ad, b.yon, QString::number(b.tutar), b.tur, b.evrak, b.detay);
    return l.join(u' ');
}

template <class F>
QString motor_hatasi(F&& is) {
    try {
        is();
    } catch (const MotorHatasi& e) {
        return e.cumle();
    }
    return {};
}

// Takes this thread's right to read files it has no permission for (root's override), for
// as long as it lives; a process without that right is left as it is.
class IzinsizOkuma {
public:
    IzinsizOkuma() {
        h_.version = _LINUX_CAPABILITY_VERSION_3;
        h_.pid = 0;
        if (syscall(SYS_capget, &h_, eski_) != 0) return;
        __user_cap_data_struct yeni[2] = {eski_[0], eski_[1]};
        yeni[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        alindi_ = syscall(SYS_capset, &h_, yeni) == 0;
    }
    ~IzinsizOkuma() {
        if (alindi_) syscall(SYS_capset, &h_, eski_);
    }

private:
    __user_cap_header_struct h_{};
    __user_cap_data_struct eski_[2]{};
    bool alindi_ = false;
};

const QString FIRMA = QStringLiteral("ORNEK");
const QString ANA = QStringLiteral("102.01.001");
const QString VARS = QStringLiteral("320.99");

} // namespace

class TestYevmiye : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;

    // A balance-sheet company with a chart, a main bank rule file and its title.
    FirmaKurucu firma_kur(bool plan = true) {
        FirmaKurucu f(kok_->veri_koku(), FIRMA);
        f.kural_yaz(FirmaKurucu::ana_kural(ANA, QStringLiteral("Ana Bankası - TR330006100519786457841326"), VARS));
        if (plan)
            f.plan_yaz({{"102", "BANKALAR"},
                        {"102.01", "ANA"},
                        {ANA, "ANA BANKASI"},
                        {"320", "SATICILAR"},
                        {"320.01", "YURTİÇİ SATICILAR"},
                        {"320.01.005", "ABC LTD"},
                        {"320.01.006", "ORNEK TEKSTIL"},
                        {VARS, "BEKLEYEN"},
                        {"770", "GENEL YÖNETİM"},
                        {"770.01.001", "KIRA"},
                        {"780", "FİNANSMAN"},
                        {"780.01.001", "BANKA MASRAFI"},
                        {"760.01.001", "PAZARLAMA"}});
        return f;
    }

    QString yevmiye_yolu() const { return kok_->yol(QStringLiteral("indirilen/yevmiye.xlsx")); }

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        ayarlar::uygula();
    }
    void cleanup() { kok_.reset(); }

    // ---- Reader ------------------------------------------------------------------------------

    void fis_basligi_okunur_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");  // "yev|no|tip|tarih" or empty for no header
        QTest::newRow("olağan") << "00001-----00001-----MAHSUP-----01/01/2026" << "00001|00001|MAHSUP|2026-01-01";
        QTest::newRow("31 şubat") << "00001-----00001-----MAHSUP-----31/02/2026" << "00001|00001|MAHSUP|-";
        QTest::newRow("tarihten sonra yazı") << "00012-----000345-----TAHSİL-----15/03/2026 ek yazı"
                                             << "00012|000345|TAHSİL|2026-03-15";
        QTest::newRow("tireli tür") << "123-----456-----A-B-----02/04/2026" << "123|456|A-B|2026-04-02";
        QTest::newRow("iki haneli yevmiye no") << "01-----00001-----MAHSUP-----01/01/2026" << "";
        QTest::newRow("yedi haneli yevmiye no") << "0000001-----00001-----MAHSUP-----01/01/2026" << "";
        QTest::newRow("iki haneli yıl") << "00001-----00001-----MAHSUP-----01/01/26" << "";
    }
    void fis_basligi_okunur() {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        const auto b = fis_basligi(metin);
        const QString bulunan =
            b ? QStringList{b->yev, b->no, b->tip, b->tarih ? b->tarih->toString(Qt::ISODate) : "-"}.join('|') : "";
        QCOMPARE(bulunan, beklenen);
    }

    void aciklama_oneki_data() {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("beklenen");  // tur|evrak|detay
        QTest::newRow("önekli") << "  EF ABC2026000123 05/03 ABC LTD ŞTİ  " << "EF|ABC2026000123|ABC LTD ŞTİ";
        QTest::newRow("çok satırlı ayrıntı") << "FT 77 05/03\nHAVALE\nABC" << "FT|77|HAVALE\nABC";
        QTest::newRow("öneksiz") << " HAVALE ABC LTD 05/03 " << "||HAVALE ABC LTD 05/03";
        QTest::newRow("beş harfli tür") << "HAVLE 12 05/03 ABC" << "||HAVLE 12 05/03 ABC";
    }
    void aciklama_oneki() {
        QFETCH(QString, aciklama);
        QFETCH(QString, beklenen);
        const AciklamaParcalari p = aciklama_ayir(aciklama);
        QCOMPARE(QStringList({p.tur, p.evrak, p.detay}).join('|'), beklenen);
    }

    // Without a column header row the default positions hold: the direction is carried from
    // the main-account rows, numeric codes read as their text, class headings, totals, text
    // amounts and repeated headers are passed over, and the title comes from above.
    void varsayilan_konumlar_ve_bacaklar() {
        const QString yol = kitap_yaz(
            yevmiye_yolu(),
            {{"Yevmiye",
              {{M("YEVMİYE DEFTERİ")},
               {M("Tarih: 01.03.2026 - 31.03.2026")},
               {M("  ÖRNEK TEKSTİL A.Ş.  ")},
               {M("ÖNCE GELEN SATIR")},
               baslik(1, "05/03/2026"),
               {M("Fiş Açıklama :"), M("  Mart kirası  ")},
               bacak("760.01.001", "PAZARLAMA", "ÖNCESİ YÖNSÜZ", 5),
               ana("770", "GENEL YÖNETİM", 1000, std::nullopt),
               bacak("770.01.001", "KIRA", "EF A-77 05/03 KIRA ODEMESI MART", 1000),
               {S(10), M("SINIF"), M("SINIF BAŞLIĞI"), S(1000)},
               {S(102.01), M("ANA"), M("SAYISAL KOD"), S(7)},
               {S(320), M("SATICILAR"), M("TAM SAYI KOD"), S(8)},
               {M("102"), M("BANKALAR"), BOS, BOS, BOS, S(1000)},
               {M("102.01.001"), M("ANA BANKASI"), M("METİN TUTAR"), M("1000")},
               {M("TOPLAM"), BOS, M("TOPLAM SATIRI"), BOS, S(1000), S(1000)},
               {M("HESAP KODU"), M("HESAP ADI"), M("AÇIKLAMA"), BOS, S(1), S(1)},
               baslik(2, "31/02/2026", "TAHSİL"),
               bacak("600.01", "SATIŞ", "DÜZ AÇIKLAMA", 3)}}});
        YevmiyeKunye k;
        const QList<YevmiyeFis> fisler = oku(yol, &k);
        QCOMPARE(fisler.size(), 2);
        QCOMPARE(fis_metni(fisler[0]),
                 QString("00001 00001 MAHSUP 2026-03-05 banka [Mart kirası] "
                         "{760.01.001|PAZARLAMA||5|||ÖNCESİ YÖNSÜZ} "
                         "{770.01.001|KIRA|B|1000|EF|A-77|KIRA ODEMESI MART} "
                         "{102.01|ANA|B|7|||SAYISAL KOD} "
                         "{320|SATICILAR|B|8|||TAM SAYI KOD}"));
        QCOMPARE(fis_metni(fisler[1]), QString("00002 00002 TAHSİL - - - {600.01|SATIŞ||3|||DÜZ AÇIKLAMA}"));
        QCOMPARE(k.unvan, std::optional<QString>("ÖRNEK TEKSTİL A.Ş."));
        // The amount-only 102 row and the numeric 102.01 leg; the text amount is no amount.
        QCOMPARE(k.satir_102, 2);
    }

    // A header row maps the roles to its columns, later cells winning; roles it lacks stay on
    // their default columns. The header row is not taken for the title.
    void baslik_satiri_rolleri() {
        const QString yol = kitap_yaz(yevmiye_yolu(),
                                      {{"Yevmiye",
                                        {{M("HESAP KODU"), M("Hesap Adı"), M("Açıklama"), M("TUTAR"), M("Alacak"),
                                          M("BORÇ")},
                                         baslik(1, "05/03/2026"),
                                         {M("320"), M("SATICILAR"), BOS, BOS, S(50), BOS},
                                         {M("320.01.005"), M("ABC"), M("ÖDEME"), S(50)},
                                         {M("102"), M("BANKALAR"), BOS, BOS, BOS, S(50)},
                                         {M("102.01.001"), M("ANA"), M("ÖDEME"), S(50)}}}});
        YevmiyeKunye k;
        const QList<YevmiyeFis> fisler = oku(yol, &k);
        QCOMPARE(fisler.size(), 1);
        QCOMPARE(fis_metni(fisler[0]), QString("00001 00001 MAHSUP 2026-03-05 banka - {320.01.005|ABC|A|50|||ÖDEME} "
                                               "{102.01.001|ANA|B|50|||ÖDEME}"));
        QCOMPARE(k.unvan, std::nullopt);
        std::vector<altyapi::XlsxSatiri> satirlar{altyapi::XlsxSatiri(), altyapi::XlsxSatiri{M("x")},
                                                  altyapi::XlsxSatiri{BOS, M(" hesap kodu "), M("DETAY"), BOS, M("DETAY")}};
        SutunRolleri r;
        r.kod = 1;
        r.detay = 4;
        QCOMPARE(sutun_rolleri(satirlar), r);
    }

    // A hidden empty first sheet costs only its summary entry; the journal sheet behind it is
    // read by the fast pass.
    void gizli_bos_ilk_sayfa() {
        const QString yol = kitap_yaz(yevmiye_yolu(),
                                      {{"Kapak", {}}, {"Yevmiye", banka_fisi(1, "05/03/2026", "770.01.001", "KIRA", "KIRA")}},
                                      true);
        QVERIFY(altyapi::ZipOkuyucu::ac(yol)->get()->oku("xl/workbook.xml")->contains("state=\"hidden\""));
        const SayfaOkumasi s = _sayfayi_oku(yol);
        QCOMPARE(s.ozet, QString("hizli/Kapak: 0 satır; hizli/Yevmiye: 5 satır"));
        const QList<YevmiyeFis> fisler = oku(yol);
        QCOMPARE(fisler.size(), 1);
        QCOMPARE(fisler[0].bacaklar.size(), 2);
    }

    // No header in any sheet: both passes are listed sheet by sheet and the largest sheet of
    // the full pass is the one returned.
    void baslik_yok() {
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Bir", {{M("a")}, {M("b")}}}, {"İki", {{M("a")}, {M("b")}, {M("c")}}}});
        const SayfaOkumasi s = _sayfayi_oku(yol);
        QCOMPARE(s.satirlar.size(), std::size_t(3));
        const QString ozet = "hizli/Bir: 2 satır; hizli/İki: 3 satır; tam/Bir: 2 satır; tam/İki: 3 satır";
        QCOMPARE(s.ozet, ozet);
        QCOMPARE(motor_hatasi([&] { oku(yol); }),
                 QString("Yevmiye defteri biçimi tanınmadı: dosyada fiş başlığı (örn. "
                         "00001-----00001-----MAHSUP-----01/01/2026) bulunamadı.\nVelon'un 'Yevmiye Defteri' Excel "
                         "çıktısını seçtiğinizden emin olun: yevmiye.xlsx\nOkunan: ") +
                     ozet);
    }

    void acilamayan_dosya() {
        const QString yol = kok_->yol("bozuk.xlsx");
        {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bu bir Excel dosyası değil");
        }
        const QString h = motor_hatasi([&] { oku(yol); });
        QVERIFY2(h.startsWith("Yevmiye defteri Excel'i açılamadı:\n"), qPrintable(h));
        QVERIFY(h.contains("bozuk.xlsx"));
    }

    // A file this program may not open (another program holding it): its own sentence.
    void kilitli_dosya() {
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", banka_fisi(1, "05/03/2026", "770.01.001", "KIRA", "KIRA")}});
        QVERIFY(QFile::setPermissions(yol, QFileDevice::WriteOwner));
        QString h;
        {
            IzinsizOkuma izinsiz;
            QFile dene(yol);
            if (dene.open(QIODevice::ReadOnly)) {
                QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QSKIP("bu süreç izinsiz dosyayı da okuyabiliyor");
            }
            h = motor_hatasi([&] { oku(yol); });
        }
        QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY2(h.startsWith("Yevmiye defteri başka bir programda açık, okunamadı:\n"), qPrintable(h));
        QVERIFY(h.endsWith("\n\nExcel'de açık olan dosyayı kapatıp tekrar deneyin."));
    }

    // ---- Analysis ----------------------------------------------------------------------------

    // Certain and one-time candidates, conflicts, weak fingerprints, bank and pending
    // accounts, accounts outside the chart and the memory, in one journal.
    void banka_hafizasi_adaylari() {
        FirmaKurucu f = firma_kur();
        // What the memory already holds.
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json",
                   Json{{"surum", "1.0"},
                        {"kayitlar", Json::array({Json{{"parmak_izi", "MASRAF TAHSILI"}, {"hesap", "780.01.001"}},
                                                  Json{{"parmak_izi", "KIRA ODEMESI"}, {"hesap", "760.01.001"}}})}});
        QList<Satir> r;
        auto ekle = [&](const QList<Satir>& s) { r += s; };
        // Three times to 320.01.005, out of date order: the latest-dated detail is the example.
        ekle(banka_fisi(1, "10/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 1111"));
        ekle(banka_fisi(2, "20/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 3333"));
        ekle(banka_fisi(3, "15/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 2222"));
        // Once.
        ekle(banka_fisi(4, "11/03/2026", "760.01.001", "PAZARLAMA", "REKLAM AJANSI ODEME"));
        // Twice to 780.01.001 and once to 770.01.001.
        ekle(banka_fisi(5, "01/03/2026", "780.01.001", "BANKA MASRAFI", "EFT UCRETI"));
        ekle(banka_fisi(6, "02/03/2026", "780.01.001", "BANKA MASRAFI", "EFT UCRETI"));
        ekle(banka_fisi(7, "03/03/2026", "770.01.001", "KIRA", "EFT UCRETI"));
        // One word over different descriptions; one word over one description.
        ekle(banka_fisi(8, "04/03/2026", "770.01.001", "KIRA", "AIDAT 12"));
        ekle(banka_fisi(9, "05/03/2026", "770.01.001", "KIRA", "AIDAT 13"));
        ekle(banka_fisi(10, "06/03/2026", "760.01.001", "PAZARLAMA", "TABELA"));
        ekle(banka_fisi(11, "07/03/2026", "760.01.001", "PAZARLAMA", "TABELA"));
        // The pending account, a heading, an account outside the chart.
        ekle(banka_fisi(12, "08/03/2026", VARS, "BEKLEYEN", "BELIRSIZ HAREKET"));
        ekle(banka_fisi(13, "09/03/2026", "320.01", "YURTİÇİ", "BASLIK HESABA"));
        ekle(banka_fisi(14, "09/03/2026", "336.01.001", "DIŞ", "PLANDA YOK"));
        // Already learned: with the same account, and with another.
        ekle(banka_fisi(15, "12/03/2026", "780.01.001", "BANKA MASRAFI", "MASRAF TAHSILI"));
        ekle(banka_fisi(16, "12/03/2026", "770.01.001", "KIRA", "KIRA ODEMESI"));
        // An invoice voucher (no bank leg) and the opening voucher teach nothing.
        r << baslik(17, "13/03/2026") << ana("770", "GENEL", 10, std::nullopt)
          << bacak("770.01.001", "KIRA", "EF 5 13/03 FATURA KIRA", 10) << ana("320", "SATICILAR", std::nullopt, 10)
          << bacak("320.01.005", "ABC LTD", "EF 5 13/03 FATURA KIRA", 10);
        r << baslik(18, "01/01/2026", "AÇILIŞ") << ana("102", "BANKALAR", 500, std::nullopt)
          << bacak("320.01.006", "ORNEK", "ACILIS BAKIYESI", 500);
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}});

        QList<QPair<int, QString>> adimlar;
        const YevmiyeAnaliz S =
            analiz(FIRMA, yol, [&](int y, const QString& m) { adimlar.append({y, m}); });
        QCOMPARE(adimlar.size(), 5);
        QCOMPARE(adimlar.first(), qMakePair(5, QString("Yevmiye defteri okunuyor…")));
        QCOMPARE(adimlar.last(), qMakePair(100, QString("Analiz tamam.")));

        QCOMPARE(S.fis_sayisi, 18);
        QCOMPARE(S.banka_fis_sayisi, 16);
        QCOMPARE(S.bacak_sayisi, 16);
        QCOMPARE(S.donem, QString("01.01.2026 – 20.03.2026"));
        QCOMPARE(S.zaten_bilinen, 1);

        QCOMPARE(S.adaylar.size(), 3);
        const YevmiyeAday& a = S.adaylar[0];
        QCOMPARE(a.pi, QString("HAVALE ABC LTD FATURA"));
        QCOMPARE(a.hesap, QString("320.01.005"));
        QCOMPARE(a.hesap_adi, QString("ABC LTD"));
        QCOMPARE(a.adet, 3);
        QCOMPARE(a.ornek, QString("HAVALE ABC LTD FATURA 3333"));
        QCOMPARE(a.son, QDate(2026, 3, 20).startOfDay());
        QVERIFY(a.kesin);
        QCOMPARE(S.adaylar[1].pi, QString("TABELA"));
        QVERIFY(S.adaylar[1].kesin);
        const YevmiyeAday& bir = S.adaylar[2];
        QCOMPARE(bir.pi, QString("REKLAM AJANSI ODEME"));
        QVERIFY(!bir.kesin);
        QCOMPARE(bir.sebep, QString("defterde yalnız bir kez görüldü — tek seferlik bir karar olabilir, kontrol edin"));

        QStringList atlanan;
        for (const auto& [grup, cumle] : S.atlananlar) atlanan << grup + ": " + cumle;
        QCOMPARE(atlanan,
                 QStringList({"zayıf iz: AIDAT → 770.01.001 — açıklamaları ayıran bilgi rakamlarda, iz ayırt etmiyor; "
                              "kalıcı çözümü hafıza değil KURALDIR (örn: AIDAT 13)",
                              "doğrulama: BASLIK HESABA → 320.01 | 320.01 bir başlık hesabı (alt hesapları var) — Velon "
                              "başlık hesaba fiş satırı almaz; alt hesaplarından birini seçin.",
                              "bekleyen hesap: BELIRSIZ HAREKET → 320.99 — bekleyen/geçici hesaba öğrenme yapılmaz",
                              "çelişkili: EFT UCRETI → 770.01.001 (1×) · 780.01.001 (2×) — aynı açıklama defterde "
                              "birden çok hesaba yazılmış, karar verilmedi",
                              "hafızada farklı karar: KIRA ODEMESI — hafızada 760.01.001 kayıtlı, defter 770.01.001 "
                              "diyor; uygulamadaki karar EZİLMEDİ (değiştirmek için: Hafıza… penceresi)",
                              "doğrulama: PLANDA YOK → 336.01.001 | 336.01.001 hesap planında yok. Önce Velon'da açın "
                              "(veya kural dosyasındaki hesap_plani_disi_kodlar listesine ekleyin)."}));
        QCOMPARE(S.durum_metni(), QString("18 fiş okundu (16 banka · 0 fatura) — hafızaya 3 yeni eşleşme, 0 KDV hücresi, "
                                          "0 fatura kuralı; 6 atlandı"));
        QVERIFY(S.uyarilar.isEmpty());
        // Nothing was written.
        QVERIFY(!QFileInfo::exists(QDir(f.dizin()).filePath("Fis_Raporu")));
    }

    // Registered bank accounts, every rule file's default account and out-of-chart codes of
    // any rule file; the month and account filters.
    void kural_dosyalari_ve_suzgecler() {
        FirmaKurucu f = firma_kur();
        Json ek = FirmaKurucu::ana_kural("108.01.001", "Ek Bankası - TR330006100519786457841327", "770.01.001");
        ek["hesap_plani_disi_kodlar"] = Json::array({"336.01.001"});
        f.kural_yaz(ek, "banka_aktarim_kurallari_ek.json");
        QList<Satir> r;
        r += banka_fisi(1, "10/03/2026", "108.01.001", "EK BANKA", "VIRMAN EK BANKAYA");
        r += banka_fisi(2, "11/03/2026", "770.01.001", "KIRA", "KIRA MART");
        r += banka_fisi(3, "12/04/2026", "336.01.001", "DIŞ", "DIS HESAP");
        r += banka_fisi(4, "13/04/2026", "336.01.001", "DIŞ", "DIS HESAP");
        r << baslik(5, "31/02/2026") << ana("780", "FİN", 1, std::nullopt) << bacak("780.01.001", "MASRAF", "TARIHSIZ", 1)
          << ana("102", "BANKALAR", std::nullopt, 1);
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}});

        YevmiyeAnaliz S = analiz(FIRMA, yol);
        QCOMPARE(S.fis_sayisi, 5);
        QStringList gruplar;
        for (const auto& a : S.atlananlar) gruplar << a.first;
        QCOMPARE(gruplar, QStringList({"bekleyen hesap", "banka hesabı"}));
        QCOMPARE(S.atlananlar[1].second, QString("VIRMAN EK BANKAYA → 108.01.001 — kayıtlı banka hesabı: virmanın kararı "
                                                 "IBAN kimliğinin işidir, hafızaya yazılmaz"));
        QCOMPARE(S.adaylar.size(), 2);
        QCOMPARE(S.adaylar[0].pi, QString("DIS HESAP"));
        QCOMPARE(S.adaylar[0].hesap_adi, QString("DIŞ"));
        QCOMPARE(S.adaylar[1].pi, QString("TARIHSIZ"));

        S = analiz(FIRMA, yol, {}, {"2026-04"});
        QCOMPARE(S.fis_sayisi, 2);
        QCOMPARE(S.donem, QString("12.04.2026 – 13.04.2026"));
        QCOMPARE(S.adaylar.size(), 1);

        S = analiz(FIRMA, yol, {}, {}, "770.01.001");
        QCOMPARE(S.fis_sayisi, 1);
        QCOMPARE(S.donem, QString("11.03.2026 – 11.03.2026"));
    }

    // A voucher whose only bank row is an amount row without description is a bank voucher;
    // bank legs never become candidates; the opening voucher is ignored and the diagnosis
    // reports its bank rows; without any bank row the diagnosis names the place searched.
    void banka_teshisi_data() {
        QTest::addColumn<bool>("acilis");
        QTest::addColumn<bool>("suzgec");
        QTest::addColumn<QString>("teshis");
        const QString yok = "Banka fişi bulunamadı: %1 içinde 102 ile başlayan hiçbir hesap satırı yok. Velon'da "
                            "yevmiyeyi bütün hesaplar ve ilgili aylar için alın; banka hesaplarınız 102 dışında bir "
                            "kodla açıldıysa banka öğrenmesi yapılamaz.";
        QTest::newRow("102 yok") << false << false << yok.arg("defter");
        QTest::newRow("102 yok, süzgeçli") << false << true << yok.arg("seçili banka hesabı/ay süzgeci");
        QTest::newRow("yalnız açılışta") << true << false
                                         << QString("Defterde 2 adet 102 satırı görüldü ama bunlar yalnız AÇILIŞ "
                                                    "fişinde ya da seçilen süzgecin dışında kaldı — banka fişi sayılmadı.");
    }
    void banka_teshisi() {
        QFETCH(bool, acilis);
        QFETCH(bool, suzgec);
        QFETCH(QString, teshis);
        firma_kur();
        QList<Satir> r{baslik(1, "05/03/2026"), ana("770", "GENEL", 10, std::nullopt),
                       bacak("770.01.001", "KIRA", "EF 5 05/03 KIRA", 10), ana("320", "SATICILAR", std::nullopt, 10),
                       bacak("320.01.005", "ABC", "EF 5 05/03 KIRA", 10)};
        if (acilis)
            r << baslik(2, "01/01/2026", "AÇILIŞ FİŞİ") << ana("102", "BANKALAR", 5, std::nullopt)
              << bacak("102.01.001", "ANA", "ACILIS", 5) << bacak("320.01.005", "ABC", "ACILIS", 5);
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}});
        const YevmiyeAnaliz S = analiz(FIRMA, yol, {}, suzgec ? QStringList{"2026-03"} : QStringList{});
        QCOMPARE(S.banka_fis_sayisi, 0);
        QCOMPARE(S.banka_teshis, teshis);
        QCOMPARE(S.uyarilar, QStringList{teshis});
        QVERIFY(S.durum_metni().endsWith(". " + teshis));
        QVERIFY(S.adaylar.isEmpty());

        // An amount-only bank row makes a bank voucher; a cut-off detail is counted.
        const QString uzun = QString("UZUN ACIKLAMA ") + QString(90, 'X');
        const QString yol2 = kitap_yaz(kok_->yol("ikinci.xlsx"),
                                       {{"Y",
                                         {baslik(1, "05/03/2026"), ana("102", "BANKALAR", std::nullopt, 10),
                                          bacak("770.01.001", "KIRA", uzun, 10)}}});
        const YevmiyeAnaliz T = analiz(FIRMA, yol2);
        QCOMPARE(T.banka_fis_sayisi, 1);
        QCOMPARE(T.kesik, 1);
        QCOMPARE(T.adaylar.size(), 1);
        QCOMPARE(T.uyarilar.size(), 1);
        QVERIFY(T.uyarilar[0].startsWith("1 açıklama Velon'un yevmiye raporunda ~100 karakterde kesilmiş görünüyor"));
    }

    // A card tied to the description only by the company's own title is not certain however
    // often it was seen; sharing a word of the card's own name keeps it certain.
    void kendi_unvani() {
        FirmaKurucu f = firma_kur();
        f.unvan_yaz("ÖRNEK TEKSTİL SANAYİ A.Ş.");
        QList<Satir> r;
        for (int i = 0; i < 3; ++i)
            r += banka_fisi(1 + i, "05/03/2026", "320.01.006", "ORNEK TEKSTIL", "ORNEK TEKSTIL SANAYI GIDEN");
        for (int i = 0; i < 2; ++i)
            r += banka_fisi(5 + i, "05/03/2026", "320.01.005", "ABC LTD", "ORNEK TEKSTIL SANAYI ABC ODEME");
        const YevmiyeAnaliz S = analiz(FIRMA, kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}}));
        QCOMPARE(S.adaylar.size(), 2);
        QCOMPARE(S.adaylar[0].hesap, QString("320.01.005"));
        QVERIFY(S.adaylar[0].kesin);
        QCOMPARE(S.adaylar[1].hesap, QString("320.01.006"));
        QVERIFY(!S.adaylar[1].kesin);
        QVERIFY(S.adaylar[1].sebep.startsWith("açıklamayı bu cariye bağlayan yalnız firmanın KENDİ unvanı"));
    }

    // The gates: a business ledger before the workbook is read, the workbook before the
    // chart, a missing company folder.
    void kapilar() {
        FirmaKurucu f = firma_kur(false);
        QVERIFY(defter::yaz(f.dizin(), defter::ISLETME));
        QCOMPARE(motor_hatasi([&] { analiz(FIRMA, kok_->yol("yok.xlsx")); }), ISLETME_MESAJI);
        QVERIFY(defter::yaz(f.dizin(), defter::BILANCO));
        QVERIFY(motor_hatasi([&] { analiz(FIRMA, kok_->yol("yok.xlsx")); }).startsWith("Yevmiye defteri Excel'i açılamadı"));
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", banka_fisi(1, "05/03/2026", "770.01.001", "K", "KIRA")}});
        const QString h = motor_hatasi([&] { analiz(FIRMA, yol); });
        QVERIFY2(h.startsWith("HATA:"), qPrintable(h));
        QVERIFY(h.endsWith("\n\nYevmiyeden öğrenme hesap kodu yazar — önce firmanın hesap planını yükleyin (HESAP "
                           "PLANI ŞARTI)."));
        QCOMPARE(motor_hatasi([&] { analiz("BASKA", yol); }),
                 banka_akis::firma_klasoru_yok_cumlesi(firma::firma_dizini("BASKA")));
    }

    // The context: codes as each rule file writes them, the company name of the last rule
    // file that has one, parent codes, an unreadable memory counted as empty.
    void baglam() {
        FirmaKurucu f = firma_kur();
        Json ek = FirmaKurucu::ana_kural("102.01.002", "Ek - TR1", "770.01.001", "EK FİRMA ADI");
        ek["hesap_plani_disi_kodlar"] = Json::array({"336.01.001"});
        f.kural_yaz(ek, "banka_aktarim_kurallari_ek.json");
        f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari_bozuk.json", "{ bozuk");
        f.dosya_yaz("Firma_Ozel_Kurallar/ogrenilen.json", "{ bozuk");
        const YevmiyeBaglam C = _baglam(f.dizin(), FIRMA);
        QCOMPARE(C.banka_kodlar, QSet<QString>({ANA, "102.01.002"}));
        QCOMPARE(C.vars_kodlar, QSet<QString>({VARS, "770.01.001"}));
        QCOMPARE(C.disi, QSet<QString>({"336.01.001"}));
        QCOMPARE(C.firma_adi, QString("EK FİRMA ADI"));
        QVERIFY(C.banka_kod.isEmpty() && C.vars_kod.isEmpty());
        QVERIFY(C.ogrenilen.bos());
        QVERIFY(C.ogrenilen_okunamadi);
        QVERIFY(C.ana_kural);
        QVERIFY(C.ustler.contains("102.01") && C.ustler.contains("320") && !C.ustler.contains(ANA));
        QVERIFY(_yaprak(C, "320.01.005"));
        QVERIFY(!_yaprak(C, "320.01"));
        QVERIFY(!_yaprak(C, "999.01"));

        // Without a readable main rule file the general rules give the words to leave out, and
        // their titles are no own title; the workbook's title is the last resort.
        f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", "{ bozuk");
        YevmiyeBaglam D = _baglam(f.dizin(), FIRMA);
        QVERIFY(!D.ana_kural);
        QVERIFY(D.eleme.contains("LTD"));
        QCOMPARE(D.vars_kodlar, QSet<QString>({"770.01.001"}));
        D.defter_unvani = "ÖRNEK TEKSTİL LTD. ŞTİ.";
        QCOMPARE(_kendi_kelimeleri(D), QSet<QString>({"ORNEK", "TEKSTIL"}));
    }
};

QTEST_GUILESS_MAIN(TestYevmiye)
#include "tst_yevmiye.moc"
