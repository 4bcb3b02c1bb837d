// The free-voucher list without a window: cell texts and filter values of the list lines, the
// row filter, the order and colours of the header menus, the totals, the button states, and
// the table model that draws the lines with their marks.
#include "Arayuz/belge/sekme_serbest.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QDate>
#include <QFont>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace arayuz::sekme_serbest {

namespace {

// A missing key, a value that is not a string and a record that is not an object all give an empty
// string, so callers test only isEmpty(). Trimming makes a field of blanks count as empty too.
QString m(const Json& j, const char* a) {
    if (!j.is_object()) return {};
    const auto it = j.find(a);
    if (it == j.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>()).trimmed();
}

// Half a kuruş is the limit: 0.004 counts as no VAT, 0.005 does, and the absolute value lets
// negative VAT count as well. The VAT cell, the VAT account cell, its background and its tooltip
// all ask this one test, so they cannot disagree about a row.
bool kdvli(const sa::ListeSatiri& s) { return std::abs(s.kdv) >= 0.005; }

// suzgec_degeri passes the dash on, so rows with an empty date, number or supplier can be filtered
// together under one visible value.
QString tire(const QString& t) { return t.isEmpty() ? QStringLiteral("—") : t; }

// An amount or a rate read back from its cell text; not an amount counts as 0.
double sayi(const QString& t) {
    // Rate cells carry the percent sign in front, so "%20" has to become "20" before tutar_coz
    // reads it.
    QString d = t;
    d.remove(u'%');
    return cekirdek::kosul::tutar_coz(d).value_or(0.0);
}

// -1 for a return, whose figures are amounts, else 1.
double iade_isareti(const sa::ListeSatiri& s) {
    // Only a JSON boolean true makes a return; a number or a string under "iade" leaves the sign
    // at 1. The contains test must stay in front, because [] on a const JSON object requires the
    // key to exist.
    const Json& i = s.kayit.is_object() && s.kayit.contains("iade") ? s.kayit["iade"] : Json();
    return i.is_boolean() && i.get<bool>() ? -1.0 : 1.0;
}

} // namespace

// Indexed by column number: headerData reads _SUTUNLAR()[bolum], so the entries must keep the
// order and the number of the S_ constants. The first title is empty because headerData puts a
// tick mark there itself.
const QList<SutunTanimi>& _SUTUNLAR() {
    static const QList<SutunTanimi> s{
        {QString(), 30},           {QStringLiteral("TARİH"), 98},  {QStringLiteral("TÜR"), 76},
        {QStringLiteral("BELGE NO"), 96}, {QStringLiteral("SATICI"), 130}, {QStringLiteral("KDV %"), 80},
        {QStringLiteral("MATRAH"), 92}, {QStringLiteral("KDV"), 78},     {QStringLiteral("TOPLAM"), 92},
        {QStringLiteral("HESAP"), 98}, {QStringLiteral("KDV HESABI"), 118}, {QStringLiteral("KARŞI HESAP"), 124},
        {QStringLiteral("DURUM"), 160}};
    return s;
}

