#include "Banka_Aktarim/ekstre_genel_pdf.h"
#include "Banka_Aktarim/ekstre_kimligi.h"
#include "Banka_Aktarim/ic_ortak.h"
#include "Banka_Aktarim/satir_siniflama.h"
#include "Banka_Aktarim/zincir_kabulu.h"

#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
#include "Altyapi/sayi_eki.h"
#include "Altyapi/tablo_tutari.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace banka_aktarim {

namespace {

using ic::sayisal_roller;

constexpr double BASLIK_KELIME_ARALIGI = 6.0;
constexpr double _GNL_KORIDOR = 6.0;
constexpr double _GNL_DAR_KORIDOR = 2.0;
constexpr double _GNL_BLOK = 1.5;
constexpr double DIPNOT_ARALIGI = 2.0;

const QRegularExpression& tarih_deseni() {
    static const QRegularExpression d(
        QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})(?:[-\\s].*)?$"),
        QRegularExpression::DotMatchesEverythingOption);
    return d;
}


const QSet<QString>& sola_yasli() {
    static const QSet<QString> s = {QStringLiteral("tarih"), QStringLiteral("valor"), QStringLiteral("aciklama"),
                                    QStringLiteral("tip"),   QStringLiteral("yon"),   QStringLiteral("karsi"),
                                    QString()};
    return s;
}

// The lira's words, dropped beside an amount. Another currency's word is no lira amount: the
// cell is left unread and the account check names the currency (Banka_Aktarim/ekstre_kimligi.h).
const QSet<QString>& para_kelimeleri() {
    static const QSet<QString> s = {QStringLiteral("TL"), QStringLiteral("TRY"), QStringLiteral("₺")};
    return s;
}

double orta(const PdfKelime& k) { return (k.sol + k.sag) / 2.0; }

QString birlestir(const QList<PdfKelime>& l) {
    QStringList s;
    for (const PdfKelime& k : l)
        s << k.metin;
    return s.join(QLatin1Char(' '));
}

bool tarih_ya_da_sayi_var(const GorselSatir& s) {
    for (const PdfKelime& k : s.kelimeler)
        if (_gnl_tarih_mi(k.metin) || _gnl_sayi_mi(k.metin))
            return true;
    return false;
}

int farkli_rol_sayisi(const QStringList& roller) {
    QSet<QString> s;
    for (const QString& r : roller)
        if (!r.isEmpty())
            s.insert(r);
    return int(s.size());
}

QList<Sutun> sutunlara(const QList<BaslikGrubu>& gruplar, const QStringList& roller) {
    QList<Sutun> l;
    for (int i = 0; i < gruplar.size(); ++i)
        l.append(Sutun{i < roller.size() ? roller[i] : QString(), gruplar[i].sol, gruplar[i].sag});
    return l;
}

QStringList metinler(const QList<BaslikGrubu>& gruplar) {
    QStringList l;
    for (const BaslikGrubu& g : gruplar)
        l << g.metin;
    return l;
}

// Index of the column that holds midpoint `x`.
int sutun_indeksi(double x, const QList<double>& kenarlar) {
    int j = 0;
    while (j < kenarlar.size() && x > kenarlar[j])
        ++j;
    return j;
}

QStringList sutun_rolleri(const QList<Sutun>& sutunlar) {
    QStringList r;
    for (const Sutun& s : sutunlar)
        r << s.rol;
    return r;
}

int rol_indeksi(const QList<Sutun>& sutunlar, const QString& rol) {
    for (int i = 0; i < sutunlar.size(); ++i)
        if (sutunlar[i].rol == rol)
            return i;
    return -1;
}

// Median as the element at position n/2 of the sorted values.
double orta_deger(QList<double> l) {
    if (l.isEmpty())
        return 0;
    std::sort(l.begin(), l.end());
    return l[l.size() / 2];
}

QString yuzde(double pay) { return altyapi::sabit_metin(pay * 100.0, 0); }


} // namespace

QString GorselSatir::metin() const { return birlestir(kelimeler); }

// ---- Patterns ---------------------------------------------------------------------------------

bool _gnl_tarih_mi(const QString& metin) { return tarih_deseni().match(metin).hasMatch(); }

bool _gnl_sayi_mi(const QString& metin) {
    static const QRegularExpression d(QStringLiteral("^[+-]?\\d[\\d.,]*$"));
    return d.match(metin).hasMatch();
}

bool _gnl_sayfa_mi(const QString& metin) {
    static const QRegularExpression d(QStringLiteral("^(?:SAYFA|PAGE)?\\s*\\d+\\s*/\\s*\\d+$"),
                                      QRegularExpression::CaseInsensitiveOption);
    return d.match(metin).hasMatch();
}

int _gnl_isaret_simgesi(const QString& w) {
    QString m = w.trimmed();
    if (m.size() == 3 && m.front() == u'(' && m.back() == u')')
        m = m.mid(1, 1);
    if (m.size() != 1)
        return 0;
    if (m == u"+")
        return 1;
    return QStringLiteral("-\u2212\u2013\u2012\u2014").contains(m.front()) ? -1 : 0;
}

namespace genel_neden {
QString baslik_yok() {
    return QStringLiteral("tablo başlığı bulunamadı — Tarih · Açıklama · Tutar · Bakiye sütunları aranıyor (Bakiye zorunlu)");
}
QString veri_yok() { return QStringLiteral("başlık bulundu ama altında tarihli veri satırı yok"); }
QString roller_eksik() {
    return QStringLiteral("tanımlı düzende zorunlu sütunlar eksik (Tarih · Açıklama · Bakiye · Tutar ya da Borç+Alacak)");
}
QString sayi_yok() { return QStringLiteral("tutar/bakiye hücreleri sayıya çevrilemedi"); }
QString tasma_karisik() {
    return QStringLiteral("uzun açıklamaların yeri belirsiz — kimi hareketin satırının üstünde, kimi altında "
                          "basılmış; açıklamanın hangi harekete ait olduğu kanıtlanamıyor ('Uzun açıklama' "
                          "seçimiyle düzen tanımlanmalı)");
}
QString tasma_kanitsiz() {
    return QStringLiteral("uzun açıklamaların yeri kanıtlanamıyor — satır aralıkları da metinlerin sonları da "
                          "açıklamanın satırının üstünde mi altında mı basıldığını göstermiyor ('Uzun açıklama' "
                          "seçimiyle düzen tanımlanmalı)");
}
QString bakiye_belirsiz(const QString& aciklama) {
    return QStringLiteral("'%1' satırı bir bakiye satırı gibi yazılmış ama tutarı ne boş ne de bakiyeye eşit — "
                          "hareket mi bakiye mi belli değil")
        .arg(aciklama.left(45));
}
QString zincir_tutmadi(double pay, const QString& nerede) {
    return QStringLiteral("bakiye zinciri tutmadı (halkaların yalnız ") +
           altyapi::sayi_ekli(QStringLiteral("%") + yuzde(pay), altyapi::SayiEki::Iyelik) +
           QStringLiteral(" tutuyor) — sütunlar yanlış eşlenmiş olabilir, okumaya güvenilmiyor") +
           (nerede.isEmpty() ? QString() : QStringLiteral("; zincir ilk kez %1 hareketinde kırılıyor").arg(nerede));
}
QString ust_uste(const QString& kelimeler) {
    return QStringLiteral("tabloda yazılar üst üste basılmış (%1 aynı yerde) — hücreler satırlarına sığmamış ya da "
                          "yanındaki hücre metni kırpmış; hangi yazının hangi satıra ait olduğu sayfadan okunamıyor "
                          "(satır yükseklikleri metne göre ayarlanmış olarak yeniden yazdırın ya da ekstreyi Excel "
                          "olarak yükleyin)")
        .arg(kelimeler);
}

QString hareket_okunamadi(const OkunamayanHucre& o) {
    const QString rol = o.rol == QLatin1String("bakiye") ? QStringLiteral("bakiyesi")
                        : o.rol == QLatin1String("borc") ? QStringLiteral("borç tutarı")
                        : o.rol == QLatin1String("alacak") ? QStringLiteral("alacak tutarı")
                        : o.rol == QLatin1String("ek")     ? QStringLiteral("ek hesap bakiyesi")
                                                            : QStringLiteral("tutarı");
    const QString metin = o.metin.isEmpty() ? QStringLiteral("boş") : QStringLiteral("'%1'").arg(o.metin);
    return QStringLiteral("%1 tarihli '%2' hareketinin %3 sayı olarak okunamadı (%4) — hareket fişin dışında "
                          "kalırdı, okumaya güvenilmiyor")
        .arg(o.gun.toString(QStringLiteral("dd.MM.yyyy")), o.aciklama.left(45), rol, metin);
}
} // namespace genel_neden

// ---- Layouts ----------------------------------------------------------------------------------

QString ekstre_imzasi(const QStringList& basliklar) {
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    return N(basliklar.join(QLatin1Char(' '))).replace(bosluk, QStringLiteral(" "));
}

QMap<QString, Json> ekstre_duzeni_kayitlari(const QString& yol) {
    QMap<QString, Json> kayitlar;
    try {
        const QString dosya = yol.isEmpty() ? EKSTRE_DUZEN() : yol;
        if (!QFile::exists(dosya))
            return kayitlar;
        const Json j = json_oku(dosya);
        const Json* liste = nullptr;
        if (j.is_object()) {
            auto it = j.find("duzenler");
            if (it != j.end() && it->is_array())
                liste = &*it;
        } else if (j.is_array()) {
            liste = &j;
        }
        if (!liste)
            return kayitlar;
        for (const Json& e : *liste) {
            if (!e.is_object())
                continue;
            auto i = e.find("imza");
            auto s = e.find("sutunlar");
            if (i == e.end() || !i->is_string() || i->get_ref<const std::string&>().empty() || s == e.end() ||
                !s->is_array() || s->empty())
                continue;
            kayitlar.insert(altyapi::qs(i->get<std::string>()), e);
        }
    } catch (...) {
        return {};
    }
    return kayitlar;
}

