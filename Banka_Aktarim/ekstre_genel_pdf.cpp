#include "Banka_Aktarim/ekstre_genel_pdf.h"
#include "Banka_Aktarim/ic_ortak.h"
#include "Banka_Aktarim/zincir_kabulu.h"

#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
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
                                    QStringLiteral("tip"), QStringLiteral("yon"), QString()};
    return s;
}

const QSet<QString>& para_kelimeleri() {
    static const QSet<QString> s = {QStringLiteral("$"), QStringLiteral("TL"), QStringLiteral("EUR"),
                                    QStringLiteral("TRY"), QStringLiteral("USD"), QStringLiteral("€"),
                                    QStringLiteral("₺")};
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

namespace genel_neden {
QString baslik_yok() {
    return QStringLiteral("tablo başlığı bulunamadı — Tarih · Açıklama · Tutar · Bakiye sütunları aranıyor (Bakiye zorunlu)");
}
QString veri_yok() { return QStringLiteral("başlık bulundu ama altında tarihli veri satırı yok"); }
QString roller_eksik() {
    return QStringLiteral("tanımlı düzende zorunlu sütunlar eksik (Tarih · Açıklama · Bakiye · Tutar ya da Borç+Alacak)");
}
QString sayi_yok() { return QStringLiteral("tutar/bakiye hücreleri sayıya çevrilemedi"); }
QString zincir_tutmadi(double pay) {
    return QStringLiteral("bakiye zinciri tutmadı (halkaların yalnız %") + yuzde(pay) +
           QStringLiteral("'i tutuyor) — sütunlar yanlış eşlenmiş olabilir, okumaya güvenilmiyor");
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

QList<GorselSatir> _gnl_satirlar(const QList<PdfKelime>& kelimeler) {
    QList<PdfKelime> k = kelimeler;
    std::stable_sort(k.begin(), k.end(), [](const PdfKelime& a, const PdfKelime& b) {
        if (a.ust != b.ust)
            return a.ust < b.ust;
        return a.sol < b.sol;
    });
    QList<double> yukseklikler;
    for (const PdfKelime& w : k)
        yukseklikler << (w.alt - w.ust);
    const double tolerans = std::max(2.0, 0.75 * orta_deger(yukseklikler));
    QList<GorselSatir> satirlar;
    for (const PdfKelime& w : k) {
        if (!satirlar.isEmpty() && std::abs(w.ust - satirlar.last().ust) <= tolerans)
            satirlar.last().kelimeler.append(w);
        else
            satirlar.append(GorselSatir{w.ust, {w}});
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
                katil = kesen;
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

QList<BaslikAdayi> _gnl_baslik_adaylari(const QList<GorselSatir>& satirlar) {
    const QList<Aralik> kanit = _gnl_veri_kutulari(satirlar);
    QList<BaslikAdayi> adaylar;
    for (int i = 0; i < satirlar.size(); ++i) {
        if (tarih_ya_da_sayi_var(satirlar[i]))
            continue;
        QList<BaslikGrubu> g = _gnl_baslik_gruplari(satirlar[i], kanit);
        if (i > 0)
            g = _gnl_ust_satiri_katla(g, satirlar[i - 1]);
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
            adaylar.append(BaslikAdayi{i, g});
    }
    return adaylar;
}

std::optional<BaslikBulgusu> _gnl_baslik_bul(const QList<GorselSatir>& satirlar, const DuzenHaritasi* duzenler) {
    const QList<Aralik> kanit = _gnl_veri_kutulari(satirlar);
    for (int i = 0; i < satirlar.size(); ++i) {
        const QList<BaslikGrubu> a = _gnl_baslik_gruplari(satirlar[i], kanit);
        const QStringList ra = _gnl_rolleri_coz(a);
        std::optional<QPair<QList<BaslikGrubu>, QStringList>> secilen;
        if (_gnl_yeterli(ra))
            secilen = qMakePair(a, ra);
        if (i > 0) {
            const QList<BaslikGrubu> b = _gnl_ust_satiri_katla(a, satirlar[i - 1]);
            const QStringList rb = _gnl_rolleri_coz(b);
            if (_gnl_yeterli(rb) && (!secilen || farkli_rol_sayisi(rb) > farkli_rol_sayisi(ra)))
                secilen = qMakePair(b, rb);
        }
        if (secilen)
            return BaslikBulgusu{i, sutunlara(secilen->first, secilen->second), metinler(secilen->first)};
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
        std::optional<Aralik> en_genis;
        for (const Aralik& b : _gnl_bosluklar(kelimeler, bas, bit)) {
            const double gen = b.second - b.first;
            if (gen <= _GNL_KORIDOR)
                continue;
            if (!en_genis || gen >= en_genis->second - en_genis->first)
                en_genis = b;
        }
        if (en_genis)
            sonuc[j] = (en_genis->first + en_genis->second) / 2.0;
    }
    return sonuc;
}

SayisalHucre _gnl_sayisal_ayir(const QStringList& kelimeler) {
    QStringList k = kelimeler;
    while (!k.isEmpty() && para_kelimeleri().contains(N(k.last())))
        k.removeLast();
    SayisalHucre h;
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
    for (qsizetype n = std::min<qsizetype>(k.size(), 3); n >= 1; --n) {
        const QString aday = k.mid(k.size() - n).join(QLatin1Char(' '));
        if (n > 1 ? onde(k[k.size() - n]) && tutar_mi(aday) : (_gnl_sayi_mi(aday) || tutar_mi(aday))) {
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
    if (!tasmalar.isEmpty()) {
        QString a = hucre.value(QStringLiteral("aciklama"));
        for (const QString& t : tasmalar)
            a += QLatin1Char(' ') + t;
        hucre.insert(QStringLiteral("aciklama"), a);
    }
    return hucre;
}

QString _gnl_tasma_metni(const GorselSatir& satir, const QList<Sutun>& sutunlar, const QList<double>& kenarlar) {
    const int a = rol_indeksi(sutunlar, QStringLiteral("aciklama"));
    if (a > 0 && !satir.kelimeler.isEmpty() && a - 1 < kenarlar.size() &&
        orta(satir.kelimeler.first()) < kenarlar[a - 1])
        return satir.metin();
    if (a < 0)
        return {};
    return _gnl_hucreler(satir, sutunlar, kenarlar).value(QStringLiteral("aciklama")).trimmed();
}

// ---- The reader -------------------------------------------------------------------------------

GenelOkuma _ekstre_oku_pdf_genel(const altyapi::PdfBelge& pdf, const DuzenHaritasi* duzenler,
                                 const altyapi::Cikti& cikti) {
    return _ekstre_oku_pdf_genel(pdf.sayfalar(), duzenler, cikti);
}

GenelOkuma _ekstre_oku_pdf_genel(const QList<altyapi::PdfSayfa>& sayfalar, const DuzenHaritasi* duzenler,
                                 const altyapi::Cikti& cikti) {
    QList<HamSatir> hamlar;
    QList<Sutun> sutunlar;
    QList<double> kenarlar;
    std::optional<EkstreDuzeni> duzen;  // the layout of the current columns
    bool baslik_goruldu = false;

    for (const altyapi::PdfSayfa& pg : sayfalar) {
        const QList<GorselSatir> satirlar = _gnl_satirlar(pg);
        const std::optional<BaslikBulgusu> b = _gnl_baslik_bul(satirlar, duzenler);
        int bas = 0;
        bool blokta = false;
        if (b) {
            sutunlar = b->sutunlar;
            duzen.reset();
            if (duzenler) {
                auto it = duzenler->constFind(ekstre_imzasi(b->basliklar));
                if (it != duzenler->constEnd() && _gnl_duzeni_uygula(sutunlar, *it))
                    duzen = *it;
            }
            bas = b->satir + 1;
            kenarlar = _gnl_kenarlari_veriye_oturt(_gnl_sinirlar(sutunlar), sutunlar, satirlar.mid(bas));
            baslik_goruldu = true;
            blokta = true;
        } else if (!baslik_goruldu) {
            continue;
        }
        const bool onceki = duzen && duzen->tasma == QLatin1String("onceki");
        const int tarih_sutunu = rol_indeksi(sutunlar, QStringLiteral("tarih"));

        QList<double> farklar;
        for (int i = bas + 1; i < satirlar.size(); ++i) {
            const double f = satirlar[i].ust - satirlar[i - 1].ust;
            if (f > 0)
                farklar << f;
        }
        const double adim = orta_deger(farklar);

        const auto tarih_hucresi = [&](const GorselSatir& s) -> QString {
            if (tarih_sutunu < 0)
                return {};
            return _gnl_hucreler(s, sutunlar, kenarlar).value(QStringLiteral("tarih")).trimmed();
        };

        QString onek;
        std::optional<double> onceki_ust;
        for (int i = bas; i < satirlar.size(); ++i) {
            const GorselSatir& s = satirlar[i];
            if (adim > 0 && onceki_ust) {
                const double aralik = s.ust - *onceki_ust;
                if (aralik > DIPNOT_ARALIGI * adim) {
                    bool tarihli_var = false;
                    for (int j = i; j < satirlar.size() && !tarihli_var; ++j)
                        tarihli_var = _gnl_tarih_mi(tarih_hucresi(satirlar[j]));
                    if (!tarihli_var)
                        break;
                }
                if (aralik > _GNL_BLOK * adim)
                    blokta = true;
            }
            onceki_ust = s.ust;
            if (_gnl_sayfa_mi(s.metin()))
                continue;

            QMap<QString, QString> hucre = _gnl_hucreler(s, sutunlar, kenarlar);
            const QString tarih = hucre.value(QStringLiteral("tarih")).trimmed();
            const QRegularExpressionMatch m = tarih_deseni().match(tarih);
            if (tarih_sutunu >= 0 && m.hasMatch()) {
                QString aciklama = hucre.value(QStringLiteral("aciklama"));
                if (!onek.isEmpty())
                    aciklama = onek + QLatin1Char(' ') + aciklama;
                onek.clear();
                hucre.insert(QStringLiteral("aciklama"), aciklama);
                HamSatir h;
                h.hucre = hucre;
                h.gun = m.captured(1).toInt();
                h.ay = m.captured(2).toInt();
                h.yil = m.captured(3).toInt();
                if (!QDate(h.yil, h.ay, h.gun).isValid())
                    throw EkstreOkumaHatasi(
                        QStringLiteral("PDF ekstrede geçersiz bir tarih var: %1").arg(tarih),
                        "gecersiz takvim gunu: " + tarih.toStdString());
                hamlar.append(std::move(h));
                blokta = false;
            } else {
                const QString t = _gnl_tasma_metni(s, sutunlar, kenarlar);
                if (t.isEmpty())
                    continue;
                if (onceki || blokta) {
                    onek = onek.isEmpty() ? t : onek + QLatin1Char(' ') + t;
                } else if (!hamlar.isEmpty()) {
                    QString& a = hamlar.last().hucre[QStringLiteral("aciklama")];
                    a += QLatin1Char(' ') + t;
                }
            }
        }
    }

    if (!baslik_goruldu)
        return {std::nullopt, genel_neden::baslik_yok()};
    if (hamlar.isEmpty())
        return {std::nullopt, genel_neden::veri_yok()};
    const QStringList roller = sutun_rolleri(sutunlar);
    if (!_gnl_yeterli(roller))
        return {std::nullopt, genel_neden::roller_eksik()};

    QSet<QString> rol_kumesi;
    for (const QString& r : roller)
        if (!r.isEmpty())
            rol_kumesi.insert(r);
    const std::optional<Yorum> y =
        _gnl_en_iyi_yorum(hamlar, rol_kumesi, duzen ? duzen->ondalik : QString(), duzen ? duzen->sira : QString());
    if (!y)
        return {std::nullopt, genel_neden::sayi_yok()};
    // Rows of one day printed in another order than their balances run are put in that order;
    // then every link must hold.
    QList<YorumKaydi> kayitlar = y->kayitlar;
    gun_icinde_sirala(kayitlar);
    const ZincirKarari zincir = zincir_karari(kayitlar);
    if (!zincir.kabul)
        return {std::nullopt, genel_neden::zincir_tutmadi(zincir.pay)};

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
            gorunen << r;
    bilgi += QStringLiteral(" — sütunlar: ") + gorunen.join(QStringLiteral(", "));
    bilgi += QStringLiteral(" · ondalık ayracı: ") +
             (y->ayrac == QLatin1String("tr")   ? QStringLiteral("1.234,56")
              : y->ayrac == QLatin1String("en") ? QStringLiteral("1,234.56")
                                                : QStringLiteral("hücreye göre"));
    bilgi += QStringLiteral(" · bakiye zinciri %") + yuzde(zincir.pay) + QStringLiteral(" tutuyor (") +
             QString::number(zincir.kirik) + QStringLiteral(" kırık halka)");
    cikti(bilgi);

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
    return {hareketler, QString()};
}

} // namespace banka_aktarim
