/*
 * Turns approved document records into voucher rows and a workbook, with uret driving the run.
 * Each record read from the pool is first normalised if it is a return, then kaydi_hazirla splits
 * it into lines per VAT rate and finds their accounts, and hesap_denetle checks those against the
 * account plan. A record that fails either step goes to atlanan with its reason, and the run stops
 * when none is left. The rest are booked by the blok step and then summarised. Drafts are
 * explained by the same kaydi_hazirla, so the tests exist once, and amounts are rounded to two
 * decimals as they are built up.
 */
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/para.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <set>

namespace serbest_fis_aktarim {

using altyapi::yuvarla2;
using fis_ortak::_al;
using fis_ortak::_dogru_mu;
using fis_ortak::_metin;
using fis_ortak::_sayi;
using fis_ortak::donem_etiketi;
using fis_ortak::durdur;
using fis_ortak::FIS_DETAY_SINIRI;
using fis_ortak::FisSatiri;
using fis_ortak::g_metni;
using fis_ortak::havuz_gunu;
using fis_ortak::kayit_no;
using fis_ortak::kdv_ayristir;
using fis_ortak::para;
using fis_ortak::tarih_metni;

// The first of each pair is the value stored in a record, the second the word written into the
// voucher text.
const std::vector<std::pair<QString, QString>>& TUR_ETIKETLERI() {
    static const std::vector<std::pair<QString, QString>> t = {
        {QStringLiteral("okc_fisi"), QStringLiteral("ÖKC FİŞİ")},       {QStringLiteral("fatura"), QStringLiteral("FATURA")},
        {QStringLiteral("dekont"), QStringLiteral("DEKONT")},           {QStringLiteral("tahsilat"), QStringLiteral("TAHSİLAT MAKBUZU")},
        {QStringLiteral("tediye"), QStringLiteral("TEDİYE MAKBUZU")},   {QStringLiteral("liste"), QStringLiteral("LİSTE")},
        {QStringLiteral("diger"), QStringLiteral("BELGE")}};
    return t;
}

// An unknown or empty kind gets the same word as "diger", so the voucher text still names a
// document.
QString tur_etiketi(const QString& tur) {
    for (const auto& [k, e] : TUR_ETIKETLERI())
        if (k == tur) return e;
    return QStringLiteral("BELGE");
}

// Reads a rate from a number or from the first number in a text: "%18" gives 18 and "1,5" gives
// 1.5. No rate and a rate of 0 are different results, and kdv_satirlari treats them differently.
std::optional<double> oran_coz(const Json& v) {
    if (v.is_boolean() || v.is_null()) return std::nullopt;
    if (v.is_number()) return altyapi::tutar_oku(v, altyapi::TutarYazimi::Duz);
    if (!v.is_string()) return std::nullopt;
    static const QRegularExpression desen(QStringLiteral("(\\d+)(?:[.,](\\d+))?"));
    const auto m = desen.match(altyapi::qs(v.get<std::string>()));
    if (!m.hasMatch()) return std::nullopt;
    // The parts are joined with a dot whichever sign was written, so the plain number format can
    // read them.
    QString s = m.captured(1);
    if (!m.captured(2).isEmpty()) s += u'.' + m.captured(2);
    return altyapi::tutar_oku(s, altyapi::TutarYazimi::Duz);
}

// 20 becomes "20" and 1.5 becomes "1,5". A missing or non-finite rate gives an empty text.
QString oran_metni(const std::optional<double>& oran) {
    if (!oran || !std::isfinite(*oran)) return {};
    const double o = *oran;
    // The limit keeps the cast to long long within its range; larger values take the decimal path.
    if (o == std::floor(o) && std::abs(o) < 1e15) return QString::number(static_cast<long long>(o));
    QString s = altyapi::sabit_metin(o, 2);
    while (s.endsWith(u'0')) s.chop(1);
    // A rate such as 7.999 rounds to "8.00", loses its zeros and would otherwise end in a bare
    // dot.
    if (s.endsWith(u'.')) s.chop(1);
    return s.replace(u'.', u',');
}

// Accepts numbers only. A rate stored as text gives an empty result here, unlike in oran_coz.
QString oran_metni(const Json& oran) {
    if (!oran.is_number()) return {};
    return oran_metni(std::optional<double>(oran.get<double>()));
}

// This key joins a line to its entries in satir_hesaplari and kdv_hesaplar, so a change in its
// format breaks the link to accounts already stored with records.
QString satir_anahtari(const std::optional<double>& oran) { return oran ? g_metni(*oran) : TUM; }

// An unreadable value becomes 0. Where that has to be told apart from a real zero, alan_oku is
// used instead.
double _yuvarla(const Json& v) {
    const auto d = _sayi(v);
    return d ? yuvarla2(*d) : 0.0;
}

// Blank codes are trimmed to empty, and an empty kod is what the callers take as "no account
// assigned".
Hesap _hesap(const Json& kayit, const char* alan) {
    const Json& h = _al(kayit, alan);
    return {_metin(_al(h, "kod")).trimmed(), _metin(_al(h, "ad")).trimmed()};
}

double kayit_brut(const Json& kayit) { return _yuvarla(_al(kayit, "brut")); }

// Turns a return into positive figures plus a mark: brut -118, net -100 and kdv -18 become 118,
// 100 and 18 with iade set. The later steps can then treat amounts as positive, and blok swaps the
// sides. A second call changes nothing, as brut is positive by then.
void iade_isaretle(Json& kayit) {
    if (!kayit.is_object()) return;
    const auto brut = _sayi(_al(kayit, "brut"));
    // The rounded value is compared, so -0.004 counts as zero and not as a return.
    if (!brut || yuvarla2(*brut) >= 0) return;
    // Such a return carries every figure with its minus; one whose VAT is positive is no return
    // but a record whose total did not read.
    std::vector<Json*> tutarlar;
    if (const auto it = kayit.find("kdv"); it != kayit.end() && it->is_array())
        for (Json& e : *it)
            for (const char* a : {"kdv", "net"})
                if (e.is_object())
                    if (const auto d = e.find(a); d != e.end())
                        if (const auto v = _sayi(*d)) {
                            // Leaves before anything has been changed; that is why the amounts are
                            // gathered first and negated in a second pass.
                            if (*v > 0) return;
                            tutarlar.push_back(&*d);
                        }
    // The amounts first: a field added to the record may move its values.
    for (Json* d : tutarlar) *d = yuvarla2(-*_sayi(*d));
    kayit["brut"] = yuvarla2(-*brut);
    kayit["iade"] = true;
}

// The marks are set on the records in memory, so callers get returns already in positive form.
QList<Json> kayitlari_oku(const QString& dizin) {
    QList<Json> l = fis_ortak::havuz_oku(QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + KAYIT_DOSYASI),
                                         QStringLiteral("serbest fiş kayıt havuzu"));
    for (Json& k : l) iade_isaretle(k);
    return l;
}