DuzenHaritasi ekstre_duzenleri_yukle(const QString& yol) {
    DuzenHaritasi harita;
    const auto metin = [](const Json& o, const char* a) -> QString {
        auto it = o.find(a);
        return it != o.end() && it->is_string() ? altyapi::qs(it->get<std::string>()) : QString();
    };
    const QMap<QString, Json> kayitlar = ekstre_duzeni_kayitlari(yol);
    for (auto k = kayitlar.cbegin(); k != kayitlar.cend(); ++k) {
        const Json& e = k.value();
        EkstreDuzeni d;
        d.imza = k.key();
        for (const Json& r : e.at("sutunlar"))
            d.sutunlar << (r.is_string() ? altyapi::qs(r.get<std::string>()) : QString());
        auto ad = e.find("ad");
        if (ad != e.end() && ad->is_string())
            d.ad = altyapi::qs(ad->get<std::string>());
        d.ondalik = metin(e, "ondalik");
        d.sira = metin(e, "sira");
        d.tasma = metin(e, "tasma");
        harita.insert(d.imza, d);
    }
    return harita;
}

// ---- Visual rows and header -------------------------------------------------------------------

QList<GorselSatir> _gnl_satirlar(const altyapi::PdfSayfa& pg) { return _gnl_satirlar(pg.kelimeler); }

namespace {

// A date the text extractor ran into the next word because the print let it overflow its
// column ("01.04.2026HAVALE", "24.06.20263344"; a year has four digits, and a time after a
// dash or colon stays with its date): the two words again, the box parted by their lengths.
QList<PdfKelime> tarihleri_ayir(const QList<PdfKelime>& kelimeler) {
    static const QRegularExpression d(QStringLiteral("^(\\d{1,2}[./-]\\d{1,2}[./-]\\d{4})([^-:./,\\s].*)$"),
                                      QRegularExpression::UseUnicodePropertiesOption);
    QList<PdfKelime> l;
    l.reserve(kelimeler.size());
    for (const PdfKelime& w : kelimeler) {
        const QRegularExpressionMatch m = d.match(w.metin);
        if (!m.hasMatch()) {
            l.append(w);
            continue;
        }
        const double bol = w.sol + (w.sag - w.sol) * double(m.capturedLength(1)) / double(w.metin.size());
        l.append(PdfKelime{m.captured(1), w.sol, bol, w.ust, w.alt});
        l.append(PdfKelime{m.captured(2), bol, w.sag, w.ust, w.alt});
    }
    return l;
}

} // namespace

QList<GorselSatir> _gnl_satirlar(const QList<PdfKelime>& kelimeler) {
    QList<PdfKelime> k = tarihleri_ayir(kelimeler);
    std::stable_sort(k.begin(), k.end(), [](const PdfKelime& a, const PdfKelime& b) {
        if (a.ust != b.ust)
            return a.ust < b.ust;
        return a.sol < b.sol;
    });
    QList<double> yukseklikler;
    for (const PdfKelime& w : k)
        yukseklikler << (w.alt - w.ust);
    const double tolerans = std::max(2.0, 0.75 * orta_deger(yukseklikler));
    // Words sorted by top: each joins the row whose first word's top it lies within the
    // tolerance of.
    const auto grupla = [tolerans](const QList<PdfKelime>& sirali) {
        QList<GorselSatir> l;
        for (const PdfKelime& w : sirali) {
            if (!l.isEmpty() && std::abs(w.ust - l.last().ust) <= tolerans)
                l.last().kelimeler.append(w);
            else
                l.append(GorselSatir{w.ust, {w}});
        }
        return l;
    };
    QList<GorselSatir> satirlar = grupla(k);
    // An office suite's print sets a wrapped cell's lines closer than the tolerance: a word far
    // down in its row that stands nearer to the next row's top belongs to that row (the date of
    // a row must not be pulled up into the line above it); the rows below are then formed again.
    for (int i = 0; i + 1 < satirlar.size(); ++i) {
        QList<PdfKelime>& bu = satirlar[i].kelimeler;
        const double sonraki_ust = satirlar[i + 1].ust;
        QList<PdfKelime> tasinan;
        for (qsizetype j = bu.size() - 1; j >= 1; --j) {
            const double uzak = std::abs(bu[j].ust - satirlar[i].ust);
            const double yakin = std::abs(sonraki_ust - bu[j].ust);
            if (uzak > tolerans / 2 && yakin < uzak && yakin <= tolerans)
                tasinan.prepend(bu.takeAt(j));
        }
        if (tasinan.isEmpty())
            continue;
        for (int r = i + 1; r < satirlar.size(); ++r)
            tasinan += satirlar[r].kelimeler;
        std::stable_sort(tasinan.begin(), tasinan.end(), [](const PdfKelime& a, const PdfKelime& b) {
            return a.ust != b.ust ? a.ust < b.ust : a.sol < b.sol;
        });
        satirlar = satirlar.mid(0, i + 1) + grupla(tasinan);
    }
    for (GorselSatir& s : satirlar)
        std::stable_sort(s.kelimeler.begin(), s.kelimeler.end(),
                         [](const PdfKelime& a, const PdfKelime& b) { return a.sol < b.sol; });
    return satirlar;
}

QList<Aralik> _gnl_veri_kutulari(const QList<GorselSatir>& satirlar) {
    QList<Aralik> l;
    for (const GorselSatir& s : satirlar) {
        if (s.kelimeler.isEmpty() || !_gnl_tarih_mi(s.kelimeler.first().metin))
            continue;
        for (const PdfKelime& k : s.kelimeler)
            l.append({k.sol, k.sag});
    }
    std::sort(l.begin(), l.end());
    return l;
}

QList<BaslikGrubu> _gnl_baslik_gruplari(const GorselSatir& satir, const QList<Aralik>& kanit) {
    QList<BaslikGrubu> gruplar;
    for (const PdfKelime& w : satir.kelimeler) {
        if (!gruplar.isEmpty()) {
            BaslikGrubu& g = gruplar.last();
            bool katil = w.sol <= g.sag + BASLIK_KELIME_ARALIGI;
            if (katil && !kanit.isEmpty()) {
                bool kesen = false;
                for (const Aralik& a : kanit)
                    if (a.first < w.sol && a.second > g.sag) {
                        kesen = true;
                        break;
                    }
                // "Döviz" and "Tutarı" over right-aligned numbers narrower than the title are one
                // title all the same: "Tutarı" alone would take the lira amount's role.
                const QString son = N(g.metin.section(QLatin1Char(' '), -1)).remove(QLatin1Char('.'));
                katil = kesen || ((son == u"DOVIZ" || son == u"DVZ") && N(w.metin).startsWith(QLatin1String("TUTAR")));
            }
            if (katil) {
                g.metin += QLatin1Char(' ') + w.metin;
                g.sag = w.sag;
                continue;
            }
        }
        gruplar.append(BaslikGrubu{w.metin, w.sol, w.sag});
    }
    return gruplar;
}

QList<BaslikGrubu> _gnl_ust_satiri_katla(const QList<BaslikGrubu>& gruplar, const GorselSatir& ust) {
    if (tarih_ya_da_sayi_var(ust))
        return gruplar;
    QList<QList<PdfKelime>> alinan(gruplar.size());
    for (const PdfKelime& w : ust.kelimeler) {
        const double m = orta(w);
        for (int i = 0; i < gruplar.size(); ++i)
            if (gruplar[i].sol - 2.0 <= m && m <= gruplar[i].sag + 2.0) {
                alinan[i].append(w);
                break;
            }
    }
    QList<BaslikGrubu> sonuc = gruplar;
    for (int i = 0; i < sonuc.size(); ++i) {
        if (alinan[i].isEmpty())
            continue;
        std::stable_sort(alinan[i].begin(), alinan[i].end(),
                         [](const PdfKelime& a, const PdfKelime& b) { return a.sol < b.sol; });
        BaslikGrubu& g = sonuc[i];
        g.metin = birlestir(alinan[i]) + QLatin1Char(' ') + g.metin;
        for (const PdfKelime& w : alinan[i]) {
            g.sol = std::min(g.sol, w.sol);
            g.sag = std::max(g.sag, w.sag);
        }
    }
    return sonuc;
}

QStringList _gnl_rolleri_coz(const QList<BaslikGrubu>& gruplar) {
    QStringList roller;
    QSet<QString> verilen;
    for (const BaslikGrubu& g : gruplar) {
        QString r = _gnl_rol(g.metin);
        if (!r.isEmpty() && verilen.contains(r))
            r.clear();
        if (!r.isEmpty())
            verilen.insert(r);
        roller << r;
    }
    return roller;
}

bool _gnl_yeterli(const QStringList& roller) {
    const auto var = [&](const char* r) { return roller.contains(QLatin1String(r)); };
    return var("tarih") && var("bakiye") && var("aciklama") && (var("tutar") || (var("borc") && var("alacak")));
}

namespace {

// A header whose titles stand on two lines: a title of the upper line over one title of the
// lower goes before it, one over none is a column of its own (a one-line title set at the top
// of a two-line header), one over several is the title of grouped columns and names none.
QList<BaslikGrubu> iki_satirli_baslik(const QList<BaslikGrubu>& alt, const GorselSatir& ust,
                                      const QList<Aralik>& kanit) {
    if (tarih_ya_da_sayi_var(ust))
        return alt;
    QList<BaslikGrubu> sonuc = alt;
    QList<BaslikGrubu> yalniz;
    for (const BaslikGrubu& u : _gnl_baslik_gruplari(ust, kanit)) {
        QList<int> altinda;
        for (int i = 0; i < alt.size(); ++i)
            if (u.sol <= alt[i].sag + 2.0 && alt[i].sol - 2.0 <= u.sag)
                altinda << i;
        if (altinda.isEmpty()) {
            yalniz << u;
        } else if (altinda.size() == 1) {
            BaslikGrubu& g = sonuc[altinda.first()];
            g.metin = u.metin + QLatin1Char(' ') + g.metin;
            g.sol = std::min(g.sol, u.sol);
            g.sag = std::max(g.sag, u.sag);
        }
    }
    sonuc += yalniz;
    std::stable_sort(sonuc.begin(), sonuc.end(), [](const BaslikGrubu& a, const BaslikGrubu& b) { return a.sol < b.sol; });
    return sonuc;
}

} // namespace

