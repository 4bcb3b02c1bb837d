#include "Cekirdek/firma/sentetik.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/para.h"
#include "Altyapi/xlsx_yazici.h"
#include "Altyapi/yol_korumasi.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <system_error>

namespace cekirdek::sentetik {

const QString IBAN_1 = _iban(QStringLiteral("00099"), QStringLiteral("1234567890123456"));
const QString IBAN_2 = _iban(QStringLiteral("00098"), QStringLiteral("6543210987654321"));
const QString IBAN_KARSI = _iban(QStringLiteral("00097"), QStringLiteral("1111222233334444"));

const QString VIRMAN_YOK = QStringLiteral("virman hareketi üretilmemiş");
const QString KLASOR_VAR = QStringLiteral("klasör zaten var");

namespace {

// The name this module signs the rule files with.
const QString MODUL_ADI = QStringLiteral("sentetik");

const QString BEKLEYEN_ADI = QStringLiteral("BEKLEYEN HAREKETLER");

// Days a movement may fall after the first day: 0 to 85 inclusive.
constexpr int GUN_ARALIGI = 85;
// Below this fraction a movement is a fee or interest movement.
constexpr double UCRET_PAYI = 0.3;
// Ordinary movements: 1500.00 to 90000.00.
constexpr double OLAGAN_EN_AZ = 1500.0;
constexpr double OLAGAN_EN_COK = 90000.0;
constexpr int REF_EN_AZ = 100000;
constexpr int REF_EN_COK = 999999;
// The fixed reference of the incoming side of the transfer.
constexpr int GELEN_VIRMAN_REF = 424242;

// Description patterns of ordinary movements: {cari} the title, {iban} the counterparty
// IBAN in groups of four, {ref} the reference. `karsi` is the pattern an outgoing one
// becomes when it has to be incoming (a payment to the account becomes money from it).
struct Desen {
    const char* metin;
    bool giris;
    int karsi;
};
constexpr Desen DESENLER[] = {
    {"{cari} * {iban} * TARAFINDAN AKTARILAN * REF{ref}", true, 0},
    {"CARİ ÖDEMESİ * {cari} * REF{ref}", false, 0},
    {"EFT GİDEN * {cari} * REF{ref}", false, 3},
    {"HAVALE GELEN * {cari} * REF{ref}", true, 3},
};

// Fee and interest movements with their direction and amount range.
struct Ucret {
    const char* metin;
    bool giris;
    double en_az;
    double en_cok;
};
constexpr Ucret UCRETLER[] = {
    {"HESAP İŞLETİM ÜCRETİ", false, 25.00, 180.00},
    {"EFT ÜCRETİ BSMV", false, 1.50, 12.00},
    {"KREDİ FAİZİ TAHSİLATI", false, 400.00, 3500.00},
    {"VADESİZ HESAP FAİZ GELİRİ", true, 30.00, 900.00},
};
// The row an outgoing fee becomes when it has to be incoming.
constexpr int FAIZ_GELIRI = 3;

// ---- The generator -------------------------------------------------------------------------------

// mt19937's output is fixed by the standard; the mappings to ranges are ours, so a seed gives
// the same values on every compiler.
class Uretec {
public:
    explicit Uretec(quint32 tohum) : g_(tohum) {}

