#include "Cekirdek/fatura/fatura_excel.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/dis_kitap.h"
#include "Altyapi/para.h"
#include "Altyapi/tablo_tutari.h"
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/yol_korumasi.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace cekirdek::fatura_excel {

using altyapi::qs;
using altyapi::ss;

namespace {

// Values looked at to decide a column's type.
constexpr int TUR_ORNEGI = 60;
// Rows below an empty header cell in which a value keeps its column.
constexpr int BOS_BASLIK_ALTI = 19;
// Longer texts are no header cells; labels proposed by the AI are cut to this.
constexpr int BASLIK_KAR = 60;

const QString SUTUN_ONEKI = QStringLiteral("Sütun ");

struct Ipucu {
    QStringList guclu;
    QStringList zayif;
};

// A title as the hints compare it, and every hint as well: folded (`altyapi::baslik_katla`: the
// Turkish letters whatever their case, blanks and line breaks), "/", "_" and "." as blanks,
// blanks collapsed.
QString baslik_normal(const QString& baslik) {
    QString s = altyapi::baslik_katla(baslik);
    for (QChar& c : s)
        if (c == u'/' || c == u'_' || c == u'.' || c == u'(' || c == u')') c = u' ';
    return s.simplified();
}

// The header hints of the fixed fields, folded as the titles are (`baslik_normal`). A scenario
// column ("Senaryo": TEMELFATURA, TICARIFATURA) is no type column: its values are no invoice types.
const QHash<QString, Ipucu>& IPUCLARI() {
    static const QHash<QString, Ipucu> h = [] {
        auto katli = [](const QStringList& l) {
            QStringList s;
            for (const QString& m : l) s << baslik_normal(m);
            s.removeDuplicates();
            return s;
        };
        QHash<QString, Ipucu> m;
        for (const auto& [alan, ipucu] : _ipucu_tablosu()) m.insert(alan, {katli(ipucu.first), katli(ipucu.second)});
        return m;
    }();
    return h;
}

const QSet<QString>& TOPLAM_ETIKETLERI() {
    static const QSet<QString> s = [] {
        QSet<QString> k;
        for (const char* m : {"toplam", "genel toplam", "ara toplam", "toplamlar", "total", "grand total", "sum",
                              "yekun", "yekün"})
            k.insert(_kucuk(QString::fromUtf8(m)));
        return k;
    }();
    return s;
}

QString bosluklari_topla(QString s) { return s.simplified(); }

// Whether `ipucu` begins a word of the normalised title.
bool kelime_basinda(const QString& baslik, const QString& ipucu) {
    if (ipucu.isEmpty()) return false;
    for (qsizetype i = baslik.indexOf(ipucu); i >= 0; i = baslik.indexOf(ipucu, i + 1))
        if (i == 0 || baslik.at(i - 1) == u' ') return true;
    return false;
}

bool toplam_etiketi_mi(const QString& metin) {
    QString s = _kucuk(metin);
    s.replace(u':', u' ');
    if (TOPLAM_ETIKETLERI().contains(bosluklari_topla(s))) return true;
    // A subtotal: words before the total word ("Ağustos 2026 Toplamı", "Eylül Ayı Toplamı",
    // "ALFA LTD Toplamı", "Mart Toplam"). A name such as "Toplam Gıda" is none.
    static const QRegularExpression ara(QStringLiteral("^\\S.* (?:TOPLAM|TOPLAMI|TOPLAMLARI|YEKUN)$"));
    if (ara.match(altyapi::baslik_katla(QString(metin).replace(u':', u' '))).hasMatch()) return true;
    // The total word first and what it sums after a mark: "Toplam: ALFA LTD", "Ara Toplam - ALFA
    // LTD", "TOPLAM (BETA AŞ)", "ALFA LTD Toplamı (2 fatura)". A name such as "Toplam Gıda" has no mark.
    static const QRegularExpression once(QStringLiteral("^(?:ARA |GENEL )?(?:TOPLAM|TOPLAMI|YEKUN) *[:(\\-\u2013\u2014]"));
    static const QRegularExpression sonra(QStringLiteral("^\\S.* (?:TOPLAM|TOPLAMI|TOPLAMLARI|YEKUN) *\\("));
    const QString k = altyapi::baslik_katla(metin);
    return once.match(k).hasMatch() || sonra.match(k).hasMatch();
}

bool dolu_mu(const HucreDegeri& h) { return !_metin(h).isEmpty(); }

// The vote of one text on the decimal separator: "tr", "en" or nothing.
QString ayrac_oyu(const QString& metin) {
    const std::optional<altyapi::Ondalik> o = altyapi::ondalik_kaniti(metin.trimmed());
    if (!o) return {};
    return *o == altyapi::Ondalik::Nokta ? AYRAC_EN : AYRAC_TR;
}

QString grup_ayrac(int n) {
    QString s = QString::number(n);
    for (qsizetype i = s.size() - 3; i > 0; i -= 3) s.insert(i, u'.');
    return s;
}

// ---- Reading -------------------------------------------------------------------------------------

[[noreturn]] void okuma_hatasi(const QString& yol, const altyapi::DosyaHatasi& h) {
    const QString ad = QFileInfo(yol).fileName();
    switch (h.tur) {
    case altyapi::DosyaHatasi::Tur::DosyaYok:
        throw FaturaExcelHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(ad));
    case altyapi::DosyaHatasi::Tur::Acilamadi:
    case altyapi::DosyaHatasi::Tur::Tutuluyor:
        throw FaturaExcelHatasi(
            QStringLiteral("Dosya başka bir programda açık görünüyor (Excel?). Kapatıp yeniden deneyin: %1").arg(ad));
    default:
        throw FaturaExcelHatasi(QStringLiteral("Excel dosyası okunamadı (%1): %2").arg(ad, h.cumle()));
    }
}

void dosya_sart(const QString& yol) {
    const QFileInfo fi(yol);
    const QString ad = fi.fileName();
    if (!fi.exists()) throw FaturaExcelHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(ad));
    if (!altyapi::duz_dosya_mi(yol))
        throw FaturaExcelHatasi(QStringLiteral("Excel dosyası okunamadı (%1): %2").arg(ad, QStringLiteral("bu bir dosya değil.")));
    try {
        altyapi::okunabilir_sart(yol);
    } catch (const altyapi::AcikDosyaHatasi&) {
        okuma_hatasi(yol, altyapi::DosyaHatasi{altyapi::DosyaHatasi::Tur::Tutuluyor, yol, {}});
    }
}

int sayfa_sirasi(const QStringList& adlar, const QString& sayfa) {
    if (!sayfa.isEmpty())
        if (const qsizetype i = adlar.indexOf(sayfa); i >= 0) return int(i);
    return 0;
}

// The rows of sheet `i` (at most `en_fazla`, `kesik` when it held more).
Satirlar sayfa_satirlari(const QString& yol, const std::optional<altyapi::XlsKitap>& xls,
                         const std::optional<altyapi::XlsxKitap>& xlsx, int i, int en_fazla, bool& kesik) {
    Satirlar l;
    kesik = false;
    if (xls) {
        auto s = xls->sayfa(i, altyapi::XlsKitap::Tarihler::Tarih);
        if (!s) okuma_hatasi(yol, s.hata());
        l = std::move(s->satirlar);
        if (l.size() > size_t(en_fazla)) {
            l.resize(size_t(en_fazla));
            kesik = true;
        }
        return l;
    }
    const altyapi::Durum d = xlsx->sayfa_tara_kes(
        i,
        [&](int no, altyapi::XlsxSatiri&& satir) {
            if (no >= en_fazla) {
                kesik = true;
                return false;
            }
            // Rows without a value are not handed over: they stay as empty rows in their place.
            if (size_t(no) > l.size()) l.resize(size_t(no));
            l.push_back(std::move(satir));
            return true;
        },
        0, [&](qsizetype) {
            l.clear();
            kesik = false;
        });
    if (!d) okuma_hatasi(yol, d.hata());
    return l;
}