namespace {

// An amount field of a VAT entry: absent (null, missing or empty text), a number, or
// present but unreadable.
enum class Alan { Yok, Sayi, Bozuk };
// deger is written only when the result is Sayi; the callers set it to 0 beforehand and rely on
// that in the other two cases.
Alan alan_oku(const Json& j, double& deger) {
    if (j.is_null() || (j.is_string() && altyapi::qs(j.get<std::string>()).trimmed().isEmpty())) return Alan::Yok;
    const auto d = _sayi(j);
    if (!d) return Alan::Bozuk;
    deger = yuvarla2(*d);
    return Alan::Sayi;
}

// Entries that are not objects are dropped here. The rule for a document with a single VAT entry
// counts what is left.
std::vector<Json> kdv_girdileri(const Json& k) {
    std::vector<Json> v;
    const Json& liste = _al(k, "kdv");
    if (liste.is_array())
        for (const Json& e : liste)
            if (e.is_object()) v.push_back(e);
    return v;
}


} // namespace

// An empty result means the total can be used or is simply absent; an absent total later counts as
// 0. Only a value that is present but unreadable is reported.
QString okunmaz_brut_sorunu(const Json& k) {
    const Json& b = _al(k, "brut");
    double d = 0;
    if (alan_oku(b, d) != Alan::Bozuk) return {};
    QString yazilan = b.is_string() ? altyapi::qs(b.get<std::string>()).simplified() : altyapi::qs(b.dump());
    // At most 40 characters are shown: the first 39 and an ellipsis.
    if (yazilan.size() > 40) yazilan = yazilan.left(39) + QChar(0x2026);
    return QStringLiteral("Tutar okunamadı (%1) — belge toplamını girin.").arg(yazilan);
}