    // A whole number from `a` to `b` inclusive, every one equally likely (draws past the last
    // whole multiple of the range are thrown away).
    int tam(int a, int b) {
        const quint64 n = quint64(qint64(b) - qint64(a)) + 1;
        const quint64 tavan = (quint64(1) << 32) - ((quint64(1) << 32) % n);
        for (;;) {
            const quint64 x = g_();
            if (x < tavan) return int(qint64(a) + qint64(x % n));
        }
    }
    // A fraction in [0, 1) with 53 random bits, from two draws.
    double kesir() {
        const quint64 ust = quint64(g_()) >> 5;  // 27 bits
        const quint64 alt = quint64(g_()) >> 6;  // 26 bits
        return (double(ust) * 67108864.0 + double(alt)) / 9007199254740992.0;
    }

private:
    std::mt19937 g_;
};

// ---- Drafts of movements -------------------------------------------------------------------------

enum class Tur { olagan, ucret, virman };

// A movement with what it was drawn from, so that its direction can be turned and its
// description rebuilt.
struct Taslak {
    QDate tarih;
    Tur tur = Tur::olagan;
    int desen = 0;   // ordinary: pattern row
    int cari = 0;    // ordinary: current account
    int satir = 0;   // fee: fee table row
    int ref = 0;     // ordinary, transfer
    double konum = 0;  // the drawn fraction that placed the amount in its range
    qint64 tutar = 0;  // kuruş, signed
    QString aciklama;
};

QString ref_metni(int ref) { return QStringLiteral("%1").arg(ref, 6, 10, QLatin1Char('0')); }

// Fills one pattern in one pass, so that a title holding a brace stays as it is.
QString doldur(const QString& desen, const QString& cari, const QString& iban, const QString& ref) {
    QString s;
    s.reserve(desen.size() + cari.size() + iban.size() + ref.size());
    for (qsizetype i = 0; i < desen.size();) {
        if (desen.at(i) == u'{') {
            const qsizetype son = desen.indexOf(u'}', i);
            if (son > i) {
                const QStringView ad = QStringView(desen).mid(i + 1, son - i - 1);
                const QString* deger = ad == u"cari" ? &cari : ad == u"iban" ? &iban : ad == u"ref" ? &ref : nullptr;
                if (deger) {
                    s += *deger;
                    i = son + 1;
                    continue;
                }
            }
        }
        s += desen.at(i);
        ++i;
    }
    return s;
}

qint64 aralikta(double en_az, double en_cok, double konum) {
    return altyapi::kurus(en_az + (en_cok - en_az) * konum);
}

void olagan_yaz(Taslak& t) {
    const Desen& d = DESENLER[t.desen];
    const qint64 mutlak = aralikta(OLAGAN_EN_AZ, OLAGAN_EN_COK, t.konum);
    t.tutar = d.giris ? mutlak : -mutlak;
    static const QString karsi = iban_bicimli(IBAN_KARSI);
    t.aciklama = doldur(QString::fromUtf8(d.metin), CARILER().at(t.cari).ad, karsi, ref_metni(t.ref));
}

void ucret_yaz(Taslak& t) {
    const Ucret& u = UCRETLER[t.satir];
    const qint64 mutlak = aralikta(u.en_az, u.en_cok, t.konum);
    t.tutar = u.giris ? mutlak : -mutlak;
    t.aciklama = QString::fromUtf8(u.metin);
}

// An outgoing ordinary movement or fee drawn as incoming instead.
void girise_cevir(Taslak& t) {
    if (t.tur == Tur::olagan) {
        t.desen = DESENLER[t.desen].karsi;
        olagan_yaz(t);
    } else if (t.tur == Tur::ucret) {
        t.satir = FAIZ_GELIRI;
        ucret_yaz(t);
    }
}

bool once_gelir(const QDate& ta, const QString& aa, const QDate& tb, const QString& ab) {
    if (ta != tb) return ta < tb;
    return QString::compare(aa, ab, Qt::CaseSensitive) < 0;
}

void taslak_sirala(QList<Taslak>& l) {
    std::stable_sort(l.begin(), l.end(), [](const Taslak& a, const Taslak& b) {
        return once_gelir(a.tarih, a.aciklama, b.tarih, b.aciklama);
    });
}

// Index of the first movement that takes a balance of zero or more below zero, in the written
// order; -1 when none does. `onceki` receives the balance before it.
qsizetype ilk_eksi(const QList<Taslak>& l, qint64 acilis, qint64* onceki) {
    qint64 b = acilis;
    for (qsizetype i = 0; i < l.size(); ++i) {
        const qint64 once = b;
        b += l[i].tutar;
        if (once >= 0 && b < 0) {
            *onceki = once;
            return i;
        }
    }
    return -1;
}

// Turns movements until no balance of zero or more is taken below zero (see the header).
void eksiye_dusurme(QList<Taslak>& l, qint64 acilis) {
    // Each pass turns one movement, moves the transfer a day on or fills its shortfall, so
    // the passes are bounded; the bound only guards against a mistake.
    for (int tur = 0; tur < 100000; ++tur) {
        taslak_sirala(l);
        qint64 onceki = 0;
        const qsizetype j = ilk_eksi(l, acilis, &onceki);
        if (j < 0) return;
        if (l[j].tur != Tur::virman) {
            girise_cevir(l[j]);
            continue;
        }
        // The transfer: turn the latest outgoing ordinary movement before it, then a fee.
        auto son_cikis = [&](Tur aranan) -> qsizetype {
            for (qsizetype k = j - 1; k >= 0; --k)
                if (l[k].tur == aranan && l[k].tutar < 0) return k;
            return -1;
        };
        qsizetype k = son_cikis(Tur::olagan);
        if (k < 0) k = son_cikis(Tur::ucret);
        if (k >= 0) {
            girise_cevir(l[k]);
            continue;
        }
        // Everything before it comes in: the transfer waits for the next day a movement has.
        qsizetype sonraki = -1;
        for (qsizetype m = j + 1; m < l.size(); ++m)
            if (l[m].tarih > l[j].tarih) {
                sonraki = m;
                break;
            }
        if (sonraki >= 0) {
            l[j].tarih = l[sonraki].tarih;
            continue;
        }
        // No later day is left: the largest incoming movement before it takes the shortfall.
        qsizetype en_buyuk = -1;
        for (qsizetype m = 0; m < j; ++m)
            if (l[m].tutar > 0 && (en_buyuk < 0 || l[m].tutar > l[en_buyuk].tutar)) en_buyuk = m;
        if (en_buyuk < 0) return;  // nothing before it at all: only hand-picked arguments get here
        l[en_buyuk].tutar += -(onceki + l[j].tutar);
    }
}

// ---- Files ---------------------------------------------------------------------------------------

[[noreturn]] void dosya_hatasi(const QString& neden, const QString& yol, std::errc kod = std::errc::io_error) {
    throw std::filesystem::filesystem_error(neden.toStdString(),
                                            std::filesystem::path(QFileInfo(yol).absoluteFilePath().toStdU16String()),
                                            std::make_error_code(kod));
}

void klasor_ac(const QString& klasor) {
    if (QFileInfo(klasor).isDir()) return;
    if (!altyapi::klasor_olustur(klasor).isEmpty()) dosya_hatasi(QStringLiteral("klasör oluşturulamadı"), klasor);
}

void ust_klasor_ac(const QString& yol) { klasor_ac(QFileInfo(yol).absolutePath()); }

void kaydet(altyapi::XlsxYazici& x, const QString& yol) {
    const altyapi::Durum d = x.kaydet(yol);
    if (d) return;
    const altyapi::DosyaHatasi& h = d.hata();
    const bool erisim = h.tur == altyapi::DosyaHatasi::Tur::Tutuluyor || h.tur == altyapi::DosyaHatasi::Tur::Acilamadi;
    dosya_hatasi(QStringLiteral("çalışma kitabı yazılamadı: ") + h.ayrinti, yol,
                 erisim ? std::errc::permission_denied : std::errc::io_error);
}

// A rule file as this module writes it: two spaces, lists not folded, no final line ending.
// The folder is new, so no earlier content is at stake; the write is still atomic.
void kural_dosyasi_yaz(const QString& yol, const Json& veri) {
    const QByteArray metin = altyapi::json_metni(veri, 2, altyapi::METIN_CRLF, false);
    const altyapi::YazmaSonucu s = altyapi::atomik_yaz(yol, metin);
    if (s) return;
    const bool erisim = s.tur == altyapi::SistemHatasi::Tur::Erisim || s.tur == altyapi::SistemHatasi::Tur::Tutuluyor;
    dosya_hatasi(QStringLiteral("kural dosyası yazılamadı: ") + s.hata, yol,
                 erisim ? std::errc::permission_denied : std::errc::io_error);
}

altyapi::HucreDegeri metin(const QString& s) { return altyapi::HucreDegeri::metin(s); }

Json kural(int sira, const char* ad, const char* anahtar_1, std::initializer_list<const char*> diger,
           const char* hesap, const char* hesap_adi) {
    Json anahtarlar = Json::array({anahtar_1});
    for (const char* a : diger) anahtarlar.push_back(a);
    return Json{{"sira", sira}, {"ad", ad}, {"tip", "icerir"}, {"anahtarlar", anahtarlar},
                {"hesap", hesap}, {"hesap_adi", hesap_adi}};
}

} // namespace

// ---- Constants -----------------------------------------------------------------------------------

const QList<PlanHesabi>& PLAN_ISKELET() {
    static const QList<PlanHesabi> l{
        {QStringLiteral("1"), QStringLiteral("DÖNEN VARLIKLAR")},
        {QStringLiteral("10"), QStringLiteral("HAZIR DEĞERLER")},
        {QStringLiteral("100"), QStringLiteral("KASA")},
        {QStringLiteral("100.01"), QStringLiteral("MERKEZ KASA")},
        {QStringLiteral("102"), QStringLiteral("BANKALAR")},
        {QStringLiteral("102.01"), QStringLiteral("TL MEVDUAT HESAPLARI")},
        {QStringLiteral("102.01.001"), QStringLiteral("ÖRNEK BANKASI TL")},
        {QStringLiteral("102.01.002"), QStringLiteral("DENEME KATILIM TL")},
        {QStringLiteral("120"), QStringLiteral("ALICILAR")},
        {QStringLiteral("120.01"), QStringLiteral("YURTİÇİ ALICILAR")},
        {QStringLiteral("32"), QStringLiteral("TİCARİ BORÇLAR")},
        {QStringLiteral("320"), QStringLiteral("SATICILAR")},
        {QStringLiteral("320.01"), QStringLiteral("YURTİÇİ SATICILAR")},
        {QStringLiteral("329"), QStringLiteral("DİĞER TİCARİ BORÇLAR")},
        {QStringLiteral("329.01"), QStringLiteral("DİĞER")},
        {QStringLiteral("329.01.9999"), QStringLiteral("BEKLEYEN HAREKETLER")},
        {QStringLiteral("33"), QStringLiteral("DİĞER BORÇLAR")},
        {QStringLiteral("335"), QStringLiteral("PERSONELE BORÇLAR")},
        {QStringLiteral("335.01"), QStringLiteral("PERSONEL")},
        {QStringLiteral("64"), QStringLiteral("DİĞER FAALİYETLERDEN OLAĞAN GELİR VE KÂRLAR")},
        {QStringLiteral("642"), QStringLiteral("FAİZ GELİRLERİ")},
        {QStringLiteral("642.01"), QStringLiteral("MEVDUAT FAİZ GELİRLERİ")},
        {QStringLiteral("77"), QStringLiteral("GENEL YÖNETİM GİDERLERİ")},
        {QStringLiteral("770"), QStringLiteral("GENEL YÖNETİM GİDERLERİ")},
        {QStringLiteral("770.01"), QStringLiteral("BANKA MASRAFLARI")},
        {QStringLiteral("78"), QStringLiteral("FİNANSMAN GİDERLERİ")},
        {QStringLiteral("780"), QStringLiteral("FİNANSMAN GİDERLERİ")},
        {QStringLiteral("780.01"), QStringLiteral("KREDİ FAİZ GİDERLERİ")},
    };
    return l;
}

const QList<PlanHesabi>& CARILER() {
    static const QList<PlanHesabi> l{
        {QStringLiteral("120.01.001"), QStringLiteral("ÖRNEK YAPI MALZEMELERİ SANAYİ VE TİCARET LİMİTED ŞİRKETİ")},
        {QStringLiteral("120.01.002"), QStringLiteral("DENEME TEKSTİL ÜRÜNLERİ ANONİM ŞİRKETİ")},
        {QStringLiteral("120.01.003"), QStringLiteral("NUMUNE OTOMOTİV İNŞAAT TAAHHÜT LİMİTED ŞİRKETİ")},
        {QStringLiteral("320.01.001"), QStringLiteral("ÖRNEKOĞLU GIDA PAZARLAMA LİMİTED ŞİRKETİ")},
        {QStringLiteral("320.01.002"), QStringLiteral("DENEMECİ AMBALAJ SANAYİ LİMİTED ŞİRKETİ")},
        {QStringLiteral("335.01.001"), QStringLiteral("MURAT ÖRNEKOĞLU")},
        {QStringLiteral("335.01.002"), QStringLiteral("SELİN DENEMECİ")},
    };
    return l;
}

// ---- IBAN ----------------------------------------------------------------------------------------

QString _iban(const QString& banka_kodu, const QString& hesap_no) {
    const QString govde = banka_kodu + u'0' + hesap_no.rightJustified(16, u'0');
    // The body, then T = 29, R = 27 and check digits 00, read as one number modulo 97.
    const QString sayi = govde + QStringLiteral("292700");
    int kalan = 0;
    for (const QChar c : sayi) kalan = (kalan * 10 + c.digitValue()) % 97;
    return QStringLiteral("TR") + QStringLiteral("%1").arg(98 - kalan, 2, 10, QLatin1Char('0')) + govde;
}

QString iban_bicimli(const QString& iban) { return ayarlar::iban_bicimle(iban); }

// ---- Movements -----------------------------------------------------------------------------------

QList<Hareket> hareketler(quint32 tohum, int adet, const QDate& bas, double baslangic_bakiye,
                          const QString& virman_iban, double virman_tutar, int virman_gun) {
    Uretec u(tohum);
    const qint64 acilis = altyapi::kurus(baslangic_bakiye);
    const double virman = virman_tutar == 0.0 ? VIRMAN_TUTARI : std::abs(virman_tutar);
    QList<Taslak> l;
    l.reserve(qMax(adet, 0));
    for (int i = 0; i < adet; ++i) {
        Taslak t;
        t.tarih = bas.addDays(u.tam(0, GUN_ARALIGI));
        if (!virman_iban.isEmpty() && i == virman_gun) {
            t.tur = Tur::virman;
            t.ref = u.tam(REF_EN_AZ, REF_EN_COK);
            t.tutar = -altyapi::kurus(virman);
            t.aciklama = QStringLiteral("HESAPLAR ARASI AKTARIM * ") + iban_bicimli(virman_iban) +
                         QStringLiteral(" * KENDİ HESABIMIZA VİRMAN * REF") + ref_metni(t.ref);
        } else if (u.kesir() < UCRET_PAYI) {
            t.tur = Tur::ucret;
            t.satir = u.tam(0, 3);
            t.konum = u.kesir();
            ucret_yaz(t);
        } else {
            t.tur = Tur::olagan;
            t.desen = u.tam(0, 3);
            t.cari = u.tam(0, int(CARILER().size()) - 1);
            t.konum = u.kesir();
            t.ref = u.tam(REF_EN_AZ, REF_EN_COK);
            olagan_yaz(t);
        }
        l.append(std::move(t));
    }
    eksiye_dusurme(l, acilis);

    QList<Hareket> sonuc;
    sonuc.reserve(l.size());
    for (const Taslak& t : l) sonuc.append(Hareket{t.tarih, t.aciklama, double(t.tutar) / 100.0, 0.0});
    _zinciri_kur(sonuc, baslangic_bakiye);
    return sonuc;
}

void _zinciri_kur(QList<Hareket>& hareketler, double baslangic) {
    std::stable_sort(hareketler.begin(), hareketler.end(), [](const Hareket& a, const Hareket& b) {
        return once_gelir(a.tarih, a.aciklama, b.tarih, b.aciklama);
    });
    qint64 b = altyapi::kurus(baslangic);
    for (Hareket& h : hareketler) {
        b += altyapi::kurus(h.tutar);
        h.tutar = altyapi::yuvarla2(h.tutar);
        h.bakiye = double(b) / 100.0;
    }
}

Hareket _virman_satiri(const QList<Hareket>& hareketler) {
    const QString iz = IBAN_2.right(11);
    for (const Hareket& h : hareketler) {
        QString duz = h.aciklama;
        duz.remove(u' ');
        if (duz.contains(iz)) return h;
    }
    throw DegerHatasi(VIRMAN_YOK);
}

// ---- Files ---------------------------------------------------------------------------------------

QString hesap_plani_yaz(const QString& yol, bool velon_bicimi) {
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle(QStringLiteral("Hesap Planı"));
    int satir = 0;
    int kod_sutunu = 1;
    int ad_sutunu = 2;
    if (velon_bicimi) {
        x.yaz(s, 2, 2, metin(QStringLiteral("HESAP PLANI LİSTESİ")));
        x.yaz(s, 3, 2, metin(QStringLiteral("İşletme")));
        x.yaz(s, 3, 4, metin(QStringLiteral("ÖRNEK DENEME LİMİTED ŞİRKETİ")));
        x.yaz(s, 4, 2, metin(QStringLiteral("Dönem")));
        x.yaz(s, 4, 4, metin(QStringLiteral("2026")));
        x.yaz(s, 5, 2, metin(QStringLiteral("Tarih Aralığı")));
        x.yaz(s, 5, 4, metin(QStringLiteral("01/01/2026")));
        x.yaz(s, 5, 6, metin(QStringLiteral("-")));
        x.yaz(s, 5, 7, metin(QStringLiteral("31/12/2026")));
        // The trailing blank is Velon's own: the engine's header search must find it as is.
        x.yaz(s, 7, 2, metin(QStringLiteral("HESAP KODU ")));
        x.yaz(s, 7, 5, metin(QStringLiteral("HESAP ADI")));
        satir = 8;
        kod_sutunu = 2;
        ad_sutunu = 5;
    } else {
        x.yaz(s, 1, 1, metin(QStringLiteral("HESAP KODU")));
        x.yaz(s, 1, 2, metin(QStringLiteral("HESAP ADI")));
        satir = 2;
    }
    for (const QList<PlanHesabi>* liste : {&PLAN_ISKELET(), &CARILER()})
        for (const PlanHesabi& h : *liste) {
            x.yaz(s, satir, kod_sutunu, metin(h.kod));
            x.yaz(s, satir, ad_sutunu, metin(h.ad));
            ++satir;
        }
    ust_klasor_ac(yol);
    kaydet(x, yol);
    return yol;
}

QString ekstre_yaz(const QString& yol, const QList<Hareket>& hareketler, const QString& iban, bool metin_hucre) {
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle(QStringLiteral("Hesap Hareketleri"));
    x.yaz(s, 1, 1, metin(QStringLiteral("HESAP HAREKETLERİ")));
    x.yaz(s, 2, 1, metin(QStringLiteral("IBAN")));
    x.yaz(s, 2, 2, metin(iban_bicimli(iban)));
    x.satir_yaz(s, 4, {metin(QStringLiteral("Tarih")), metin(QStringLiteral("Açıklama")), metin(QStringLiteral("Tutar")),
                       metin(QStringLiteral("Bakiye"))});
    auto sayi = [metin_hucre](double d) {
        return metin_hucre ? altyapi::HucreDegeri::metin(altyapi::sabit_metin(d, 2))
                           : altyapi::HucreDegeri::sayi(altyapi::yuvarla2(d));
    };
    int satir = 5;
    for (const Hareket& h : hareketler) {
        x.satir_yaz(s, satir++, {metin(h.tarih.toString(QStringLiteral("dd.MM.yyyy"))), metin(h.aciklama),
                                 sayi(h.tutar), sayi(h.bakiye)});
    }
    ust_klasor_ac(yol);
    kaydet(x, yol);
    return yol;
}

Json kurallar(const QString& banka_kodu, const QString& banka_adi, const QString& iban, const QString& fis_eki) {
    using altyapi::ss;
    Json ayar = Json::object();
    if (!iban.isEmpty()) {
        QString duz = iban;
        duz.remove(QRegularExpression(QStringLiteral("\\s")));
        ayar["iban"] = ss(duz);
    }
    if (!fis_eki.isEmpty()) ayar["fis_eki"] = ss(fis_eki);

    Json cari = Json::object();
    cari["sira"] = 1;
    cari["ad"] = "Karşı taraf hesap planında kayıtlı bir cari ise";
    cari["tip"] = "hesap_plani_cari";
    cari["hesap"] = nullptr;

    // BSMV before the fee rule: "EFT ÜCRETİ BSMV" holds both BSMV and ÜCRETİ, and the
    // earlier rule wins.
    Json bsmv = kural(2, "BSMV", "BSMV", {}, "780.01", "KREDİ FAİZ GİDERLERİ");
    bsmv["anahtar_notu"] = "Masraf kuralından ÖNCE: '… ÜCRETİ BSMV' ikisini de içerir.";
    Json faiz_geliri = kural(3, "Faiz geliri", "FAİZ GELİRİ", {}, "642.01", "MEVDUAT FAİZ GELİRLERİ");
    Json faiz_gideri = kural(4, "Kredi faiz gideri", "KREDİ FAİZİ", {}, "780.01", "KREDİ FAİZ GİDERLERİ");
    faiz_gideri["hesap_notu"] = "TDHP: banka fişinden 660'a DOĞRUDAN yazılmaz.";
    Json masraf = kural(5, "Banka masrafı", "ÜCRETİ", {"KOMİSYON", "MASRAF"}, "770.01", "BANKA MASRAFLARI");

    Json d = Json::object();
    d["_"] = ss(QStringLiteral("SENTETİK firma — ") + MODUL_ADI + QStringLiteral(" üretti. Elle düzenlenebilir."));
    d["firma"] = "";
    d["banka"] = ss(iban.isEmpty() ? banka_adi : banka_adi + QStringLiteral(" - ") + iban_bicimli(iban));
    d["surum"] = "1.0";
    d["banka_hesabi"] = Json{{"kod", ss(banka_kodu)}, {"ad", ss(banka_adi)}};
    d["varsayilan_hesap"] = Json{{"kod", ss(BEKLEYEN_KODU)}, {"ad", ss(BEKLEYEN_ADI)}};
    d["ayarlar"] = std::move(ayar);
    d["kurallar"] = Json::array({cari, bsmv, faiz_geliri, faiz_gideri, masraf});
    d["hesap_plani_disi_kodlar"] = Json::array();
    return d;
}

// ---- Setting up ----------------------------------------------------------------------------------

Kurulum firma_kur(const QString& kok, const QString& ad, quint32 tohum, bool iki_banka, bool metin_hucre,
                  bool velon_bicimi) {
    const QString firmalar = QDir(kok).filePath(QStringLiteral("Firmalar"));
    const std::optional<QString> dizin_yolu = altyapi::guvenli_alt_yol(firmalar, ad);
    if (!dizin_yolu) throw DegerHatasi(firma::gecersiz_ad_cumlesi(ad));
    const QString dizin = *dizin_yolu;

    Kurulum r;
    r.dizin = dizin;
    auto var = [&] {
        r.sebep = KLASOR_VAR;
        return r;
    };
    if (QFileInfo::exists(dizin) || QFileInfo(dizin).isSymLink()) return var();
    klasor_ac(firmalar);
    // The company folder is made on its own: when it appeared meanwhile, it is not ours.
    if (!QDir(firmalar).mkdir(ad)) {
        if (QFileInfo::exists(dizin)) return var();
        dosya_hatasi(QStringLiteral("firma klasörü oluşturulamadı"), dizin);
    }
    const QDir d(dizin);
    for (const QString& alt : {QStringLiteral("Firma_Ozel_Kurallar"), QStringLiteral("Hesap_Plani"),
                               QStringLiteral("Banka_Ekstresi"), QStringLiteral("Muavin")})
        klasor_ac(d.filePath(alt));

    hesap_plani_yaz(d.filePath(QStringLiteral("Hesap_Plani/hesap_plani_") + ad.toLower() + QStringLiteral(".xlsx")),
                    velon_bicimi);

    const QList<Hareket> ana = hareketler(tohum, 24, QDate(2026, 4, 1), 50000.0, iki_banka ? IBAN_2 : QString(),
                                          VIRMAN_TUTARI);
    ekstre_yaz(d.filePath(QStringLiteral("Banka_Ekstresi/hesap_hareketleri.xlsx")), ana, IBAN_1, metin_hucre);

    Json kural_ana = kurallar(BANKA_KODU, BANKA_ADI, IBAN_1);
    kural_ana["firma"] = altyapi::ss(ad);
    kural_dosyasi_yaz(d.filePath(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json")), kural_ana);

    r.kuruldu = true;
    r.hareket = int(ana.size());
    r.iban = IBAN_1;
    r.virman_tutar = VIRMAN_TUTARI;

    if (iki_banka) {
        const Hareket giden = _virman_satiri(ana);
        constexpr double ACILIS_2 = 20000.0;
        QList<Hareket> ikinci = hareketler(tohum + 1, 12, QDate(2026, 4, 1), ACILIS_2);
        ikinci.append(Hareket{giden.tarih,
                              QStringLiteral("HESAPLAR ARASI AKTARIM * ") + iban_bicimli(IBAN_1) +
                                  QStringLiteral(" * KENDİ HESABIMIZDAN GELEN VİRMAN * REF") +
                                  ref_metni(GELEN_VIRMAN_REF),
                              std::abs(giden.tutar), 0.0});
        _zinciri_kur(ikinci, ACILIS_2);
        // The second statement always holds number cells.
        ekstre_yaz(d.filePath(QStringLiteral("Banka_Ekstresi/") + BANKA_KODU_2 + QStringLiteral("/hesap_hareketleri_2.xlsx")),
                   ikinci, IBAN_2, false);
        // An extra account needs its suffix: without one its voucher would replace the main
        // account's file and the voucher numbers would collide.
        Json kural_2 = kurallar(BANKA_KODU_2, BANKA_ADI_2, IBAN_2, QStringLiteral("7"));
        kural_2["firma"] = altyapi::ss(ad);
        kural_dosyasi_yaz(d.filePath(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_deneme_katilim.json")),
                          kural_2);
        r.hareket_2 = int(ikinci.size());
        r.iban_2 = IBAN_2;
    }
    return r;
}

} // namespace cekirdek::sentetik