KitapOkumasi oku(const QString& yol, const QString& sayfa, int sinir, bool satirlar_da) {
    dosya_sart(yol);
    // The file is what its first bytes say: an XLSX named .xls, an .xls named .xlsx; an HTML
    // page or a CSV text saved as .xls is said to be one.
    const std::optional<altyapi::IcerikTuru> tur = altyapi::dosya_icerigi(yol);
    if (tur && !altyapi::calisma_kitabi_mi(*tur))
        throw FaturaExcelHatasi(QStringLiteral("%1: %2.").arg(QFileInfo(yol).fileName(), altyapi::excel_degil_cumlesi(*tur)));
    const bool eski = tur ? *tur == altyapi::IcerikTuru::Xls : yol.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive);
    KitapOkumasi o;
    const int en_fazla = std::max(sinir, 0);
    std::optional<altyapi::XlsKitap> xls;
    std::optional<altyapi::XlsxKitap> xlsx;
    if (eski) {
        // One row more than the limit tells whether the sheet goes on.
        auto k = altyapi::XlsKitap::ac(yol, satirlar_da ? en_fazla + 1 : 1);
        if (!k) okuma_hatasi(yol, k.hata());
        o.sayfalar = k->sayfa_adlari();
        xls.emplace(std::move(*k));
    } else {
        auto k = altyapi::XlsxKitap::ac(yol);
        if (!k) okuma_hatasi(yol, k.hata());
        o.sayfalar = k->sayfa_adlari();
        xlsx.emplace(std::move(*k));
    }
    if (o.sayfalar.isEmpty()) return o;
    // Unless a sheet is named, the sheet the workbook was saved on comes first.
    int i = sayfa_sirasi(o.sayfalar, sayfa);
    const int etkin = xls ? xls->etkin_sayfa() : xlsx->etkin_sayfa();
    if ((sayfa.isEmpty() || !o.sayfalar.contains(sayfa)) && etkin >= 0 && etkin < int(o.sayfalar.size())) i = etkin;
    o.sayfa = o.sayfalar.at(i);
    if (!satirlar_da) return o;
    o.satirlar = sayfa_satirlari(yol, xls, xlsx, i, eski ? en_fazla + 0 : en_fazla, o.kesik);
    // The sheet rule: a list on another sheet than the first is read and said; a sheet named by
    // the caller is read as it is.
    if (!sayfa.isEmpty() && o.sayfalar.contains(sayfa)) return o;
    if (liste_sayfasi_mi(o.satirlar)) return o;
    altyapi::BaslikliSayfa b;
    b.aranan << o.sayfa;
    for (int j = 0; j < int(o.sayfalar.size()); ++j) {
        if (j == i) continue;
        b.aranan << o.sayfalar.at(j);
        bool kesik = false;
        Satirlar l;
        try {
            l = sayfa_satirlari(yol, xls, xlsx, j, en_fazla, kesik);
        } catch (const FaturaExcelHatasi&) {
            continue;  // a sheet that cannot be read is passed over while another may hold the list
        }
        if (!liste_sayfasi_mi(l)) continue;
        o.sayfa = o.sayfalar.at(j);
        o.satirlar = std::move(l);
        o.kesik = kesik;
        altyapi::XlsxSayfa s;
        s.ad = o.sayfa;
        b.sayfa = std::move(s);
        b.indeks = j;
        o.bilgi = b.bilgi();
        return o;
    }
    if (o.sayfalar.size() > 1) o.aranan = b.aranan_sayfalar();
    return o;
}

// ---- Columns --------------------------------------------------------------------------------------

QList<HucreDegeri> sutun_degerleri(const Satirlar& satirlar, int sutun, int baslik) {
    QList<HucreDegeri> l;
    for (size_t i = size_t(baslik) + 1; i < satirlar.size(); ++i) {
        const HucreDegeri& h = satirlar[i][size_t(sutun)];
        if (dolu_mu(h)) l.append(h);
    }
    return l;
}

// A tax or ID number: 10 or 11 digits; with `sifirsiz`, also one kept in a number cell, which
// loses its leading zero.
bool kimlik_numarasi_mi(const HucreDegeri& h, bool sifirsiz) {
    static const QRegularExpression kimlik(QStringLiteral("^\\d{10,11}$"));
    const QString m = _metin(h);
    return kimlik.match(m).hasMatch() || (sifirsiz && h.sayi_mi() && m.size() == 9 && m.at(0) != u'-');
}

// The type of column `sutun` under header row `baslik`, with its separator. A column of tax
// numbers is text, never an amount.
QPair<QString, QString> sutun_turu(const Satirlar& satirlar, int sutun, int baslik) {
    const QList<HucreDegeri> degerler = sutun_degerleri(satirlar, sutun, baslik);
    if (degerler.isEmpty()) return {TUR_METIN, {}};
    const int n = int(std::min<qsizetype>(degerler.size(), TUR_ORNEGI));
    int tarih = 0, kimlik = 0;
    for (int i = 0; i < n; ++i) {
        if (!tarih_coz(degerler[i]).isEmpty()) ++tarih;
        if (kimlik_numarasi_mi(degerler[i], false)) ++kimlik;
    }
    if (2 * tarih > n) return {TUR_TARIH, {}};
    if (2 * kimlik > n) return {TUR_METIN, {}};
    const QString ayrac = sutun_ayraci(degerler);
    int sayi = 0;
    for (int i = 0; i < n; ++i)
        if (sayi_coz(degerler[i], ayrac)) ++sayi;
    if (2 * sayi > n) return {TUR_TUTAR, ayrac};
    return {TUR_METIN, {}};
}

// What a column's cells say of the roles a title alone cannot tell: -1 when they rule the field
// out, 1 when they fit it, 0 when they say nothing. An ETTN (a UUID) is no invoice number; a
// column of 10- or 11-digit numbers is the tax number, never the counterparty's name; scenario
// words (TEMELFATURA, TICARIFATURA) are no invoice type, type words (SATIS, IADE, TEVKIFAT) are.
int icerik_uyumu(const Satirlar& satirlar, const Sutun& s, int baslik, const QString& alan) {
    if (alan == QLatin1String("tarih")) return s.tur == TUR_TARIH ? 1 : 0;
    const QList<HucreDegeri> degerler = sutun_degerleri(satirlar, s.indis, baslik);
    const int n = int(std::min<qsizetype>(degerler.size(), TUR_ORNEGI));
    if (n == 0) return 0;
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    static const QSet<QString> senaryolar{"TEMELFATURA", "TICARIFATURA", "EARSIVFATURA", "KAMU", "IHRACAT",
                                          "YOLCUBERABERFATURA", "HKS", "ENERJI", "EARSIV", "TEMEL", "TICARI", "EFATURA"};
    static const QSet<QString> tipler{"SATIS", "IADE", "TEVKIFAT", "ISTISNA", "OZELMATRAH", "IHRACKAYITLI", "SGK",
                                      "KOMISYONCU", "HKSSATIS", "HKSKOMISYONCU", "KONAKLAMAVERGISI", "TEVKIFATIADE",
                                      "SARJ", "SARJANLIK", "ALIS", "YTBSATIS", "YTBISTISNA", "YTBIADE", "YTBTEVKIFAT"};
    int u = 0, k = 0, sen = 0, tip = 0;
    for (int i = 0; i < n; ++i) {
        const QString m = _metin(degerler[i]);
        if (uuid.match(m).hasMatch()) ++u;
        if (kimlik_numarasi_mi(degerler[i], true)) ++k;
        const QString w = altyapi::baslik_katla(m).remove(u' ').remove(u'_').remove(u'-');
        if (senaryolar.contains(w)) ++sen;
        if (tipler.contains(w)) ++tip;
    }
    const auto cogu = [&](int x) { return 2 * x > n; };
    if (alan == QLatin1String("fatura_no")) return cogu(u) ? -1 : 0;
    if (alan == QLatin1String("unvan")) return cogu(k) || cogu(u) ? -1 : 0;
    if (alan == QLatin1String("vkn")) return cogu(k) ? 1 : cogu(u) || cogu(sen) || cogu(tip) ? -1 : 0;
    if (alan == QLatin1String("fatura_tipi")) return cogu(tip) ? 1 : cogu(sen) || cogu(u) || cogu(k) ? -1 : 0;
    return 0;
}