// Builds lines whose gross amounts add up to the document total. Missing figures are derived from
// the ones present, the uncovered rest becomes a 0 % line and small rounding differences are put
// on an existing line. Lines can come back together with problems, so the caller has to look at
// the second list first.
std::pair<std::vector<KdvSatiri>, QStringList> kdv_satirlari(const Json& k) {
    if (const QString s = okunmaz_brut_sorunu(k); !s.isEmpty()) return {{}, {s}};
    const double brut = _yuvarla(_al(k, "brut"));
    const std::vector<Json> girdiler = kdv_girdileri(k);
    // The difference accepted as rounding. It grows with each base derived from its VAT.
    double pay = 0.05;
    // Index of the derived line with the lowest rate. Its base has the widest rounding error, so
    // the difference is placed there.
    int turetilen = -1;
    double kapsanan = 0;
    std::vector<KdvSatiri> satirlar;
    QStringList sorunlar;
    QStringList oransizlar;  // problems of amounts read without a usable rate

    for (const Json& e : girdiler) {
        double kdv = 0, net = 0;
        Alan kdv_alani = alan_oku(_al(e, "kdv"), kdv);
        Alan net_alani = alan_oku(_al(e, "net"), net);
        // If one of the two is unreadable the other is not used either. The entry is then treated
        // as one with a rate only.
        if (kdv_alani == Alan::Bozuk || net_alani == Alan::Bozuk) kdv_alani = net_alani = Alan::Yok;
        const bool kdv_var = kdv_alani == Alan::Sayi, net_var = net_alani == Alan::Sayi;

        const auto oran = oran_coz(_al(e, "oran"));
        if (!oran) {
            // An amount read without its rate is the record's problem; it never becomes a 0 % line.
            if (kdv_var && kdv != 0.0)
                oransizlar << QStringLiteral("KDV tutarı (%1) okundu ama ORANI okunamadı — kayda çift tıklayıp oranı girin.").arg(para(kdv));
            else if (net_var && net != 0.0)
                oransizlar << QStringLiteral("Matrah (%1) okundu ama KDV ORANI okunamadı — kayda çift tıklayıp oranı girin.").arg(para(net));
            continue;
        }
        const double o = *oran;
        // A rate of 0 gives no line here. Its base stays uncovered and returns below as the rest:
        // with a total of 150 and a 20 % entry of 100 + 20, the remaining 30 becomes the 0 % line.
        if (o <= 0) {
            if (kdv_var && kdv != 0.0)
                oransizlar << QStringLiteral("KDV tutarı (%1) okundu ama ORANI okunamadı — kayda çift tıklayıp oranı girin.").arg(para(kdv));
            continue;
        }
        bool turetildi = false;
        // The base alone is enough: 250 at 10 % gives a VAT of 25.00.
        if (!kdv_var && net_var) {
            kdv = yuvarla2(net * o / 100.0);
        } else if (!kdv_var && !net_var) {
            // With one entry the whole total belongs to its rate: 120 at 20 % gives net 100 and
            // VAT 20. VAT is taken as the difference, so both add up to the total exactly. With
            // several entries the share of each is unknown.
            if (girdiler.size() == 1 && brut > 0) {
                net = yuvarla2(brut / (1.0 + o / 100.0));
                kdv = yuvarla2(brut - net);
            } else {
                sorunlar << QStringLiteral("%%1 KDV tutarı okunamadı.").arg(oran_metni(oran));
                continue;
            }
        } else if (!net_var) {
            net = yuvarla2(kdv * 100.0 / o);
            // VAT is rounded to within 0.005, which is 0.5 / o in the base. At 1 % that allows
            // 0.50 on top of the first 0.05.
            pay += 0.5 / o;
            turetildi = true;
        }
        satirlar.push_back({o, net, kdv, yuvarla2(net + kdv)});
        // The line has just been appended, so its index is the size less one. Only a strictly
        // lower rate replaces the earlier choice.
        if (turetildi && (turetilen < 0 || o < satirlar[size_t(turetilen)].oran)) turetilen = int(satirlar.size()) - 1;
        kapsanan += net + kdv;
    }

    double kalan = yuvarla2(brut - kapsanan);
    // Appended last, so that amounts missing for a known rate are named first; kaydi_hazirla shows
    // only the first problem.
    sorunlar << oransizlar;
    // VAT of 0.17 at 1 % gives a base of 17.00. With a total of 17.40 the rest of 0.23 lies within
    // 0.55, so the base becomes 17.23. The VAT read from the document is left as it is.
    if (turetilen >= 0 && kalan != 0.0 && std::abs(kalan) <= pay) {
        KdvSatiri& s = satirlar[size_t(turetilen)];
        s.net = yuvarla2(s.net + kalan);
        s.brut = yuvarla2(s.brut + kalan);
        kalan = 0;
    }
    // The uncovered part is booked without VAT. A document with no VAT entries ends here with its
    // whole total as one 0 % line.
    if (kalan > 0.05) {
        satirlar.push_back({0, kalan, 0, kalan});
    } else if (kalan < -0.05) {
        sorunlar << QStringLiteral("KDV kırılımı (%1) belge toplamını (%2) aşıyor.").arg(para(kapsanan), para(brut));
    } else if (kalan != 0.0 && !satirlar.empty()) {
        // Up to five hundredths either way are taken as rounding and added to the last line's
        // base, so the lines still meet the total.
        KdvSatiri& s = satirlar.back();
        s.net = yuvarla2(s.net + kalan);
        s.brut = yuvarla2(s.brut + kalan);
    }
    if (satirlar.empty() && brut <= 0) sorunlar << QStringLiteral("Tutar 0,00 — satır yazılamaz.");
    return {satirlar, sorunlar};
}

