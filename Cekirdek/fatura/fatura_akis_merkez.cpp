// The invoice centre's rows over both origins (the service invoices and the pool's Excel
// records), the per-invoice exclusions and manual mappings kept in the rule file, the
// accounting rules per direction, and the record the rule engine tests for a row.
#include "Cekirdek/fatura/fatura_akis_ic.h"
#include "Cekirdek/fatura/fatura_oturum.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/para.h"
#include "Altyapi/tablo_tutari.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace cekirdek::fatura_akis {

using altyapi::qs;
using altyapi::ss;
using altyapi::yuvarla2;
using fis_ortak::json_al;

namespace {

const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");
const QString VELON = QStringLiteral("velon");
const QString EXCEL = QStringLiteral("excel");

QString (*const metin)(const Json&, const char*) = _alan_metni;

// "alis" unless the value is the sales direction.
QString (*const yon_kesin)(const QString&) = _yon_kesin;

QString varsayilan_tip(const QString& yon) { return yon == SATIS ? QStringLiteral("SATIŞ") : QStringLiteral("ALIŞ"); }

const char* const KDV_ALANI[] = {"kdv_1", "kdv_8", "kdv_10", "kdv_18", "kdv_20"};
const char* const TUTAR_ALANLARI[] = {"kdv_1", "kdv_8", "kdv_10", "kdv_18", "kdv_20", "kdv_0", "diger_vergi", "matrah", "toplam"};

double kdv_toplami(const Json& r) {
    double t = 0;
    for (const char* a : KDV_ALANI) t += _merkez_sayi(json_al(r, a));
    return t;
}

// The VAT field of a rate: 1, 8, 10, 18 their own, 0 the 0 % base, any other the 20 % slot.
const char* kdv_yuvasi(const std::optional<double>& oran) {
    if (oran) {
        if (*oran == 0) return "kdv_0";
        const int oranlar[] = {1, 8, 10, 18};
        for (int i = 0; i < 4; ++i)
            if (std::abs(*oran - oranlar[i]) < 1e-9) return KDV_ALANI[i];
    }
    return "kdv_20";
}

bool oranli_sayi(const QString& s) {
    bool tamam = false;
    s.toDouble(&tamam);
    return tamam;
}

void sirala(QList<Json>& satirlar) {
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const Json& a, const Json& b) {
        const QString ta = metin(a, "tarih_iso"), tb = metin(b, "tarih_iso");
        if (ta != tb) return ta < tb;
        return metin(a, "fatura_no") < metin(b, "fatura_no");
    });
}

Json nesne_al(const Json& dosya, const char* anahtar) {
    const Json& j = json_al(dosya, anahtar);
    return j.is_object() ? j : Json::object();
}

QStringList dolu_kimlikler(const QStringList& kimlikler) {
    QStringList l;
    for (const QString& k : kimlikler)
        if (!k.trimmed().isEmpty()) l << k.trimmed();
    return l;
}

// A mapping reduced to its non-empty known fields (values as trimmed text); an unknown VAT
// type is refused.
Json esleme_temizle(const Json& ham) {
    Json t = Json::object();
    for (const QString& alan : MERKEZ_ESLEME_ALANLARI()) {
        const std::string a = ss(alan);
        const QString v = metin(ham, a.c_str()).trimmed();
        if (v.isEmpty()) continue;
        if (alan == QLatin1String("kdv_turu") && !KDV_TUR_ADLARI().contains(v))
            throw DegerHatasi(QStringLiteral("Tanınmayan KDV türü: ") + _temsil(Json(ss(v))));
        t[a] = ss(v);
    }
    return t;
}

// The stored service record as a centre row.
Json servis_satiri(const Json& kayit) {
    Json r = kayit;
    const QString yon = yon_kesin(metin(kayit, "yon"));
    r["yon"] = ss(yon);
    r["kaynak"] = ss(VELON);
    QString tip = metin(kayit, "fatura_turu").trimmed();
    if (tip.isEmpty()) tip = metin(kayit, "fatura_tipi").trimmed();
    if (tip.isEmpty()) tip = varsayilan_tip(yon);
    r["fatura_tipi"] = ss(tip);
    r["fatura_turu"] = ss(tip);
    const QString iso = kayit_tarihi_iso(kayit);
    r["tarih_iso"] = ss(iso);
    r["tarih"] = ss(_tarih_gosterim(iso));
    r["kimlik"] = ss(fatura_kimlik(yon, metin(kayit, "fatura_no"), metin(kayit, "vkn")));
    return r;
}

// A document of the office integration pool (its source in `kod`) as a centre row.
Json belge_satiri(const Json& b, const QString& yon) {
    const QString no = metin(b, "no").trimmed();
    QString tip = metin(b, "tur").trimmed();
    if (tip.isEmpty()) tip = varsayilan_tip(yon);
    const QString iso = _tarih_iso(metin(b, "tarih"));
    const QString vkn = metin(b, "vkn");
    Json r{{"kimlik", ss(fatura_kimlik(yon, no, vkn))},
           {"yon", ss(yon)},
           {"kaynak", ss(VELON)},
           {"kaynak_kod", ss(metin(b, "kod"))},
           {"fatura_tipi", ss(tip)},
           {"fatura_turu", ss(tip)},
           {"fatura_no", ss(no)},
           {"tarih", ss(_tarih_gosterim(iso))},
           {"tarih_iso", ss(iso)},
           {"vkn", ss(vkn)},
           {"unvan", ss(metin(b, "unvan").trimmed())}};
    for (const char* a : KDV_ALANI) r[a] = 0.0;
    const Json& oranlar = json_al(b, "oranlar");
    if (oranlar.is_object())
        for (auto it = oranlar.begin(); it != oranlar.end(); ++it) {
            const QString o = qs(it.key()).remove(u'%').replace(u',', u'.').trimmed();
            if (!oranli_sayi(o)) continue;
            const char* yuva = kdv_yuvasi(o.toDouble());
            if (std::string(yuva) == "kdv_0") continue;
            r[yuva] = yuvarla2(r[yuva].get<double>() + _merkez_sayi(json_al(it.value(), "kdv")));
        }
    r["kdv_0"] = yuvarla2(_merkez_sayi(json_al(b, "ozel_matrah")));
    r["diger_vergi"] = yuvarla2(_merkez_sayi(json_al(b, "diger")));
    r["matrah"] = yuvarla2(_merkez_sayi(json_al(b, "matrah")));
    r["toplam"] = yuvarla2(_merkez_sayi(json_al(b, "toplam")));
    r["tevkifat"] = ss(metin(b, "tevkifat").trimmed());
    r["velon_fis_no"] = ss(metin(b, "fis_no").trimmed());
    return r;
}

// The rows of the open reading session, by company and direction; each entry keeps the rule
// file and the pool it was built from alive, so a changed file (a new read) never matches it.
struct OturumSatirlari {
    std::shared_ptr<const Json> dosya, havuz;
    QList<Json> satirlar;
};
struct Oturum {
    QMultiHash<QString, OturumSatirlari> girdiler;
};
thread_local Oturum* oturum_ = nullptr;

QList<Json> servis_satirlari_(const QString& firma, const QString& yon, const Json* havuz);

QList<Json> servis_satirlari(const QString& firma, const QString& yon, const Json* havuz) {
    if (!oturum_) return servis_satirlari_(firma, yon, havuz);
    const std::shared_ptr<const Json> dosya = _kural_dosyasi(firma);
    std::shared_ptr<const Json> okunan;
    if (!havuz) {
        try {
            okunan = _ofis_entegrasyon();
        } catch (const std::exception&) {
            // An unreadable pool is read (and reported) again by the rows themselves.
            return servis_satirlari_(firma, yon, havuz);
        }
    }
    const QString anahtar = firma + u'|' + yon;
    for (auto it = oturum_->girdiler.constFind(anahtar); it != oturum_->girdiler.cend() && it.key() == anahtar; ++it)
        if (it->dosya == dosya && it->havuz && it->havuz.get() == (havuz ? havuz : okunan.get())) return it->satirlar;
    // A pool the caller holds is not kept here: its rows are built for this read alone.
    if (havuz) return servis_satirlari_(firma, yon, havuz);
    OturumSatirlari g;
    g.dosya = dosya;
    g.havuz = okunan;
    g.satirlar = servis_satirlari_(firma, yon, okunan.get());
    if (okunan) oturum_->girdiler.insert(anahtar, g);
    return g.satirlar;
}

QList<Json> servis_satirlari_(const QString& firma, const QString& yon, const Json* havuz) {
    QList<Json> l;
    QSet<QString> kimlikler;
    const std::shared_ptr<const Json> dosya_ = _kural_dosyasi(firma);
    const Json& kayitlar = json_al(*dosya_, "velon_kayitlar");
    if (kayitlar.is_array())
        for (const Json& k : kayitlar) {
            if (!k.is_object() || yon_kesin(metin(k, "yon")) != yon) continue;
            Json r = servis_satiri(k);
            kimlikler.insert(metin(r, "kimlik"));
            l << std::move(r);
        }
    // The company's documents in the office pool that no download stored yet.
    try {
        std::shared_ptr<const Json> okunan;
        if (!havuz) {
            okunan = _ofis_entegrasyon();
            havuz = okunan.get();
        }
        const VelonFirma v = velon_firma_coz(firma, havuz);
        if (!v.sirket_id.isEmpty()) {
            QList<Json> ekler;
            for (const Json& b : entegrasyon::firma_belgeleri(*havuz, v.sirket_id).belgeler) {
                if (kaynak_yonu(metin(b, "kod")) != yon || metin(b, "no").trimmed().isEmpty()) continue;
                Json r = belge_satiri(b, yon);
                const QString kim = metin(r, "kimlik");
                if (kimlikler.contains(kim)) continue;
                kimlikler.insert(kim);
                ekler << std::move(r);
            }
            l << ekler;
        }
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Entegrasyon havuzundaki belgeler okunamadı: %1").arg(qs(e.what())));
    }
    return l;
}

QList<Json> excel_satirlari(const QString& firma, const QString& yon) {
    QList<Json> l;
    const QList<Json> kayitlar = aktif_kayitlar(firma, yon);
    if (kayitlar.isEmpty()) return l;
    const QHash<QString, SutunRolu> roller = sutun_rolleri(firma);
    const QList<double> oranlar = firma_kdv_oranlari(firma);
    for (const Json& k : kayitlar) l << _excel_kaydi_merkez_satiri(k, roller, oranlar);
    return l;
}

