// olcum_firma <veri kökü> <N> [tohum]: writes the measurement company OLCUM under
// <veri kökü>/Firmalar — a chart with a few hundred current accounts, one bank account with
// keyword rules, a second own bank account (transfer counterpart), learned matches and an
// Excel statement of N movements spread over 2025 with a consistent balance chain — and the
// same movements as CSV with equivalent hledger rules under <veri kökü>/hledger.
//
// The movement mix follows a real statement: customer receipts and supplier payments that
// name a current account of the chart, rent / utilities / tax / salary payments hit by the
// keyword rules, bank fees, transfers to and from the other own account, learned
// counterparties (exact and similar fingerprints), a few zero rows, and movements nothing
// explains (they stay on the pending account).
//
// Everything is decided by one seeded generator of our own (no standard distributions, so the
// same seed gives the same company on every library).
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "destek/firma_kurucu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <random>

using altyapi::Json;
using altyapi::ss;
using test_destek::EkstreSatiri;
using test_destek::FirmaKurucu;

namespace {

const QString FIRMA = QStringLiteral("OLCUM");
const QString UNVAN = QStringLiteral("BOZKIR ÖRME KONFEKSİYON SANAYİ VE TİCARET A.Ş.");
const QString ANA_KOD = QStringLiteral("102.01.001");
const QString ANA_IBAN = QStringLiteral("TR330001000123456789012345");
const QString IKINCI_KOD = QStringLiteral("102.01.002");
const QString IKINCI_IBAN = QStringLiteral("TR560006400000112233445566");
const QString BEKLEYEN_KOD = QStringLiteral("120.99.999");
const QString MASRAF_KOD = QStringLiteral("780.01.001");
constexpr int YIL = 2025;
// A hundred active counterparties: each is one name the current-account match tries and
// one if-block of the hledger rules, so both sides' cost grows with this number.
constexpr int MUSTERI_SAYISI = 60;
constexpr int TEDARIKCI_SAYISI = 40;

// The generator: mt19937_64 output is fixed by the standard; the mappings below are ours.
class Zar {
public:
    explicit Zar(std::uint64_t tohum) : m_(tohum) {}
    // Uniform-enough integer in [a, b].
    std::int64_t arasi(std::int64_t a, std::int64_t b) { return a + std::int64_t(m_() % std::uint64_t(b - a + 1)); }
    int yuzde() { return int(arasi(0, 9999)); }  // 0..9999, for per-ten-thousand shares
    template <class T> const T& sec(const QList<T>& l) { return l.at(qsizetype(arasi(0, l.size() - 1))); }
    QString rakamlar(int n) {
        QString s;
        s.reserve(n);
        s += QChar(u'1' + int(arasi(0, 8)));
        for (int i = 1; i < n; ++i) s += QChar(u'0' + int(arasi(0, 9)));
        return s;
    }

private:
    std::mt19937_64 m_;
};

const QStringList AYLAR = {"OCAK", "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN",
                           "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK"};

// Two distinctive words per name (every pair once), a legal form that matching drops.
const QStringList BIRINCI = {"ANADOLU", "KARADENİZ", "EGE", "MARMARA", "AKDENİZ", "TOROS", "KAPADOKYA",
                             "TRAKYA", "BOĞAZİÇİ", "ULUDAĞ", "ERCİYES", "PAMUKKALE", "FIRAT", "DİCLE",
                             "KIZILIRMAK", "SAKARYA", "MERAM", "SELÇUK", "ÇAMLICA", "YILDIZ", "ATLAS",
                             "ZİRVE", "DORUK", "GÜNEŞ", "AYDINLIK", "YEŞİLIRMAK", "KORU", "ÇINAR",
                             "MERCAN", "SEDEF"};
const QStringList IKINCI = {"GIDA", "TEKSTİL", "LOJİSTİK", "AMBALAJ", "İNŞAAT", "OTOMOTİV", "KİMYA",
                            "MOBİLYA", "ELEKTRONİK", "TARIM", "MAKİNA", "PLASTİK", "KAĞIT", "METAL", "CAM"};
const QStringList UNVAN_EKI = {"LTD. ŞTİ.", "A.Ş.", "TİC. LTD. ŞTİ.", "SAN. VE TİC. A.Ş.", "SAN. TİC. LTD. ŞTİ."};

struct Cari {
    QString kod, ad, anahtar;  // anahtar: the two words as statements print them
};

// A keyword rule of the account's rule file, with the descriptions that hit it.
struct AnahtarKurali {
    QString ad;
    QStringList anahtarlar;  // as statements print them (the engine folds both sides)
    QString hesap, hesap_adi;
    QStringList kaliplar;    // {AY} month, {REF} reference number, {NO} subscriber number
    std::int64_t en_az, en_cok;  // amount in kuruş, negative: outgoing
    int pay;                 // share per ten thousand
};

const QList<AnahtarKurali>& anahtar_kurallari() {
    static const QList<AnahtarKurali> l = {
        {"Kira", {"KİRA"}, "770.01.001", "KİRA GİDERLERİ",
         {"KİRA ÖDEMESİ {AY} {YIL}", "İŞYERİ KİRA BEDELİ {AY}", "DEPO KİRA ÖDEMESİ REF {REF}"},
         -2500000, -1500000, 250},
        {"Enerji ve su", {"ELEKTRİK", "DOĞALGAZ", "SU FATURA"}, "770.01.002", "ENERJİ VE SU GİDERLERİ",
         {"ELEKTRİK FATURASI ABONE {NO}", "DOĞALGAZ FATURA ÖDEMESİ {NO}", "SU FATURASI {AY} ABONE {NO}"},
         -800000, -30000, 350},
        {"Haberleşme", {"TELEKOM", "TURKCELL", "VODAFONE"}, "770.01.003", "HABERLEŞME GİDERLERİ",
         {"TÜRK TELEKOM FATURA {NO}", "TURKCELL KURUMSAL FATURA {NO}", "VODAFONE OTOMATİK ÖDEME {NO}"},
         -300000, -20000, 200},
        {"SGK", {"SGK", "SOSYAL GÜVENLİK"}, "361.01.001", "ÖDENECEK SGK PRİMLERİ",
         {"SGK PRİM ÖDEMESİ {AY} {YIL}", "SOSYAL GÜVENLİK KURUMU TAHSİLAT {REF}"}, -4000000, -500000, 150},
        {"Vergi", {"VERGİ", "GELİR İDARESİ"}, "360.01.001", "ÖDENECEK VERGİ VE FONLAR",
         {"VERGİ ÖDEMESİ KDV {AY} {YIL}", "GELİR İDARESİ MUHTASAR {AY}", "VERGİ DAİRESİ TAHSİLAT {REF}"},
         -5000000, -100000, 200},
        {"Maaş", {"MAAŞ", "PERSONEL ÖDEME"}, "335.01.001", "PERSONELE BORÇLAR",
         {"MAAŞ ÖDEMESİ {AY} {YIL}", "PERSONEL ÖDEME AVANS {REF}"}, -3500000, -800000, 250},
        {"Banka masrafı", {"MASRAF", "KOMİSYON", "ÜCRETİ", "BSMV", "HESAP İŞLETİM"}, MASRAF_KOD, "BANKA MASRAFLARI",
         {"EFT ÜCRETİ", "HAVALE MASRAFI", "BSMV TAHSİLATI", "HESAP İŞLETİM ÜCRETİ {AY}", "POS KOMİSYONU {REF}",
          "KART AİDATI MASRAF"},
         -15000, -200, 1000},
    };
    return l;
}

// A learned counterparty: the description core a person taught, its account and amounts.
struct Ogrenilmis {
    QString cekirdek, hesap, hesap_adi;
    std::int64_t en_az, en_cok;
};

const QList<Ogrenilmis>& ogrenilmisler() {
    static const QList<Ogrenilmis> l = {
        {"TRENDYOL PAZARYERİ HAKEDİŞ AKTARIMI", "120.02.001", "TRENDYOL PAZARYERİ", 100000, 9000000},
        {"HEPSİBURADA SATIŞ TAHSİLATI", "120.02.002", "HEPSİBURADA PAZARYERİ", 100000, 6000000},
        {"İYZİCO ÖDEME KURULUŞU AKTARIM", "120.02.003", "İYZİCO TAHSİLATLARI", 50000, 3000000},
        {"AMAZON TÜRKİYE HAKEDİŞ", "120.02.004", "AMAZON PAZARYERİ", 100000, 5000000},
        {"N11 MAĞAZA HAKEDİŞİ", "120.02.005", "N11 PAZARYERİ", 50000, 2000000},
        {"SHELL AKARYAKIT OTOMATİK ÖDEME", "770.01.004", "TAŞIT GİDERLERİ", -600000, -50000},
        {"OPET FİLO KART TAHSİLAT", "770.01.004", "TAŞIT GİDERLERİ", -800000, -50000},
        {"OTOYOL GEÇİŞ HGS YÜKLEME", "770.01.004", "TAŞIT GİDERLERİ", -100000, -10000},
        {"MULTİNET YEMEK KARTI YÜKLEME", "770.01.006", "YEMEK GİDERLERİ", -2000000, -200000},
        {"SODEXO KART YÜKLEME", "770.01.006", "YEMEK GİDERLERİ", -2000000, -200000},
        {"GOOGLE CLOUD ABONELİK", "770.01.005", "YAZILIM VE ABONELİK GİDERLERİ", -300000, -5000},
        {"MİCROSOFT OFİS ABONELİK", "770.01.005", "YAZILIM VE ABONELİK GİDERLERİ", -200000, -5000},
        {"ADOBE YILLIK LİSANS", "770.01.005", "YAZILIM VE ABONELİK GİDERLERİ", -500000, -20000},
        {"KARGO GÖNDERİ BEDELİ YURTİÇİ", "770.01.007", "NAKLİYE GİDERLERİ", -400000, -3000},
        {"ARAS KARGO CARİ ÖDEME", "770.01.007", "NAKLİYE GİDERLERİ", -400000, -3000},
        {"NOTER ONAY HARCI", "770.01.008", "RESMİ HARÇLAR", -200000, -10000},
        {"TİCARET ODASI AİDAT", "770.01.008", "RESMİ HARÇLAR", -300000, -50000},
        {"SİGORTA POLİÇE PRİMİ AXA", "770.01.009", "SİGORTA GİDERLERİ", -1500000, -50000},
        {"ALLİANZ KASKO TAKSİT", "770.01.009", "SİGORTA GİDERLERİ", -800000, -50000},
        {"TEMİZLİK HİZMET BEDELİ", "770.01.010", "TEMİZLİK GİDERLERİ", -400000, -50000},
    };
    return l;
}

// Movements nothing explains: they stay on the pending account.
const QStringList TANIMSIZ = {"TANIMSIZ GELEN HAVALE", "ATM PARA YATIRMA {REF}", "NAKİT ÇEKİM ŞUBE {REF}",
                              "ÇEK TAHSİLATI NO {REF}", "EFT İADE {REF}", "KARŞI TARAF BİLGİSİ YOK {REF}",
                              "ŞUBEDEN NAKİT YATAN", "POS GÜN SONU {REF}"};

QString doldur(QString k, Zar& z, int ay) {
    k.replace(QStringLiteral("{AY}"), AYLAR.at(ay - 1));
    k.replace(QStringLiteral("{YIL}"), QString::number(YIL));
    if (k.contains(QStringLiteral("{REF}"))) k.replace(QStringLiteral("{REF}"), z.rakamlar(8));
    if (k.contains(QStringLiteral("{NO}"))) k.replace(QStringLiteral("{NO}"), z.rakamlar(9));
    return k;
}

double tl(std::int64_t kurus) { return double(kurus) / 100.0; }

// An hledger regular expression for a literal text.
QString hledger_kalibi(const QString& metin) {
    QString s;
    for (QChar c : metin) {
        if (QStringLiteral("\\.^$|()[]{}*+?").contains(c)) s += u'\\';
        s += c;
    }
    return s;
}

QString csv_alani(const QString& s) {
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList arg = uygulama.arguments().mid(1);
    bool n_tamam = false, t_tamam = true;
    const int N = arg.size() >= 2 ? arg[1].toInt(&n_tamam) : 0;
    const std::uint64_t tohum = arg.size() >= 3 ? arg[2].toULongLong(&t_tamam) : 20250101;
    if (arg.size() < 2 || arg.size() > 3 || !n_tamam || N < 1 || !t_tamam) {
        std::fputs("Kullanım: olcum_firma <veri kökü> <hareket sayısı> [tohum]\n", stderr);
        return 2;
    }
    Zar z(tohum);
    const QString kok = QDir(arg[0]).absolutePath();
    QDir().mkpath(kok);
    FirmaKurucu f(kok, FIRMA);

    // ---- Chart: headings, banks, current accounts, expense and liability accounts ----------
    QList<QPair<QString, QString>> plan = {
        {"102", "BANKALAR"}, {"102.01", "VADESİZ MEVDUAT"}, {ANA_KOD, "ZİRAAT BANKASI TL"},
        {IKINCI_KOD, "İŞ BANKASI TL"}, {"120", "ALICILAR"}, {"120.01", "YURTİÇİ ALICILAR"},
        {"120.02", "PAZARYERİ ALICILARI"}, {"120.99", "DİĞER ALICILAR"}, {BEKLEYEN_KOD, "BEKLEYEN HAREKETLER"},
        {"320", "SATICILAR"}, {"320.01", "YURTİÇİ SATICILAR"}, {"335", "PERSONELE BORÇLAR"},
        {"335.01", "PERSONEL"}, {"360", "ÖDENECEK VERGİ VE FONLAR"}, {"360.01", "VERGİLER"},
        {"361", "ÖDENECEK SOSYAL GÜVENLİK KESİNTİLERİ"}, {"361.01", "SGK"},
        {"770", "GENEL YÖNETİM GİDERLERİ"}, {"770.01", "GENEL GİDERLER"}, {"780", "FİNANSMAN GİDERLERİ"},
        {"780.01", "BANKA GİDERLERİ"},
    };
    // Every (first word, second word) pair once, in seeded order; customers then suppliers.
    QList<QPair<int, int>> ciftler;
    for (int i = 0; i < BIRINCI.size(); ++i)
        for (int j = 0; j < IKINCI.size(); ++j) ciftler.append({i, j});
    for (qsizetype i = ciftler.size() - 1; i > 0; --i) ciftler.swapItemsAt(i, qsizetype(z.arasi(0, i)));
    QList<Cari> musteriler, tedarikciler;
    for (int i = 0; i < MUSTERI_SAYISI + TEDARIKCI_SAYISI; ++i) {
        const auto [a, b] = ciftler.at(i);
        const QString anahtar = BIRINCI.at(a) + u' ' + IKINCI.at(b);
        Cari c;
        c.anahtar = anahtar;
        c.ad = anahtar + u' ' + z.sec(UNVAN_EKI);
        if (i < MUSTERI_SAYISI) {
            c.kod = QStringLiteral("120.01.%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            musteriler << c;
        } else {
            c.kod = QStringLiteral("320.01.%1").arg(i - MUSTERI_SAYISI + 1, 3, 10, QLatin1Char('0'));
            tedarikciler << c;
        }
    }
    for (const Cari& c : musteriler) plan.append({c.kod, c.ad});
    for (const Cari& c : tedarikciler) plan.append({c.kod, c.ad});
    QMap<QString, QString> gider_hesaplari;
    for (const AnahtarKurali& k : anahtar_kurallari()) gider_hesaplari[k.hesap] = k.hesap_adi;
    for (const Ogrenilmis& o : ogrenilmisler()) gider_hesaplari[o.hesap] = o.hesap_adi;
    for (auto it = gider_hesaplari.cbegin(); it != gider_hesaplari.cend(); ++it) plan.append({it.key(), it.value()});
    f.plan_yaz(plan);
    f.unvan_yaz(UNVAN);

    // ---- Rules: the main account with its keyword rules, the second own account --------------
    Json kural = FirmaKurucu::ana_kural(ANA_KOD, QStringLiteral("Ziraat Bankası - ") + ANA_IBAN, BEKLEYEN_KOD, FIRMA);
    int sira = 1;
    for (const AnahtarKurali& k : anahtar_kurallari()) {
        Json anahtarlar = Json::array();
        for (const QString& a : k.anahtarlar) anahtarlar.push_back(ss(a));
        kural["kurallar"].push_back(Json{{"sira", ++sira}, {"ad", ss(k.ad)}, {"tip", "icerir"},
                                         {"anahtarlar", anahtarlar}, {"hesap", ss(k.hesap)},
                                         {"hesap_adi", ss(k.hesap_adi)}, {"aciklama", ""}});
    }
    f.kural_yaz(kural);
    f.kural_yaz(FirmaKurucu::ana_kural(IKINCI_KOD, QStringLiteral("İş Bankası - ") + IKINCI_IBAN, BEKLEYEN_KOD, FIRMA),
                QStringLiteral("banka_aktarim_kurallari_is_bankasi.json"));

    // ---- Learned matches: fingerprints as the engine computes them ---------------------------
    Json kayitlar = Json::array();
    for (const Ogrenilmis& o : ogrenilmisler()) {
        const QString iz = banka_aktarim::parmak_izi(o.cekirdek);
        kayitlar.push_back(Json{{"parmak_izi", ss(iz)}, {"hesap", ss(o.hesap)}, {"hesap_adi", ss(o.hesap_adi)},
                                {"ornek", ss(o.cekirdek)}, {"kaynak", "elle"}, {"adet", 1},
                                {"son", "2024-12-31"}, {"eklenme", "2024-12-31"}});
    }
    f.json_yaz(QStringLiteral("Firma_Ozel_Kurallar/ogrenilen.json"),
               Json{{"surum", "1.0"}, {"firma", ss(UNVAN)}, {"guncelleme", "2024-12-31"}, {"kayitlar", kayitlar}});

    // ---- Movements ------------------------------------------------------------------------
    // Shares per ten thousand; the rest (up to 10000) is the keyword rules' shares.
    constexpr int MUSTERI = 2600, TEDARIKCI = 2300, OGRENILEN = 800, BENZER = 200, VIRMAN = 500, TANIMSIZ_PAY = 500,
                  SIFIR = 30;
    int anahtar_payi = 0;
    for (const AnahtarKurali& k : anahtar_kurallari()) anahtar_payi += k.pay;
    const int toplam_pay = MUSTERI + TEDARIKCI + OGRENILEN + BENZER + VIRMAN + TANIMSIZ_PAY + SIFIR + anahtar_payi;

    std::int64_t bakiye = 150000000;  // kuruş
    const double acilis = tl(bakiye);
    QList<EkstreSatiri> satirlar;
    satirlar.reserve(N);
    const QDate ilk(YIL, 1, 1);
    const int gun_sayisi = ilk.daysTo(QDate(YIL, 12, 31)) + 1;
    for (int i = 0; i < N; ++i) {
        const QDate gun = ilk.addDays(qint64(i) * gun_sayisi / N);
        const int ay = gun.month();
        int p = int(z.arasi(0, toplam_pay - 1));
        QString aciklama;
        std::int64_t tutar = 0;
        auto pay_dus = [&p](int pay) {
            if (p < pay) return true;
            p -= pay;
            return false;
        };
        if (pay_dus(MUSTERI)) {
            const Cari& c = z.sec(musteriler);
            static const QStringList k = {"GELEN EFT {C} FATURA ÖDEMESİ REF {REF}", "GELEN HAVALE {C} {AY} TAHSİLAT",
                                          "FAST {C} CARİ HESAP ÖDEMESİ", "{C} SİPARİŞ ÖDEMESİ {REF}"};
            aciklama = doldur(z.sec(k), z, ay).replace(QStringLiteral("{C}"), z.arasi(0, 1) ? c.ad : c.anahtar);
            tutar = z.arasi(50000, 4800000);
        } else if (pay_dus(TEDARIKCI)) {
            const Cari& c = z.sec(tedarikciler);
            static const QStringList k = {"GİDEN EFT {C} {AY} FATURASI", "GİDEN HAVALE {C} ÖDEME REF {REF}",
                                          "FAST {C} MAL BEDELİ", "{C} FATURA NO {REF}"};
            aciklama = doldur(z.sec(k), z, ay).replace(QStringLiteral("{C}"), z.arasi(0, 1) ? c.ad : c.anahtar);
            tutar = -z.arasi(30000, 4500000);
        } else if (pay_dus(OGRENILEN)) {
            const Ogrenilmis& o = z.sec(ogrenilmisler());
            aciklama = o.cekirdek + u' ' + z.rakamlar(7);
            tutar = z.arasi(o.en_az, o.en_cok);
        } else if (pay_dus(BENZER)) {
            // The learned core with one extra word: a similar fingerprint, not the exact one.
            static const QStringList ek = {"DÜZELTME", "EK", "KISMİ", "TAMAMLAMA"};
            const Ogrenilmis& o = z.sec(ogrenilmisler());
            aciklama = o.cekirdek + u' ' + z.sec(ek);
            tutar = z.arasi(o.en_az, o.en_cok);
        } else if (pay_dus(VIRMAN)) {
            if (z.arasi(0, 1)) {
                aciklama = QStringLiteral("VİRMAN %1 HESABINA").arg(IKINCI_IBAN);
                tutar = -z.arasi(500000, 10000000);
            } else {
                aciklama = QStringLiteral("HESAPLAR ARASI VİRMAN %1 HESABINDAN").arg(IKINCI_IBAN);
                tutar = z.arasi(500000, 10000000);
            }
        } else if (pay_dus(TANIMSIZ_PAY)) {
            aciklama = doldur(z.sec(TANIMSIZ), z, ay);
            tutar = z.arasi(0, 1) ? z.arasi(10000, 2000000) : -z.arasi(10000, 2000000);
        } else if (pay_dus(SIFIR)) {
            aciklama = QStringLiteral("HESAP FAİZ TAHAKKUKU %1").arg(AYLAR.at(ay - 1));
            tutar = 0;
        } else {
            for (const AnahtarKurali& k : anahtar_kurallari()) {
                if (!pay_dus(k.pay)) continue;
                aciklama = doldur(z.sec(k.kaliplar), z, ay);
                tutar = z.arasi(k.en_az, k.en_cok);
                break;
            }
        }
        // A payment the balance cannot carry becomes a customer receipt.
        if (bakiye + tutar < 5000000) {
            const Cari& c = z.sec(musteriler);
            aciklama = QStringLiteral("GELEN EFT %1 FATURA ÖDEMESİ REF %2").arg(c.ad, z.rakamlar(8));
            tutar = z.arasi(1000000, 6000000);
        }
        bakiye += tutar;
        satirlar.append({gun, aciklama, tl(tutar), tl(bakiye), 0});
    }
    f.ekstre_yaz(satirlar);

    // ---- The same movements for hledger --------------------------------------------------
    const QString hl = QDir(kok).filePath(QStringLiteral("hledger"));
    QDir().mkpath(hl);
    {
        QFile csv(QDir(hl).filePath(QStringLiteral("hareketler.csv")));
        if (!csv.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
        QTextStream o(&csv);
        o << "Tarih,Açıklama,Tutar,Bakiye\n";
        for (const EkstreSatiri& s : satirlar)
            o << s.tarih.toString(QStringLiteral("dd.MM.yyyy")) << u',' << csv_alani(s.aciklama) << u','
              << QString::number(s.tutar, 'f', 2) << u',' << QString::number(s.bakiye, 'f', 2) << u'\n';
    }
    {
        // Later blocks win in hledger; the engine's first evidence wins. So the blocks run from
        // the weakest evidence to the strongest: keyword rules (last sira first), current
        // accounts, the other own account, learned cores.
        QFile kurallar(QDir(hl).filePath(QStringLiteral("hareketler.csv.rules")));
        if (!kurallar.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
        QTextStream o(&kurallar);
        o << "# The bank account's rules of the measurement company, as hledger CSV rules.\n"
          << "skip 1\nfields date, description, amount, bakiye\ndate-format %d.%m.%Y\ndecimal-mark .\n"
          << "account1 " << ANA_KOD << "\naccount2 " << BEKLEYEN_KOD << "\n\n";
        const auto blok = [&o](const QStringList& kaliplar, const QString& hesap) {
            o << "if\n";
            for (const QString& k : kaliplar) o << hledger_kalibi(k) << u'\n';
            o << "  account2 " << hesap << "\n\n";
        };
        const QList<AnahtarKurali>& ak = anahtar_kurallari();
        for (qsizetype i = ak.size() - 1; i >= 0; --i) blok(ak[i].anahtarlar, ak[i].hesap);
        for (const Cari& c : musteriler) blok({c.anahtar}, c.kod);
        for (const Cari& c : tedarikciler) blok({c.anahtar}, c.kod);
        blok({IKINCI_IBAN}, IKINCI_KOD);
        for (const Ogrenilmis& g : ogrenilmisler()) blok({g.cekirdek}, g.hesap);
    }

    std::printf("Ölçüm firması yazıldı: %s (%d hareket, açılış %.2f, kapanış %.2f)\n",
                qPrintable(QDir::toNativeSeparators(f.dizin())), N, acilis, tl(bakiye));
    return 0;
}