// Gives the lines as they are booked, one per rate, or a single line when the record asks for no
// split. The lines are returned even when problems were found, so they are usable only if the
// second list is empty.
std::pair<std::vector<ListeSatiri>, QStringList> kayit_satirlari(const Json& k) {
    std::vector<ListeSatiri> satirlar;
    QStringList sorunlar;
    // Splitting is the default: only a kdv_ayristir field that is present and reads as false turns
    // it off.
    const bool ayristir = !k.is_object() || !k.contains("kdv_ayristir") || _dogru_mu(k["kdv_ayristir"]);
    if (!ayristir) {
        const double brut = kayit_brut(k);
        // Tested ahead of the zero check, since an unreadable total also reads as 0 and would get
        // the wrong message.
        if (const QString s = okunmaz_brut_sorunu(k); !s.isEmpty())
            sorunlar << s;
        else if (brut <= 0)
            sorunlar << QStringLiteral("Tutar 0,00 — satır yazılamaz.");
        else
            satirlar.push_back({TUM, std::nullopt, brut, 0.0, brut});
        return {satirlar, sorunlar};
    }
    auto [kdv_satirlari_, kdv_sorunlari] = kdv_satirlari(k);
    sorunlar = kdv_sorunlari;
    // Flags, so that several negative lines give each message once.
    bool eksi_kdv = false, eksi_net = false;
    for (const KdvSatiri& s : kdv_satirlari_) {
        if (s.kdv < 0) eksi_kdv = true;
        if (s.net < 0) eksi_net = true;
    }
    if (eksi_kdv) sorunlar << QStringLiteral("KDV tutarı eksi okunmuş — kayda çift tıklayıp düzeltin.");
    // A negative base would book a negative amount: the record is to be corrected first.
    if (eksi_net) sorunlar << QStringLiteral("Matrah eksi okunmuş — kayda çift tıklayıp düzeltin.");
    for (const KdvSatiri& s : kdv_satirlari_) {
        // Entries of the same rate are merged because accounts are assigned per rate: 100 + 20 and
        // 50 + 10 at 20 % become one line of 150 + 30.
        const QString anahtar = satir_anahtari(s.oran);
        auto it = std::find_if(satirlar.begin(), satirlar.end(), [&](const ListeSatiri& l) { return l.anahtar == anahtar; });
        if (it == satirlar.end()) {
            satirlar.push_back({anahtar, s.oran, s.net, s.kdv, s.brut});
        } else {
            it->net = yuvarla2(it->net + s.net);
            it->kdv = yuvarla2(it->kdv + s.kdv);
            it->brut = yuvarla2(it->brut + s.brut);
        }
    }
    // A small gross without a usable VAT entry gives no line at all: nothing could be booked
    // against the counter account.
    if (satirlar.empty() && sorunlar.isEmpty())
        sorunlar << QStringLiteral("Tutar (%1) KDV kırılımı olmadan satıra bölünemeyecek kadar küçük — kayda çift tıklayıp "
                                   "KDV kırılımını girin.")
                        .arg(para(kayit_brut(k)));
    return {satirlar, sorunlar};
}

// An account set for the line's own rate wins over the record's general one, provided its code is
// not blank. Code and name are taken from the same place and never mixed.
Hesap satir_hesabi(const Json& k, const QString& anahtar) {
    const Json& sh = _al(k, "satir_hesaplari");
    if (sh.is_object()) {
        const auto it = sh.find(altyapi::ss(anahtar));
        if (it != sh.end()) {
            const QString kod = _metin(_al(*it, "kod")).trimmed();
            if (!kod.isEmpty()) return {kod, _metin(_al(*it, "ad")).trimmed()};
        }
    }
    return _hesap(k, "hesap");
}

// Negative amounts and those under half a hundredth count as no withholding, so callers need only
// test for more than 0.
double tevkif_tutari(const Json& kayit) {
    const Json& t = _al(kayit, "tevkifat");
    if (!t.is_object()) return 0.0;
    const double v = _yuvarla(_al(t, "tutar"));
    return v >= 0.005 ? v : 0.0;
}

QString tevkif_payi(const Json& kayit) { return _metin(_al(_al(kayit, "tevkifat"), "pay")).trimmed(); }

// Shares the withheld amount in proportion to each line's VAT, in the order of kdvler. The shares
// add up to the amount exactly after the correction on the last step.
std::vector<double> tevkif_paylari(double tevkif, const std::vector<double>& kdvler) {
    std::vector<double> l(kdvler.size(), 0.0);
    double toplam = 0;
    size_t en = 0;
    for (size_t i = 0; i < kdvler.size(); ++i) {
        toplam += kdvler[i];
        if (kdvler[i] > kdvler[en]) en = i;
    }
    // Avoids a division by zero, and also covers an empty list, for which l[en] would not exist.
    if (tevkif < 0.005 || toplam < 0.005) return l;
    double dagitilan = 0;
    for (size_t i = 0; i < kdvler.size(); ++i) {
        l[i] = yuvarla2(tevkif * kdvler[i] / toplam);
        dagitilan += l[i];
    }
    // The largest VAT takes the rounding rest, the first one among equals: 10.00 over three equal
    // lines gives 3.33 each, and the missing 0.01 makes the first 3.34.
    l[en] = yuvarla2(l[en] + tevkif - dagitilan);
    return l;
}