// Drops the excluded rows, or marks them with their time.
void haric_uygula(QList<Json>& satirlar, const QMap<QString, QString>& haric, bool dahil) {
    if (haric.isEmpty()) return;
    QList<Json> l;
    for (Json& r : satirlar) {
        const auto it = haric.constFind(metin(r, "kimlik"));
        if (it == haric.constEnd()) l << std::move(r);
        else if (dahil) {
            r["haric"] = ss(*it);
            l << std::move(r);
        }
    }
    satirlar = std::move(l);
}

} // namespace

QString _alan_metni(const Json& j, const char* anahtar) {
    const Json& v = json_al(j, anahtar);
    return v.is_object() || v.is_array() ? QString() : fis_ortak::json_metin(v);
}

QString _yon_kesin(const QString& yon) { return yon_normal(yon) == QLatin1String("satis") ? SATIS : ALIS; }

// ---- Constants --------------------------------------------------------------------------------

const QStringList& MERKEZ_ESLEME_ALANLARI() {
    static const QStringList l{"matrah", "toplam", "diger_tur", "diger_hesap", "kdv_turu", "matrah0"};
    return l;
}

const QHash<QString, QString>& BACAK_ELLE_ALANI() {
    static const QHash<QString, QString> h{{"matrah", "matrah"},
                                           {"toplam", "toplam"},
                                           {"diger", "diger_hesap"},
                                           {"kdv", "kdv_turu"},
                                           {"matrah0", "matrah0"}};
    return h;
}

// ---- One role, one column -----------------------------------------------------------------------

namespace {

// A column that holds an amount role, as the choice between columns sees it.
struct RolAdayi {
    QString baslik;
    std::optional<double> deger;
    QString rol;
    std::optional<double> oran;
    int guc = 0;
    QString anahtar;  // columns with one key share one role
};

// How strongly a title claims its role; a stored role outranks every guess.
int tutar_rolu_gucu(const QString& baslik, const SutunRolu& r) {
    const QString k = altyapi::baslik_katla(baslik);
    const auto icerir = [&](std::initializer_list<const char*> l) {
        return std::any_of(l.begin(), l.end(), [&](const char* s) { return k.contains(QLatin1String(s)); });
    };
    int g = r.kayitli ? 10 : 0;
    if (r.rol == QLatin1String("odenecek")) {
        if (icerir({"ODENECEK"})) g += 4;
        else if (icerir({"GENEL TOPLAM", "FATURA TOPLAM"})) g += 3;
        else if (icerir({"VERGILER DAHIL", "KDV DAHIL"})) g += 2;
        else g += 1;
    } else if (r.rol == QLatin1String("matrah")) {
        // The base after the discount outranks the goods total before it.
        g += icerir({"MATRAH", "VERGI HARIC", "KDV HARIC"}) ? 2 : 1;
    } else {
        g += icerir({"KDV"}) ? 2 : 1;
    }
    return g;
}

QString oran_yazisi(double oran) { return QString::number(oran, 'g', QLocale::FloatingPointShortest); }

// The role's name in the preview's notes.
QString tutar_rolu_adi(const RolAdayi& a) {
    if (a.rol == QLatin1String("odenecek")) return QStringLiteral("ödenecek tutar");
    const QString ad = a.rol == QLatin1String("matrah") ? QStringLiteral("matrah") : QStringLiteral("KDV");
    return a.oran ? QStringLiteral("%%1 %2").arg(oran_yazisi(*a.oran), ad) : ad;
}

const QString ROL_SECIMI = QStringLiteral("fişe hangisinin gireceğini Muhasebe Tanımları › Sütun rolleri'nden seçin.");

} // namespace

bool oran_basligi_mi(const QString& baslik) {
    const QString k = altyapi::baslik_katla(baslik);
    static const QRegularExpression oran_kelimesi(QStringLiteral("\\bORAN(I|LARI)?\\b"));
    if (oran_kelimesi.match(k).hasMatch()) return true;
    // A percent sign with no number beside it: "%", "KDV %", "KDV (%)".
    return k.contains(u'%') && !oran_ayikla(baslik);
}

QList<TutarSutunu> tutar_sutunlari(const Json& alanlar) {
    QList<TutarSutunu> l;
    if (!alanlar.is_object()) return l;
    for (auto it = alanlar.begin(); it != alanlar.end(); ++it) {
        if (const std::optional<double> d = _tutar_deger(it.value())) {
            l.append({qs(it.key()), d, {}});
        } else if (it.value().is_string()) {
            const QString m = qs(it.value().get<std::string>()).trimmed();
            if (!m.isEmpty()) l.append({qs(it.key()), std::nullopt, m});
        }
    }
    return l;
}

const QList<double>& YASAL_KDV_ORANLARI() {
    static const QList<double> l{1, 8, 10, 18, 20};
    return l;
}