// An unknown or empty type gets the same text as "diger", so these rows share one filter value.
QString _tur_adi(const QString& tur) {
    static const QMap<QString, QString> adlar{
        {QStringLiteral("okc_fisi"), QStringLiteral("ÖKC Fişi")}, {QStringLiteral("fatura"), QStringLiteral("Fatura")},
        {QStringLiteral("dekont"), QStringLiteral("Dekont")},     {QStringLiteral("tahsilat"), QStringLiteral("Tahsilat")},
        {QStringLiteral("tediye"), QStringLiteral("Tediye")},     {QStringLiteral("liste"), QStringLiteral("Liste")},
        {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    return adlar.value(tur, QStringLiteral("Diğer"));
}

// _satir_uyar compares with these keys, so a new key filters nothing until a test for it is added
// there. The empty key matches none of those tests and lets each row pass.
const QList<Cip>& _CIPLER() {
    static const QList<Cip> c{{QString(), QStringLiteral("Tümü")},
                              {QStringLiteral("hazir"), QStringLiteral("Hazır")},
                              {QStringLiteral("eksik"), QStringLiteral("Hesap bekleyen")},
                              {QStringLiteral("sorunlu"), QStringLiteral("Sorunlu")}};
    return c;
}

// Works on the cell text of hucre_metni: "?" is a missing account, the dash means that no account
// is needed and stays uncoloured, and anything else is taken as an account code.
std::optional<QColor> _hesap_zemini(const QString& deger) {
    if (deger == QLatin1String("?")) return QColor(bicim::ZEMIN_UYARI);
    if (deger == QStringLiteral("—")) return std::nullopt;
    return QColor(bicim::ZEMIN_OK);
}

QString _kaynak_cumlesi(const QString& kaynak) {
    return kaynak.isEmpty() ? QString() : QStringLiteral("Kaynak: %1").arg(kaynak);
}

// Only the first ten characters are read, so "2024-03-05T10:00" gives 05.03.2024. Text that is no
// real date gives an empty string, which hucre_metni turns into a dash.
QString _tr_tarih(const QString& iso) {
    const QDate d = QDate::fromString(iso.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Accepts one-digit days and months and pads them: "5.3.2024" gives "2024-03-05". An impossible
// date such as 31.02.2024 matches a pattern but fails isValid() and ends as an empty string. The
// result sorts by date when compared as plain text, which deger_sirasi relies on.
QString _iso_tarih(const QString& metin) {
    const QString t = metin.trimmed();
    // The flag tells whether the year is the first group. The four-digit group keeps the two
    // dashed forms apart: "05-03-2024" fits only the third pattern and "2024-03-05" only the last.
    static const QList<QPair<QRegularExpression, bool>> bicimler{
        {QRegularExpression(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})$)")), false},
        {QRegularExpression(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)")), false},
        {QRegularExpression(QStringLiteral(R"(^(\d{1,2})-(\d{1,2})-(\d{4})$)")), false},
        {QRegularExpression(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)")), true}};
    for (const auto& [re, yil_once] : bicimler) {
        const auto e = re.match(t);
        if (!e.hasMatch()) continue;
        const int a = e.captured(1).toInt(), b = e.captured(2).toInt(), c = e.captured(3).toInt();
        // QDate takes year, month, day, so the day-first forms hand over their groups in reverse.
        const QDate d = yil_once ? QDate(a, b, c) : QDate(c, b, a);
        if (d.isValid()) return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return {};
}

// No rate and a rate of 0 are different things: the first is a dash, the second still gets its
// percent sign.
QString _oran_metni(std::optional<double> oran) {
    if (!oran) return QStringLiteral("—");
    return u'%' + serbest_fis_aktarim::oran_metni(oran);
}

// With hepsi set the given rate is dropped, so a leg for all rates cannot carry a single rate
// along.
sa::Bacak _BacakGorunumu(const QString& rol, std::optional<double> oran, bool hepsi) {
    sa::Bacak b;
    b.rol = rol;
    b.oran = hepsi ? std::nullopt : oran;
    b.hepsi = hepsi;
    return b;
}

// _satir_uyar looks for its search text inside the output of this function, so the search text
// must have gone through it as well, or matching rows may be hidden.
QString bicim_arama(const QString& metin) { return metin.isNull() ? QString() : fis_ortak::N(metin); }

// The one source of cell texts: the model draws them and suzgec_degeri filters by them. The
// markers "?" and the dash are compared literally in _hesap_zemini, hatali_deger, deger_sirasi and
// data(), so changing one here means changing it there.
QString hucre_metni(const sa::ListeSatiri& s, int sutun) {
    switch (sutun) {
    case S_TARIH: return tire(_tr_tarih(m(s.kayit, "tarih")));
    case S_TUR: return _tur_adi(m(s.kayit, "tur"));
    case S_BELGE_NO: return tire(m(s.kayit, "belge_no"));
    case S_SATICI: return tire(m(s.kayit, "satici"));
    case S_ORAN:
        // An empty key means the document could not be split by rate and is an error. The key "-"
        // means VAT is not separated, so the dash is shown even if s.oran holds a value.
        if (s.anahtar.isEmpty()) return QStringLiteral("?");
        return _oran_metni(s.anahtar == QLatin1String("-") ? std::nullopt : s.oran);
    // A return's figures are amounts; the table shows them with its minus.
    case S_MATRAH: return bicim::para(iade_isareti(s) * s.matrah);
    // VAT of 18 on a return is shown as -18; a row without VAT gets the dash, which is no amount.
    case S_KDV: return kdvli(s) ? bicim::para(iade_isareti(s) * s.kdv) : QStringLiteral("—");
    case S_TOPLAM: return bicim::para(iade_isareti(s) * s.toplam);
    case S_HESAP: return s.hesap.first.isEmpty() ? QStringLiteral("?") : s.hesap.first;
    // The VAT test has to come first: a row without VAT needs no VAT account, and a "?" would
    // count it among the errors.
    case S_KDV_HESAP:
        if (!kdvli(s)) return QStringLiteral("—");
        return s.kdv_hesap.first.isEmpty() ? QStringLiteral("?") : s.kdv_hesap.first;
    case S_KARSI: return s.karsi.first.isEmpty() ? QStringLiteral("?") : s.karsi.first;
    case S_DURUM:
        // A problem outranks a missing account; when a row has both, only the problem is shown.
        // The "eksik" test in _satir_uyar keeps the same precedence.
        if (!s.sorun.isEmpty()) return QStringLiteral("⚠ ") + s.sorun;
        if (!s.eksik.isEmpty()) return s.durum_metni();
        return _HAZIR;
    default: return {};
    }
}

QString suzgec_degeri(const sa::ListeSatiri& s, int sutun) {
    // Problem texts can differ from row to row, so they are gathered under one filter value. It
    // must stay different from _HAZIR, since hatali_deger and menu_rengi take any other value of
    // this column as not ready.
    if (sutun == S_DURUM && !s.sorun.isEmpty()) return QStringLiteral("⚠ Sorunlu");
    return hucre_metni(s, sutun);
}

// Account codes are searched, account names and amounts are not. The date goes in as the table
// shows it, and the spaces keep the end of one field from running into the start of the next.
QString arama_metni(const sa::ListeSatiri& s) {
    const Json& k = s.kayit;
    QString t = QStringList{m(k, "satici"), m(k, "belge_no"), m(k, "notu"), m(k, "vkn")}.join(u' ');
    t += u' ' + _tr_tarih(m(k, "tarih")) + u' ' + s.hesap.first + u' ' + s.karsi.first + u' ' + s.kdv_hesap.first;
    return bicim_arama(t);
}

// The column filters, the chip and the search must all agree. An empty value set in suzgec matches
// no row, so a column without a filter has to be absent from the map.
bool _satir_uyar(const sa::ListeSatiri& s, const BaslikSuzgeci& suzgec, const QString& cip, const QString& arama) {
    for (auto it = suzgec.cbegin(); it != suzgec.cend(); ++it)
        if (!it.value().contains(suzgec_degeri(s, it.key()))) return false;
    if (cip == QLatin1String("hazir") && !s.hazir()) return false;
    // A row with both a problem and a missing account belongs to "sorunlu" and not here.
    if (cip == QLatin1String("eksik") && (!s.sorun.isEmpty() || s.eksik.isEmpty())) return false;
    if (cip == QLatin1String("sorunlu") && s.sorun.isEmpty()) return false;
    // The search text is put together only for rows that passed the other tests, and only when
    // something is searched.
    if (!arama.isEmpty() && !arama_metni(s).contains(arama)) return false;
    return true;
}

bool hatali_sutun(int sutun) {
    return sutun == S_HESAP || sutun == S_KDV_HESAP || sutun == S_KARSI || sutun == S_ORAN || sutun == S_DURUM;
}

// Status texts vary, so there whatever is not _HAZIR is an error; in the other listed columns only
// "?" is. The dash is no error, because nothing is required in such a cell.
bool hatali_deger(int sutun, const QString& deger) {
    if (sutun == S_DURUM) return deger != _HAZIR;
    return hatali_sutun(sutun) && deger == QLatin1String("?");
}

// Account values get the same background in the menu as in the table, since both ask
// _hesap_zemini. For the status column data() colours the letters instead.
std::optional<QColor> menu_rengi(int sutun, const QString& deger) {
    if (sutun == S_HESAP || sutun == S_KDV_HESAP || sutun == S_KARSI) return _hesap_zemini(deger);
    if (sutun == S_DURUM) return QColor(deger == _HAZIR ? bicim::ZEMIN_OK : bicim::ZEMIN_UYARI);
    return std::nullopt;
}

QStringList deger_sirasi(int sutun, QStringList degerler) {
    // Texts that fold to the same key are ordered by their raw form, so the result does not depend
    // on the order in which they arrived.
    const auto katli = [](const QString& a, const QString& b) {
        const QString x = fis_ortak::N(a), y = fis_ortak::N(b);
        return x == y ? a < b : x < y;
    };
    switch (sutun) {
    case S_TARIH:
        std::stable_sort(degerler.begin(), degerler.end(), [](const QString& a, const QString& b) {
            // As plain cell text 01.12.2024 would come before 02.01.2024, so the dates are
            // compared in their year-first form.
            const QString x = _iso_tarih(a), y = _iso_tarih(b);
            // Values without a date go to the end: if only one side is empty, a comes first when b
            // is the empty one. Two empty values reach x < y, which is false, and count as equal.
            if (x.isEmpty() != y.isEmpty()) return y.isEmpty();
            return x < y;
        });
        break;
    case S_ORAN:
        std::stable_sort(degerler.begin(), degerler.end(), [](const QString& a, const QString& b) {
            // The dash comes first, "?" last and the rates between them by number: %8 goes before
            // %10, which a text comparison would turn round.
            const auto sira = [](const QString& v) { return v == QStringLiteral("—") ? 0 : v == QLatin1String("?") ? 2 : 1; };
            if (sira(a) != sira(b)) return sira(a) < sira(b);
            return sayi(a) < sayi(b);
        });
        break;
    case S_MATRAH:
    case S_KDV:
    case S_TOPLAM:
        // The dash in the VAT column counts as 0 here, so it lands between negative and positive
        // amounts.
        std::stable_sort(degerler.begin(), degerler.end(), [](const QString& a, const QString& b) { return sayi(a) < sayi(b); });
        break;
    case S_DURUM:
        std::stable_sort(degerler.begin(), degerler.end(), [](const QString& a, const QString& b) {
            if ((a == _HAZIR) != (b == _HAZIR)) return a == _HAZIR;
            return a < b;
        });
        break;
    default: std::stable_sort(degerler.begin(), degerler.end(), katli);
    }
    return degerler;
}

// gorunur may be shorter than satirlar: rows past its end count as shown, so an empty list totals
// everything. Documents are counted by distinct number, so one document with three rate rows gives
// 1 belge and 3 satır.
QString toplam_metni(const QList<sa::ListeSatiri>& satirlar, const QList<bool>& gorunur) {
    if (satirlar.isEmpty()) return {};
    QSet<int> belgeler;
    int adet = 0;
    qint64 matrah = 0, kdv = 0, toplam = 0;  // whole kuruş
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        if (i < gorunur.size() && !gorunur[i]) continue;
        const sa::ListeSatiri& s = satirlar[i];
        belgeler.insert(s.no);
        ++adet;
        // Each row is rounded to kuruş before it is added, so binary fractions cannot pile up:
        // three rows of 0.10 add 10 + 10 + 10 and come back as 0.30.
        matrah += std::llround(s.matrah * 100);
        kdv += std::llround(s.kdv * 100);
        toplam += std::llround(s.toplam * 100);
    }
    return QStringLiteral("%1 belge · %2 satır   Matrah %3 · KDV %4 · Toplam %5 TL")
        .arg(belgeler.size())
        .arg(adet)
        .arg(bicim::para(matrah / 100.0), bicim::para(kdv / 100.0), bicim::para(toplam / 100.0));
}

DugmeDurumlari _dugme_durumu(const DugmeGirdisi& g) {
    DugmeDurumlari d;
    QMap<int, bool> belge_hazir;  // document → all its rows ready
    for (const sa::ListeSatiri& s : g.satirlar) {
        auto it = belge_hazir.find(s.no);
        // The first row of a document sets the value and one row that is not ready turns it false
        // for good: ready, missing, ready gives true, false, false.
        if (it == belge_hazir.end()) belge_hazir.insert(s.no, s.hazir());
        else *it = *it && s.hazir();
    }
    const int hazir = int(std::count(belge_hazir.cbegin(), belge_hazir.cend(), true));
    // Needs a ready document and g.plan together, while uret_birincil looks at the ready documents
    // alone. hazir counts documents, not rows.
    d.uret_etkin = hazir > 0 && g.plan;
    d.uret_birincil = hazir > 0;
    d.ekle_birincil = g.aktif == 0;
    d.tanimla_metni = g.isaretli > 0 ? QStringLiteral("İşaretlileri Tanımla… (%1)").arg(g.isaretli)
                                     : QStringLiteral("İşaretlileri Tanımla…");
    // Ticks play no part here: with nothing ticked the button stays enabled and only loses its
    // count.
    d.tanimla_etkin = g.plan && !g.satirlar.isEmpty();
    d.kaldir_gorunur = g.isaretli > 0;
    d.sil_metni = g.hedef_belge > 0 ? QStringLiteral("Belgeyi Sil (%1)").arg(g.hedef_belge) : QStringLiteral("Belgeyi Sil");
    d.sil_etkin = g.hedef_belge > 0;
    d.bos_gorunur = g.bos > 0;
    d.bos_metni = g.bos > 0 ? QStringLiteral("Boş Kayıtları Sil (%1)").arg(g.bos) : QStringLiteral("Boş Kayıtları Sil");
    d.gecmis_metni = g.gecmis > 0 ? QStringLiteral("Geçmiş (%1)").arg(g.gecmis) : QStringLiteral("Geçmiş");
    d.gecmise_al_etkin = g.bekleyen;
    d.yeni_etkin = g.aktif > 0 || g.canli;
    d.hazir_metni = g.satirlar.isEmpty() ? QString()
                                         : QStringLiteral("Fişe hazır: %1 / %2 belge").arg(hazir).arg(belge_hazir.size());
    // What waits beside the pool is said: the production stores it first and refuses while it waits.
    QString taslak;
    // The damaged file is tested first, so it is reported even when no document could be read from
    // it. This text holds link markup, so hazir_metni needs a label that shows rich text.
    if (g.taslak_bozuk)
        taslak = QStringLiteral("Bekleyen belgelerin dosyası bozuk (%1 okunabildi) — <a href=\"kurtar\">Kurtarılanları Kaydet</a>")
                     .arg(g.taslak);
    else if (g.taslak > 0)
        taslak = QStringLiteral("%1 okunan belge taslak olarak bekliyor — %2").arg(QString::number(g.taslak), g.taslak_nedeni);
    // Drafts can wait while the list itself is empty; then the draft text stands alone, without
    // the separator.
    if (!taslak.isEmpty()) d.hazir_metni = d.hazir_metni.isEmpty() ? taslak : d.hazir_metni + QStringLiteral(" · ") + taslak;
    return d;
}

// ---- Model ----

SerbestListeModeli::SerbestListeModeli(QObject* ust) : QAbstractTableModel(ust) {}

// Marks are held by key and not by row number, so they survive a refill that changes the order of
// lines. The intersection drops keys whose line is gone; otherwise isaretler would go on naming
// lines that are no longer listed.
void SerbestListeModeli::doldur(const QList<sa::ListeSatiri>& satirlar) {
    beginResetModel();
    satirlar_ = satirlar;
    QSet<Anahtar> var;
    for (const sa::ListeSatiri& s : satirlar_) var.insert(anahtar(s));
    isaretler.intersect(var);
    endResetModel();
}

// Redraws the tick column when isaretler was changed without setData. While the signal is handled
// the guard makes setData refuse writes, and its old value is put back so that a nested call does
// not lift an outer guard. An empty list is skipped because its last row would be -1.
void SerbestListeModeli::isaretleri_yaz() {
    const bool eski = dolduruluyor;
    dolduruluyor = true;
    if (!satirlar_.isEmpty()) Q_EMIT dataChanged(index(0, S_ISARET), index(int(satirlar_.size()) - 1, S_ISARET), {Qt::CheckStateRole});
    dolduruluyor = eski;
}

// A valid parent gets 0, since the cells of a table have no children.
int SerbestListeModeli::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(satirlar_.size()); }
int SerbestListeModeli::columnCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : SUTUN_SAYISI; }

QVariant SerbestListeModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= satirlar_.size()) return {};
    const sa::ListeSatiri& s = satirlar_[i.row()];
    const int c = i.column();
    // The cell's text only for the roles that read it: a view asks for many roles per cell.
    const auto metin = [&s, c] { return hucre_metni(s, c); };
    // Only the colour of these cells changes; their text stays, so filtering by supplier still
    // finds such lines.
    const bool soluk_kimlik = !s.ilk && (c == S_TARIH || c == S_TUR || c == S_BELGE_NO || c == S_SATICI);
    switch (rol) {
    case Qt::DisplayRole:
        return c == S_ISARET ? QVariant() : QVariant(metin());
    case Qt::CheckStateRole:
        if (c != S_ISARET) return {};
        return isaretler.contains(anahtar(s)) ? Qt::Checked : Qt::Unchecked;
    case Qt::UserRole:
        // This role hands out raw values: document number and rate key for the tick column, and
        // the stored amounts without the sign that hucre_metni applies to a return.
        if (c == S_ISARET) return QVariant::fromValue(QStringList{QString::number(s.no), s.anahtar});
        if (c == S_MATRAH) return s.matrah;
        if (c == S_KDV) return s.kdv;
        if (c == S_TOPLAM) return s.toplam;
        return {};
    case Qt::TextAlignmentRole:
        if (c == S_MATRAH || c == S_KDV || c == S_TOPLAM) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::FontRole:
        if (c == S_MATRAH || c == S_KDV || c == S_TOPLAM) return bicim::kod_yazitipi();
        return {};
    case Qt::ForegroundRole:
        if (soluk_kimlik) return QColor(bicim::RENK_SOLUK);
        if (c == S_ORAN && metin() == QLatin1String("?")) return QColor(bicim::RENK_UYARI);
        if (c == S_KDV_HESAP && metin() == QStringLiteral("—")) return QColor(bicim::RENK_SOLUK);
        if (c == S_DURUM) return QColor(s.hazir() ? bicim::RENK_OK : bicim::RENK_UYARI);
        return {};
    case Qt::BackgroundRole:
        if (c == S_HESAP || c == S_KARSI || (c == S_KDV_HESAP && kdvli(s))) {
            const auto z = _hesap_zemini(metin());
            if (z) return *z;
        }
        return {};
    case Qt::ToolTipRole:
        switch (c) {
        case S_ISARET: return QStringLiteral("İşaretleyin — 'İşaretlileri Tanımla…' ile toplu hesap verin.");
        case S_SATICI: {
            QString t = m(s.kayit, "satici");
            if (!m(s.kayit, "vkn").isEmpty()) t += QStringLiteral("  ·  VKN %1").arg(m(s.kayit, "vkn"));
            if (s.belge_satiri > 1) t += QStringLiteral("  (aynı belgenin %1 satırından biri)").arg(s.belge_satiri);
            return t;
        }
        case S_ORAN:
            // Same order as in hucre_metni: no key, then "-", then the rate. A rate of 0 or a
            // missing one falls through to the last text.
            if (s.anahtar.isEmpty()) return QStringLiteral("Belge KDV oranlarına bölünemedi — çift tıklayıp düzeltin.");
            if (s.anahtar == QLatin1String("-")) return QStringLiteral("KDV ayrıştırılmıyor — tutarın tamamı hesaba");
            if (s.oran && *s.oran > 0) return QStringLiteral("Matrah bu oranın KDV'sinden geriye hesaplandı");
            return QStringLiteral("KDV'siz kalan tutar (%0)");
        case S_HESAP:
            if (s.hesap.first.isEmpty())
                return QStringLiteral("Hesap yok — TANIMLAR sekmesinde genel/özel tanım yazın ya da çift tıklayıp seçin.");
            return QStringList{QStringLiteral("%1  %2").arg(s.hesap.first, s.hesap.second).trimmed(),
                               _kaynak_cumlesi(s.hesap_kaynak), QStringLiteral("Çift tık: muhasebe kaydı / hesap değiştir")}
                .join(u'\n');
        case S_KDV_HESAP:
            if (!kdvli(s)) return QStringLiteral("Bu satırda KDV yok — KDV bacağı yazılmaz.");
            if (s.kdv_hesap.first.isEmpty())
                return QStringLiteral("%1 KDV hesabı tanımlı değil — TANIMLAR sekmesinde ya da çift tıklayıp seçin.")
                    .arg(s.oran ? _oran_metni(s.oran) : QStringLiteral("—"));
            return QString(QStringLiteral("%1  %2").arg(s.kdv_hesap.first, s.kdv_hesap.second).trimmed() + u'\n' +
                   (s.kdv_kaynak == QLatin1String("elle") ? QStringLiteral("Bu belgeye elle seçildi.")
                                                          : QStringLiteral("KDV Tanımları'ndan.")));
        case S_KARSI:
            if (s.karsi.first.isEmpty())
                return QStringLiteral("Karşı hesap (kasa/banka) yok — TANIMLAR sekmesinde 'bütün oranlar' satırına yazın ya da "
                                      "çift tıklayıp seçin.");
            return QString(QStringLiteral("%1  %2").arg(s.karsi.first, s.karsi.second).trimmed() + u'\n' +
                           _kaynak_cumlesi(s.karsi_kaynak));
        case S_DURUM:
            if (!s.sorun.isEmpty()) return s.sorun;
            if (!s.eksik.isEmpty()) return s.durum_metni();
            return QStringLiteral("Belge fişe girmeye hazır.");
        default: return {};
        }
    default: return {};
    }
}

QVariant SerbestListeModeli::headerData(int bolum, Qt::Orientation yon, int rol) const {
    if (yon != Qt::Horizontal || bolum < 0 || bolum >= SUTUN_SAYISI) return QAbstractTableModel::headerData(bolum, yon, rol);
    if (rol == Qt::DisplayRole) {
        const QString t = bolum == S_ISARET ? QStringLiteral("✓") : _SUTUNLAR()[bolum].baslik;
        // suzgecli decides both the arrow and the bold font, so changing it has to be followed by
        // headerDataChanged for the header to redraw.
        return suzgecli.contains(bolum) ? t + QStringLiteral(" ▼") : t;
    }
    if (rol == Qt::FontRole && suzgecli.contains(bolum)) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (rol == Qt::ToolTipRole)
        return bolum == S_ISARET ? QStringLiteral("İşaret menüsü: tümünü işaretle · işaretleri kaldır · hatalıları ('?' olanlar) işaretle")
                                 : QStringLiteral("Tıklayın: Excel gibi süzgeç — değerleri seçip 'Uygula'");
    return {};
}

// No column is editable, so a double click opens no editor in the cell.
Qt::ItemFlags SerbestListeModeli::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.column() == S_ISARET) f |= Qt::ItemIsUserCheckable;
    return f;
}

// Accepts only a tick in the first column, and none while dolduruluyor is set. A refused write
// returns false and sends no signal.
bool SerbestListeModeli::setData(const QModelIndex& i, const QVariant& deger, int rol) {
    if (!i.isValid() || rol != Qt::CheckStateRole || i.column() != S_ISARET || dolduruluyor) return false;
    const Anahtar a = anahtar(satirlar_[i.row()]);
    // Whatever is not Qt::Checked removes the mark, a partial check included.
    if (deger.toInt() == Qt::Checked) isaretler.insert(a);
    else isaretler.remove(a);
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
    // Sent after the set has changed, so a receiver that reads isaretler sees the new state.
    Q_EMIT isaret_degisti();
    return true;
}

} // namespace arayuz::sekme_serbest