// Rate and VAT of each entry, unmerged. The result is absent when some VAT amount is unknown or
// negative, while an empty list means that no entry has a readable rate.
std::optional<std::vector<std::pair<double, double>>> kayit_kdv_kirilimi(const Json& kayit) {
    const std::vector<Json> girdiler = kdv_girdileri(kayit);
    const double brut = kayit_brut(kayit);
    std::vector<std::pair<double, double>> sonuc;
    for (const Json& e : girdiler) {
        const auto oran = oran_coz(_al(e, "oran"));
        if (!oran) continue;
        double kdv = 0;
        if (alan_oku(_al(e, "kdv"), kdv) != Alan::Sayi) {
            // Only a document with a single entry lets its VAT be worked out from the total, as in
            // kdv_satirlari.
            if (girdiler.size() == 1 && brut > 0)
                kdv = kdv_ayristir(brut, *oran).second;
            else
                return std::nullopt;
        }
        if (kdv < 0) return std::nullopt;
        sonuc.emplace_back(*oran, kdv);
    }
    return sonuc;
}

namespace {

// Looks up the VAT account for a rate key. An empty return means none is assigned; hesap is filled
// only if an entry for the key exists.
QString kdv_hesap_kodu(const Json& k, const QString& anahtar, Hesap* hesap = nullptr) {
    const Json& kh = _al(k, "kdv_hesaplar");
    if (!kh.is_object()) return {};
    const auto it = kh.find(altyapi::ss(anahtar));
    if (it == kh.end()) return {};
    const Hesap h{_metin(_al(*it, "kod")).trimmed(), _metin(_al(*it, "ad")).trimmed()};
    if (hesap) *hesap = h;
    return h.kod;
}

// Record tests in order; an empty reason means the record may enter.
QString kaydi_hazirla(const Json& k, SerbestHazirKayit& h) {
    const auto tarih = havuz_gunu(_al(k, "tarih"));
    if (!tarih) return QStringLiteral("tarih okunamadı — onay penceresinden girin");
    // h is filled while the tests run, so after a failure it is only partly set and must not be
    // used.
    h.kayit = k;
    h.tarih = *tarih;
    h.brut = kayit_brut(k);
    if (h.brut <= 0) return QStringLiteral("tutar 0,00 — fişe yazılacak bir şey yok");
    QString yon = _metin(_al(k, "yon")).trimmed();
    // A record without a direction counts as an expense; an unknown word is refused.
    if (yon.isEmpty()) yon = QStringLiteral("gider");
    if (yon != QStringLiteral("gider") && yon != QStringLiteral("gelir")) return QStringLiteral("yön tanınmadı: %1").arg(yon);
    h.yon = yon;
    auto [satirlar, sorunlar] = kayit_satirlari(k);
    // Only the first problem is given as the reason, so the order in which kayit_satirlari
    // collects them decides what the user sees.
    if (!sorunlar.isEmpty()) return sorunlar.first();
    h.satirlar = satirlar;
    h.karsi = _hesap(k, "karsi");
    // The counter account is needed as much as the line accounts, and one missing account is
    // enough to hold the record back.
    bool hesapsiz = h.karsi.kod.isEmpty();
    for (const ListeSatiri& s : h.satirlar) {
        const Hesap hs = satir_hesabi(k, s.anahtar);
        if (hs.kod.isEmpty()) hesapsiz = true;
        // One entry per line in the same order. The booking step and the totals in uret pair
        // hesaplar[i] with satirlar[i].
        h.hesaplar.emplace_back(s.anahtar, hs);
    }
    if (hesapsiz)
        return QStringLiteral("hesap atanmadı — TANIMLAR sekmesinde genel/özel tanım yazın ya da satırları işaretleyip "
                              "'İşaretlileri Tanımla…' deyin");
    // Collects all rates without an account, so the message names them together, for example
    // "10/20".
    QStringList eksik;
    for (const ListeSatiri& s : h.satirlar) {
        // A line without VAT needs no VAT account. This includes the single line of a record that
        // is not split.
        if (s.kdv == 0.0) continue;
        Hesap kh;
        if (kdv_hesap_kodu(k, s.anahtar, &kh).isEmpty())
            eksik << s.anahtar;
        else
            h.kdv_hesaplari.emplace_back(s.anahtar, kh);
        h.kirilim.emplace_back(s.oran.value_or(0.0), s.kdv);
    }
    if (!eksik.isEmpty())
        return QStringLiteral("%%1 için KDV hesabı çözülmedi — FATURA menüsündeki 'KDV Tanımları…' penceresinden oranın "
                              "hesabını tanımlayın")
            .arg(eksik.join(u'/'));
    // Withheld VAT: of the document's VAT, per line; an expense document needs the account it
    // is booked to.
    if (const double tevkif = tevkif_tutari(k); tevkif > 0) {
        std::vector<double> kdvler;
        double kdv = 0;
        for (const ListeSatiri& s : h.satirlar) {
            kdvler.push_back(s.kdv);
            kdv += s.kdv;
        }
        // Half a hundredth of slack keeps the rounding of the summed VAT from rejecting a fully
        // withheld document.
        if (tevkif > yuvarla2(kdv) + 0.005)
            return QStringLiteral("tevkif edilen KDV (%1) belgenin KDV'sini (%2) aşıyor — kaydı düzeltin").arg(para(tevkif), para(yuvarla2(kdv)));
        h.tevkif = tevkif;
        h.tevkif_paylari = tevkif_paylari(tevkif, kdvler);
        // An income document needs no withholding account, as its VAT row is simply reduced; its
        // tevkifat_hesabi stays empty.
        if (yon == QStringLiteral("gider")) {
            h.tevkifat_hesabi = _hesap(k, "tevkifat_hesabi");
            if (h.tevkifat_hesabi.kod.isEmpty())
                return QStringLiteral("tevkif edilen KDV %1 TL için hesap yok — FATURA › Fiş Tanımları'ndan 360 tevkifat hesabını "
                                      "seçin")
                    .arg(para(tevkif));
        }
    }
    return {};
}

// Checks each account the record would be booked to: it has to exist in the plan, be a leaf, and
// not be one that tdhp_ihlalleri reports. The first failure is returned, and an empty text means
// the record may be booked.
QString hesap_denetle(const SerbestHazirKayit& h, const Plan& plan, const Json& banka_genel) {
    QStringList kodlar;
    for (const auto& [a, hs] : h.hesaplar) kodlar << hs.kod;
    kodlar << h.karsi.kod;
    for (const auto& [a, hs] : h.kdv_hesaplari) kodlar << hs.kod;
    // Set only for expense documents with withheld VAT; an empty code would fail the plan check.
    if (!h.tevkifat_hesabi.kod.isEmpty()) kodlar << h.tevkifat_hesabi.kod;
    for (const QString& kod : kodlar) {
        if (!plan.contains(kod)) return QStringLiteral("%1 hesap planında YOK").arg(kod);
        if (!fis_ortak::yaprak_mi(plan, kod)) return QStringLiteral("%1 BAŞLIK hesap (altında kırılım var)").arg(kod);
    }
    const auto ihlaller = fis_ortak::tdhp_ihlalleri(kodlar, banka_genel);
    if (!ihlaller.isEmpty()) {
        const auto& i = ihlaller.first();
        const QString yerine = i.yerine.trimmed().isEmpty() ? QStringLiteral("7'li karşılığını seçin") : i.yerine;
        return QStringLiteral("TDHP: %1 hesabına fişten doğrudan yazılamaz — %2").arg(i.kod, yerine);
    }
    return {};
}

} // namespace