namespace {

struct BaslikSecimi {
    QList<BaslikGrubu> gruplar;
    QStringList roller;
    bool yeterli = false;
};

BaslikSecimi rolleriyle(QList<BaslikGrubu> gruplar) {
    BaslikSecimi s;
    s.roller = _gnl_rolleri_coz(gruplar);
    s.yeterli = _gnl_yeterli(s.roller);
    s.gruplar = std::move(gruplar);
    return s;
}

// The header row `i` makes with the row above it, as the reader takes a header and the layout
// definition offers it: its own titles, the row above folded in when that gives more roles, or
// the two lines as one header; the first whose roles suffice. Without roles that suffice (a
// header whose roles the user gives): the two lines as one header where the row's own titles
// are too few for a table, else the row above folded in.
BaslikSecimi baslik_secimi(const QList<GorselSatir>& satirlar, int i, const QList<Aralik>& kanit) {
    BaslikSecimi a = rolleriyle(_gnl_baslik_gruplari(satirlar[i], kanit));
    if (i == 0)
        return a;
    BaslikSecimi b = rolleriyle(_gnl_ust_satiri_katla(a.gruplar, satirlar[i - 1]));
    if (b.yeterli && (!a.yeterli || farkli_rol_sayisi(b.roller) > farkli_rol_sayisi(a.roller)))
        return b;
    if (a.yeterli)
        return a;
    BaslikSecimi c = rolleriyle(iki_satirli_baslik(a.gruplar, satirlar[i - 1], kanit));
    return c.yeterli || a.gruplar.size() < 3 ? c : b;
}

} // namespace

QList<BaslikAdayi> _gnl_baslik_adaylari(const QList<GorselSatir>& satirlar) {
    const QList<Aralik> kanit = _gnl_veri_kutulari(satirlar);
    QList<BaslikAdayi> adaylar;
    for (int i = 0; i < satirlar.size(); ++i) {
        if (tarih_ya_da_sayi_var(satirlar[i]))
            continue;
        QList<BaslikGrubu> g = baslik_secimi(satirlar, i, kanit).gruplar;
        if (g.size() < 3)
            continue;
        bool tarih_yakin = false;
        for (int j = i + 1; j < satirlar.size() && j <= i + 11 && !tarih_yakin; ++j)
            for (const PdfKelime& w : satirlar[j].kelimeler)
                if (_gnl_tarih_mi(w.metin)) {
                    tarih_yakin = true;
                    break;
                }
        if (tarih_yakin)
            adaylar.append(BaslikAdayi{i, std::move(g)});
    }
    return adaylar;
}

std::optional<BaslikBulgusu> _gnl_baslik_bul(const QList<GorselSatir>& satirlar, const DuzenHaritasi* duzenler) {
    const QList<Aralik> kanit = _gnl_veri_kutulari(satirlar);
    for (int i = 0; i < satirlar.size(); ++i) {
        const BaslikSecimi s = baslik_secimi(satirlar, i, kanit);
        if (s.yeterli)
            return BaslikBulgusu{i, sutunlara(s.gruplar, s.roller), metinler(s.gruplar)};
    }
    if (duzenler && !duzenler->isEmpty()) {
        for (const BaslikAdayi& a : _gnl_baslik_adaylari(satirlar)) {
            const QStringList m = metinler(a.gruplar);
            if (duzenler->contains(ekstre_imzasi(m)))
                return BaslikBulgusu{a.satir, sutunlara(a.gruplar, {}), m};
        }
    }
    return std::nullopt;
}

bool _gnl_duzeni_uygula(QList<Sutun>& sutunlar, const EkstreDuzeni& duzen) {
    if (duzen.sutunlar.size() != sutunlar.size())
        return false;
    for (int i = 0; i < sutunlar.size(); ++i)
        sutunlar[i].rol = duzen.sutunlar[i];
    return true;
}

// ---- Column edges and cells -------------------------------------------------------------------

QList<double> _gnl_sinirlar(const QList<Sutun>& sutunlar) {
    QList<double> k;
    for (int j = 0; j + 1 < sutunlar.size(); ++j) {
        const Sutun& sol = sutunlar[j];
        const Sutun& sag = sutunlar[j + 1];
        if (sola_yasli().contains(sag.rol))
            k << sag.sol - 2.0;
        else
            k << (sol.sag + sag.sol) / 2.0;
    }
    return k;
}

QList<Aralik> _gnl_bosluklar(QList<Aralik> kelimeler, double bas, double bit) {
    std::sort(kelimeler.begin(), kelimeler.end());
    QList<Aralik> bosluklar;
    double erisim = bas;
    for (const Aralik& w : kelimeler) {
        if (erisim >= bit)
            break;
        if (w.first > erisim)
            bosluklar.append({erisim, std::min(w.first, bit)});
        erisim = std::max(erisim, w.second);
    }
    if (erisim < bit)
        bosluklar.append({erisim, bit});
    return bosluklar;
}

QList<double> _gnl_kenarlari_veriye_oturt(const QList<double>& kenarlar, const QList<Sutun>& sutunlar,
                                          const QList<GorselSatir>& alttaki_satirlar) {
    QList<Aralik> kelimeler;
    for (const GorselSatir& s : alttaki_satirlar)
        for (const PdfKelime& w : s.kelimeler)
            kelimeler.append({w.sol, w.sag});
    QList<double> sonuc = kenarlar;
    for (int j = 0; j < kenarlar.size() && j + 1 < sutunlar.size(); ++j) {
        const double e = kenarlar[j];
        bool kesiyor = false;
        for (const Aralik& w : kelimeler)
            if (w.first < e && w.second > e) {
                kesiyor = true;
                break;
            }
        if (!kesiyor)
            continue;
        const double bas = sutunlar[j].sag;
        const double bit = (sutunlar[j + 1].sol + sutunlar[j + 1].sag) / 2.0;
        // The widest corridor; a narrow one only where there is no wide one (an office
        // suite's print sets a right-aligned column a few points from the next).
        std::optional<Aralik> en_genis;
        for (const double esik : {_GNL_KORIDOR, _GNL_DAR_KORIDOR}) {
            for (const Aralik& b : _gnl_bosluklar(kelimeler, bas, bit)) {
                const double gen = b.second - b.first;
                if (gen <= esik)
                    continue;
                if (!en_genis || gen >= en_genis->second - en_genis->first)
                    en_genis = b;
            }
            if (en_genis)
                break;
        }
        if (en_genis)
            sonuc[j] = (en_genis->first + en_genis->second) / 2.0;
    }
    return sonuc;
}

SayisalHucre _gnl_sayisal_ayir(const QStringList& kelimeler) {
    QStringList k = kelimeler;
    // A sign written onto the currency word after the number ("131,03 TL-") signs the number.
    if (!k.isEmpty() && k.last().size() > 1 && _gnl_isaret_simgesi(k.last().right(1)) != 0 &&
        para_kelimeleri().contains(N(k.last().chopped(1)))) {
        const QString isaret = k.last().right(1);
        k.last() = isaret;
    }
    while (!k.isEmpty() && para_kelimeleri().contains(N(k.last())))
        k.removeLast();
    if (k.size() >= 2 && N(k[k.size() - 2]) == u"TURK" && N(k.last()) == u"LIRASI")
        k.resize(k.size() - 2);
    SayisalHucre h;
    // A dash alone ("-", "–") is the unused side of a debit and credit pair: no amount, and no
    // word of the description either.
    if (k.size() == 1 && altyapi::tutarsiz_hucre(k.first()))
        return h;
    // The number is the last word, or the last words when a sign, an opening parenthesis or a
    // currency word printed apart leads them ("- 1.234,56", "( 1.234,56 )", "₺ 1.234,56"); a
    // minus sign or parentheses make it negative.
    const auto tutar_mi = [](const QString& m) {
        return altyapi::tablo_tutari(m, altyapi::Ondalik::Virgul) || altyapi::tablo_tutari(m, altyapi::Ondalik::Nokta);
    };
    const auto onde = [](const QString& w) {
        return w.size() == 1 ? QStringLiteral("-+(\u2212\u2013\u2012\u2014₺").contains(w.front())
                             : w.startsWith(QLatin1Char('(')) || para_kelimeleri().contains(N(w));
    };
    // A sign printed after the number as a token of its own ("131,03 -") signs it.
    if (k.size() >= 2 && _gnl_isaret_simgesi(k.last()) != 0) {
        const QString sayi = k[k.size() - 2];
        if (_gnl_sayi_mi(sayi) && !sayi.startsWith(u'-') && !sayi.startsWith(u'+')) {
            h.sayi = (_gnl_isaret_simgesi(k.last()) > 0 ? QString() : QStringLiteral("-")) + sayi;
            h.tasma = k.mid(0, k.size() - 2).join(QLatin1Char(' '));
            return h;
        }
    }
    // A direction letter after a number ("1.234,56 B", "131,03 a") is read as the cell rule
    // reads it, whichever its case; so are digit groups parted by blanks ("1 234,56").
    if (k.size() >= 2 && (k.last() == u"b" || k.last() == u"a"))
        k.last() = k.last().toUpper();
    const auto parcali = [&k](qsizetype n) {
        if (k.last() == u"B" || k.last() == u"A")
            return true;
        for (qsizetype i = k.size() - n + 1; i < k.size(); ++i)
            if (k[i].isEmpty() || !k[i].front().isDigit())
                return false;
        return true;
    };
    for (qsizetype n = std::min<qsizetype>(k.size(), 4); n >= 1; --n) {
        const QString aday = k.mid(k.size() - n).join(QLatin1Char(' '));
        if (n > 1 ? (onde(k[k.size() - n]) || parcali(n)) && tutar_mi(aday)
                  : (_gnl_sayi_mi(aday) || tutar_mi(aday))) {
            h.sayi = aday;
            h.tasma = k.mid(0, k.size() - n).join(QLatin1Char(' '));
            return h;
        }
    }
    h.tasma = kelimeler.join(QLatin1Char(' '));
    return h;
}