// Whether the titles of a header row head a table rather than a label | value line ("Firma |
// DEMO A.Ş."): at least two of them name a fixed field. The fields are named by different cells.
bool tablo_basligi_mi(const QStringList& basliklar) {
    int alan = 0;
    for (const QString& m : basliklar) {
        if (m.isEmpty() || m.size() > BASLIK_KAR) continue;
        if (std::any_of(SABIT_KODLAR().begin(), SABIT_KODLAR().end(), [&](const QString& k) { return _ipucu_puani(m, k) > 0; }))
            ++alan;
    }
    return alan >= 2;
}

Sutun* indisli(QList<Sutun>& sutunlar, int indis) {
    for (Sutun& s : sutunlar)
        if (s.indis == indis) return &s;
    return nullptr;
}

QString adlari(const QStringList& kodlar) {
    QStringList l;
    for (const QString& k : kodlar) l << SABIT_ADLAR().value(k);
    return l.join(QStringLiteral(", "));
}

void eksikleri_not_et(Esleme& e) {
    const QStringList eksik = e.eksik_roller();
    if (!eksik.isEmpty())
        e.notlar << QStringLiteral("Bulunamayan sütun: %1 — önizlemede seçin.").arg(adlari(eksik));
}

// The AI's index as a whole number: null or missing gives -1; anything else that is no whole
// number gives nothing.
std::optional<qint64> tam_sayi(const Json& j) {
    if (j.is_null()) return -1;
    if (j.is_number_integer()) return j.get<qint64>();
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::abs(d) > 1e15) return std::nullopt;
        return qint64(std::trunc(d));
    }
    if (j.is_string()) {
        bool tamam = false;
        const qint64 v = qs(j.get<std::string>()).trimmed().toLongLong(&tamam);
        if (tamam) return v;
    }
    return std::nullopt;
}

bool dip_toplam_mi(const Satir& satir, const Esleme& e) {
    const std::optional<Sutun> unvan = e.rol_sutunu(QStringLiteral("unvan"));
    const std::optional<Sutun> no = e.rol_sutunu(QStringLiteral("fatura_no"));
    const std::optional<Sutun> tarih = e.rol_sutunu(QStringLiteral("tarih"));
    if (!unvan && !no && !tarih) return false;
    // A row labelled as a total is one with or without a date; an unlabelled one only without.
    // A total label in the number column makes the row a total whatever stands beside it (a
    // seller-sorted list writes the seller's name and tax number on its subtotal): no invoice is
    // numbered "Ara Toplam".
    if (no && toplam_etiketi_mi(_metin(satir[size_t(no->indis)]))) {
        for (const Sutun& s : e.sutunlar)
            if (s.rol.isEmpty() && s.tur == TUR_TUTAR && dolu_mu(satir[size_t(s.indis)])) return true;
        return false;
    }
    bool etiketli = false;
    for (const Sutun& s : e.sutunlar) {
        if (s.rol != QLatin1String("unvan") && s.rol != QLatin1String("fatura_no")) continue;
        const QString m = _metin(satir[size_t(s.indis)]);
        if (m.isEmpty()) continue;
        if (!toplam_etiketi_mi(m)) return false;
        etiketli = true;
    }
    if (!etiketli && tarih && dolu_mu(satir[size_t(tarih->indis)])) return false;
    for (const Sutun& s : e.sutunlar)
        if (s.rol.isEmpty() && s.tur == TUR_TUTAR && dolu_mu(satir[size_t(s.indis)])) return true;
    return false;
}

// ---- Two-level headers ------------------------------------------------------------------------
//
// Some integrators write a header of two rows: group cells merged across the columns they head
// ("Satıcı" over Unvanı and VKN, "KDV %20" over Matrah and KDV) and cells merged down the two
// rows (Fatura No). In the values a merged cell leaves its text in its first cell and nothing
// in the others, so a group row is a row of titles whose group cells stand over two or more
// sub-titles with nothing beside them in their own row.

// A cell that reads as a title: text that is neither a number nor a date, and not too long.
bool baslik_hucresi_mi(const HucreDegeri& h) {
    if (!h.metin_mi()) return false;
    const QString m = _metin(h);
    return !m.isEmpty() && m.size() <= BASLIK_KAR && tarih_coz(h).isEmpty() && !sayi_coz(h, AYRAC_TR) &&
           !sayi_coz(h, AYRAC_EN);
}

// A row of at least two filled cells, every one a title.
bool baslik_dizisi_mi(const Satir& satir) {
    int n = 0;
    for (const auto& [sutun, h] : satir.dolu_hucreler()) {
        if (!dolu_mu(h)) continue;
        if (!baslik_hucresi_mi(h)) return false;
        ++n;
    }
    return n >= 2;
}

// Whether row `g` is the group row of a two-level header whose sub-titles stand in row g + 1:
// both are rows of titles with rows after them, at least one group cell spans two or more
// sub-titles, and besides it the row holds another group or a cell merged down (nothing under
// it). A report title merged over the whole table is one cell alone and is no group row.
bool grup_satiri_mi(const Satirlar& satirlar, int g) {
    if (g < 0 || size_t(g) + 2 >= satirlar.size()) return false;
    const Satir& ust = satirlar[size_t(g)];
    const Satir& alt = satirlar[size_t(g) + 1];
    if (!baslik_dizisi_mi(ust) || !baslik_dizisi_mi(alt)) return false;
    int grup = 0, dikey = 0;
    for (const auto& [sutun, h] : ust.dolu_hucreler()) {
        if (!dolu_mu(h)) continue;
        // "Firma: DEMO", "Dönem: 03.2026": a report line's label and value, never a group title.
        if (_metin(h).contains(u':')) return false;
        if (!dolu_mu(alt[sutun])) ++dikey;
        else if (!dolu_mu(ust[sutun + 1]) && dolu_mu(alt[sutun + 1])) ++grup;
    }
    // One or two cells standing over a full row of titles are a report's title line: a group
    // row either has a cell merged down beside its groups or heads three groups or more.
    return grup >= 1 && grup + dikey >= 2 && (dikey >= 1 || grup >= 3);
}

// The title of column `c` of the header row `h` below the group row `h - 1`: "<group>
// <sub-title>" under a group cell, the group's own text for a cell merged down, the sub-title
// alone where no group stands over it.
QString iki_katli_baslik(const Satirlar& satirlar, int h, int c) {
    const Satir& ust = satirlar[size_t(h) - 1];
    const Satir& alt = satirlar[size_t(h)];
    const QString altta = _metin(alt[size_t(c)]);
    int k = c;
    while (k >= 0 && !dolu_mu(ust[size_t(k)])) {
        // A group spans only columns that carry a sub-title of their own.
        if (!dolu_mu(alt[size_t(k)])) return altta;
        --k;
    }
    if (k < 0) return altta;
    const QString grup = _metin(ust[size_t(k)]);
    if (k < c && !dolu_mu(alt[size_t(k)])) return altta;  // the cell at k is merged down, not a group
    if (altta.isEmpty()) return grup;
    if (_kucuk(altta) == _kucuk(grup)) return altta;
    return grup + u' ' + altta;
}

// The header row of a table: the row below a group row.
int grup_alti(const Satirlar& satirlar, int h) { return grup_satiri_mi(satirlar, h) ? h + 1 : h; }

// The title of every column of header row `h`, joined with the group row above it; a cell
// merged down the two rows may stand right of the last sub-title.
QStringList baslik_metinleri(const Satirlar& satirlar, int h) {
    QStringList l;
    if (h < 0 || size_t(h) >= satirlar.size()) return l;
    const Satir& b = satirlar[size_t(h)];
    const bool iki_katli = h > 0 && grup_satiri_mi(satirlar, h - 1);
    const int genislik = int(iki_katli ? std::max(b.size(), satirlar[size_t(h) - 1].size()) : b.size());
    for (int c = 0; c < genislik; ++c) l << (iki_katli ? iki_katli_baslik(satirlar, h, c) : _metin(b[size_t(c)]));
    return l;
}