// An empty result means nothing stored or computed holds the draft back. The filled h is thrown
// away, and the account plan is not consulted here.
QString taslak_sebebi(const Json& kayit) {
    // The problems the core stored with the record (what the document or its list says).
    if (const Json& s = _al(kayit, "sorunlar"); s.is_array())
        for (const Json& m : s)
            if (const QString t = _metin(m).trimmed(); !t.isEmpty()) return t;
    SerbestHazirKayit h;
    return kaydi_hazirla(kayit, h);
}

// Groups the drafts by reason in first-seen order, so a reason shared by many documents is printed
// once with their numbers.
QString taslak_sebepleri(const std::vector<std::pair<Json, QString>>& taslaklar) {
    QList<QPair<QString, QStringList>> gruplar;
    for (const auto& [k, sebep] : taslaklar) {
        if (sebep.isEmpty()) continue;
        const QString belge = _metin(_al(k, "belge_no")).trimmed();
        // A record without a document number is named by its record number.
        const QString ad = !belge.isEmpty() ? belge : QStringLiteral("kayıt %1").arg(fis_ortak::kayit_no(k));
        auto it = std::find_if(gruplar.begin(), gruplar.end(), [&](const auto& g) { return g.first == sebep; });
        if (it == gruplar.end()) gruplar.append({sebep, {ad}});
        else it->second << ad;
    }
    QStringList p;
    for (const auto& [sebep, adlar] : gruplar) {
        QStringList ilk = adlar.mid(0, 5);
        // With seven documents the first five are listed, followed by "… (2 belge daha)".
        if (adlar.size() > 5) ilk << QStringLiteral("… (%1 belge daha)").arg(adlar.size() - 5);
        p << QStringLiteral("belge %1: %2").arg(ilk.join(QStringLiteral(", ")), sebep);
    }
    return p.join(QStringLiteral("; "));
}