QMap<QString, QString> _gnl_hucreler(const GorselSatir& satir, const QList<Sutun>& sutunlar,
                                     const QList<double>& kenarlar) {
    QList<QStringList> sozler(sutunlar.size());
    for (const PdfKelime& w : satir.kelimeler) {
        const int j = std::min<int>(sutun_indeksi(orta(w), kenarlar), int(sutunlar.size()) - 1);
        if (j >= 0)
            sozler[j] << w.metin;
    }
    QMap<QString, QString> hucre;
    QStringList tasmalar;
    for (int j = 0; j < sutunlar.size(); ++j) {
        const QString& rol = sutunlar[j].rol;
        if (rol.isEmpty())
            continue;
        if (sayisal_roller().contains(rol)) {
            const SayisalHucre h = _gnl_sayisal_ayir(sozler[j]);
            hucre.insert(rol, h.sayi);
            if (!h.tasma.isEmpty())
                tasmalar << h.tasma;
        } else {
            hucre.insert(rol, sozler[j].join(QLatin1Char(' ')));
        }
    }
    // The counterparty joins the description after it, so that rules and learned matches see the
    // name.
    if (const QString karsi = hucre.value(QStringLiteral("karsi")).trimmed(); !karsi.isEmpty())
        tasmalar.prepend(karsi);
    if (!tasmalar.isEmpty()) {
        QString a = hucre.value(QStringLiteral("aciklama"));
        for (const QString& t : tasmalar)
            a += QLatin1Char(' ') + t;
        hucre.insert(QStringLiteral("aciklama"), a);
    }
    return hucre;
}

namespace {

// Whether the words of a line left of the description's edge `sinir` each stand inside one
// column, set apart from the next word by more than a blank: the second line of a narrow
// column, not text running on from the margin.
bool dar_sutun_satiri(const GorselSatir& satir, double sinir, const QList<double>& kenarlar) {
    for (int i = 0; i < satir.kelimeler.size(); ++i) {
        const PdfKelime& w = satir.kelimeler[i];
        if (orta(w) >= sinir)
            break;
        const int j = sutun_indeksi(orta(w), kenarlar);
        const double sol = j > 0 ? kenarlar[j - 1] : -1e9;
        const double sag = j < kenarlar.size() ? kenarlar[j] : 1e9;
        if (w.sol < sol || w.sag > sag)
            return false;
        if (i + 1 < satir.kelimeler.size()) {
            const PdfKelime& sonraki = satir.kelimeler[i + 1];
            if (sutun_indeksi(orta(sonraki), kenarlar) != j && sonraki.sol - w.sag <= BASLIK_KELIME_ARALIGI)
                return false;
        }
    }
    return true;
}

} // namespace

DevamParcalari _gnl_devam_parcalari(const GorselSatir& satir, const QList<Sutun>& sutunlar,
                                    const QList<double>& kenarlar) {
    DevamParcalari p;
    if (satir.kelimeler.isEmpty())
        return p;
    // A line of sign tokens standing in numeric columns signs the numbers below it.
    bool hep_isaret = true;
    for (const PdfKelime& w : satir.kelimeler) {
        const int j = std::min<int>(sutun_indeksi(orta(w), kenarlar), int(sutunlar.size()) - 1);
        const int s = _gnl_isaret_simgesi(w.metin);
        if (s == 0 || j < 0 || !sayisal_roller().contains(sutunlar[j].rol)) {
            hep_isaret = false;
            break;
        }
        p.isaret.insert(sutunlar[j].rol, s);
    }
    if (hep_isaret)
        return p;
    p.isaret.clear();

    const int a = rol_indeksi(sutunlar, QStringLiteral("aciklama"));
    const int t = rol_indeksi(sutunlar, QStringLiteral("tip"));
    const QMap<QString, QString> hucre = _gnl_hucreler(satir, sutunlar, kenarlar);
    if (a > 0 && a - 1 < kenarlar.size() && orta(satir.kelimeler.first()) < kenarlar[a - 1]) {
        // Words left of the description: a narrow column's second line when they stand
        // inside their columns apart from the words after them (the type column's goes on
        // its type, another column's is left out), else a full-width detail line starting
        // at the margin.
        if (!dar_sutun_satiri(satir, kenarlar[a - 1], kenarlar)) {
            p.metin = satir.metin();
            return p;
        }
    }
    if (a >= 0)
        p.metin = hucre.value(QStringLiteral("aciklama")).trimmed();
    if (t >= 0)
        p.tip = hucre.value(QStringLiteral("tip")).trimmed();
    return p;
}

QString _gnl_tasma_metni(const GorselSatir& satir, const QList<Sutun>& sutunlar, const QList<double>& kenarlar) {
    return _gnl_devam_parcalari(satir, sutunlar, kenarlar).metin;
}