// The note of a mapping read under a two-level header, with its first joined title.
void iki_katli_not_et(Esleme& e, const Satirlar& satirlar) {
    if (e.baslik_satiri < 1 || !grup_satiri_mi(satirlar, e.baslik_satiri - 1)) return;
    for (const Sutun& s : e.sutunlar) {
        const QString alt = _metin(satirlar[size_t(e.baslik_satiri)][size_t(s.indis)]);
        if (!alt.isEmpty() && s.baslik != alt) {
            e.notlar << QStringLiteral("Başlık iki satırlı: üst satırdaki grup adları alt başlıkların önüne eklendi (ör. %1).")
                            .arg(s.baslik);
            return;
        }
    }
}

// A row that repeats titles instead of holding an invoice: titles only (no date, no number),
// two or more of them header words or the title of their own column.
bool baslik_tekrari_mi(const Satir& satir, const Esleme& e) {
    if (!baslik_dizisi_mi(satir)) return false;
    static const QStringList kelimeler{QStringLiteral("matrah"), QStringLiteral("kdv"), QStringLiteral("tutar"),
                                       QStringLiteral("toplam"), QStringLiteral("vergi")};
    int n = 0;
    for (const auto& [sutun, h] : satir.dolu_hucreler()) {
        const QString m = _metin(h);
        if (m.isEmpty()) continue;
        const QString k = _kucuk(m);
        bool baslik = std::any_of(kelimeler.begin(), kelimeler.end(), [&](const QString& w) { return k.contains(w); });
        for (const QString& alan : SABIT_KODLAR())
            if (!baslik && _ipucu_puani(m, alan) == 2) baslik = true;
        for (const Sutun& s : e.sutunlar)
            if (!baslik && s.indis == int(sutun) && _kucuk(s.baslik) == k) baslik = true;
        if (baslik) ++n;
    }
    return n >= 2;
}

} // namespace

// ---- Fixed fields ------------------------------------------------------------------------------

const QList<SabitAlan>& SABIT_ALANLAR() {
    static const QList<SabitAlan> l{{QStringLiteral("unvan"), QStringLiteral("Ünvanı/Adı Soyadı")},
                                    {QStringLiteral("vkn"), QStringLiteral("Vkn/Tckn")},
                                    {QStringLiteral("fatura_tipi"), QStringLiteral("Fatura Tipi")},
                                    {QStringLiteral("tarih"), QStringLiteral("Fatura Tarihi")},
                                    {QStringLiteral("fatura_no"), QStringLiteral("Fatura No.")}};
    return l;
}

const QStringList& SABIT_KODLAR() {
    static const QStringList l = [] {
        QStringList k;
        for (const SabitAlan& a : SABIT_ALANLAR()) k << a.kod;
        return k;
    }();
    return l;
}

const QHash<QString, QString>& SABIT_ADLAR() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const SabitAlan& a : SABIT_ALANLAR()) m.insert(a.kod, a.ad);
        return m;
    }();
    return h;
}

// ---- Mapping --------------------------------------------------------------------------------------

std::optional<Sutun> Esleme::rol_sutunu(const QString& rol) const {
    for (const Sutun& s : sutunlar)
        if (s.rol == rol) return s;
    return std::nullopt;
}

QList<Sutun> Esleme::dinamik() const {
    QList<Sutun> l;
    for (const Sutun& s : sutunlar)
        if (s.rol.isEmpty()) l.append(s);
    return l;
}

QStringList Esleme::eksik_roller() const {
    QStringList l;
    for (const QString& k : SABIT_KODLAR())
        if (!rol_sutunu(k)) l << k;
    return l;
}

// ---- Reading ---------------------------------------------------------------------------------------

QStringList sayfalar(const QString& yol) { return oku(yol, {}, 0, false).sayfalar; }

Satirlar satirlar(const QString& yol, const QString& sayfa, int sinir, bool* kesik) {
    KitapOkumasi o = oku(yol, sayfa, sinir, true);
    if (kesik) *kesik = o.kesik;
    return std::move(o.satirlar);
}