// Runs in a fixed order: plan and rules, record selection, preparation, account check, booking,
// summary, workbook. The file is written last, so a stop in an earlier step leaves no new
// workbook.
SerbestUretSonucu uret(const QString& firma) {
    SerbestUretSonucu u;
    u.dizin = fis_ortak::firma_dizini(firma);
    if (!QFileInfo(u.dizin).isDir()) durdur({QStringLiteral("HATA: Firma klasörü yok: %1").arg(u.dizin)});
    u.plan = fis_ortak::plan_oku(u.dizin);
    const Json banka_genel = fis_ortak::json_oku(fis_ortak::GENEL_KURAL());
    SerbestKunye& kn = u.kunye;

    // Record selection.
    const QString havuz = QDir(u.dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + KAYIT_DOSYASI);
    std::vector<Json> taslaklar;
    // Besides the approved records this fills the archive and draft counts in the summary, which
    // the stop message below uses.
    const std::vector<Json> adaylar = fis_ortak::onaylilari_sec(kayitlari_oku(u.dizin), kn.arsivli, kn.taslak_sayisi, &taslaklar);
    for (const Json& k : taslaklar) kn.taslaklar.emplace_back(k, taslak_sebebi(k));
    if (adaylar.empty()) {
        const QString ek = kn.arsivli > 0 ? QStringLiteral(" · %1 kayıt Geçmiş'te — onlar önceki fişlere girdi").arg(kn.arsivli)
                                          : QString();
        QStringList satirlar{QStringLiteral("HATA: Fişe girecek onaylı kayıt yok — fiş üretilemez."),
                             // The pool named within the company, as the user knows it.
                             QStringLiteral("  Havuz: %1 (%2 taslak bekliyor%3)")
                                 .arg(QDir::toNativeSeparators(altyapi::firmadaki_yol(havuz)), QString::number(kn.taslak_sayisi), ek)};
        // A draft held back by a missing account or a problem says which, not only that it waits.
        if (const QString s = taslak_sebepleri(kn.taslaklar); !s.isEmpty()) satirlar << QStringLiteral("  Taslakların sebebi: ") + s;
        satirlar << QStringLiteral("SERBEST FİŞ sekmesinden belge ekleyin; hesapları TANIMLAR sekmesinden (genel / özel tanım) ya "
                                   "da satırları işaretleyip 'İşaretlileri Tanımla…' ile verin — fişe yalnız hesabı tamamlanmış "
                                   "kayıtlar girer.");
        durdur(satirlar);
    }
    // Preparation and account check are separate passes, so a stop can tell records that could not
    // be turned into lines from records whose accounts failed.
    std::vector<SerbestHazirKayit> hazir;
    for (const Json& k : adaylar) {
        SerbestHazirKayit h;
        const QString sebep = kaydi_hazirla(k, h);
        if (sebep.isEmpty())
            hazir.push_back(std::move(h));
        else
            u.atlanan.emplace_back(k, sebep);
    }
    auto sebepler = [&](const QString& ilk) { fis_ortak::atlananlarla_durdur(ilk, u.atlanan); };
    if (hazir.empty())
        sebepler(QStringLiteral("HATA: Onaylı kayıtların hiçbiri fişe çevrilemedi (%1 kayıt atlandı).").arg(u.atlanan.size()));
    for (SerbestHazirKayit& h : hazir) {
        const QString sebep = hesap_denetle(h, u.plan, banka_genel);
        if (sebep.isEmpty())
            u.kayitlar.push_back(std::move(h));
        else
            u.atlanan.emplace_back(h.kayit, sebep);
    }
    if (u.kayitlar.empty()) sebepler(QStringLiteral("HATA: Kayıtların hesapları doğrulamadan geçemedi."));

    // Grouping and numbering.
    auto blok = [&](SerbestHazirKayit& h) {
        // The number is cut to 40 characters for the voucher; the duplicate check further down
        // compares the full number.
        h.evrak_no = _metin(_al(h.kayit, "belge_no")).trimmed().left(40);
        std::vector<FisSatiri> b;
        QStringList parcalar;
        // Empty parts are left out, which avoids double spaces in the row text.
        for (const QString& p : {tur_etiketi(_metin(_al(h.kayit, "tur"))), h.evrak_no, _metin(_al(h.kayit, "satici")).trimmed()})
            if (!p.isEmpty()) parcalar << p;
        const QString detay = parcalar.join(u' ').left(250);
        // A return keeps its direction's accounts and books them on the other sides.
        const bool iade = _al(h.kayit, "iade").is_boolean() && _al(h.kayit, "iade").get<bool>();
        // True when base and VAT go to the debit side: an expense that is no return, or an income
        // that is one. The name covers both cases.
        const bool gider = (h.yon == QStringLiteral("gider")) != iade;
        auto satir = [&](const QString& kod, double tutar, bool borc) {
            b.push_back(fis_ortak::fis_satiri(h, kod, detay, borc ? tutar : 0.0, borc ? 0.0 : tutar));
        };
        // Lines of different rates that share an account become one row, kept in first-seen order.
        std::vector<std::pair<QString, double>> tutarlar;
        for (size_t i = 0; i < h.satirlar.size(); ++i) {
            const QString& kod = h.hesaplar[i].second.kod;
            auto it = std::find_if(tutarlar.begin(), tutarlar.end(), [&](const auto& p) { return p.first == kod; });
            if (it == tutarlar.end())
                tutarlar.emplace_back(kod, h.satirlar[i].net);
            else
                it->second = yuvarla2(it->second + h.satirlar[i].net);
        }
        for (const auto& [kod, tutar] : tutarlar)
            if (tutar != 0.0) satir(kod, tutar, gider);
        // Withheld VAT: an expense document deducts its whole VAT and owes the withheld part to
        // the tax office on the withholding account; an income document books the VAT it
        // charged, its VAT less the withheld part. The counter account takes what is paid.
        const bool gelir_belgesi = h.yon == QStringLiteral("gelir");
        // VAT gets a row per rate, even where two rates share an account.
        for (size_t i = 0; i < h.satirlar.size(); ++i) {
            const ListeSatiri& s = h.satirlar[i];
            const double tevkif = i < h.tevkif_paylari.size() ? h.tevkif_paylari[i] : 0.0;
            // For an income document with VAT 20 and 10 withheld, 10 is booked. A line whose VAT
            // is fully withheld gets no row.
            const double kdv = gelir_belgesi ? yuvarla2(s.kdv - tevkif) : s.kdv;
            if (kdv == 0.0) continue;
            for (const auto& [a, kh] : h.kdv_hesaplari)
                if (a == s.anahtar) { satir(kh.kod, kdv, gider); break; }
        }
        if (h.tevkif > 0 && !gelir_belgesi) satir(h.tevkifat_hesabi.kod, h.tevkif, !gider);
        // Closes the entry. For an expense of 100 + 20 with 10 withheld, the debits are 100 and 20
        // and the credits 10 and 110. As income, the credits are 100 and 10 against a debit of
        // 110.
        satir(h.karsi.kod, yuvarla2(h.brut - h.tevkif), !gider);
        return b;
    };

    // Has to run before the summary below, which reads the evrak_no that the booking step sets on
    // each record.
    const QList<QDate> tarihler = fis_ortak::aylik_fislere_dagit(
        u.kayitlar, FIS_EK, FIS_DETAY_SINIRI,
        [](const QDate& referans) -> QString { return fis_ortak::AY_ADLARI().at(referans.month() - 1) + QStringLiteral(" SERBEST FİŞ"); },
        blok, u.satirlar, kn.bolunen);

    // Run facts.
    u.fis_nolar = fis_ortak::fis_nolari(u.satirlar);
    // Date and number together identify a document. A repeated pair only adds a warning, and both
    // records stay in the voucher.
    std::set<std::pair<QDate, QString>> belgeler;
    for (const SerbestHazirKayit& h : u.kayitlar) {
        kn.kayit_nolar.push_back(kayit_no(h.kayit));
        if (h.evrak_no.isEmpty()) ++kn.evraksiz;
        const QString belge_no = _metin(_al(h.kayit, "belge_no")).trimmed();
        if (!belge_no.isEmpty() && !belgeler.insert({h.tarih, belge_no}).second)
            kn.mukerrer << QStringLiteral("%1 tarihli %2 numaralı belge İKİ KEZ fişe girdi — biri mükerrer olabilir, kayıtları "
                                          "gözden geçirin.")
                               .arg(tarih_metni(h.tarih), belge_no);
        // Counts a record once per account, even if several of its lines use it, while the net of
        // each line is added.
        std::set<QString> kullanilan;
        for (size_t i = 0; i < h.satirlar.size(); ++i) {
            const Hesap& hs = h.hesaplar[i].second;
            auto it = kn.hesap_dagilim.find(hs.kod);
            // A new account starts at zero with the name from the record that used it first.
            if (it == kn.hesap_dagilim.end()) it = kn.hesap_dagilim.emplace(hs.kod, HesapDagilimi{hs.ad, 0, 0}).first;
            it->second.net = yuvarla2(it->second.net + h.satirlar[i].net);
            if (kullanilan.insert(hs.kod).second) it->second.adet += 1;
        }
        // Holds only lines with VAT, at the full amount before any withholding.
        for (const auto& [oran, kdv] : h.kirilim) kn.kdv_dagilim[oran] = yuvarla2(kn.kdv_dagilim[oran] + kdv);
    }

    // Workbook.
    u.donem = donem_etiketi(tarihler);
    u.cikti = fis_ortak::fis_dosyasini_uret(u.dizin, firma, CIKTI_TABANI, u.donem, u.satirlar, BELGE_TURU);
    return u;
}

} // namespace serbest_fis_aktarim