QList<double> firma_kdv_oranlari(const QString& firma) {
    QList<double> l;
    try {
        for (const Json& h : kdv_tanimlari(firma))
            if (const std::optional<double> o = _oran_anahtari(json_al(h, "oran")); o && *o > 0 && !l.contains(*o)) l << *o;
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("KDV tanımları okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    return l.isEmpty() ? YASAL_KDV_ORANLARI() : l;
}

namespace {

// The amount columns with their roles (a stored one, else the guess from the title), and the
// row's VAT rate when one rate column stands beside the VAT amount: its value is the rate of a
// VAT column whose title names none.
struct RolluSutunlar {
    QList<SutunRolu> roller;
    QSet<QString> tutarli_roller;  // a guessed role of a rate column gives way to these
    std::optional<double> satir_orani;
};

RolluSutunlar rolleri_oku(const QList<TutarSutunu>& sutunlar, const QHash<QString, SutunRolu>& roller) {
    RolluSutunlar R;
    for (const TutarSutunu& s : sutunlar) {
        SutunRolu r;
        if (const auto it = roller.constFind(s.baslik); it != roller.constEnd()) r = *it;
        else {
            const auto [kod, oran] = sutun_rolu_tahmin(s.baslik);
            r = SutunRolu{kod, oran, false};
        }
        R.roller << r;
        if (r.kayitli || !oran_basligi_mi(s.baslik)) R.tutarli_roller.insert(r.rol);
    }
    int oran_sutunu = 0;
    for (qsizetype i = 0; i < sutunlar.size(); ++i) {
        const TutarSutunu& s = sutunlar[i];
        const QString& rol = R.roller[i].rol;
        if (R.roller[i].kayitli || (rol != QLatin1String("kdv") && rol != QLatin1String("yok")) || !oran_basligi_mi(s.baslik))
            continue;
        ++oran_sutunu;
        std::optional<double> o = s.deger;
        if (!o && !s.okunamayan.isEmpty()) o = fatura_excel::sayi_coz(altyapi::HucreDegeri::metin(QString(s.okunamayan).remove(u'%')));
        if (o && *o >= 0 && *o <= 100) R.satir_orani = yuvarla2(*o);
    }
    if (oran_sutunu != 1) R.satir_orani.reset();
    return R;
}

// The columns that claim an amount role, each with its key (role and rate) and the strength of
// its title; the first cell that does not read.
struct Adaylar {
    QList<RolAdayi> l;
    QSet<QString> satir_oranli;  // VAT columns whose rate the row's rate column gives
    QString okunamayan;
};

Adaylar adaylari_topla(const QList<TutarSutunu>& sutunlar, const RolluSutunlar& R) {
    Adaylar A;
    for (qsizetype i = 0; i < sutunlar.size(); ++i) {
        const TutarSutunu& s = sutunlar[i];
        SutunRolu r = R.roller[i];
        if (r.rol != QLatin1String("matrah") && r.rol != QLatin1String("kdv") && r.rol != QLatin1String("odenecek")) continue;
        if (!r.kayitli && oran_basligi_mi(s.baslik) && R.tutarli_roller.contains(r.rol)) continue;
        if (r.rol == QLatin1String("kdv") && !r.oran && !oran_ayikla(s.baslik) && R.satir_orani) {
            r.oran = R.satir_orani;
            A.satir_oranli.insert(s.baslik);
        }
        if (A.okunamayan.isEmpty() && !s.okunamayan.isEmpty())
            A.okunamayan = QStringLiteral("%1 okunamadı: %2").arg(s.baslik, s.okunamayan);
        RolAdayi a{s.baslik, s.deger, r.rol, r.oran, 0, {}};
        if (r.rol != QLatin1String("odenecek") && !a.oran) a.oran = oran_ayikla(s.baslik);
        if (r.rol == QLatin1String("odenecek")) a.oran.reset();
        a.guc = tutar_rolu_gucu(s.baslik, r);
        a.anahtar = a.rol + (a.oran ? u'|' + oran_yazisi(*a.oran) : QString());
        A.l << a;
    }
    return A;
}

bool farkli(const std::optional<double>& x, const std::optional<double>& y) {
    return x && y && std::abs(*x - *y) > 0.005 + 1e-9;
}

bool yakin(double x, double y, double pay) { return std::abs(x - y) <= pay + 1e-9; }

QString oran_metni(double o) { return QStringLiteral("%%1").arg(oran_yazisi(o)); }

// The withheld VAT: the first withholding column's amount, when the list has one.
const TutarSutunu* tevkifat_sutunu(const QList<TutarSutunu>& sutunlar, const RolluSutunlar& R) {
    for (qsizetype i = 0; i < sutunlar.size(); ++i) {
        const TutarSutunu& s = sutunlar[i];
        if (R.roller[i].rol == QLatin1String("yok") && tevkifat_basligi_mi(s.baslik) && !oran_basligi_mi(s.baslik) &&
            s.okunamayan.isEmpty())
            return &s;
    }
    return nullptr;
}

// Beside a withholding column the payable is the gross less the withheld VAT, to a kuruş.
QString tevkifat_sorunu(const TutarSutunu* sutun, const QList<RolAdayi>& adaylar) {
    if (!sutun) return {};
    const auto odenecek = std::find_if(adaylar.begin(), adaylar.end(), [](const RolAdayi& a) {
        return a.rol == QLatin1String("odenecek") && a.deger && altyapi::baslik_katla(a.baslik).contains(QLatin1String("ODENECEK"));
    });
    if (odenecek == adaylar.end()) return {};
    const auto brut = std::find_if(adaylar.begin(), adaylar.end(), [&](const RolAdayi& a) {
        return a.rol == QLatin1String("odenecek") && a.deger && !altyapi::baslik_katla(a.baslik).contains(QLatin1String("ODENECEK"));
    });
    if (brut == adaylar.end()) return {};
    const double tevkifat = sutun->deger.value_or(0.0), beklenen = yuvarla2(*brut->deger - tevkifat);
    if (std::abs(*odenecek->deger - beklenen) <= 0.01 + 1e-9) return {};
    return QStringLiteral("'%1' (%2) '%3' %4 − '%5' %6 (%7) tutmuyor — fatura fişe girmez.")
        .arg(odenecek->baslik, altyapi::para(*odenecek->deger), brut->baslik, altyapi::para(*brut->deger), sutun->baslik,
             altyapi::para(tevkifat), altyapi::para(beklenen));
}

void sorun_koy(TutarRolleri& T, const QString& sorun) {
    if (T.sorun.isEmpty()) T.sorun = sorun;
}

// The columns that book no leg but move the base: a discount ("İskonto", "İndirim") and the
// other taxes the VAT is reckoned over (ÖTV, ÖİV).
struct Ekler {
    double iskonto = 0, diger = 0;
    QString iskonto_baslik, diger_baslik;
    QString diger_tur;  // the tax the first such column names
};

Ekler ekleri_oku(const QList<TutarSutunu>& sutunlar, const RolluSutunlar& R) {
    static const QRegularExpression iskonto(QStringLiteral("\\b(ISKONTO|INDIRIM)"));
    static const QRegularExpression diger(QStringLiteral("\\b(OTV|OIV|OZEL TUKETIM|OZEL ILETISIM|KONAKLAMA)\\b"));
    Ekler E;
    for (qsizetype i = 0; i < sutunlar.size(); ++i) {
        const TutarSutunu& s = sutunlar[i];
        const QString k = altyapi::baslik_katla(s.baslik);
        if (R.roller[i].rol != QLatin1String("yok") || !s.deger || oran_basligi_mi(s.baslik) || k.contains(QLatin1String("KDV")))
            continue;
        if (E.iskonto_baslik.isEmpty() && iskonto.match(k).hasMatch()) {
            E.iskonto = yuvarla2(std::abs(*s.deger));
            E.iskonto_baslik = s.baslik;
        } else if (const QRegularExpressionMatch m = diger.match(k); m.hasMatch()) {
            if (E.diger_tur.isEmpty())
                E.diger_tur = m.captured(1) == u"KONAKLAMA"                          ? QStringLiteral("konaklama")
                              : m.captured(1) == u"OTV" || m.captured(1) == u"OZEL TUKETIM" ? QStringLiteral("otv")
                                                                                      : QStringLiteral("oiv");
            E.diger = yuvarla2(E.diger + *s.deger);
            E.diger_baslik = E.diger_baslik.isEmpty() ? s.baslik : E.diger_baslik + QStringLiteral("' + '") + s.baslik;
        }
    }
    return E;
}

// The strongest column of each key, leftmost among equals; the others lose their role, and
// one whose amount differs from the holder's is the invoice's problem — unless the two are the
// gross and the payable, apart by the withheld VAT, or the goods total and the base after the
// discount.
QList<RolAdayi> en_gucluler(const QList<RolAdayi>& adaylar, double tevkifat, double iskonto, TutarRolleri& T) {
    QList<RolAdayi> tutanlar;
    QStringList anahtarlar;
    QHash<QString, QList<RolAdayi>> gruplar;
    for (const RolAdayi& a : adaylar) {
        if (!gruplar.contains(a.anahtar)) anahtarlar << a.anahtar;
        gruplar[a.anahtar] << a;
    }
    for (const QString& k : std::as_const(anahtarlar)) {
        const QList<RolAdayi>& grup = gruplar[k];
        qsizetype en = 0;
        for (qsizetype i = 1; i < grup.size(); ++i)
            if (grup[i].guc > grup[en].guc) en = i;
        const RolAdayi& tutan = grup[en];
        QStringList digerleri;
        for (qsizetype i = 0; i < grup.size(); ++i) {
            if (i == en) continue;
            digerleri << grup[i].baslik;
            if (farkli(grup[i].deger, tutan.deger) &&
                !(tevkifat > 0 && yakin(std::abs(*grup[i].deger - *tutan.deger), tevkifat, 0.01)) &&
                !(iskonto > 0 && yakin(*grup[i].deger - *tutan.deger, iskonto, 0.01)))
                sorun_koy(T, QStringLiteral("'%1' (%2) ile '%3' (%4) aynı tutarı göstermiyor — %5")
                                 .arg(tutan.baslik, altyapi::para(*tutan.deger), grup[i].baslik, altyapi::para(*grup[i].deger),
                                      ROL_SECIMI));
        }
        if (!digerleri.isEmpty())
            T.notlar << QStringLiteral("'%1' ve '%2' ikisi de %3 gibi görünüyor: fişe '%1' girer, '%2' rolsüz kalır.")
                            .arg(tutan.baslik, digerleri.join(QStringLiteral("', '")), tutar_rolu_adi(tutan));
        T.rolsuz << digerleri;
        tutanlar << tutan;
    }
    return tutanlar;
}

// A base or VAT column without a rate beside columns with rates is their total: it loses its
// role, and it must carry their sum.
void oranli_toplamlari_cikar(QList<RolAdayi>& tutanlar, TutarRolleri& T) {
    for (const QString& rol : {QStringLiteral("matrah"), QStringLiteral("kdv")}) {
        const auto oransiz = std::find_if(tutanlar.begin(), tutanlar.end(), [&](const RolAdayi& a) { return a.rol == rol && !a.oran; });
        if (oransiz == tutanlar.end()) continue;
        std::optional<double> toplam = 0.0;
        bool oranli = false;
        for (const RolAdayi& a : std::as_const(tutanlar))
            if (a.rol == rol && a.oran) {
                oranli = true;
                if (a.deger) *toplam += *a.deger;
            }
        if (!oranli) continue;
        const QString ad = rol == QLatin1String("matrah") ? QStringLiteral("matrah") : QStringLiteral("KDV");
        if (oransiz->deger && farkli(oransiz->deger, toplam))
            sorun_koy(T, QStringLiteral("'%1' (%2) oranlı %3 sütunlarının toplamını (%4) tutmuyor — %5")
                             .arg(oransiz->baslik, altyapi::para(*oransiz->deger), ad, altyapi::para(yuvarla2(*toplam)), ROL_SECIMI));
        T.notlar << QStringLiteral("'%1' oranlı %2 sütunlarının toplamı sayıldı: fişe oranlı sütunlar girer, '%1' rolsüz kalır.")
                        .arg(oransiz->baslik, ad);
        T.rolsuz << oransiz->baslik;
        tutanlar.erase(oransiz);
    }
}

// A discount beside a goods total (no "Matrah", no "Vergi Hariç" in its title) makes the base
// the total less the discount; with several such totals the discount's share is not known.
QString iskontoyu_dus(QList<RolAdayi>& tutanlar, const Ekler& E, TutarRolleri& T) {
    if (E.iskonto < 0.005) return {};
    QList<RolAdayi*> brutler;
    for (RolAdayi& a : tutanlar) {
        const QString k = altyapi::baslik_katla(a.baslik);
        if (a.rol == QLatin1String("matrah") && a.deger && !k.contains(QLatin1String("MATRAH")) &&
            !k.contains(QLatin1String("HARIC")))
            brutler << &a;
    }
    if (brutler.isEmpty()) return {};
    if (brutler.size() > 1)
        return QStringLiteral("'%1' (%2) matrah sütunlarından hangisinden düşüleceği bilinmiyor — fatura fişe girmez; iskontodan "
                              "sonraki tutarı ('Vergi Hariç Tutar') veren listeyi içeri alın.")
            .arg(E.iskonto_baslik, altyapi::para(E.iskonto));
    RolAdayi& a = *brutler.first();
    a.deger = yuvarla2(*a.deger - E.iskonto);
    T.notlar << QStringLiteral("Matrah iskontodan sonraki tutar: '%1' − '%2'.").arg(a.baslik, E.iskonto_baslik);
    return {};
}

// The titles that lost their role in column order.
void rolsuzleri_sirala(const QList<RolAdayi>& adaylar, TutarRolleri& T) {
    QStringList sirali;
    for (const RolAdayi& a : adaylar)
        if (T.rolsuz.contains(a.baslik) && !sirali.contains(a.baslik)) sirali << a.baslik;
    T.rolsuz = sirali;
}

// The amounts of the columns that keep a role: the base and the per-rate VAT go to their
// fields; a VAT without a rate and the first gross are kept for the proof.
struct Tutarlar {
    double matrah = 0, oransiz_kdv = 0, brut = 0, diger = 0;
    bool oransiz_var = false, brut_var = false, kdv_var = false;
    QString oransiz_baslik, matrah_baslik, brut_baslik, diger_baslik;
    QList<QPair<double, double>> oranli_matrahlar;  // (rate, base)
};

Tutarlar yuvalara_dagit(const QList<RolAdayi>& tutanlar, TutarRolleri& T) {
    Tutarlar t;
    for (const RolAdayi& a : tutanlar) {
        if (a.rol == QLatin1String("kdv")) t.kdv_var = true;
        if (!a.deger) continue;
        if (a.rol == QLatin1String("matrah")) {
            T.yuvalar.append({QStringLiteral("matrah"), *a.deger});
            t.matrah += *a.deger;
            if (t.matrah_baslik.isEmpty()) t.matrah_baslik = a.baslik;
            if (a.oran && *a.oran == 0) T.yuvalar.append({QStringLiteral("kdv_0"), *a.deger});
            else if (a.oran) t.oranli_matrahlar.append({*a.oran, *a.deger});
        } else if (a.rol == QLatin1String("kdv")) {
            if (a.oran) {
                T.yuvalar.append({QString::fromLatin1(kdv_yuvasi(a.oran)), *a.deger});
            } else {
                t.oransiz_var = true;
                t.oransiz_kdv += *a.deger;
                if (t.oransiz_baslik.isEmpty()) t.oransiz_baslik = a.baslik;
            }
        } else {
            T.yuvalar.append({QStringLiteral("toplam"), *a.deger});
            if (!t.brut_var) {
                t.brut = *a.deger;
                t.brut_baslik = a.baslik;
                t.brut_var = true;
            }
        }
    }
    return t;
}

// A VAT column without a rate split by the per-rate bases: every rate's share is its base ×
// rate, the rounding difference with the largest share.
QString matrahlara_bol(const Tutarlar& t, double kdv, TutarRolleri& T) {
    double beklenen = 0;
    QList<QPair<double, double>> paylar;
    for (const auto& [o, m] : t.oranli_matrahlar) {
        const double pay = yuvarla2(m * o / 100.0);
        paylar.append({o, pay});
        beklenen += pay;
    }
    if (!yakin(beklenen, kdv, 0.01 * double(paylar.size())))
        return QStringLiteral("'%1' (%2) oranlı matrahların KDV'sini (%3) tutmuyor — fatura fişe girmez; "
                              "tutarları faturadan denetleyin.")
            .arg(t.oransiz_baslik, altyapi::para(kdv), altyapi::para(yuvarla2(beklenen)));
    qsizetype en = 0;
    for (qsizetype i = 1; i < paylar.size(); ++i)
        if (std::abs(paylar[i].second) > std::abs(paylar[en].second)) en = i;
    paylar[en].second = yuvarla2(paylar[en].second + kdv - beklenen);
    for (const auto& [o, pay] : paylar)
        if (std::abs(pay) >= 0.005) T.yuvalar.append({QString::fromLatin1(kdv_yuvasi(o)), pay});
    return {};
}

// The rate among `oranlar` whose share of `taban` is the VAT, to a kuruş.
std::optional<double> kanitlanan_oran(double taban, double kdv, const QList<double>& oranlar) {
    for (double o : oranlar)
        if (yakin(yuvarla2(taban * o / 100.0), kdv, 0.01)) return o;
    return std::nullopt;
}

// A VAT column without a rate and without per-rate bases takes the one company rate VAT ÷ base
// proves, on the goods base or on the base with the ÖTV / ÖİV the VAT is reckoned over; without
// a base column the base is the gross less the VAT and those taxes.
QString orani_kanitla(Tutarlar& t, double kdv, const QList<double>& oranlar, TutarRolleri& T) {
    const bool matrahsiz = std::abs(t.matrah) < 0.005;
    const double taban = !matrahsiz ? t.matrah : t.brut_var ? yuvarla2(t.brut - kdv - t.diger) : 0.0;
    if (std::abs(taban) < 0.005)
        return QStringLiteral("'%1' (%2) bir matrah olmadan okunamaz — oranı kanıtlanamadı; fatura fişe girmez.")
            .arg(t.oransiz_baslik, altyapi::para(kdv));
    if (t.matrah_baslik.isEmpty())
        t.matrah_baslik =
            t.brut_baslik + QStringLiteral(" − KDV") + (t.diger >= 0.005 ? QStringLiteral(" − ") + t.diger_baslik : QString());
    t.matrah = taban;
    std::optional<double> oran = kanitlanan_oran(taban, kdv, oranlar);
    if (!oran && t.diger >= 0.005) oran = kanitlanan_oran(yuvarla2(taban + t.diger), kdv, oranlar);
    if (oran) {
        T.yuvalar.append({QString::fromLatin1(kdv_yuvasi(oran)), kdv});
        if (matrahsiz && t.diger >= 0.005) T.yuvalar.append({QStringLiteral("matrah"), taban});
        return {};
    }
    QStringList oran_adlari;
    for (double o : oranlar) oran_adlari << oran_metni(o);
    return QStringLiteral("KDV'nin oranı kanıtlanamadı: '%1' %2, '%3' %4 (KDV ÷ matrah %5) — firmanın KDV "
                          "oranlarından (%6) hiçbiri değil; fatura fişe girmez, oranlı matrah sütunlarını "
                          "ya da sütun rollerini denetleyin.")
        .arg(t.matrah_baslik, altyapi::para(yuvarla2(t.matrah)), t.oransiz_baslik, altyapi::para(kdv),
             oran_metni(yuvarla2(kdv / t.matrah * 100.0)), oran_adlari.join(QStringLiteral(", ")));
}

// The VAT of each rate. A VAT column naming its rate booked already; one without a rate is
// split by the per-rate bases or takes the rate VAT ÷ base proves; a rate column without a VAT
// column gives base × rate, proven against the gross. A kuruş per line is the rounding allowed.
QString oranlara_kdv(Tutarlar& t, const std::optional<double>& satir_orani, const QList<double>& oranlar, TutarRolleri& T) {
    if (t.oransiz_var && std::abs(t.oransiz_kdv) >= 0.005) {
        const double kdv = yuvarla2(t.oransiz_kdv);
        return t.oranli_matrahlar.isEmpty() ? orani_kanitla(t, kdv, oranlar, T) : matrahlara_bol(t, kdv, T);
    }
    if (t.oransiz_var || t.kdv_var || !satir_orani || *satir_orani <= 0 || std::abs(t.matrah) < 0.005) return {};
    const double kdv = yuvarla2(t.matrah * *satir_orani / 100.0);
    if (t.brut_var && !yakin(t.matrah + kdv, t.brut, 0.01))
        return QStringLiteral("'%1' %2 ile %3 KDV (%4) '%5' (%6) tutmuyor — fatura fişe girmez.")
            .arg(t.matrah_baslik, altyapi::para(yuvarla2(t.matrah)), oran_metni(*satir_orani), altyapi::para(kdv), t.brut_baslik,
                 altyapi::para(t.brut));
    T.yuvalar.append({QString::fromLatin1(kdv_yuvasi(satir_orani)), kdv});
    return {};
}

// The gross is never smaller than the base and its VAT (but by the withheld VAT when the total
// is the payable one); a larger one holds other taxes.
QString brut_denetimi(const Tutarlar& t, const QList<RolAdayi>& tutanlar, const TutarRolleri& T) {
    if (!t.brut_var) return {};
    QStringList matrahlar, kdvler;
    for (const RolAdayi& a : tutanlar)
        if (a.deger && a.rol == QLatin1String("matrah")) matrahlar << a.baslik;
        else if (a.deger && a.rol == QLatin1String("kdv")) kdvler << a.baslik;
    double kdv = 0;
    for (const auto& [alan, deger] : T.yuvalar)
        if (alan.startsWith(QLatin1String("kdv_")) && alan != QLatin1String("kdv_0")) kdv += deger;
    if (matrahlar.isEmpty() || kdvler.isEmpty() || t.brut >= yuvarla2(t.matrah + kdv) - 0.01 - 1e-9) return {};
    if (T.tevkifat > 0 && yakin(t.brut + T.tevkifat, yuvarla2(t.matrah + kdv), 0.01)) return {};
    return QStringLiteral("'%1' %2 ile '%3' %4 (%5) '%6' (%7) tutmuyor — fatura fişe girmez.")
        .arg(matrahlar.join(QStringLiteral("' + '")), altyapi::para(yuvarla2(t.matrah)), kdvler.join(QStringLiteral("' + '")),
             altyapi::para(yuvarla2(kdv)), altyapi::para(yuvarla2(t.matrah + kdv)), t.brut_baslik, altyapi::para(t.brut));
}

// A VAT amount whose rate the rate column gives must be that rate of the base.
QString satir_orani_denetimi(const Tutarlar& t, const std::optional<double>& satir_orani, const QSet<QString>& satir_oranli,
                             const QList<RolAdayi>& tutanlar) {
    if (!satir_orani || std::abs(t.matrah) < 0.005) return {};
    for (const RolAdayi& a : tutanlar)
        if (a.deger && satir_oranli.contains(a.baslik) && !yakin(yuvarla2(t.matrah * *satir_orani / 100.0), *a.deger, 0.01))
            return QStringLiteral("'%1' (%2) '%3' %4 ile %5 oranını tutmuyor — fatura fişe girmez.")
                .arg(a.baslik, altyapi::para(*a.deger), t.matrah_baslik, altyapi::para(yuvarla2(t.matrah)), oran_metni(*satir_orani));
    return {};
}

} // namespace

TutarRolleri tutar_rolleri(const QList<TutarSutunu>& sutunlar, const QHash<QString, SutunRolu>& roller,
                           const QList<double>& oranlar) {
    TutarRolleri T;
    // Candidate columns.
    const RolluSutunlar R = rolleri_oku(sutunlar, roller);
    const Adaylar A = adaylari_topla(sutunlar, R);
    const TutarSutunu* tevkifat = tevkifat_sutunu(sutunlar, R);
    if (tevkifat && tevkifat->deger && *tevkifat->deger > 0) T.tevkifat = yuvarla2(*tevkifat->deger);
    sorun_koy(T, tevkifat_sorunu(tevkifat, A.l));
    // Roles by content.
    const Ekler E = ekleri_oku(sutunlar, R);
    QList<RolAdayi> tutanlar = en_gucluler(A.l, T.tevkifat, E.iskonto, T);
    oranli_toplamlari_cikar(tutanlar, T);
    sorun_koy(T, iskontoyu_dus(tutanlar, E, T));
    rolsuzleri_sirala(A.l, T);
    // The VAT per rate, then the checks that hold the invoice back.
    Tutarlar t = yuvalara_dagit(tutanlar, T);
    t.diger = E.diger;
    t.diger_baslik = E.diger_baslik;
    T.diger_tur = E.diger_tur;
    QString kanit = oranlara_kdv(t, R.satir_orani, oranlar, T);
    if (kanit.isEmpty()) kanit = brut_denetimi(t, tutanlar, T);
    if (kanit.isEmpty()) kanit = satir_orani_denetimi(t, R.satir_orani, A.satir_oranli, tutanlar);
    sorun_koy(T, kanit);
    T.odenecek = std::any_of(tutanlar.begin(), tutanlar.end(), [](const RolAdayi& a) { return a.rol == QLatin1String("odenecek"); });
    if (!A.okunamayan.isEmpty()) T.sorun = T.okunamayan = A.okunamayan;
    return T;
}

// ---- Rows -------------------------------------------------------------------------------------

namespace {

// The text cells of a record's dynamic columns whose folded title matches.
QList<QPair<QString, QString>> metin_hucreleri(const Json& alanlar, const QRegularExpression& baslik) {
    QList<QPair<QString, QString>> l;
    if (!alanlar.is_object()) return l;
    for (auto it = alanlar.begin(); it != alanlar.end(); ++it) {
        const QString b = qs(it.key());
        if (!baslik.match(altyapi::baslik_katla(b)).hasMatch()) continue;
        const QString m = it.value().is_string() ? qs(it.value().get<std::string>()).trimmed()
                          : it.value().is_number() ? QString::number(it.value().get<double>(), 'g', 15)
                                                   : QString();
        if (!m.isEmpty()) l.append({b, m});
    }
    return l;
}

// A line's own base, VAT and other tax.
double kalem_kendi(const QHash<QString, double>& k) {
    double t = 0;
    for (auto it = k.begin(); it != k.end(); ++it)
        if (it.key() != QLatin1String("toplam")) t += it.value();
    return yuvarla2(t);
}

// The invoice's total repeated on each of its lines, once: every line carries one total, and it
// is not every line's own base and VAT.
std::optional<double> fatura_toplami(const QList<QHash<QString, double>>& kalemler) {
    if (kalemler.size() < 2) return std::nullopt;
    const double t = kalemler.first().value(QStringLiteral("toplam"));
    bool kendisi = true;
    for (const QHash<QString, double>& k : kalemler) {
        if (!yakin(k.value(QStringLiteral("toplam")), t, 0.005)) return std::nullopt;
        kendisi = kendisi && yakin(t, kalem_kendi(k), 0.05);
    }
    return kendisi || t < 0.005 ? std::nullopt : std::optional<double>(t);
}

// Rows of one number, seller and date are lines of one invoice only where each carries rates
// the others do not: two rows with VAT at one rate (or both without VAT) whose figures differ
// are two readings of one invoice, and neither is booked. The sentence names both rows.
QString kalem_catismasi(const QList<QHash<QString, double>>& kalemler, const Json& satir_nolari, const QString& no) {
    const auto oranlari = [](const QHash<QString, double>& k) {
        QSet<QString> l;
        for (const auto& [oran, alan] : MERKEZ_KDV_ALANLARI())
            if (std::abs(k.value(alan)) >= 0.005) l << fis_ortak::g_metni(oran);
        if (l.isEmpty()) l << QStringLiteral("0");
        return l;
    };
    const auto satir = [&](qsizetype i) {
        const Json& n = satir_nolari.is_array() && size_t(i) < satir_nolari.size() ? satir_nolari[size_t(i)] : Json();
        return n.is_number_integer() ? QStringLiteral("%1. satır").arg(n.get<int>()) : QStringLiteral("%1. kalem").arg(i + 1);
    };
    // A total that is not the row's own base and VAT is the invoice's: every row repeats it.
    for (qsizetype i = 1; i < kalemler.size(); ++i)
        for (qsizetype j = 0; j < i; ++j) {
            const double a = kalemler[j].value(QStringLiteral("toplam")), b = kalemler[i].value(QStringLiteral("toplam"));
            if (!yakin(a, b, 0.005) && (!yakin(a, kalem_kendi(kalemler[j]), 0.05) || !yakin(b, kalem_kendi(kalemler[i]), 0.05)))
                return QStringLiteral("Listede %1 numaralı fatura iki satırda (%2 ve %3) aynı satıcı ve tarihle, faturanın toplamı "
                                      "birinde %4, ötekinde %5 — aynı faturanın kalemleri olamaz; satırlardan hangisinin doğru "
                                      "olduğunu listede düzeltip yeniden içeri alın.")
                    .arg(no, satir(j), satir(i), altyapi::para(a), altyapi::para(b));
        }
    for (qsizetype i = 1; i < kalemler.size(); ++i)
        for (qsizetype j = 0; j < i; ++j) {
            const QSet<QString> ortak = oranlari(kalemler[i]) & oranlari(kalemler[j]);
            if (ortak.isEmpty()) continue;
            QStringList l(ortak.cbegin(), ortak.cend());
            l.sort();
            return QStringLiteral("Listede %1 numaralı fatura iki satırda (%2 ve %3) aynı satıcı ve tarihle, ikisinde de %%4 KDV "
                                  "var ama tutarları farklı — aynı faturanın kalemleri olamaz; satırlardan hangisinin doğru "
                                  "olduğunu listede düzeltip yeniden içeri alın.")
                .arg(no, satir(j), satir(i), l.first());
        }
    return {};
}

// The withheld share of the VAT in tenths ("5/10") — of the whole VAT, else of one rate's VAT
// (withholding on the services of a two-rate invoice) —, else the amount; nothing without one.
QString tevkifat_payi(double tevkifat, double kdv, const QList<double>& oran_kdvleri = {}) {
    if (tevkifat < 0.005) return {};
    for (const double k : QList<double>{kdv} + oran_kdvleri) {
        const double onda = k >= 0.01 ? tevkifat / k * 10.0 : 0.0;
        if (onda >= 0.5 && onda <= 10.0 + 1e-9 && std::abs(onda - std::round(onda)) < 0.05) return QStringLiteral("%1/10").arg(qRound(onda));
    }
    return altyapi::para(tevkifat);
}

} // namespace

BelgeDurumu belge_durumu(const QString& durum) {
    // Folded, without punctuation and doubled blanks: "İptal Edildi." and "IPTAL  EDILDI" alike.
    static const QRegularExpression ayrac(QStringLiteral("[^A-Z0-9]+"));
    const QString k = altyapi::baslik_katla(durum).replace(ayrac, QStringLiteral(" ")).trimmed();
    if (k.isEmpty()) return BelgeDurumu::Gecerli;
    // The states the e-invoice, e-archive and integrators' lists write for a document that
    // stands, and for one that was cancelled, deleted, rejected or objected to.
    static const QSet<QString> gecerli{
        "ONAYLANDI", "ONAYLI", "ONAYLANMIS", "KABUL", "KABUL EDILDI", "ALICI TARAFINDAN KABUL EDILDI", "KABUL EDILMIS",
        "BASARILI", "BASARIYLA GONDERILDI", "BASARIYLA ALINDI", "GONDERILDI", "TESLIM EDILDI", "ALINDI", "GELDI",
        "IMZALANDI", "IMZALI", "AKTIF", "GECERLI", "NORMAL", "TAMAMLANDI", "DUZENLENDI", "KESILDI", "GIB E GONDERILDI",
        "GIBE GONDERILDI", "RAPORLANDI", "YANIT BEKLENIYOR", "YANIT BEKLIYOR", "CEVAP BEKLENIYOR", "ONAY BEKLIYOR",
        "ISLENDI", "OK", "APPROVED", "ACCEPTED", "SUCCESS",
        // A payment's state under a plain "Durum" title is that of a document that stands.
        "ODENDI", "ODENMEDI", "KISMEN ODENDI", "KISMI ODENDI", "TAHSIL EDILDI", "TAHSIL EDILMEDI"};
    static const QSet<QString> gecersiz{
        "IPTAL", "IPTAL EDILDI", "IPTAL EDILMIS", "IPTAL EDILEN", "ALICI TARAFINDAN IPTAL EDILDI", "IPTAL OLDU",
        "SILINDI", "SILINMIS", "SILINEN", "REDDEDILDI", "REDDEDILMIS", "REDDEDILEN", "RED", "RED EDILDI", "RET",
        "RET EDILDI", "ALICI TARAFINDAN REDDEDILDI", "ALICI TARAFINDAN RED EDILDI", "ALICI TARAFINDAN RET EDILDI",
        "GIB TARAFINDAN REDDEDILDI", "ITIRAZ", "ITIRAZ EDILDI", "ITIRAZ EDILMIS", "ALICI TARAFINDAN ITIRAZ EDILDI",
        "GERI CEVRILDI", "GECERSIZ", "CANCELLED", "CANCELED", "DELETED", "REJECTED"};
    if (gecerli.contains(k)) return BelgeDurumu::Gecerli;
    if (gecersiz.contains(k)) return BelgeDurumu::Gecersiz;
    return BelgeDurumu::Bilinmiyor;
}

namespace {

// A status title of the document itself; a payment's or a taxpayer's status ("Ödeme Durumu",
// "Mükellef Durumu") says nothing of whether the document stands.
const QRegularExpression& DURUM_BASLIGI() {
    static const QRegularExpression b(
        QStringLiteral("^(?!.*\\b(ODEME|TAHSILAT|MUKELLEF|MUTABAKAT)).*\\b(DURUM|DURUMU|STATU|STATUSU|STATUS)\\b"));
    return b;
}

} // namespace

std::optional<QPair<QString, QString>> durum_hucresi(const Json& alanlar, BelgeDurumu tur) {
    for (const auto& [b, m] : metin_hucreleri(alanlar, DURUM_BASLIGI()))
        if (belge_durumu(m) == tur) return QPair<QString, QString>{b, m};
    return std::nullopt;
}

bool durum_basligi_mi(const QString& baslik) { return DURUM_BASLIGI().match(altyapi::baslik_katla(baslik)).hasMatch(); }

QString iptal_sorunu(const Json& alanlar) {
    if (const auto h = durum_hucresi(alanlar, BelgeDurumu::Gecersiz))
        return QStringLiteral("Fatura '%1' sütununda '%2' — iptal, ret ya da itiraz durumundaki fatura fişe girmez.").arg(h->first, h->second);
    return {};
}

QString bilinmeyen_durum_sorunu(const Json& alanlar) {
    if (const auto h = durum_hucresi(alanlar, BelgeDurumu::Bilinmiyor))
        return QStringLiteral("Fatura '%1' sütununda '%2' — bu durum tanınmıyor; faturanın geçerli mi iptal mi olduğu "
                              "bilinmeden fişe girmez. Durumu listede denetleyip yeniden içeri alın.")
            .arg(h->first, h->second);
    return {};
}

DovizOkumasi doviz_okumasi(const Json& alanlar) {
    static const QRegularExpression cins(QStringLiteral("\\b(PARA BIRIMI|DOVIZ CINSI|DOVIZ TURU|DOVIZ|CURRENCY)\\b"));
    static const QRegularExpression kur(QStringLiteral("\\bKURU?\\b"));
    static const QSet<QString> lira{"TRY", "TL", "YTL", "TRL", "TURK LIRASI"};
    DovizOkumasi d;
    bool sutunlu = false;
    for (const auto& [b, m] : metin_hucreleri(alanlar, cins)) {
        const QString k = altyapi::baslik_katla(m);
        if (kur.match(altyapi::baslik_katla(b)).hasMatch()) continue;
        if (!lira.contains(k)) d.cins = m.toUpper();
        sutunlu = true;
        break;
    }
    // Without a currency column, the currency written beside the amounts ("100,00 EUR").
    if (!sutunlu && alanlar.is_object())
        for (auto it = alanlar.begin(); it != alanlar.end() && d.cins.isEmpty(); ++it)
            if (it.value().is_string())
                d.cins = fatura_excel::para_kodu(altyapi::HucreDegeri::metin(qs(it.value().get<std::string>())));
    if (d.cins.isEmpty()) return d;
    for (const TutarSutunu& s : tutar_sutunlari(alanlar))
        if (kur.match(altyapi::baslik_katla(s.baslik)).hasMatch() && s.deger && *s.deger > 0) {
            d.kur = *s.deger;
            d.kur_basligi = s.baslik;
            break;
        }
    return d;
}

Json _excel_kaydi_merkez_satiri(const Json& kayit, const QHash<QString, SutunRolu>& roller, const QList<double>& oranlar) {
    const QString yon = kayit_yonu(kayit);
    Json r = Json::object();
    r["kimlik"] = ss(fatura_kimlik(yon, metin(kayit, "fatura_no"), metin(kayit, "vkn")));
    r["yon"] = ss(yon);
    r["kaynak"] = ss(EXCEL);
    QString tip = metin(kayit, "fatura_tipi").trimmed();
    if (tip.isEmpty()) tip = varsayilan_tip(yon);
    r["fatura_tipi"] = ss(tip);
    r["fatura_turu"] = ss(tip);
    r["fatura_no"] = ss(metin(kayit, "fatura_no"));
    const QString iso = _tarih_iso(metin(kayit, "tarih"));
    r["tarih"] = ss(_tarih_gosterim(iso));
    r["tarih_iso"] = ss(iso);
    r["vkn"] = ss(metin(kayit, "vkn"));
    r["unvan"] = ss(metin(kayit, "unvan"));
    QHash<QString, double> t;
    const Json& alanlar = json_al(kayit, "alanlar");
    // An invoice of several rows adds its lines' amounts; the first line that does not read or
    // prove is the invoice's problem.
    const Json& satirlar = json_al(kayit, "satirlar");
    TutarRolleri T;
    QList<QHash<QString, double>> kalemler;
    for (const Json& satir : satirlar.is_array() && !satirlar.empty() ? satirlar : Json::array({alanlar})) {
        const TutarRolleri S = tutar_rolleri(tutar_sutunlari(satir), roller, oranlar);
        QHash<QString, double> kalem;
        for (const auto& [alan, deger] : S.yuvalar) {
            t[alan] += deger;
            kalem[alan] += deger;
        }
        if (T.sorun.isEmpty()) T.sorun = S.sorun;
        if (T.okunamayan.isEmpty()) T.okunamayan = S.okunamayan;
        T.tevkifat += S.tevkifat;
        if (T.diger_tur.isEmpty()) T.diger_tur = S.diger_tur;
        kalemler << kalem;
    }
    if (const QString s = kalem_catismasi(kalemler, json_al(kayit, "satir_nolari"), metin(kayit, "fatura_no")); !s.isEmpty())
        T.sorun = s;
    else if (const std::optional<double> tek = fatura_toplami(kalemler))
        t[QStringLiteral("toplam")] = *tek;
    // A foreign amount is booked at its row's rate, to the kuruş; never as lira.
    const DovizOkumasi D = doviz_okumasi(alanlar);
    for (const char* a : TUTAR_ALANLARI)
        r[a] = yuvarla2(t.value(QString::fromLatin1(a)) * (D.cins.isEmpty() ? 1.0 : D.kur.value_or(1.0)));
    if (!D.cins.isEmpty() && !D.kur && T.okunamayan.isEmpty())
        T.sorun = QStringLiteral("Fatura %1 cinsinden ve listede kuru yok — lira tutarı bilinmeden fatura fişe girmez; kur "
                                 "sütunu olan listeyi içeri alın.")
                      .arg(D.cins);
    if (const QString iptal = iptal_sorunu(alanlar); !iptal.isEmpty()) {
        T.sorun = iptal;
        r["iptal"] = true;
    } else if (const QString durum = bilinmeyen_durum_sorunu(alanlar); !durum.isEmpty()) {
        T.sorun = durum;
    }
    const double kdv = kdv_toplami(r);
    double matrah = r["matrah"].get<double>(), toplam = r["toplam"].get<double>();
    if (toplam == 0 && (matrah != 0 || kdv != 0)) toplam = matrah + kdv;
    else if (matrah == 0 && toplam > 0) matrah = kdv != 0 ? std::max(0.0, toplam - kdv) : toplam;
    r["matrah"] = yuvarla2(matrah);
    r["toplam"] = yuvarla2(toplam);
    // The withheld VAT: a withholding column's amount, else the share of the VAT it gives
    // ("5/10", "%50"). Over a total that is the gross (the base, the VAT and nothing else) the
    // invoice's payable is that total less the withheld VAT.
    double tevkifat = yuvarla2(T.tevkifat * (D.cins.isEmpty() ? 1.0 : D.kur.value_or(1.0)));
    if (tevkifat < 0.005 && alanlar.is_object())
        for (auto it = alanlar.begin(); it != alanlar.end(); ++it) {
            const QString b = qs(it.key());
            if (!tevkifat_basligi_mi(b)) continue;
            const altyapi::HucreDegeri h = it.value().is_number()   ? altyapi::HucreDegeri::sayi(it.value().get<double>())
                                           : it.value().is_string() ? altyapi::HucreDegeri::metin(qs(it.value().get<std::string>()))
                                                                    : altyapi::HucreDegeri();
            if (const std::optional<double> pay = tevkifat_orani(b, h)) {
                tevkifat = yuvarla2(kdv * *pay);
                break;
            }
        }
    if (tevkifat >= 0.005 && std::abs(toplam - matrah - kdv) < 0.05) r["toplam"] = toplam = yuvarla2(toplam - tevkifat);
    const double kalan = yuvarla2(toplam - matrah - kdv);
    r["diger_vergi"] = kalan >= 0.05 - 1e-9 ? kalan : 0.0;
    if (!T.diger_tur.isEmpty() && kalan >= 0.05 - 1e-9) r["diger_vergi_turu"] = ss(T.diger_tur);
    // A withholding column makes the invoice a withholding one, by its share of the VAT ("5/10").
    QList<double> oran_kdvleri;
    for (const auto& [oran, alan] : MERKEZ_KDV_ALANLARI())
        if (const double k = r[alan.toUtf8().constData()].get<double>(); k >= 0.01) oran_kdvleri << k;
    r["tevkifat"] = ss(tevkifat_payi(tevkifat, kdv, oran_kdvleri));
    if (!T.sorun.isEmpty()) r["tutar_sorunu"] = ss(T.sorun);
    r["no"] = json_al(kayit, "no");
    r["alanlar"] = alanlar.is_object() ? alanlar : Json::object();
    return r;
}

// ---- A later word of an invoice -----------------------------------------------------------------

namespace {

qint64 kurus(double x) { return qRound64(x * 100); }

struct Rakamlar {
    qint64 toplam = 0, matrah = 0, kdv = 0;
    bool operator==(const Rakamlar&) const = default;
};

Rakamlar rakamlar(const Json& r) {
    return {kurus(_merkez_sayi(json_al(r, "toplam"))), kurus(_merkez_sayi(json_al(r, "matrah"))), kurus(kdv_toplami(r))};
}

QString kayit_adi(const Json& r) {
    const Json& no = json_al(r, "no");
    return no.is_number() ? QString::number(no.get<qint64>()) : metin(r, "no");
}

// "'Durum' sütununda 'İptal'": what a cancelled row's status cell says.
QString iptal_sozu(const Json& r) {
    if (const auto h = durum_hucresi(json_al(r, "alanlar"), BelgeDurumu::Gecersiz))
        return QStringLiteral("'%1' sütununda '%2'").arg(h->first, h->second);
    return QStringLiteral("iptal");
}

// A pool row of the later-word lookup with what the sentences name of its record.
struct HavuzSatiri {
    QString liste_id;
    QString dosya;
    bool arsivli = false;
};

// The sentences of a later word, set on the row they hold back. A cancellation replaces the
// row's own status sentence; a correction or a double row joins a row with no problem yet.
void tut(Json& r, const QString& cumle, bool iptal) {
    if (iptal) {
        r["iptal"] = true;
        r["tutar_sorunu"] = ss(cumle);
    } else if (metin(r, "tutar_sorunu").isEmpty()) {
        r["tutar_sorunu"] = ss(cumle);
    }
}

QString velon_kaydi(const Json& v) {
    const QString fis = metin(v, "velon_fis_no").trimmed();
    return fis.isEmpty() ? QStringLiteral("Velon'da kayıtlı") : QStringLiteral("Velon'da fiş %1 ile kayıtlı").arg(fis);
}

// The later word of each invoice over the rows of one direction: `excel` the working set's
// rows, `arsiv` rows of archived lists (a closed month booked them), `velon` Velon's rows;
// `bilgi` describes `excel` then `arsiv` in one run of places.
void sozleri_uygula(QList<Json>& excel, const QList<Json>& arsiv, QList<Json>& velon, const QList<HavuzSatiri>& bilgi,
                    const QString& yon) {
    const qsizetype n = excel.size();
    // The words as the rows were read, before any of them is changed here.
    const QList<Json> ilk = excel;
    const auto satir = [&](int yer) -> const Json& { return yer < n ? ilk[yer] : arsiv[yer - n]; };
    FaturaKumesi havuz, velon_kumesi;
    for (qsizetype i = 0; i < n; ++i) havuz.ekle(excel[i], yon, int(i));
    for (qsizetype j = 0; j < arsiv.size(); ++j) havuz.ekle(arsiv[j], yon, int(n + j));
    for (qsizetype i = 0; i < velon.size(); ++i) velon_kumesi.ekle(velon[i], yon, int(i));
    const auto dosya = [&](int yer) { return bilgi.value(yer).dosya; };
    for (qsizetype i = 0; i < n; ++i) {
        Json& r = excel[i];
        const Json& bu = ilk[i];
        const QString ad = QStringLiteral("%1 · %2").arg(metin(bu, "fatura_no").trimmed(), metin(bu, "tarih"));
        QList<int> digerleri = havuz.hepsi(bu, yon);
        digerleri.removeAll(int(i));
        if (iptal_satiri(bu)) {
            // A cancellation of an invoice a closed month or Velon booked is reversed there.
            for (const int y : std::as_const(digerleri)) {
                const Json& o = satir(y);
                if (y < n || iptal_satiri(o)) continue;
                tut(r,
                    QStringLiteral("%1 fişine girmiş fatura iptal edildi: o aydaki kaydı Velon'da ters kayıtla düzeltin — "
                                   "%2 no'lu kayıt ('%3' listesi geçmişe alındı) %1 fişine girdi; bu satır (%4) fişe girmez.")
                        .arg(fis_ayi(o), kayit_adi(o), dosya(y), iptal_sozu(bu)),
                    true);
                break;
            }
            if (metin(r, "tutar_sorunu") == metin(bu, "tutar_sorunu"))
                if (const QList<int> v = velon_kumesi.hepsi(bu, yon); !v.isEmpty())
                    tut(r,
                        QStringLiteral("İptal edildi, %1: iptali Velon'da ters kayıtla yapın — bu satır (%2) da Velon'daki "
                                       "kayıt da fişe girmez.")
                            .arg(velon_kaydi(velon[v.first()]), iptal_sozu(bu)),
                        true);
            continue;
        }
        for (const int y : std::as_const(digerleri)) {
            const Json& o = satir(y);
            if (!iptal_satiri(o)) continue;
            tut(r,
                QStringLiteral("İptal edildi — %1 no'lu kayıt ('%2' listesi) bu faturayı %3 veriyor; fişe girmez.")
                    .arg(kayit_adi(o), dosya(y), iptal_sozu(o)),
                true);
            break;
        }
        if (iptal_satiri(r)) continue;
        for (const int y : std::as_const(digerleri)) {
            const Json& o = satir(y);
            if (sonraki_soz(o, bu) != SonrakiSoz::Duzeltme) continue;
            if (bilgi.value(y).arsivli)
                tut(r,
                    QStringLiteral("%1: %2 no'lu kayıt %3 ile %4 fişine girdi (liste geçmişe alındı), bu kayıtta %5 — düzeltme "
                                   "mi? O fişteki kaydı Velon'da düzeltin; bu kayıt fişe girmez.")
                        .arg(ad, kayit_adi(o), rakam_metni(o), fis_ayi(o), rakam_metni(bu)),
                    false);
            else {
                const bool once = y < int(i);
                const Json& a = once ? o : bu;
                const Json& b = once ? bu : o;
                tut(r,
                    QStringLiteral("%1: %2 no'lu kayıtta %3, %4 no'lu kayıtta %5 — düzeltme mi? Yanlış olan kaydı 'Excel "
                                   "faturasını sil' ile silin; o zamana dek ikisi de fişe girmez.")
                        .arg(ad, kayit_adi(a), rakam_metni(a), kayit_adi(b), rakam_metni(b)),
                    false);
            }
            break;
        }
        for (const int y : std::as_const(digerleri)) {
            const Json& o = satir(y);
            if (y >= n || bilgi.value(y).liste_id != bilgi.value(int(i)).liste_id || sonraki_soz(o, bu) != SonrakiSoz::Ayni)
                continue;
            const bool once = y < int(i);
            tut(r,
                QStringLiteral("%1: '%2' listesinde aynı tutarla (%3) iki kez var (%4 ve %5 no'lu kayıt) — çift satır "
                               "olabilir; fazla olan kaydı 'Excel faturasını sil' ile silin, faturanın iki kalemiyse listeyi "
                               "düzeltip yeniden içeri alın. O zamana dek fişe girmez.")
                    .arg(ad, dosya(int(i)), rakam_metni(bu), kayit_adi(once ? o : bu), kayit_adi(once ? bu : o)),
                false);
            break;
        }
    }
    // Velon's copy of an invoice a list cancelled is never booked from Velon's figures.
    for (Json& v : velon)
        for (const int y : havuz.hepsi(v, yon)) {
            const Json& o = satir(y);
            if (!iptal_satiri(o)) continue;
            tut(v,
                QStringLiteral("İptal edildi, %1: iptali Velon'da ters kayıtla yapın — '%2' listesi bu faturayı %3 veriyor; "
                               "Velon'daki kayıttan fişe girmez.")
                    .arg(velon_kaydi(v), dosya(y), iptal_sozu(o)),
                true);
            break;
        }
}

// The centre rows of a direction of both origins, each invoice's later word applied: (Velon's
// rows, the working set's Excel rows).
std::pair<QList<Json>, QList<Json>> soz_uygulanmis(const QString& firma, const QString& yon, const Json* havuz_) {
    QList<Json> velon = servis_satirlari(firma, yon, havuz_);
    const Havuz h = _havuz_oku(_dizin(firma));
    const QList<Json> kayitlar = yone_gore(h.kayitlar, yon);
    if (kayitlar.isEmpty()) return {velon, {}};
    const QSet<QString> arsivli = arsivli_liste_idler(firma);
    QHash<QString, QString> dosyalar;
    for (const Json& l : h.listeler) dosyalar.insert(metin(l, "id"), metin(l, "dosya"));
    const QHash<QString, SutunRolu> roller = sutun_rolleri(firma);
    const QList<double> oranlar = firma_kdv_oranlari(firma);
    QList<Json> excel, arsiv;
    QList<HavuzSatiri> bilgi, arsiv_bilgi;
    QSet<QString> nolar;
    for (const Json& k : kayitlar) {
        const QString id = metin(k, "liste_id");
        if (arsivli.contains(id)) continue;
        excel << _excel_kaydi_merkez_satiri(k, roller, oranlar);
        bilgi << HavuzSatiri{id, dosyalar.value(id), false};
        nolar.insert(_no_normal(metin(k, "fatura_no")));
    }
    for (const Json& v : std::as_const(velon)) nolar.insert(_no_normal(metin(v, "fatura_no")));
    // Of a closed month only the invoices the working set or Velon gives again are read.
    for (const Json& k : kayitlar) {
        const QString id = metin(k, "liste_id");
        if (!arsivli.contains(id) || !nolar.contains(_no_normal(metin(k, "fatura_no")))) continue;
        arsiv << _excel_kaydi_merkez_satiri(k, roller, oranlar);
        arsiv_bilgi << HavuzSatiri{id, dosyalar.value(id), true};
    }
    bilgi << arsiv_bilgi;
    sozleri_uygula(excel, arsiv, velon, bilgi, yon);
    return {velon, excel};
}

} // namespace

bool iptal_satiri(const Json& satir) {
    const Json& i = json_al(satir, "iptal");
    return i.is_boolean() && i.get<bool>();
}

SonrakiSoz sonraki_soz(const Json& onceki, const Json& sonraki) {
    if (iptal_satiri(onceki) != iptal_satiri(sonraki)) return SonrakiSoz::Iptal;
    if (iptal_satiri(onceki)) return SonrakiSoz::Ayni;
    return rakamlar(onceki) == rakamlar(sonraki) ? SonrakiSoz::Ayni : SonrakiSoz::Duzeltme;
}

QString rakam_metni(const Json& satir) {
    return QStringLiteral("%1 TL (KDV %2)").arg(altyapi::para(_merkez_sayi(json_al(satir, "toplam"))), altyapi::para(kdv_toplami(satir)));
}

QString fis_ayi(const Json& satir) {
    const QString iso = kayit_tarihi_iso(satir);
    const QString ay = gecmis::donem_metni(iso.left(7));
    return ay.isEmpty() || ay == iso.left(7) ? iso.left(7) : ay + u' ' + iso.left(4);
}

OkumaOturumu::OkumaOturumu() : dis_(!oturum_) {
    if (dis_) oturum_ = new Oturum;
}

OkumaOturumu::~OkumaOturumu() {
    if (!dis_) return;
    delete oturum_;
    oturum_ = nullptr;
}

QList<Json> merkez_kayitlar(const QString& firma, const QString& yon_, const QString& koken, const Json* havuz,
                            bool haric_dahil) {
    const QString yon = yon_kesin(yon_);
    auto [velon, excel] = soz_uygulanmis(firma, yon, havuz);
    QList<Json> l = koken == EXCEL ? std::move(excel) : std::move(velon);
    sirala(l);
    haric_uygula(l, merkez_haric(firma), haric_dahil);
    return l;
}

QList<Json> merkez_tum_satirlar(const QString& firma, const QString& yon_) {
    std::shared_ptr<const Json> havuz;
    try {
        havuz = _ofis_entegrasyon();
    } catch (const std::exception&) {
    }
    const Json bos = Json::object();
    const QString yon = yon_normal(yon_);
    const QStringList yonler = yon.isEmpty() ? QStringList{ALIS, SATIS} : QStringList{yon};
    const QMap<QString, QString> haric = merkez_haric(firma);
    QList<Json> l;
    FaturaKumesi gorulen;
    for (const QString& y : yonler)
        for (const QString& koken : {VELON, EXCEL}) {
            QList<Json> satirlar;
            try {
                satirlar = koken == EXCEL ? excel_satirlari(firma, y) : servis_satirlari(firma, y, havuz ? havuz.get() : &bos);
            } catch (const std::exception& e) {
                _log().warning(QStringLiteral("Fatura satırları okunamadı (%1): %2").arg(koken, qs(e.what())));
            }
            for (Json& r : satirlar) {
                if (haric.contains(metin(r, "kimlik")) || gorulen.tekrar_mi(r, y)) continue;
                l << std::move(r);
            }
        }
    return l;
}

QList<Json> merkez_kural_kayitlari(const QString& firma, const QString& yon) {
    QList<Json> l;
    for (const Json& r : merkez_tum_satirlar(firma, yon)) l << merkez_kural_kaydi(r);
    return l;
}

// ---- Exclusions --------------------------------------------------------------------------------

QMap<QString, QString> merkez_haric(const QString& firma) {
    QMap<QString, QString> m;
    const Json h = nesne_al(*_kural_dosyasi(firma), "merkez_haric");
    for (auto it = h.begin(); it != h.end(); ++it) {
        const QString z = it.value().is_string() ? qs(it.value().get<std::string>()).trimmed() : QString();
        m.insert(qs(it.key()), z.isEmpty() ? QStringLiteral("?") : z);
    }
    return m;
}

int merkez_haric_yaz(const QString& firma, const QStringList& kimlikler_, bool haric) {
    const QStringList kimlikler = dolu_kimlikler(kimlikler_);
    if (firma.isEmpty() || kimlikler.isEmpty()) return 0;
    const auto uygula = [&](Json& h) {
        int n = 0;
        const std::string zaman = ss(_zaman_metni(QDateTime::currentDateTime()));
        for (const QString& k : kimlikler) {
            const std::string a = ss(k);
            if (haric && !h.contains(a)) {
                h[a] = zaman;
                ++n;
            } else if (!haric && h.contains(a)) {
                h.erase(a);
                ++n;
            }
        }
        return n;
    };
    Json on = nesne_al(*_kural_dosyasi(firma), "merkez_haric");
    if (uygula(on) == 0) return 0;
    int n = 0;
    _kural_yaz(firma, [&](Json& dosya) {
        Json h = nesne_al(dosya, "merkez_haric");
        n = uygula(h);
        if (h.empty()) dosya.erase("merkez_haric");
        else dosya["merkez_haric"] = std::move(h);
    });
    return n;
}

// ---- Manual mappings ---------------------------------------------------------------------------

Json merkez_eslemeler(const QString& firma) { return nesne_al(*_kural_dosyasi(firma), "merkez_eslemeler"); }

int merkez_esleme_toplu_yaz(const QString& firma, const QStringList& kimlikler_, const Json& esleme, bool birlestir) {
    const QStringList kimlikler = dolu_kimlikler(kimlikler_);
    if (firma.isEmpty() || kimlikler.isEmpty()) return 0;
    const Json yeni = esleme_temizle(esleme);
    _kural_yaz(firma, [&](Json& dosya) {
        Json hepsi = nesne_al(dosya, "merkez_eslemeler");
        for (const QString& k : kimlikler) {
            const std::string a = ss(k);
            Json m = Json::object();
            if (birlestir && hepsi.contains(a)) {
                // Stored fields that are known and filled stay unless the new mapping fills them.
                for (const QString& alan : MERKEZ_ESLEME_ALANLARI()) {
                    const std::string f = ss(alan);
                    const QString v = metin(hepsi[a], f.c_str()).trimmed();
                    if (!v.isEmpty()) m[f] = ss(v);
                }
            }
            for (auto it = yeni.begin(); it != yeni.end(); ++it) m[it.key()] = it.value();
            Json sirali = Json::object();
            for (const QString& alan : MERKEZ_ESLEME_ALANLARI())
                if (m.contains(ss(alan))) sirali[ss(alan)] = m[ss(alan)];
            if (sirali.empty()) hepsi.erase(a);
            else hepsi[a] = std::move(sirali);
        }
        dosya["merkez_eslemeler"] = std::move(hepsi);
    });
    return int(kimlikler.size());
}

int merkez_esleme_kaldir(const QString& firma, const QStringList& kimlikler_, const std::optional<QStringList>& alanlar) {
    const QStringList kimlikler = dolu_kimlikler(kimlikler_);
    if (firma.isEmpty() || kimlikler.isEmpty()) return 0;
    const auto uygula = [&](Json& hepsi) {
        int n = 0;
        for (const QString& k : kimlikler) {
            const std::string a = ss(k);
            if (!hepsi.contains(a)) continue;
            ++n;
            if (!alanlar) {
                hepsi.erase(a);
                continue;
            }
            Json m = hepsi[a].is_object() ? hepsi[a] : Json::object();
            for (const QString& f : *alanlar) m.erase(ss(f));
            bool dolu = false;
            for (auto it = m.begin(); it != m.end(); ++it)
                if (!fis_ortak::json_metin(it.value()).trimmed().isEmpty()) dolu = true;
            if (dolu) hepsi[a] = std::move(m);
            else hepsi.erase(a);
        }
        return n;
    };
    Json on = merkez_eslemeler(firma);
    if (uygula(on) == 0) return 0;
    int n = 0;
    _kural_yaz(firma, [&](Json& dosya) {
        Json hepsi = nesne_al(dosya, "merkez_eslemeler");
        n = uygula(hepsi);
        dosya["merkez_eslemeler"] = std::move(hepsi);
    });
    return n;
}

// ---- Rules per direction -----------------------------------------------------------------------

QString kural_yonu(const Json& kural) {
    const QString kendi = yon_normal(metin(kural, "yon"));
    if (!kendi.isEmpty()) return kendi;
    const Json& kosullar = json_al(kural, "kosullar");
    if (kosullar.is_array())
        for (const Json& k : kosullar) {
            if (metin(k, "alan") != QLatin1String("yon")) continue;
            const QString deger = metin(k, "deger");
            if (const QString y = yon_normal(deger); !y.isEmpty()) return y;
            const QString kat = kosul::katla(deger);
            if (kat.contains(QLatin1String("SATIS"))) return SATIS;
            if (kat.contains(QLatin1String("ALIM")) || kat.contains(QLatin1String("ALIS"))) return ALIS;
        }
    const auto hesap = [&](const char* a) {
        const Json& h = json_al(kural, a);
        return (h.is_object() ? metin(h, "kod") : metin(kural, a)).trimmed();
    };
    if (hesap("matrah").startsWith(u'6')) return SATIS;
    if (hesap("odeme").startsWith(QLatin1String("12"))) return SATIS;
    if (const QString t = KDV_TUR_YONU().value(metin(kural, "kdv_turu").trimmed()); !t.isEmpty()) return t;
    return ALIS;
}

QList<qsizetype> _yon_kural_sirasi(const QList<Json>& kurallar, const QString& yon) {
    QList<qsizetype> once, sonra;
    for (qsizetype i = 0; i < kurallar.size(); ++i) (kural_yonu(kurallar[i]) == yon ? once : sonra) << i;
    return once + sonra;
}

QList<Json> yon_kurallari(const QString& firma, const QString& yon_) {
    const QString yon = yon_kesin(yon_);
    QList<Json> l;
    for (const Json& k : muhasebe_kurallari(firma))
        if (kural_yonu(k) == yon) l << k;
    return l;
}

QString yon_kurallari_yaz(const QString& firma, const QString& yon_, const QList<Json>& kurallar) {
    const QString yon = yon_kesin(yon_);
    QList<Json> yeni;
    for (const Json& k : kurallar) {
        const Json& kosullar = json_al(k, "kosullar");
        if (!kosullar.is_array() || kosullar.empty()) continue;
        Json r = k;
        Json temiz = Json::array();
        for (const Json& c : kosullar)
            if (metin(c, "alan") != QLatin1String("yon")) temiz.push_back(c);
        temiz.push_back(Json{{"alan", "yon"}, {"tip", "icerir"}, {"deger", yon == SATIS ? "Satış" : "Alım"}});
        r["kosullar"] = std::move(temiz);
        if (r.contains("yon")) r["yon"] = ss(yon);
        yeni << std::move(r);
    }
    QList<Json> alis, satis;
    for (const Json& k : muhasebe_kurallari(firma))
        if (kural_yonu(k) != yon) (kural_yonu(k) == SATIS ? satis : alis) << k;
    (yon == SATIS ? satis : alis) = yeni;
    return muhasebe_kural_yaz(firma, alis + satis);
}

// ---- Rule records, classes and source texts ---------------------------------------------------

Json merkez_kural_kaydi(const Json& satir) {
    Json alanlar{{"Matrah", _merkez_sayi(json_al(satir, "matrah"))},
                 {"Toplam", _merkez_sayi(json_al(satir, "toplam"))},
                 {"%1 KDV", _merkez_sayi(json_al(satir, "kdv_1"))},
                 {"%10 KDV", _merkez_sayi(json_al(satir, "kdv_10"))},
                 {"%20 KDV", _merkez_sayi(json_al(satir, "kdv_20"))},
                 {"Diğer Vergiler", _merkez_sayi(json_al(satir, "diger_vergi"))}};
    if (const Json& kendi = json_al(satir, "alanlar"); kendi.is_object())
        for (auto it = kendi.begin(); it != kendi.end(); ++it) alanlar[it.key()] = it.value();
    return Json{{"yon", ss(yon_kesin(metin(satir, "yon")))},
                {"unvan", ss(metin(satir, "unvan"))},
                {"vkn", ss(metin(satir, "vkn"))},
                {"fatura_tipi", ss(metin(satir, "fatura_tipi"))},
                {"fatura_no", ss(metin(satir, "fatura_no"))},
                {"tarih", ss(metin(satir, "tarih"))},
                {"kaynak", ss(kaynak_adi(satir))},
                {"alanlar", std::move(alanlar)}};
}

QString belge_sinifi(const Json& satir) {
    if (metin(satir, "kaynak") == EXCEL) return EXCEL;
    const QString kod = metin(satir, "kaynak_kod");
    if (kod.contains(QLatin1String("efatura"))) return QStringLiteral("efatura");
    if (kod.contains(QLatin1String("ebelge")) || kod == QLatin1String("gib_530")) return QStringLiteral("earsiv");
    if (kod.contains(QLatin1String("esmm"))) return QStringLiteral("esmm");
    if (kod == QLatin1String("utts") || metin(satir, "fatura_tipi").trimmed().toUpper() == QLatin1String("UTTS"))
        return QStringLiteral("utts");
    return QStringLiteral("entegrator");
}

QString kaynak_adi(const Json& satir) {
    const QString kod = metin(satir, "kaynak_kod");
    if (const auto it = entegrasyon::AD().constFind(kod); !kod.isEmpty() && it != entegrasyon::AD().constEnd()) {
        QString ad = *it;
        for (const char* son : {" Alış", " Satış", " Gelir", " Gider"}) {
            const QString s = QString::fromUtf8(son);
            if (ad.endsWith(s)) {
                ad.chop(s.size());
                break;
            }
        }
        return ad;
    }
    static const QHash<QString, QString> METIN{{"excel", "Excel"},  {"efatura", "e-Fatura"}, {"earsiv", "e-Arşiv"},
                                               {"esmm", "e-SMM"},   {"utts", "UTTS"},        {"entegrator", "Entegratör"}};
    return METIN.value(belge_sinifi(satir));
}

} // namespace cekirdek::fatura_akis