namespace {

// A header's titles as compared between sheets: folded, the empty ones at the end dropped.
QStringList karsilastirilan(const Satirlar& satirlar, int h) {
    QStringList l;
    for (const QString& b : baslik_metinleri(satirlar, h)) l << baslik_normal(b);
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

// Whether a sheet without a header holds rows of the list: a row as full as half the list's
// header (three cells at least) with a date where the list has its date column and two amounts
// or more, as an invoice row has; a label | value line ("Rapor Tarihi | 01.04.2026") is none.
bool basliksiz_devam_mi(const Satirlar& satirlar, int tarih_sutunu, int genislik) {
    if (tarih_sutunu < 0) return false;
    for (const Satir& s : satirlar) {
        if (_dolu(s) < std::max(3, genislik / 2) || tarih_coz(s[size_t(tarih_sutunu)]).isEmpty()) continue;
        int tutar = 0;
        for (const auto& [sutun, h] : s.dolu_hucreler())
            if (int(sutun) != tarih_sutunu && h.sayi_mi() && !kimlik_numarasi_mi(h, true)) ++tutar;
        if (tutar >= 2) return true;
    }
    return false;
}

} // namespace

KitapOkumasi kitap_oku(const QString& yol, const QString& sayfa, int sinir) {
    KitapOkumasi o = oku(yol, sayfa, sinir, true);
    const bool secilen = !sayfa.isEmpty() && o.sayfalar.contains(sayfa);
    if (o.sayfalar.size() < 2) return o;
    const int h = baslik_satiri_bul(o.satirlar);
    if (h < 0 || !tablo_basligi_mi(baslik_metinleri(o.satirlar, h))) return o;
    const QStringList basliklar = karsilastirilan(o.satirlar, h);
    int tarih = -1;
    for (int c = 0; c < int(basliklar.size()) && tarih < 0; ++c)
        if (_ipucu_puani(basliklar[c], QStringLiteral("tarih")) == 2) tarih = c;
    const qsizetype yer = o.sayfalar.indexOf(o.sayfa);
    QStringList onceki;  // same-header sheets before the chosen one
    for (qsizetype i = 0; i < o.sayfalar.size(); ++i) {
        const QString& ad = o.sayfalar[i];
        if (ad == o.sayfa) continue;
        bool kesik = false;
        Satirlar l;
        try {
            l = satirlar(yol, ad, sinir, &kesik);
        } catch (const FaturaExcelHatasi&) {
            continue;  // a sheet that cannot be read holds nothing that could be read with the list
        }
        const int hj = baslik_satiri_bul(l);
        if (hj >= 0 && karsilastirilan(l, hj) == basliklar && secilen && i < yer) {
            onceki << QStringLiteral("'%1'").arg(ad);
        } else if (hj >= 0 && karsilastirilan(l, hj) == basliklar) {
            // The list goes on here: its rows below the header follow the list's, up to the limit.
            int okunan = 0;
            for (size_t r = size_t(hj) + 1; r < l.size(); ++r) {
                if (o.satirlar.size() >= size_t(std::max(sinir, 0))) {
                    o.kesik = true;
                    break;
                }
                if (_dolu(l[r]) > 0) ++okunan;
                o.satirlar.push_back(std::move(l[r]));
            }
            o.kesik = o.kesik || kesik;
            o.devam << QStringLiteral("Liste '%1' sayfasında aynı başlıkla sürüyor — o sayfanın %2 satırı da okundu.")
                           .arg(ad, QString::number(okunan));
        } else if (!secilen && (hj < 0 || !tablo_basligi_mi(baslik_metinleri(l, hj))) && o.ret.isEmpty() &&
                   basliksiz_devam_mi(l, tarih, int(basliklar.size()))) {
            o.ret = QStringLiteral("'%1' sayfasında da fatura satırları var ama başlık satırı yok — liste o sayfada sürüyorsa "
                                   "başlığı o sayfaya da ekleyin ya da satırları tek sayfada toplayın; liste içeri alınmadı "
                                   "(yalnız '%2' sayfasını almak için önizlemede o sayfayı seçin).")
                        .arg(ad, o.sayfa);
        }
    }
    if (!onceki.isEmpty())
        o.okunmayan = QStringLiteral("%1 %2 da aynı başlıkla fatura satırları var ama seçilen '%3' sayfasından önce — okunmadı; "
                                     "listenin tamamı için önizlemede ilk sayfasını seçin.")
                          .arg(onceki.join(QStringLiteral(", ")),
                               onceki.size() > 1 ? QStringLiteral("sayfalarında") : QStringLiteral("sayfasında"), o.sayfa);
    return o;
}

QString kesik_notu() {
    const QString n = grup_ayrac(AZAMI_SATIR);
    return QStringLiteral("Dosyada %1 satırdan fazlası var — yalnız ilk %1 satır okundu; listeyi bölüp ayrı ayrı içeri alın.")
        .arg(n);
}

// ---- Cell parsers --------------------------------------------------------------------------------

QString _metin(const HucreDegeri& h) {
    switch (h.tur()) {
    case HucreDegeri::Tur::Bos:
        return {};
    case HucreDegeri::Tur::Tarih:
    case HucreDegeri::Tur::TarihSaat:
        return h.gun().toString(QStringLiteral("dd.MM.yyyy"));
    case HucreDegeri::Tur::Sayi: {
        const double d = h.sayi();
        if (!std::isfinite(d)) return QString::number(d);
        if (d == std::trunc(d)) {
            if (std::abs(d) < 9e18) return QString::number(qint64(d));
            return QString::number(d, 'f', 0);
        }
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case HucreDegeri::Tur::Mantik:
        return h.yazi();
    case HucreDegeri::Tur::Metin:
    case HucreDegeri::Tur::Hata:
        return h.metin().trimmed();
    }
    return {};
}

bool _toplam_etiketi_mi(const QString& metin) { return toplam_etiketi_mi(metin); }

int _dolu(const Satir& satir) {
    int n = 0;
    for (const auto& [sutun, h] : satir.dolu_hucreler())
        if (dolu_mu(h)) ++n;
    return n;
}

QString _kucuk(const QString& metin) {
    QString s;
    s.reserve(metin.size());
    for (QChar c : metin) {
        switch (c.unicode()) {
        case 0x0130: s += u'i'; break;       // İ
        case u'I': s += QChar(0x0131); break; // ı
        case 0x00C7: s += QChar(0x00E7); break;
        case 0x011E: s += QChar(0x011F); break;
        case 0x00D6: s += QChar(0x00F6); break;
        case 0x015E: s += QChar(0x015F); break;
        case 0x00DC: s += QChar(0x00FC); break;
        case 0x00C2: s += u'a'; break;       // Â
        case 0x00CE: s += u'i'; break;       // Î
        default: s += c;
        }
    }
    return s.toLower().trimmed();
}

QString sutun_ayraci(const QList<HucreDegeri>& degerler) {
    int tr = 0, en = 0;
    for (const HucreDegeri& h : degerler) {
        if (h.bos_mu() || h.sayi_mi() || h.mantik_mi() || h.tarih_mi()) continue;
        const QString oy = ayrac_oyu(h.metin());
        if (oy == AYRAC_TR) ++tr;
        else if (oy == AYRAC_EN) ++en;
    }
    return en > tr ? AYRAC_EN : AYRAC_TR;
}

namespace {

// The other currencies a list may carry, once at either end; TL, TRY and ₺ are the table reader's.
// A currency code stands apart from the digits ("USD 12", "12 EUR"); glued to them ("USD12")
// the text is no amount. A sign may touch them ("$12", "12€").
const QRegularExpression& DOVIZ_EKI() {
    static const QRegularExpression doviz(QStringLiteral("^(?:(?:USD|EUR)\\s+|[$€£]\\s*)|(?:\\s+(?:USD|EUR)|\\s*[$€£])$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return doviz;
}

} // namespace

QString para_kodu(const HucreDegeri& h) {
    if (!h.metin_mi() || !sayi_coz(h)) return {};
    const QRegularExpressionMatch m = DOVIZ_EKI().match(h.metin().trimmed());
    if (!m.hasMatch()) return {};
    const QString k = m.captured().trimmed().toUpper();
    return k == u"$" ? QStringLiteral("USD") : k == u"€" ? QStringLiteral("EUR") : k == u"£" ? QStringLiteral("GBP") : k;
}

std::optional<double> sayi_coz(const HucreDegeri& h, const QString& ayrac) {
    if (h.sayi_mi()) return std::isfinite(h.sayi()) ? std::optional<double>(h.sayi()) : std::nullopt;
    if (!h.metin_mi()) return std::nullopt;
    QString s = h.metin().trimmed();
    if (const QRegularExpressionMatch m = DOVIZ_EKI().match(s); m.hasMatch()) s.remove(m.capturedStart(), m.capturedLength());
    // A text that reads one way only is read so; the column's separator decides the rest.
    const std::optional<altyapi::Ondalik> kanit = altyapi::ondalik_kaniti(s);
    const altyapi::Ondalik o = kanit ? *kanit : ayrac == AYRAC_EN ? altyapi::Ondalik::Nokta : altyapi::Ondalik::Virgul;
    // Group separators stand between groups of three digits: "1.2.3" is no amount.
    const QChar grup = o == altyapi::Ondalik::Virgul ? u'.' : u',';
    const QChar ondalik = o == altyapi::Ondalik::Virgul ? u',' : u'.';
    const QString tam = s.section(ondalik, 0, 0);
    if (tam.contains(grup)) {
        static const QRegularExpression harf_disi(QStringLiteral("[^0-9.,]"));
        const QStringList gruplar = QString(tam).remove(harf_disi).split(grup);
        for (qsizetype i = 1; i < gruplar.size(); ++i)
            if (gruplar.at(i).size() != 3) return std::nullopt;
        if (gruplar.first().isEmpty() || gruplar.first().size() > 3) return std::nullopt;
    }
    return altyapi::tablo_tutari(s, o);
}

QString tarih_coz(const HucreDegeri& h) {
    if (h.tarih_mi()) return h.gun().toString(Qt::ISODate);
    if (h.sayi_mi()) {
        const double d = h.sayi();
        if (!(d >= 20000 && d <= 80000)) return {};
        return QDate(1899, 12, 30).addDays(qint64(std::floor(d))).toString(Qt::ISODate);
    }
    if (!h.metin_mi()) return {};
    QString s = h.metin().trimmed();
    static const QRegularExpression bosluk(QStringLiteral("\\s"));
    if (const qsizetype b = s.indexOf(bosluk); b >= 0) s.truncate(b);
    if (const qsizetype t = s.indexOf(u'T'); t >= 0) s.truncate(t);
    // (pattern, positions of day, month and year in the captures, two-digit year)
    struct Bicim {
        QRegularExpression re;
        int gun, ay, yil;
        bool kisa;
    };
    static const QList<Bicim> bicimler{
        {QRegularExpression(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$")), 1, 2, 3, false},
        {QRegularExpression(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$")), 1, 2, 3, false},
        {QRegularExpression(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$")), 3, 2, 1, false},
        {QRegularExpression(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{4})$")), 1, 2, 3, false},
        {QRegularExpression(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2})$")), 1, 2, 3, true},
        {QRegularExpression(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$")), 3, 2, 1, false},
        {QRegularExpression(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$")), 2, 1, 3, false},
    };
    for (const Bicim& b : bicimler) {
        const QRegularExpressionMatch m = b.re.match(s);
        if (!m.hasMatch()) continue;
        int yil = m.captured(b.yil).toInt();
        if (b.kisa) yil += yil >= 69 ? 1900 : 2000;
        const QDate g(yil, m.captured(b.ay).toInt(), m.captured(b.gun).toInt());
        if (g.isValid()) return g.toString(Qt::ISODate);
    }
    return {};
}

// The first rate that lies from 0 to 100 wins; a rate out of range (%150) is passed over.
std::optional<double> oran_ayikla(const QString& baslik) {
    static const QRegularExpression sonra(QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)"));
    static const QRegularExpression once(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*$"));
    for (qsizetype i = baslik.indexOf(u'%'); i >= 0; i = baslik.indexOf(u'%', i + 1)) {
        QRegularExpressionMatch m = sonra.match(QStringView(baslik).mid(i + 1));
        if (!m.hasMatch()) m = once.match(QStringView(baslik).left(i));
        if (!m.hasMatch()) continue;
        QString sayi = m.captured(1);
        sayi.replace(u',', u'.');
        bool tamam = false;
        const double d = sayi.toDouble(&tamam);
        if (tamam && d >= 0 && d <= 100) return d;
    }
    return std::nullopt;
}

// ---- Layout ------------------------------------------------------------------------------------------

const IpucuTablosu& _ipucu_tablosu() {
    static const IpucuTablosu t = [] {
        auto l = [](std::initializer_list<const char*> m) {
            QStringList s;
            for (const char* k : m) s << QString::fromUtf8(k);
            return s;
        };
        return IpucuTablosu{
            {QStringLiteral("unvan"),
             {l({"unvan", "ünvan", "unvanı", "ticaret unvanı", "müşteri", "cari", "alıcı", "satıcı", "gönderen", "gönderici",
                 "firma"}),
              l({"ad", "adı", "isim", "ad soyad", "adı soyadı"})}},
            {QStringLiteral("vkn"),
             {l({"vkn", "tckn", "vergi no", "vergi numarası", "vkntckn", "vergi kimlik", "tc kimlik"}), l({"kimlik", "no"})}},
            {QStringLiteral("fatura_tipi"),
             {l({"fatura tipi", "fatura türü", "belge tipi", "belge türü", "tip", "tür"}), {}}},
            {QStringLiteral("tarih"), {l({"fatura tarihi", "belge tarihi", "düzenleme tarihi", "tarih"}), {}}},
            {QStringLiteral("fatura_no"),
             {l({"fatura no", "belge no", "fatura numarası", "belge numarası", "ettn", "fatura id"}), l({"no", "numara"})}},
        };
    }();
    return t;
}

int _ipucu_puani(const QString& baslik, const QString& alan) {
    const QString t = baslik_normal(baslik);
    if (t.isEmpty()) return 0;
    const auto it = IPUCLARI().constFind(alan);
    if (it == IPUCLARI().constEnd()) return 0;
    // A strong hint counts where it begins a word: "tur" is no hint inside "fatura".
    for (const QString& h : it->guclu)
        if (kelime_basinda(t, h)) return 2;
    for (const QString& h : it->zayif)
        if (t == h || t.startsWith(h + u' ')) return 1;
    return 0;
}

int baslik_satiri_bul(const Satirlar& satirlar) {
    const int n = int(std::min<size_t>(satirlar.size(), BASLIK_ARAMA));
    const int son = int(satirlar.size()) - 1;
    int en_iyi = -1, en_puan = 0;
    for (int i = 0; i < n; ++i) {
        if (_dolu(satirlar[size_t(i)]) < 2 || i == son) continue;
        bool altinda = false;
        for (int j = i + 1; j <= i + 3 && j < int(satirlar.size()); ++j)
            if (_dolu(satirlar[size_t(j)]) >= 2) altinda = true;
        if (!altinda) continue;
        int puan = 0;
        for (const auto& [sutun, h] : satirlar[size_t(i)].dolu_hucreler()) {
            const QString m = _metin(h);
            if (m.isEmpty() || m.size() > BASLIK_KAR) continue;
            puan += 1;
            for (const QString& k : SABIT_KODLAR())
                if (_ipucu_puani(m, k) == 2) {
                    puan += 4;
                    break;
                }
        }
        if (puan > en_puan) {
            en_puan = puan;
            en_iyi = i;
        }
    }
    return en_iyi < 0 ? -1 : grup_alti(satirlar, en_iyi);
}

QList<Sutun> sutunlari_kur(const Satirlar& satirlar, int baslik) {
    QList<Sutun> l;
    if (baslik < 0 || size_t(baslik) >= satirlar.size()) return l;
    const QStringList basliklar = baslik_metinleri(satirlar, baslik);
    for (int c = 0; c < int(basliklar.size()); ++c) {
        const QString& baslik_metni = basliklar[c];
        if (baslik_metni.isEmpty()) {
            bool deger = false;
            for (size_t j = size_t(baslik) + 1; j <= size_t(baslik) + BOS_BASLIK_ALTI && j < satirlar.size(); ++j)
                if (dolu_mu(satirlar[j][size_t(c)])) {
                    deger = true;
                    break;
                }
            if (!deger) continue;
        }
        Sutun s;
        s.indis = c;
        s.baslik = baslik_metni.isEmpty() ? SUTUN_ONEKI + QString::number(c + 1) : baslik_metni;
        const auto [tur, ayrac] = sutun_turu(satirlar, c, baslik);
        s.tur = tur;
        s.ayrac = ayrac;
        l.append(s);
    }
    return l;
}

Esleme esleme_kur(const Satirlar& satirlar, int baslik, const QString& sayfa, const QList<QPair<QString, int>>& secim,
                  const QString& kaynak) {
    Esleme e;
    e.sayfa = sayfa;
    e.kaynak = kaynak;
    e.sutunlar = sutunlari_kur(satirlar, baslik);
    e.baslik_satiri = e.sutunlar.isEmpty() ? -1 : baslik;
    for (const auto& [kod, indis] : secim) {
        if (!SABIT_ADLAR().contains(kod)) continue;
        Sutun* s = indisli(e.sutunlar, indis);
        if (s && s->rol.isEmpty()) s->rol = kod;
    }
    return e;
}

bool liste_sayfasi_mi(const Satirlar& satirlar) {
    const int h = baslik_satiri_bul(satirlar);
    if (h < 0 || !tablo_basligi_mi(baslik_metinleri(satirlar, h))) return false;
    for (size_t i = size_t(h) + 1; i < satirlar.size(); ++i)
        if (_dolu(satirlar[i]) >= 2) return true;
    return false;
}

Esleme tahmin(const Satirlar& satirlar, const QString& sayfa) {
    Esleme e;
    e.sayfa = sayfa;
    e.kaynak = KAYNAK_TAHMIN;
    const int h = baslik_satiri_bul(satirlar);
    // A sheet of label | value lines (a workbook's information sheet) holds no table.
    if (h < 0 || !tablo_basligi_mi(baslik_metinleri(satirlar, h))) {
        e.notlar << QStringLiteral("Tablo başlığı bulunamadı — başlık satırını ve sütunları elle seçin.");
        return e;
    }
    e.baslik_satiri = h;
    e.sutunlar = sutunlari_kur(satirlar, h);
    iki_katli_not_et(e, satirlar);
    for (const QString& alan : SABIT_KODLAR()) {
        Sutun* en_iyi = nullptr;
        int en_puan = 0, en_uyum = 0;
        bool en_tur = false;
        for (Sutun& s : e.sutunlar) {
            if (!s.rol.isEmpty()) continue;
            int puan = _ipucu_puani(s.baslik, alan);
            // Cells that rule the field out keep the column out of it.
            const int uyum = puan > 0 || alan == QLatin1String("vkn") ? icerik_uyumu(satirlar, s, h, alan) : 0;
            // A party's column of tax numbers ("Gönderici", "Alıcı") is its tax number.
            if (puan <= 0 && uyum > 0 && _ipucu_puani(s.baslik, QStringLiteral("unvan")) == 2) puan = 1;
            if (puan <= 0 || uyum < 0) continue;
            const bool tur = alan == QLatin1String("tarih") ? s.tur == TUR_TARIH : s.tur != TUR_TARIH;
            // The column whose cells fit, then the higher score, then the fitting type; the
            // leftmost keeps a tie.
            if (!en_iyi || uyum > en_uyum || (uyum == en_uyum && (puan > en_puan || (puan == en_puan && tur && !en_tur)))) {
                en_iyi = &s;
                en_puan = puan;
                en_uyum = uyum;
                en_tur = tur;
            }
        }
        if (en_iyi) en_iyi->rol = alan;
    }
    eksikleri_not_et(e);
    return e;
}

Esleme esleme_suz(const Json& ham, const Satirlar& satirlar, const QString& sayfa) {
    Esleme e;
    e.sayfa = sayfa;
    e.kaynak = KAYNAK_YZ;
    const std::optional<qint64> verilen = tam_sayi(fis_ortak::json_al(ham, "baslik_satiri"));
    if (!verilen) throw std::invalid_argument("baslik_satiri bir tam sayı değil");
    qint64 h = *verilen;
    if (h < 0 || size_t(h) >= satirlar.size() || _dolu(satirlar[size_t(h)]) < 2) {
        e.notlar << QStringLiteral("Yapay zekânın verdiği başlık satırı geçersizdi (%1) — dosyadan bulundu.")
                        .arg(QString::number(*verilen));
        h = baslik_satiri_bul(satirlar);
    }
    if (h < 0) {
        e.notlar << QStringLiteral("Tablo başlığı bulunamadı.");
        return e;
    }
    // The group row of a two-level header heads the titles; the row below it is the header.
    e.baslik_satiri = grup_alti(satirlar, int(h));
    e.sutunlar = sutunlari_kur(satirlar, e.baslik_satiri);
    iki_katli_not_et(e, satirlar);
    const Json& sabit = fis_ortak::json_al(ham, "sabit");
    for (const QString& alan : SABIT_KODLAR()) {
        const qint64 indis = tam_sayi(fis_ortak::json_al(sabit, alan.toUtf8().constData())).value_or(-1);
        if (indis < 0) continue;
        Sutun* s = indis <= INT_MAX ? indisli(e.sutunlar, int(indis)) : nullptr;
        if (!s) {
            e.notlar << QStringLiteral("%1 için verilen sütun dosyada yok (%2) — atlandı.")
                            .arg(SABIT_ADLAR().value(alan), QString::number(indis));
        } else if (!s->rol.isEmpty()) {
            e.notlar << QStringLiteral("%1 ile %2 aynı sütuna bağlanmış — ikincisi atlandı.")
                            .arg(SABIT_ADLAR().value(s->rol), SABIT_ADLAR().value(alan));
        } else if (icerik_uyumu(satirlar, *s, e.baslik_satiri, alan) < 0) {
            // An ETTN column is no invoice number, a column of tax numbers no name, whoever says so.
            e.notlar << QStringLiteral("%1 için verilen '%2' sütununun hücreleri bu alana uymuyor — atlandı.")
                            .arg(SABIT_ADLAR().value(alan), s->baslik);
        } else {
            s->rol = alan;
        }
    }
    if (const Json& dinamik = fis_ortak::json_al(ham, "dinamik"); dinamik.is_array()) {
        for (const Json& d : dinamik) {
            const Json& sj = fis_ortak::json_al(d, "sutun");
            if (sj.is_null()) continue;
            const std::optional<qint64> indis = tam_sayi(sj);
            if (!indis || *indis < 0 || *indis > INT_MAX) continue;
            Sutun* s = indisli(e.sutunlar, int(*indis));
            if (!s || !s->rol.isEmpty() || !s->baslik.startsWith(SUTUN_ONEKI)) continue;
            const QString etiket = fis_ortak::json_metin(fis_ortak::json_al(d, "etiket")).trimmed().left(BASLIK_KAR);
            if (!etiket.isEmpty()) s->baslik = etiket;
        }
    }
    if (!e.eksik_roller().isEmpty()) {
        const Esleme t = tahmin(satirlar, sayfa);
        for (const QString& alan : e.eksik_roller()) {
            const std::optional<Sutun> bulunan = t.rol_sutunu(alan);
            if (!bulunan) continue;
            Sutun* s = indisli(e.sutunlar, bulunan->indis);
            if (!s || !s->rol.isEmpty()) continue;
            s->rol = alan;
            e.notlar << QStringLiteral("%1 sütunu başlık adından bulundu.").arg(SABIT_ADLAR().value(alan));
        }
    }
    eksikleri_not_et(e);
    return e;
}

// ---- The parties ----------------------------------------------------------------------------------------

QString taraf_sozu(const QString& baslik) {
    static const QList<QPair<QString, QStringList>> sozler = [] {
        auto katli = [](const QStringList& l) {
            QStringList s;
            for (const QString& m : l) s << baslik_normal(m);
            return s;
        };
        return QList<QPair<QString, QStringList>>{
            {TARAF_SATICI, katli({"satıcı", "satici", "gönderici", "gönderen", "düzenleyen", "tedarikçi", "sağlayıcı"})},
            {TARAF_ALICI, katli({"alıcı", "alici", "müşteri", "musteri"})}};
    }();
    const QString t = baslik_normal(baslik);
    QString bulunan;
    for (const auto& [taraf, l] : sozler)
        if (std::any_of(l.begin(), l.end(), [&](const QString& h) { return kelime_basinda(t, h); })) {
            // A title naming both sides ("Satıcı/Alıcı") names none.
            if (!bulunan.isEmpty()) return {};
            bulunan = taraf;
        }
    return bulunan;
}

QList<TarafSutunu> taraf_sutunlari(const Satirlar& satirlar, const Esleme& esleme) {
    QList<TarafSutunu> l;
    if (esleme.baslik_satiri < 0) return l;
    const QString unvan = QStringLiteral("unvan"), vkn = QStringLiteral("vkn");
    for (const Sutun& s : esleme.sutunlar) {
        if (s.tur == TUR_TARIH) continue;
        const int kimlik = icerik_uyumu(satirlar, s, esleme.baslik_satiri, vkn);
        QString alan;
        if (kimlik > 0 || (kimlik == 0 && _ipucu_puani(s.baslik, vkn) == 2 && s.tur != TUR_TUTAR)) alan = vkn;
        else if (_ipucu_puani(s.baslik, unvan) == 2 && s.tur != TUR_TUTAR &&
                 icerik_uyumu(satirlar, s, esleme.baslik_satiri, unvan) >= 0)
            alan = unvan;
        if (alan.isEmpty()) continue;
        l.append({s.indis, s.baslik, alan, taraf_sozu(s.baslik)});
    }
    return l;
}

// ---- Conversion --------------------------------------------------------------------------------------

void ToplamDenetimi::ekle(const QString& sutun, double tutar) { toplam_[sutun] += altyapi::kurus(tutar); }

std::optional<double> ToplamDenetimi::tutmayan(const QString& sutun, double tutar) const {
    if (satir_ == 0) return std::nullopt;
    const qint64 t = toplam_.value(sutun), yazan = altyapi::kurus(tutar);
    for (const auto& [satir, kesim] : kesimler_)
        if (satir < satir_ && t - kesim.value(sutun) == yazan) return std::nullopt;
    const auto& [son, kesim] = kesimler_.last();
    return double(son < satir_ ? t - kesim.value(sutun) : t) / 100.0;
}

void ToplamDenetimi::kes() { kesimler_.append({satir_, toplam_}); }

QString toplam_uyarisi(const QString& etiket, int satir, const QString& sutun, double yazan, double toplam, const QString& ne) {
    return QStringLiteral("Toplam satırı tutmuyor: '%1' (%2. satır) '%3' %4 diyor, üstündeki %5 toplamı %6 — listede eksik ya da "
                          "fazla satır olabilir, kontrol edin.")
        .arg(etiket, QString::number(satir), sutun, altyapi::para(yazan), ne, altyapi::para(toplam));
}

QString toplam_etiketi(const Satir& satir) {
    for (const auto& [sutun, h] : satir.dolu_hucreler())
        if (h.metin_mi() && toplam_etiketi_mi(h.metin())) return h.metin().trimmed();
    return {};
}

namespace {

// The amount columns a total row sums: no rate or exchange-rate column.
bool toplanan_sutun_mu(const Sutun& s) {
    static const QRegularExpression oran(QStringLiteral("\\b(ORAN|ORANI|KUR|KURU|YUZDE|YUZDESI)\\b"));
    return s.rol.isEmpty() && s.tur == TUR_TUTAR && !oran.match(altyapi::baslik_katla(s.baslik)).hasMatch();
}

// A total row checked against the rows above it, column by column: the first that does not
// match is its warning.
void toplami_denetle(const Satir& satir, int no, const Esleme& esleme, ToplamDenetimi& d, QStringList& uyarilar) {
    QString etiket = toplam_etiketi(satir);
    if (etiket.isEmpty()) etiket = QStringLiteral("Toplam");
    bool uyarildi = false;
    for (const Sutun& s : esleme.sutunlar) {
        if (!toplanan_sutun_mu(s) || uyarildi) continue;
        const std::optional<double> v = sayi_coz(satir[size_t(s.indis)], s.ayrac);
        if (!v) continue;
        if (const std::optional<double> t = d.tutmayan(s.baslik, *v)) {
            uyarilar << toplam_uyarisi(etiket, no, s.baslik, *v, *t, QStringLiteral("faturaların"));
            uyarildi = true;
        }
    }
    d.kes();
}

// A record's figures added for the total rows below it.
void satiri_topla(const Satir& satir, const Esleme& esleme, ToplamDenetimi& d) {
    for (const Sutun& s : esleme.sutunlar)
        if (toplanan_sutun_mu(s))
            if (const std::optional<double> v = sayi_coz(satir[size_t(s.indis)], s.ayrac)) d.ekle(s.baslik, *v);
    d.satir();
}

// The VAT rate column of a list written one row per rate ("KDV Oranı"), if any: no withholding,
// exchange or discount rate.
std::optional<Sutun> oran_sutunu(const Esleme& e) {
    static const QRegularExpression oran(QStringLiteral("\\bORAN(I)?\\b"));
    static const QRegularExpression baska(QStringLiteral("TEVKIF|KUR|ISKONTO|INDIRIM|STOPAJ"));
    for (const Sutun& s : e.sutunlar) {
        const QString b = altyapi::baslik_katla(s.baslik);
        if (s.rol.isEmpty() && oran.match(b).hasMatch() && !baska.match(b).hasMatch()) return s;
    }
    return std::nullopt;
}

} // namespace

Cevrim kayitlara_cevir(const Satirlar& satirlar, const Esleme& esleme) {
    Cevrim c;
    if (esleme.baslik_satiri < 0 || esleme.sutunlar.isEmpty()) return c;
    ToplamDenetimi toplamlar;
    const std::optional<Sutun> oran = oran_sutunu(esleme);
    // The invoice of the record above, whose seller, number and date a rate row below it may
    // leave unwritten; none past a total, a repeated header or a skipped row.
    std::optional<QHash<QString, QString>> ustteki;
    QString ustteki_oran;
    for (size_t i = size_t(esleme.baslik_satiri) + 1; i < satirlar.size(); ++i) {
        const Satir& satir = satirlar[i];
        const int no = int(i) + 1;
        if (std::none_of(esleme.sutunlar.begin(), esleme.sutunlar.end(),
                         [&](const Sutun& s) { return dolu_mu(satir[size_t(s.indis)]); }))
            continue;
        // A row with nothing but a VAT rate other than the row above's and its figures is the
        // next rate of the invoice above, not an unlabelled total.
        const QString oran_metni = oran ? _metin(satir[size_t(oran->indis)]) : QString();
        const bool oran_devami =
            ustteki && !oran_metni.isEmpty() && oran_metni != ustteki_oran && toplam_etiketi(satir).isEmpty() &&
            std::none_of(esleme.sutunlar.begin(), esleme.sutunlar.end(),
                         [&](const Sutun& s) { return !s.rol.isEmpty() && dolu_mu(satir[size_t(s.indis)]); });
        if (!oran_devami && dip_toplam_mi(satir, esleme)) {
            c.atlanan.append({no, QStringLiteral("toplam satırı — fatura değil")});
            toplami_denetle(satir, no, esleme, toplamlar, c.uyarilar);
            ustteki.reset();
            continue;
        }
        if (baslik_tekrari_mi(satir, esleme)) {
            c.atlanan.append({no, QStringLiteral("başlık satırı — fatura değil")});
            ustteki.reset();
            continue;
        }
        QHash<QString, QString> sabit;
        Json alanlar = Json::object();
        Json sorunlar = Json::array();
        for (const Sutun& s : esleme.sutunlar) {
            const HucreDegeri& h = satir[size_t(s.indis)];
            const QString metin = _metin(h);
            if (s.rol == QLatin1String("tarih")) {
                const QString t = tarih_coz(h);
                sabit.insert(s.rol, t);
                if (t.isEmpty() && !metin.isEmpty()) sorunlar.push_back(ss(QStringLiteral("tarih okunamadı: ") + metin));
            } else if (s.rol == QLatin1String("vkn")) {
                QString v = vergi_kimlik::rakamlar(metin);
                // A tax number kept in a number cell loses its leading zeros: a VKN has 10 digits.
                if (!v.isEmpty() && v.size() < 10) v = v.rightJustified(10, u'0');
                sabit.insert(s.rol, v);
            } else if (!s.rol.isEmpty()) {
                sabit.insert(s.rol, metin);
            } else if (!metin.isEmpty()) {
                const std::string ad = ss(s.baslik);
                if (s.tur == TUR_TUTAR) {
                    // An amount with its currency beside it keeps its text: the currency is the
                    // invoice's, read where the record's currency is.
                    if (const std::optional<double> d = sayi_coz(h, s.ayrac); d && para_kodu(h).isEmpty()) alanlar[ad] = *d;
                    else alanlar[ad] = ss(metin);
                } else {
                    alanlar[ad] = ss(metin);
                }
            }
        }
        // A rate row of the invoice above: the list wrote its seller, tax number and date once, on
        // the invoice's first row, and left them (and maybe the number) empty below. Only a row
        // with the same number, or without one but with a VAT rate other than the row above's,
        // is carried: an unlabelled subtotal has no rate of its own.
        if (ustteki && sabit.value(QStringLiteral("unvan")).isEmpty() && sabit.value(QStringLiteral("vkn")).isEmpty() &&
            sabit.value(QStringLiteral("tarih")).isEmpty()) {
            const QString kendi_no = sabit.value(QStringLiteral("fatura_no"));
            const bool ayni_no = !kendi_no.isEmpty() && _kucuk(kendi_no) == _kucuk(ustteki->value(QStringLiteral("fatura_no")));
            if (ayni_no || (kendi_no.isEmpty() && oran_devami)) {
                for (const QString& alan : SABIT_KODLAR())
                    if (sabit.value(alan).isEmpty()) sabit.insert(alan, ustteki->value(alan));
            }
        }
        const QString fatura_no = sabit.value(QStringLiteral("fatura_no"));
        if (fatura_no.isEmpty() && sabit.value(QStringLiteral("unvan")).isEmpty()) {
            c.atlanan.append({no, QStringLiteral("fatura no ve unvan boş — satır atlandı")});
            ustteki.reset();
            continue;
        }
        ustteki = sabit;
        ustteki_oran = oran_metni;
        if (fatura_no.isEmpty()) sorunlar.push_back("fatura numarası boş");
        if (sabit.value(QStringLiteral("tarih")).isEmpty()) sorunlar.push_back("fatura tarihi boş");
        Json k = Json::object();
        for (const QString& alan : SABIT_KODLAR()) k[ss(alan)] = ss(sabit.value(alan));
        k["alanlar"] = std::move(alanlar);
        k["sorunlar"] = std::move(sorunlar);
        c.kayitlar.append(std::move(k));
        c.satir_nolari.append(no);
        satiri_topla(satir, esleme, toplamlar);
    }
    return c;
}

bool belgeye_kes(Satirlar& satirlar, const Esleme& esleme, bool kesik_okundu) {
    const Cevrim c = kayitlara_cevir(satirlar, esleme);
    if (c.satir_nolari.size() <= AZAMI_SATIR) return kesik_okundu;
    satirlar.resize(size_t(c.satir_nolari.at(AZAMI_SATIR - 1)));
    return true;
}

} // namespace cekirdek::fatura_excel