QString _gnl_sayfa_dosemesi(const QString& metin) {
    static const QRegularExpression sayfa(QStringLiteral("(?:SAYFA|PAGE)?\\s*\\d+\\s*/\\s*\\d+"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString m = metin.simplified();
    if (_gnl_sayfa_mi(m) || satir::sayfa_numarasi_mi(m))
        return {};
    // A page number at the end or the start of a footer line ("… Sayfa 1/3").
    const QRegularExpressionMatch s = sayfa.match(m);
    if (s.hasMatch() && (s.capturedEnd() == m.size() || s.capturedStart() == 0))
        m.remove(s.capturedStart(), s.capturedLength());
    return m.simplified();
}

QString _pdf_ekstre_gorunumu(const QList<altyapi::PdfSayfa>& sayfalar) {
    static const QRegularExpression kurus(QStringLiteral("[.,]\\d{2}$"));
    int hareket_gibi = 0;
    QStringList satirlar;
    for (const altyapi::PdfSayfa& pg : sayfalar)
        for (const GorselSatir& s : _gnl_satirlar(pg)) {
            satirlar << s.metin();
            if (s.kelimeler.isEmpty() || !_gnl_tarih_mi(s.kelimeler.first().metin))
                continue;
            int sayi = 0;
            for (int i = 1; i < s.kelimeler.size(); ++i)
                if (_gnl_sayi_mi(s.kelimeler[i].metin) && s.kelimeler[i].metin.contains(kurus))
                    ++sayi;
            if (sayi >= 2 && ++hareket_gibi >= 2)
                return {};
        }
    if (satirlar.isEmpty())
        return QStringLiteral("metin katmanı yok, taranmış bir görüntü ya da fotoğraf");
    const auto ilk = [&](const QStringList& sozler) -> QString {
        for (const QString& s : satirlar) {
            const QString k = N(s);
            for (const QString& w : sozler)
                if (k.contains(w))
                    return s.simplified().left(60);
        }
        return {};
    };
    if (const QString f = ilk({QStringLiteral("FATURA"), QStringLiteral("ETTN")}); !f.isEmpty())
        return QStringLiteral("bir fatura ('%1' yazıyor), tarih · tutar · bakiye satırları yok").arg(f);
    if (const QString f = ilk({QStringLiteral("DEKONT"), QStringLiteral("MAKBUZ")}); !f.isEmpty())
        return QStringLiteral("tek işlemlik bir dekont ya da makbuz ('%1' yazıyor), hareket tablosu yok").arg(f);
    return QStringLiteral("tarihli hareket satırı yok (ilk satırı: '%1')").arg(satirlar.first().simplified().left(60));
}

// ---- The reader -------------------------------------------------------------------------------

namespace {

// One line of the table body as the reader meets it, in page order.
struct VeriSatiri {
    int sayfa = 0;
    double ust = 0;
    bool tarihli = false;
    HamSatir ham;             // a dated row
    DevamParcalari devam;     // a line without a date
    bool blok_basi = false;   // a block starts at this line (the old rule's prefix)
    bool sayfa_basi = false;  // the first line of a page
    bool baslikli = false;    // its page has a header of its own
    bool dosema = false;      // page furniture: never part of a movement
    // A row whose description names a balance: a balance row or a movement by its numbers.
    satir::BakiyeSozu soz = satir::BakiyeSozu::Yok;
    // Heights of the line's middles: of its date (dated rows) and of its description's words
    // (-1 without them), by which cells set in the middle of their rows place their lines.
    double tarih_orta = -1, metin_orta = -1;
    bool sonrakine = false;  // set in the middle of its row: the line goes with the row below it
};

enum class Tasma { Varsayilan, Onceki, Sonraki, Ortali };

struct TasmaKarari {
    Tasma kural = Tasma::Varsayilan;
    bool karisik = false;
    bool kanitsiz = false;  // continuation lines stand where nothing shows which row they belong to
};

// Whether a description's text ends here: its last word is a reference (a word of at least
// five digits that is no amount, "REF490630", "*1234567") or ends a sentence.
bool metin_biter(const QString& metin) {
    const QString m = metin.trimmed();
    const qsizetype bosluk = m.lastIndexOf(u' ');
    const QString son = m.mid(bosluk + 1);
    int rakam = 0, harf = 0;
    for (const QChar c : son) {
        rakam += c.isDigit();
        harf += c.isLetter();
    }
    if (rakam >= 5 && !son.contains(u',') && !son.contains(u'.'))
        return true;
    return son.endsWith(u'.') && harf >= 4 && rakam == 0;
}

// One run of continuation lines (on one page) between the rows around it.
struct TasmaKosusu {
    int ilk = 0, son = 0;      // first and last line of the run
    int onceki = -1;           // the row above it (on any page), -1 for none
    int sonraki = -1;          // the row below it on its page, -1 for none
    bool sayfa_ustu = false;   // no row above it on its page
    bool sona_kadar = false;   // nothing but furniture below it
};

QList<TasmaKosusu> tasma_kosulari(const QList<VeriSatiri>& satirlar) {
    QList<TasmaKosusu> l;
    int onceki = -1;
    for (int i = 0; i < satirlar.size();) {
        const VeriSatiri& s = satirlar[i];
        if (s.tarihli) {
            onceki = i++;
            continue;
        }
        if (s.dosema || s.devam.metin.isEmpty()) {
            ++i;
            continue;
        }
        TasmaKosusu k;
        k.ilk = k.son = i;
        k.onceki = onceki;
        k.sayfa_ustu = onceki < 0 || satirlar[onceki].sayfa != s.sayfa;
        int j = i + 1;
        for (; j < satirlar.size() && satirlar[j].sayfa == s.sayfa && !satirlar[j].tarihli; ++j)
            if (!satirlar[j].dosema && !satirlar[j].devam.metin.isEmpty())
                k.son = j;
        if (j < satirlar.size() && satirlar[j].tarihli && satirlar[j].sayfa == s.sayfa)
            k.sonraki = j;
        k.sona_kadar = j >= satirlar.size();
        l << k;
        i = j;
    }
    return l;
}

// Where a run belongs by the ends of the texts around it: a run whose text ends a description
// below a row whose own text does not end goes on that row (+1 below); a run whose text does
// not end, between rows whose own texts end, starts the row below (-1 above); 0 undecided.
int metin_kaniti(const QList<VeriSatiri>& satirlar, const TasmaKosusu& k) {
    const auto aciklama = [&](int i) { return satirlar[i].ham.hucre.value(QStringLiteral("aciklama")); };
    const bool kosu_biter = metin_biter(satirlar[k.son].devam.metin);
    const bool onceki_biter = k.onceki >= 0 && metin_biter(aciklama(k.onceki));
    if (kosu_biter && k.onceki >= 0 && !onceki_biter)
        return 1;
    if (!kosu_biter && onceki_biter && k.sonraki >= 0 && metin_biter(aciklama(k.sonraki)))
        return -1;
    return 0;
}

// Where the continuation lines of this statement belong, decided once for the whole
// statement, page tops included: text between the header and the first movement stands above
// its row; a run of lines closer to the row above than to the row below (or the other way
// round) belongs to that row; text after the statement's last movement belongs to it. Where
// the spacing shows nothing, the ends of the texts decide. Evidence for both sides is mixed,
// and no rule is guessed: a run no evidence places leaves the statement unproven.
TasmaKarari tasma_karari(const QList<VeriSatiri>& satirlar, double adim) {
    int ustte = 0, altta = 0, metin_ustte = 0, metin_altta = 0;
    const double pay = std::max(0.8, 0.12 * adim);
    const QList<TasmaKosusu> kosular = tasma_kosulari(satirlar);
    for (const TasmaKosusu& k : kosular) {
        const VeriSatiri* sonraki = k.sonraki >= 0 ? &satirlar[k.sonraki] : nullptr;
        const VeriSatiri* onceki = !k.sayfa_ustu ? &satirlar[k.onceki] : nullptr;
        if (k.onceki < 0 && sonraki) {
            ++ustte;
        } else if (onceki && sonraki) {
            const double ust_aralik = satirlar[k.ilk].ust - onceki->ust;
            const double alt_aralik = sonraki->ust - satirlar[k.son].ust;
            if (ust_aralik + pay < alt_aralik)
                ++altta;
            else if (alt_aralik + pay < ust_aralik)
                ++ustte;
        } else if (onceki && k.sona_kadar) {
            ++altta;
        }
        const int m = metin_kaniti(satirlar, k);
        metin_altta += m > 0;
        metin_ustte += m < 0;
    }
    TasmaKarari karar;
    if ((ustte > 0 && altta > 0) || (ustte > 0 && metin_altta > 0) || (altta > 0 && metin_ustte > 0) ||
        (metin_ustte > 0 && metin_altta > 0))
        karar.karisik = true;
    else if (ustte > 0 || metin_ustte > 0)
        karar.kural = Tasma::Onceki;
    else if (altta > 0 || metin_altta > 0)
        karar.kural = Tasma::Sonraki;
    else
        // Lines at the top of a page without a header go on with the page before: the page
        // continues its table.
        karar.kanitsiz = std::any_of(kosular.begin(), kosular.end(), [&](const TasmaKosusu& k) {
            return !k.sayfa_ustu || satirlar[k.ilk].baslikli || k.onceki < 0;
        });
    return karar;
}

// The description lines of one page's movement (`satir`, a dated row) set in the middle of its
// row, from line `bas` of `metinli` (the page's lines with description text, in order): the
// last line that makes the run's middle the date's middle, -1 for none.
int ortali_son(const QList<VeriSatiri>& satirlar, const QList<int>& metinli, int bas, int satir, double tolerans) {
    const double orta_yer = satirlar[satir].tarih_orta;
    for (int e = bas; e < metinli.size(); ++e) {
        const VeriSatiri& s = satirlar[metinli[e]];
        if (s.tarihli && metinli[e] != satir)
            return -1;  // another movement's own line
        const double m = (satirlar[metinli[bas]].metin_orta + s.metin_orta) / 2.0;
        if (std::abs(m - orta_yer) <= tolerans && metinli[e] >= satir)
            return e;
        if (m > orta_yer + tolerans)
            return -1;
    }
    return -1;
}

// Cells set in the middle of their rows (an office suite's print of centred cells): on every
// page each movement's description lines lie evenly around its date, as many above it as below,
// one movement after the other, and one movement at least has lines on both sides. Marks the
// lines that go with the row below them; false, marking nothing, when the pages show otherwise.
bool ortali_hucreler(QList<VeriSatiri>& satirlar, double adim) {
    const double tolerans = std::max(1.0, 0.2 * adim);
    QList<int> sonrakine;
    bool iki_yanli = false;
    for (int i = 0; i < satirlar.size();) {
        const int sayfa = satirlar[i].sayfa;
        QList<int> metinli, tarihli;
        for (; i < satirlar.size() && satirlar[i].sayfa == sayfa; ++i) {
            const VeriSatiri& s = satirlar[i];
            if (s.tarihli)
                tarihli << i;
            if (!s.dosema && s.metin_orta >= 0 && (s.tarihli || !s.devam.metin.isEmpty()))
                metinli << i;
        }
        int bas = 0;
        for (const int t : tarihli) {
            const int son = bas < metinli.size() ? ortali_son(satirlar, metinli, bas, t, tolerans) : -1;
            if (son < 0 || satirlar[t].tarih_orta < 0)
                return false;
            iki_yanli = iki_yanli || (metinli[bas] < t && metinli[son] > t);
            for (int e = bas; e <= son && metinli[e] < t; ++e)
                sonrakine << metinli[e];
            bas = son + 1;
        }
        if (bas < metinli.size())
            return false;
    }
    if (!iki_yanli)
        return false;
    for (const int j : sonrakine)
        satirlar[j].sonrakine = true;
    return true;
}

// The bank's own line: two of its web or mail address, head office, call centre, trade
// register and phone, or one of them beside its legal name (a card payment's description may
// name a web address, a transfer's a bank).
bool kurum_satiri_mi(const QString& metin) {
    static const QRegularExpression adres(QStringLiteral("(?:^|\\s)(?:WWW\\.|HTTPS?://)\\S+|\\S+@\\S+\\.\\S+"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString k = N(metin);
    int iz = adres.match(metin).hasMatch();
    for (const char* w : {"GENEL MUDURLUK", "MUSTERI HIZMETLERI", "CAGRI MERKEZI", "MERSIS", "TICARET SICIL",
                          "BUYUK MUKELLEFLER", "0850 ", "444 "})
        iz += k.contains(QLatin1String(w));
    const bool unvan = k.contains(QLatin1String("BANK")) && (k.contains(QLatin1String("A.S.")) || k.contains(QLatin1String("A.S ")));
    return iz >= 2 || (iz >= 1 && unvan);
}

// The first and the last dated line of every page, by page.
QMap<int, QPair<int, int>> sayfa_govdeleri(const QList<VeriSatiri>& satirlar) {
    QMap<int, QPair<int, int>> govde;
    for (int i = 0; i < satirlar.size(); ++i) {
        if (!satirlar[i].tarihli)
            continue;
        auto it = govde.find(satirlar[i].sayfa);
        if (it == govde.end())
            govde.insert(satirlar[i].sayfa, {i, i});
        else
            it->second = i;
    }
    return govde;
}

// A furniture line's text as it repeats from page to page: its page number left out, at the
// start or the end ("… Sayfa 1/3") or standing as a number of its own ("Sayfa No: 2").
QString tekrar_metni(const VeriSatiri& s) {
    QStringList sozler = _gnl_sayfa_dosemesi(s.devam.metin).split(u' ', Qt::SkipEmptyParts);
    sozler.removeAll(QString::number(s.sayfa + 1));
    return sozler.join(u' ');
}

// The lines outside the table body of their page (before its first movement or after its
// last) whose text stands at the same height on another page: page headers and footers.
// Gives the top of the lowest band of such lines below the pages' movements (the bottom
// margin), or nothing.
std::optional<double> tekrarlananlari_isaretle(QList<VeriSatiri>& satirlar, const QList<int>& disarida,
                                              const QMap<int, QPair<int, int>>& govde) {
    QMap<QString, QList<int>> ayni;
    for (const int i : disarida)
        ayni[tekrar_metni(satirlar[i])] << i;
    std::optional<double> bant;
    for (const QList<int>& l : std::as_const(ayni))
        for (const int i : l)
            for (const int j : l)
                if (satirlar[i].sayfa != satirlar[j].sayfa && std::abs(satirlar[i].ust - satirlar[j].ust) <= 2.0) {
                    satirlar[i].dosema = true;
                    if (const auto g = govde.constFind(satirlar[i].sayfa); g != govde.constEnd() && i > g->second)
                        bant = std::min(bant.value_or(satirlar[i].ust), satirlar[i].ust);
                    break;
                }
    return bant;
}

// Page headers and footers: page-number lines anywhere; outside the table body, lines that
// repeat at their place from page to page, every line of the bottom-margin band they open
// below all movements, the bank's own lines and the footer band set apart from a page's last
// movement by a gap wider than its lines are.
void dosemeyi_isaretle(QList<VeriSatiri>& satirlar) {
    const QMap<int, QPair<int, int>> govde = sayfa_govdeleri(satirlar);
    const auto disarida = [&](int i) {
        const auto it = govde.constFind(satirlar[i].sayfa);
        return it == govde.constEnd() || i < it->first || i > it->second;
    };
    QList<int> adaylar;
    for (int i = 0; i < satirlar.size(); ++i) {
        VeriSatiri& s = satirlar[i];
        if (s.tarihli || s.devam.metin.isEmpty())
            continue;
        if (_gnl_sayfa_dosemesi(s.devam.metin).isEmpty())
            s.dosema = true;
        else if (disarida(i))
            adaylar << i;
    }
    std::optional<double> bant = tekrarlananlari_isaretle(satirlar, adaylar, govde);
    double en_alt_hareket = -1;
    for (const VeriSatiri& s : std::as_const(satirlar))
        if (s.tarihli)
            en_alt_hareket = std::max(en_alt_hareket, s.ust);
    if (bant && *bant <= en_alt_hareket)
        bant.reset();
    for (const int i : adaylar) {
        VeriSatiri& s = satirlar[i];
        const auto it = govde.constFind(s.sayfa);
        const bool altta = it != govde.constEnd() && i > it->second;
        if (kurum_satiri_mi(s.devam.metin) || (altta && s.blok_basi) || (altta && bant && s.ust >= *bant - 2.0))
            s.dosema = true;
    }
}

void ekle(QString& hedef, const QString& parca) {
    if (parca.isEmpty())
        return;
    hedef = hedef.isEmpty() ? parca : hedef + QLatin1Char(' ') + parca;
}

// ---- Header and roles ----

// The columns in force: those of the last header met, their edges fitted to the data of its
// page, the user's layout they follow, and the classification of the rows below them.
struct Kolonlar {
    QList<Sutun> sutunlar;
    QStringList basliklar;  // the header's text of each column
    QList<double> kenarlar;
    std::optional<EkstreDuzeni> duzen;
    std::optional<satir::TabloSiniflamasi> siniflama;
};

struct SayfaBasligi {
    int bas = 0;  // the page's first line below the header
    Kolonlar kolonlar;
};

// The header of a page, when it has one.
std::optional<SayfaBasligi> sayfa_basligi(const QList<GorselSatir>& satirlar, const DuzenHaritasi* duzenler) {
    const std::optional<BaslikBulgusu> b = _gnl_baslik_bul(satirlar, duzenler);
    if (!b)
        return std::nullopt;
    SayfaBasligi s;
    Kolonlar& k = s.kolonlar;
    k.sutunlar = b->sutunlar;
    k.basliklar = b->basliklar;
    if (duzenler) {
        auto it = duzenler->constFind(ekstre_imzasi(b->basliklar));
        if (it != duzenler->constEnd() && _gnl_duzeni_uygula(k.sutunlar, *it))
            k.duzen = *it;
    }
    s.bas = b->satir + 1;
    k.kenarlar = _gnl_kenarlari_veriye_oturt(_gnl_sinirlar(k.sutunlar), k.sutunlar, satirlar.mid(s.bas));
    // The title lines above the header are what a repeated page heading is compared with.
    QList<QStringList> ust;
    for (int i = 0; i < b->satir; ++i)
        ust << _gnl_hucreler(satirlar[i], k.sutunlar, k.kenarlar).values();
    k.siniflama.emplace(b->basliklar, ust);
    return s;
}

// ---- Classify every line ----

// What a line is by its cells, through the classification the Excel reader uses.
// The row's texts are folded into `ks`, which the next line reuses.
satir::SatirTuru satir_turu(const Kolonlar& k, const QMap<QString, QString>& hucre, bool tarihli, satir::KatliSatir& ks) {
    const auto metin = [&hucre](const QString& rol) {
        const auto it = hucre.constFind(rol);
        return it == hucre.cend() ? QStringView() : QStringView(*it);
    };
    const auto dolu = [&metin](const QString& rol) { return !metin(rol).trimmed().isEmpty(); };
    ks.yeni();
    ks.tarih = tarihli;
    ks.tutar = dolu(QStringLiteral("tutar")) || dolu(QStringLiteral("borc")) || dolu(QStringLiteral("alacak"));
    ks.bakiye = dolu(QStringLiteral("bakiye"));
    for (const Sutun& s : k.sutunlar) {
        const QStringView m = s.rol.isEmpty() ? QStringView() : metin(s.rol);
        ks.hucre(m);
        if (s.rol != QLatin1String("aciklama") && s.rol != QLatin1String("tip") && s.rol != QLatin1String("karsi") &&
            !m.trimmed().isEmpty())
            ks.aciklama_disi = true;
    }
    ks.aciklama(metin(QStringLiteral("aciklama")));
    return k.siniflama->tur(ks);
}

// The distance between a page's lines (their median), 0 when it has none.
double satir_adimi(const QList<GorselSatir>& satirlar, int bas) {
    QList<double> farklar;
    for (int i = bas + 1; i < satirlar.size(); ++i) {
        const double f = satirlar[i].ust - satirlar[i - 1].ust;
        if (f > 0)
            farklar << f;
    }
    return orta_deger(farklar);
}

// The middle height of a line's words in column `sutun` (of all its words for -1), -1 without any.
double kelime_ortasi(const GorselSatir& s, const QList<double>& kenarlar, int sutun) {
    double toplam = 0;
    int n = 0;
    for (const PdfKelime& w : s.kelimeler)
        if (sutun < 0 || sutun_indeksi(orta(w), kenarlar) == sutun) {
            toplam += (w.ust + w.alt) / 2.0;
            ++n;
        }
    return n > 0 ? toplam / n : -1;
}

// A line of the table body as its cells make it: a dated row is a movement or, when its
// description names a balance, a balance row that its numbers judge (one without a day too);
// any other line is what it adds to a row (nothing when it adds nothing).
std::optional<VeriSatiri> satiri_siniflandir(const GorselSatir& s, const Kolonlar& k, int tarih_sutunu,
                                             satir::KatliSatir& ks) {
    VeriSatiri v;
    v.ust = s.ust;
    QMap<QString, QString> hucre = _gnl_hucreler(s, k.sutunlar, k.kenarlar);
    const QString tarih = hucre.value(QStringLiteral("tarih")).trimmed();
    const QRegularExpressionMatch m = tarih_deseni().match(tarih);
    const bool tarihli = tarih_sutunu >= 0 && m.hasMatch();
    const satir::SatirTuru tur = satir_turu(k, hucre, tarihli, ks);
    if (tur == satir::SatirTuru::Bakiye && (tarihli || !hucre.value(QStringLiteral("bakiye")).isEmpty()))
        v.soz = satir::bakiye_sozu(hucre.value(QStringLiteral("aciklama")));
    if (tarihli) {
        v.ham.gun = m.captured(1).toInt();
        v.ham.ay = m.captured(2).toInt();
        v.ham.yil = m.captured(3).toInt();
        if (!QDate(v.ham.yil, v.ham.ay, v.ham.gun).isValid())
            throw EkstreOkumaHatasi(QStringLiteral("PDF ekstrede geçersiz bir tarih var: %1").arg(tarih),
                                    "gecersiz takvim gunu: " + tarih.toStdString());
    }
    if (tarihli || v.soz != satir::BakiyeSozu::Yok) {
        v.tarihli = true;
        v.tarih_orta = kelime_ortasi(s, k.kenarlar, tarih_sutunu);
        v.metin_orta = kelime_ortasi(s, k.kenarlar, rol_indeksi(k.sutunlar, QStringLiteral("aciklama")));
        v.ham.hucre = std::move(hucre);
        return v;
    }
    v.devam = _gnl_devam_parcalari(s, k.sutunlar, k.kenarlar);
    if (v.devam.metin.isEmpty() && v.devam.tip.isEmpty() && v.devam.isaret.isEmpty())
        return std::nullopt;
    // A page total, a repeated header or title line is furniture wherever it stands.
    v.dosema = tur == satir::SatirTuru::Sayfa;
    v.metin_orta = kelime_ortasi(s, k.kenarlar, -1);
    return v;
}

// The headers of the columns that hold words on the line while no role reads them (a valör
// column is not read either), added to `okunmayan` once each: the note names what was left out.
// What the reader leaves out of the table and names: the columns no role reads, and a currency
// printed beside an amount.
struct Atilanlar {
    QStringList okunmayan;  // headers of the columns left out that hold words on a movement row
    std::optional<TutarParasi> para;
};

// The first currency other than the lira an amount or balance cell of the movement row `s`
// prints beside its number.
std::optional<TutarParasi> tutar_parasi(const GorselSatir& s, const Kolonlar& k, const QMap<QString, QString>& hucre,
                                        int sayfa) {
    QList<QStringList> sozler(k.sutunlar.size());
    QStringList aciklama;  // the description's own words, without what ran into it from the numbers
    for (const PdfKelime& w : s.kelimeler) {
        const int j = std::min<int>(sutun_indeksi(orta(w), k.kenarlar), int(k.sutunlar.size()) - 1);
        if (j >= 0 && sayisal_roller().contains(k.sutunlar[j].rol))
            sozler[j] << w.metin;
        else if (j >= 0 && k.sutunlar[j].rol == QLatin1String("aciklama"))
            aciklama << w.metin;
    }
    for (const QStringList& l : sozler) {
        const auto [kod, yazi] = tutar_para_birimi(l.join(QLatin1Char(' ')));
        if (kod.isEmpty() || kod == u"TRY")
            continue;
        return TutarParasi{kod, l.join(QLatin1Char(' ')),
                           QStringLiteral("%1. sayfada %2 tarihli '%3' satırında tutarın yanında")
                               .arg(QString::number(sayfa + 1), hucre.value(QStringLiteral("tarih")).trimmed(),
                                    aciklama.join(QLatin1Char(' ')).left(45))};
    }
    return std::nullopt;
}

void okunmayanlari_topla(const GorselSatir& s, const Kolonlar& k, QStringList& okunmayan) {
    for (const PdfKelime& w : s.kelimeler) {
        const int j = std::min<int>(sutun_indeksi(orta(w), k.kenarlar), int(k.sutunlar.size()) - 1);
        if (j < 0 || (!k.sutunlar[j].rol.isEmpty() && k.sutunlar[j].rol != QLatin1String("valor")))
            continue;
        const QString b = k.basliklar.value(j).simplified();
        if (!b.isEmpty() && !okunmayan.contains(b))
            okunmayan << b;
    }
}

struct SayfaGirdisi {
    int sayfa = 0;
    int bas = 0;
    bool baslikli = false;  // the page has a header of its own
    double adim = 0;
};

// The lines of a page's table body: the table ends at a gap wider than the footer gap with no
// dated row below it (the lines below are furniture, kept to tell the page's footer by); page-
// number lines are left out; a wide gap starts a block.
QList<VeriSatiri> sayfa_satirlari(const QList<GorselSatir>& satirlar, const SayfaGirdisi& g, const Kolonlar& k,
                                  Atilanlar& atilan) {
    const int tarih_sutunu = rol_indeksi(k.sutunlar, QStringLiteral("tarih"));
    const auto tarih_hucresi = [&](const GorselSatir& s) -> QString {
        if (tarih_sutunu < 0)
            return {};
        return _gnl_hucreler(s, k.sutunlar, k.kenarlar).value(QStringLiteral("tarih")).trimmed();
    };
    QList<VeriSatiri> veri;
    bool blokta = g.baslikli, dipte = false;
    std::optional<double> onceki_ust;
    satir::KatliSatir ks;
    for (int i = g.bas; i < satirlar.size(); ++i) {
        const GorselSatir& s = satirlar[i];
        if (g.adim > 0 && onceki_ust && !dipte) {
            const double aralik = s.ust - *onceki_ust;
            if (aralik > DIPNOT_ARALIGI * g.adim) {
                bool tarihli_var = false;
                for (int j = i; j < satirlar.size() && !tarihli_var; ++j)
                    tarihli_var = _gnl_tarih_mi(tarih_hucresi(satirlar[j]));
                dipte = !tarihli_var;
            }
            if (aralik > _GNL_BLOK * g.adim)
                blokta = true;
        }
        onceki_ust = s.ust;
        if (_gnl_sayfa_mi(s.metin()))
            continue;
        std::optional<VeriSatiri> v = satiri_siniflandir(s, k, tarih_sutunu, ks);
        if (!v || (dipte && v->tarihli))
            continue;
        v->dosema = v->dosema || dipte;
        if (v->tarihli && !v->dosema) {
            okunmayanlari_topla(s, k, atilan.okunmayan);
            if (!atilan.para)
                atilan.para = tutar_parasi(s, k, v->ham.hucre, g.sayfa);
        }
        v->sayfa = g.sayfa;
        v->blok_basi = blokta;
        v->sayfa_basi = veri.isEmpty();
        v->baslikli = g.baslikli;
        if (v->tarihli)
            blokta = false;
        veri.append(std::move(*v));
    }
    return veri;
}

// The table as the pages hold it: every page's body lines under the columns of the last
// header met (a page without a header goes on under the columns of the page before).
struct Tablo {
    bool baslik_goruldu = false;
    QString ust_uste;  // the first two words of the body printed over each other, for the refusal
    Kolonlar kolonlar;
    QList<VeriSatiri> satirlar;
    QList<double> adimlar;  // each page's line distance
    Atilanlar atilan;
    QStringList doviz;      // headers of foreign-currency amount columns (left out)
    QString tl_tutar;       // the header the lira amount is read under
};

// Two words of a line printed over each other (a wrapped cell taller than its row runs into
// the next one, text clipped by the next cell lies under it): which text goes where is not
// on the page. A date run under the next column's text is whole in the text all the same. Empty
// when the line has none.
QString ust_uste_kelimeler(const GorselSatir& s, const QList<double>& kenarlar) {
    for (int i = 0; i < s.kelimeler.size(); ++i)
        for (int j = i + 1; j < s.kelimeler.size(); ++j) {
            const PdfKelime& a = s.kelimeler[i];
            const PdfKelime& b = s.kelimeler[j];
            if (_gnl_tarih_mi(a.metin) && sutun_indeksi(b.sol + 0.5, kenarlar) > sutun_indeksi(a.sol + 0.5, kenarlar))
                continue;
            const double yatay = std::min(a.sag, b.sag) - std::max(a.sol, b.sol);
            const double dikey = std::min(a.alt, b.alt) - std::max(a.ust, b.ust);
            if (yatay > 1.0 && dikey > 0.5 * std::min(a.alt - a.ust, b.alt - b.ust))
                return QStringLiteral("'%1' ile '%2'").arg(a.metin, b.metin);
        }
    return {};
}

Tablo tabloyu_topla(const QList<altyapi::PdfSayfa>& sayfalar, const DuzenHaritasi* duzenler) {
    Tablo t;
    for (int p = 0; p < sayfalar.size(); ++p) {
        const QList<GorselSatir> satirlar = _gnl_satirlar(sayfalar[p]);
        SayfaGirdisi g;
        g.sayfa = p;
        if (std::optional<SayfaBasligi> b = sayfa_basligi(satirlar, duzenler)) {
            t.kolonlar = std::move(b->kolonlar);
            g.bas = b->bas;
            g.baslikli = true;
            t.baslik_goruldu = true;
            for (int j = 0; j < t.kolonlar.sutunlar.size(); ++j) {
                const QString b = t.kolonlar.basliklar.value(j).simplified();
                const QString& rol = t.kolonlar.sutunlar[j].rol;
                if (rol == QLatin1String("tutar"))
                    t.tl_tutar = b;
                else if ((rol == QLatin1String("borc") || rol == QLatin1String("alacak")) &&
                         !t.tl_tutar.contains(u'\''))
                    t.tl_tutar = t.tl_tutar.isEmpty() ? b : t.tl_tutar + QStringLiteral("', '") + b;
                if (rol.isEmpty() && doviz_tutari_basligi(b) && !t.doviz.contains(b))
                    t.doviz << b;
            }
        } else if (!t.baslik_goruldu) {
            continue;
        }
        for (int i = g.bas; i < satirlar.size() && t.ust_uste.isEmpty(); ++i)
            t.ust_uste = ust_uste_kelimeler(satirlar[i], t.kolonlar.kenarlar);
        g.adim = satir_adimi(satirlar, g.bas);
        if (g.adim > 0)
            t.adimlar << g.adim;
        t.satirlar += sayfa_satirlari(satirlar, g, t.kolonlar, t.atilan);
    }
    return t;
}

// ---- Rows and their lines ----

// Where continuation lines go: the layout's choice, else the page's evidence.
TasmaKarari tasma_kurali(Tablo& t) {
    const std::optional<EkstreDuzeni>& duzen = t.kolonlar.duzen;
    if (duzen && duzen->tasma == QLatin1String("onceki"))
        return {Tasma::Onceki, false};
    if (duzen && duzen->tasma == QLatin1String("sonraki"))
        return {Tasma::Sonraki, false};
    if (ortali_hucreler(t.satirlar, orta_deger(t.adimlar)))
        return {Tasma::Ortali, false};
    return tasma_karari(t.satirlar, orta_deger(t.adimlar));
}

// A row of the body with the balance its description names (none for a movement).
struct GovdeSatiri {
    HamSatir ham;
    satir::BakiyeSozu soz = satir::BakiyeSozu::Yok;
};

// The rows with their continuation lines joined to them under the rule, signs printed above
// a number put on it; furniture left out.
QList<GovdeSatiri> satirlari_birlestir(QList<VeriSatiri> veri, const TasmaKarari& karar) {
    QList<GovdeSatiri> satirlar;
    QString onek, onek_tip;
    QMap<QString, int> isaretler;
    int son_sayfa = -1;
    for (VeriSatiri& v : veri) {
        if (v.sayfa != son_sayfa) {
            son_sayfa = v.sayfa;
            // Without evidence a page starts with nothing collected; text printed above its
            // row carries over a page break.
            if (karar.kural == Tasma::Varsayilan) {
                onek.clear();
                onek_tip.clear();
            }
        }
        if (v.dosema)
            continue;
        if (v.tarihli) {
            HamSatir h = std::move(v.ham);
            if (!onek.isEmpty())
                h.hucre.insert(QStringLiteral("aciklama"), onek + QLatin1Char(' ') + h.hucre.value(QStringLiteral("aciklama")));
            if (!onek_tip.isEmpty() && h.hucre.contains(QStringLiteral("tip")))
                h.hucre.insert(QStringLiteral("tip"), onek_tip + QLatin1Char(' ') + h.hucre.value(QStringLiteral("tip")));
            for (auto it = isaretler.cbegin(); it != isaretler.cend(); ++it) {
                QString& sayi = h.hucre[it.key()];
                if (it.value() < 0 && !sayi.isEmpty() && _gnl_isaret_simgesi(sayi.left(1)) == 0)
                    sayi.prepend(u'-');
            }
            onek.clear();
            onek_tip.clear();
            isaretler.clear();
            satirlar.append(GovdeSatiri{std::move(h), v.soz});
            continue;
        }
        if (!v.devam.isaret.isEmpty()) {
            isaretler = v.devam.isaret;
            continue;
        }
        const bool one = karar.kural == Tasma::Onceki || (karar.kural == Tasma::Varsayilan && v.blok_basi) ||
                         (karar.kural == Tasma::Ortali && v.sonrakine);
        if (one) {
            ekle(onek, v.devam.metin);
            ekle(onek_tip, v.devam.tip);
        } else if (!satirlar.isEmpty()) {
            HamSatir& h = satirlar.last().ham;
            QString& a = h.hucre[QStringLiteral("aciklama")];
            if (!v.devam.metin.isEmpty())
                a += QLatin1Char(' ') + v.devam.metin;
            if (h.hucre.contains(QStringLiteral("tip")))
                ekle(h.hucre[QStringLiteral("tip")], v.devam.tip);
        }
    }
    return satirlar;
}

// ---- Order and prove ----

// A row whose description names a balance, with the number of movements printed above it.
struct BakiyeAdayi {
    HamSatir ham;
    satir::BakiyeSozu soz = satir::BakiyeSozu::Yok;
    int oncesi = 0;
};

struct Govde {
    QList<HamSatir> hamlar;        // the movements in printed order
    QList<BakiyeAdayi> bakiyeler;  // the rows that may be balance rows
};

Govde govdeye_ayir(QList<GovdeSatiri> satirlar) {
    Govde g;
    for (GovdeSatiri& s : satirlar) {
        if (s.soz == satir::BakiyeSozu::Yok)
            g.hamlar.append(std::move(s.ham));
        else
            g.bakiyeler.append(BakiyeAdayi{std::move(s.ham), s.soz, int(g.hamlar.size())});
    }
    return g;
}

std::optional<double> bakiyesi(const HamSatir& h, const QSet<QString>& roller, const Yorum& y) {
    if (const std::optional<YorumKaydi> k = _gnl_kayit(h, roller, y.ayrac, y.mutlak))
        return altyapi::yuvarla2(k->bakiye + k->ek);
    return std::nullopt;
}

// Which balance candidates are balance rows under the reading's writing (the others are
// movements, put back in their place), and the balances the ones at the table's ends give.
struct BakiyeSonucu {
    QList<int> hareket_olan;  // indexes into the candidates
    ZincirUclari uclar;
};

BakiyeSonucu bakiyeleri_yargila(const Govde& g, const QSet<QString>& roller, const Yorum& y) {
    BakiyeSonucu s;
    for (int j = 0; j < g.bakiyeler.size(); ++j) {
        const BakiyeAdayi& a = g.bakiyeler[j];
        const std::optional<YorumKaydi> k = _gnl_kayit(a.ham, roller, y.ayrac, y.mutlak);
        std::optional<double> tutar;
        if (k)
            tutar = k->tutar;
        else if (!a.ham[QStringLiteral("tutar")].trimmed().isEmpty())
            tutar = _gnl_sayi(a.ham[QStringLiteral("tutar")], y.ayrac);
        const std::optional<double> bakiye = _gnl_sayi(a.ham[QStringLiteral("bakiye")], y.ayrac);
        const std::optional<double> onceki = a.oncesi > 0 ? bakiyesi(g.hamlar[a.oncesi - 1], roller, y) : std::nullopt;
        if (!satir::bakiye_satiri_mi(a.soz, tutar, bakiye, onceki)) {
            s.hareket_olan << j;
            continue;
        }
        const std::optional<double> deger = k ? std::optional<double>(altyapi::yuvarla2(k->bakiye + k->ek)) : bakiye;
        if (!deger)
            continue;
        // In a statement printed newest first the row above the movements closes it.
        const bool bas = a.oncesi == 0, son = a.oncesi == g.hamlar.size();
        if (bas != son && bas != y.ters)
            s.uclar.acilis = deger;
        else if (bas != son)
            s.uclar.kapanis = deger;
    }
    return s;
}

Govde hareketleri_geri_koy(Govde g, const QList<int>& hareket_olan) {
    Govde y;
    int j = 0;
    for (int i = 0; i <= g.hamlar.size(); ++i) {
        for (; j < g.bakiyeler.size() && g.bakiyeler[j].oncesi == i; ++j) {
            BakiyeAdayi& a = g.bakiyeler[j];
            if (hareket_olan.contains(j)) {
                y.hamlar.append(std::move(a.ham));
            } else {
                a.oncesi = int(y.hamlar.size());
                y.bakiyeler.append(std::move(a));
            }
        }
        if (i < g.hamlar.size())
            y.hamlar.append(std::move(g.hamlar[i]));
    }
    return y;
}

struct Kanit {
    std::optional<Yorum> yorum;
    QList<YorumKaydi> kayitlar;  // oldest first, rows of a day in the order their balances run
    ZincirKarari zincir;
    QString neden;               // why the reading is not proven; empty when it is
};

// The best reading of the numbers, the balance rows told from movements by it, the rows of a
// day put in the order their balances run; then every link must hold.
Kanit kanitla(Govde g, const QList<Sutun>& sutunlar, const std::optional<EkstreDuzeni>& duzen) {
    QSet<QString> roller;
    for (const Sutun& s : sutunlar)
        if (!s.rol.isEmpty())
            roller.insert(s.rol);
    const QString ondalik = duzen ? duzen->ondalik : QString(), sira = duzen ? duzen->sira : QString();
    Kanit k;
    BakiyeSonucu b;
    for (int gecis = 0; gecis < 2; ++gecis) {
        EksiksizYorum e = eksiksiz_yorum(g.hamlar, roller, ondalik, sira);
        k.yorum = std::move(e.yorum);
        if (!k.yorum) {
            k.neden = e.okunamayan ? genel_neden::hareket_okunamadi(*e.okunamayan) : genel_neden::sayi_yok();
            return k;
        }
        b = bakiyeleri_yargila(g, roller, *k.yorum);
        if (b.hareket_olan.isEmpty())
            break;
        // A row that only uses a balance's words is a movement: read again with it in its place.
        // One without a day, or one the second reading judges otherwise, is neither for sure.
        for (const int j : b.hareket_olan)
            if (gecis == 1 || g.bakiyeler[j].ham.gun == 0) {
                k.neden = genel_neden::bakiye_belirsiz(g.bakiyeler[j].ham[QStringLiteral("aciklama")].simplified());
                return k;
            }
        g = hareketleri_geri_koy(std::move(g), b.hareket_olan);
    }
    k.kayitlar = k.yorum->kayitlar;
    gun_icinde_sirala(k.kayitlar, b.uclar.acilis);
    k.zincir = zincir_karari(k.kayitlar, b.uclar);
    if (!k.zincir.kabul) {
        const YorumKaydi& r = k.kayitlar[std::clamp(k.zincir.ilk_kirik, 0, int(k.kayitlar.size()) - 1)];
        const QString nerede = QStringLiteral("%1 tarihli '%2'")
                                   .arg(QDate(r.ham.yil, r.ham.ay, r.ham.gun).toString(QStringLiteral("dd.MM.yyyy")),
                                        r.ham[QStringLiteral("aciklama")].simplified().left(45));
        k.neden = genel_neden::zincir_tutmadi(k.zincir.pay, nerede);
    }
    return k;
}

// ---- Notes ----

QString okuma_notu(const std::optional<EkstreDuzeni>& duzen, const QStringList& roller, const Kanit& k,
                   const Tablo& t) {
    QString bilgi = QStringLiteral("  BİLGİ: ");
    if (duzen) {
        const QString ad = duzen->ad && !duzen->ad->isEmpty() ? *duzen->ad : duzen->imza;
        bilgi += QStringLiteral("'%1' düzeni uygulandı").arg(ad.left(40));
    } else {
        bilgi += QStringLiteral("PDF düzeni tanınmadı, genel okuyucu kullanıldı");
    }
    QStringList gorunen;
    for (const QString& r : roller)
        if (!r.isEmpty())
            gorunen << rol_adi(r);
    bilgi += QStringLiteral(" — sütunlar: ") + gorunen.join(QStringLiteral(", "));
    // The columns left out, named as the Excel reader names them.
    QStringList okunmayan;
    for (const QString& d : t.doviz)
        bilgi += QStringLiteral(" · ") + doviz_tutari_notu(d, t.tl_tutar);
    for (const QString& b : t.atilan.okunmayan)
        if (!t.doviz.contains(b))
            okunmayan << b;
    if (!okunmayan.isEmpty())
        bilgi += QStringLiteral(" · ") + okunmayan_sutunlar_notu(okunmayan);
    const QString& ayrac = k.yorum->ayrac;
    bilgi += QStringLiteral(" · ondalık ayracı: ") +
             (ayrac == QLatin1String("tr")   ? QStringLiteral("1.234,56")
              : ayrac == QLatin1String("en") ? QStringLiteral("1,234.56")
                                             : QStringLiteral("hücreye göre"));
    bilgi += QStringLiteral(" · bakiye zinciri %") + yuzde(k.zincir.pay) + QStringLiteral(" tutuyor (") +
             QString::number(k.zincir.kirik) + QStringLiteral(" kırık halka)");
    return bilgi;
}

HareketListesi hareketlere(const QList<YorumKaydi>& kayitlar) {
    HareketListesi hareketler;
    for (const YorumKaydi& k : kayitlar) {
        Hareket h;
        h.tarih = gun_tarihi(QDate(k.ham.yil, k.ham.ay, k.ham.gun));
        h.tutar = k.tutar;
        h.bakiye = k.bakiye;
        h.ek = k.ek;
        h.islem_tipi = k.ham[QStringLiteral("tip")].trimmed();
        h.aciklama = k.ham[QStringLiteral("aciklama")].simplified();
        hareketler.append(std::move(h));
    }
    return hareketler;
}

} // namespace

GenelOkuma _ekstre_oku_pdf_genel(const altyapi::PdfBelge& pdf, const DuzenHaritasi* duzenler,
                                 const altyapi::Cikti& cikti) {
    return _ekstre_oku_pdf_genel(pdf.sayfalar(), duzenler, cikti);
}

GenelOkuma _ekstre_oku_pdf_genel(const QList<altyapi::PdfSayfa>& sayfalar, const DuzenHaritasi* duzenler,
                                 const altyapi::Cikti& cikti) {
    Tablo t = tabloyu_topla(sayfalar, duzenler);
    if (!t.baslik_goruldu)
        return {std::nullopt, genel_neden::baslik_yok(), std::nullopt};
    const std::optional<TutarParasi> para = t.atilan.para;
    const auto ret = [&para](const QString& neden) { return GenelOkuma{std::nullopt, neden, para}; };
    if (!t.ust_uste.isEmpty())
        return ret(genel_neden::ust_uste(t.ust_uste));
    dosemeyi_isaretle(t.satirlar);
    const TasmaKarari karar = tasma_kurali(t);
    Govde g = govdeye_ayir(satirlari_birlestir(std::move(t.satirlar), karar));
    if (g.hamlar.isEmpty())
        return ret(genel_neden::veri_yok());
    const QStringList roller = sutun_rolleri(t.kolonlar.sutunlar);
    if (!_gnl_yeterli(roller))
        return ret(genel_neden::roller_eksik());
    if (karar.karisik)
        return ret(genel_neden::tasma_karisik());
    if (karar.kanitsiz)
        return ret(genel_neden::tasma_kanitsiz());
    const Kanit k = kanitla(std::move(g), t.kolonlar.sutunlar, t.kolonlar.duzen);
    if (!k.neden.isEmpty())
        return ret(k.neden);
    cikti(okuma_notu(t.kolonlar.duzen, roller, k, t));
    return {hareketlere(k.kayitlar), QString(), para};
}

} // namespace banka_aktarim
