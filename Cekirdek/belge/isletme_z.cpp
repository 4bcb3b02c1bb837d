/*
 * Turns a company's approved Z report records into a quick-voucher CSV and files the records
 * behind it in the history. Production joins three sources, the stored definition, the learned
 * profile and the template's headings, and writes one row for each VAT line of a usable record;
 * the summary works out its sums by the same rules without writing. Filing needs the result of a
 * production from this session and refuses when the approved records have changed since. The
 * shared state is the record pool, where rapor_id ties a record to its history row. Most refusals
 * are exceptions with a sentence for the user, while saving the definition returns its sentence.
 */
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/z_oku.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/cp1254.h"
#include "Altyapi/para.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cmath>

namespace cekirdek::isletme_z {

namespace {

gunluk::Gunlukcu _log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.isletme_z")); }

std::string _u(const QString& m) { return m.toStdString(); }
QString _zm(const Json& j, const char* a) { return fis_ortak::json_metin(fis_ortak::json_al(j, a)).trimmed(); }
// Accepts real JSON numbers only. A number written as text gives nullopt, and so does an infinite
// value, which lets callers tell "not given" from 0.
std::optional<double> _zsayi(const Json& j, const char* a) {
    const Json& v = fis_ortak::json_al(j, a);
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}
// A record without a number counts as 0.
int _zno(const Json& k) { return int(_zsayi(k, "no").value_or(0)); }

// The test against 128 is needed because isDigit() also accepts the digits of other scripts.
QString _rakam(const QString& m) {
    QString r;
    for (const QChar c : m)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

QString _dizin(const QString& firma) { return firma::firma_dizini(firma); }
// The common beginning of the CSV names. cikti_adi writes it, _csvler finds files by it and
// kayitli_ozet cuts it off to get the period, so a change here hides the files already written.
QString _on_ek(const QString& firma) { return firma + u'_' + z_akis::HIZLI_FIS_TABANI + u'_'; }

bool _onayli(const Json& k) { return _zm(k, "durum") == u"onayli"; }

// The approved work-area records, in pool order.
QList<Json> _onaylilar(const QString& firma) {
    QList<Json> l;
    const QList<Json> liste_ = z_akis::aktif_kayitlar(firma);
    for (const Json& k : liste_)
        if (_onayli(k)) l << k;
    return l;
}

double _yuvarla(double d) { return altyapi::yuvarla2(d); }

// The sentence hizli_fis_uret throws when no record is approved.
const QString ONAYLI_YOK = QStringLiteral("Onaylı Z kaydı yok. Fotoğraf ekleyip kayıtları onaylayın (dip toplamı tutan ay "
                                         "kendiliğinden onaylanır).");

} // namespace

namespace {
// Holds a replacement path for the template. As long as it is empty, SABLON_YOLU answers with the
// file from the package.
QString& _sinama_sablonu() {
    static QString yol;
    return yol;
}
} // namespace

QString SABLON_YOLU() {
    if (!_sinama_sablonu().isEmpty()) return _sinama_sablonu();
    return QDir(paket::KOK()).filePath(QStringLiteral("Sablon/hizli_fis_aktarim.csv"));
}

// Applies to the whole process until it is called again; an empty path brings the packaged
// template back.
void _sablon_sinama(const QString& yol) { _sinama_sablonu() = yol; }

// The fixed cells of a Z report row. hizli_fis_uret spells out the same defaults itself, so a
// value changed here does not reach the CSV on its own.
const QList<QPair<QString, QString>>& SABITLER() {
    static const QList<QPair<QString, QString>> l{
        {QStringLiteral("İŞLEM"), QStringLiteral("Gelir")},
        {QStringLiteral("KATEGORİ"), QStringLiteral("Defter Fişleri")},
        {QStringLiteral("BELGE TURU"), QStringLiteral("Z Raporu")},
        {QStringLiteral("BELGE TÜRÜ(DB)"), QStringLiteral("Z Raporu")},
        {QStringLiteral("ALIŞ/SATIŞ TÜRÜ"), QStringLiteral("Normal Satışlar")},
    };
    return l;
}

// ---- Definition -----------------------------------------------------------------------------

Tanim tanim_oku(const QString& firma) {
    // Whatever goes wrong while reading ends as an empty definition. Callers see "not defined" and
    // need no error path of their own.
    try {
        const sema::Okuma o = sema::dosya_oku(z_akis::isletme_z_kural_yolu(_dizin(firma)));
        if (o.durum != sema::Durum::tamam || !o.veri.is_object()) return {};
        return {_zm(o.veri, "kayit_alt_turu"), _zm(o.veri, "faaliyet_kodu"), {}};
    } catch (...) {
        return {};
    }
}

// Combines the stored definition with what was learned. The stored values are the start and
// learned ones replace them under the conditions below; kaynak names the learning as soon as one
// of the two came from there. Without a P the profile is built here, and if that fails the stored
// definition stands alone.
Tanim etkin_tanim(const QString& firma, const isletme_ogren::Profil* P) {
    Tanim t = tanim_oku(firma);
    t.kaynak = QStringLiteral("tanım");
    // Declared outside the block because P points into it until the end of the function.
    std::optional<isletme_ogren::Profil> kendi;
    if (!P) {
        try {
            kendi = isletme_ogren::profil(firma);
            P = &*kendi;
        } catch (...) {
            P = nullptr;
        }
    }
    // Without learned Z vouchers nothing is taken over, not even an activity code learned from
    // other income.
    if (!P || P->bos() || P->z.isEmpty()) return t;
    const auto alanlar = isletme_ogren::z_alanlari(firma, *P).first;
    const QString alt = alanlar.value(QStringLiteral("KAYIT ALT TÜRÜ"));
    // A certain sub-type replaces the stored one; an uncertain one only fills a gap. With "A"
    // stored and "B" seen but not certain, "A" stays.
    if (!alt.isEmpty() && (P->z_profil.value(QStringLiteral("kayit_alt_turu")).kesin() || t.kayit_alt_turu.isEmpty())) {
        t.kayit_alt_turu = alt;
        t.kaynak = QStringLiteral("Velon'dan öğrenildi");
    }
    const QString kod = alanlar.value(QStringLiteral("FAALIYET KODU"));
    // kod is what z_alanlari settled on, where a code seen in the vouchers goes before the one on
    // the company card. It replaces a stored code if the card has one, and otherwise only fills a
    // gap.
    if (!kod.isEmpty() && (!P->faaliyet_kodu.isEmpty() || t.faaliyet_kodu.isEmpty())) {
        t.faaliyet_kodu = kod;
        t.kaynak = QStringLiteral("Velon'dan öğrenildi");
    }
    return t;
}

// Asks for the same two values without which hizli_fis_uret refuses to run.
bool tanimli_mi(const QString& firma) {
    const Tanim t = etkin_tanim(firma);
    return !t.kayit_alt_turu.isEmpty() && !t.faaliyet_kodu.isEmpty();
}

// Returns an empty text on success and otherwise the sentence to show. Both values are checked
// before the disk is touched, so a refused entry leaves the file as it was.
QString tanim_yaz(const QString& firma, const QString& kayit_alt_turu, const QString& faaliyet_kodu) {
    const QString alt = kayit_alt_turu.trimmed(), kod = faaliyet_kodu.trimmed();
    // After trimming, the text must equal one of the listed options exactly, upper and lower case
    // included.
    if (!ALT_TURLER.contains(alt))
        return QStringLiteral("Kayıt alt türü seçilmedi. Velon'nın 'Gelir Kayıt Türü' kutusundaki seçeneklerden biri olmalı: %1")
            .arg(ALT_TURLER.join(QStringLiteral(" · ")));
    if (kod.isEmpty()) return QStringLiteral("Faaliyet kodu boş. Velon satırı bu kod olmadan kabul etmiyor (örn. 962101).");
    // If removing the non-digits changes the text, it held something else: "96 21" becomes "9621"
    // and is refused.
    if (_rakam(kod) != kod) return QStringLiteral("Faaliyet kodu yalnız rakamlardan oluşur (örn. 962101).");
    const QString dizin = _dizin(firma);
    const QString yol = z_akis::isletme_z_kural_yolu(dizin);
    try {
        // The company must be there and the way to the file real folders; the other keys of
        // the file survive a second program's change of its own.
        const firma::FirmaYazimi yazim(dizin);
        yazim.depo(yol);
        altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
        // Taken before the file is read, so that reading, changing and writing are one step for
        // others who use this lock.
        const KayitKilidi kilit(yol);
        Json veri = Json::object();
        const sema::Okuma o = sema::dosya_oku(yol);
        if (o.durum == sema::Durum::tamam && o.veri.is_object()) veri = o.veri;
        veri["kayit_alt_turu"] = _u(alt);
        veri["faaliyet_kodu"] = _u(kod);
        if (!sema::yaz(yol, veri, SEMA)) {
            // Its folder and name, as the lock sentences name a store, and why.
            const QString neden = sema::son_yazim_nedeni();
            return QStringLiteral("Tanım dosyası yazılamadı (%1/%2)%3")
                .arg(QFileInfo(yol).dir().dirName(), QFileInfo(yol).fileName(),
                     neden.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + neden);
        }
    } catch (const altyapi::MotorDurdu& e) {
        return e.cumle();
    }
    return {};
}

// ---- The CSV format ---------------------------------------------------------------------------

QString tutar_metni(double v) {
    // Two decimals, a comma and no grouping: 1234.5 becomes "1234,50". _csv_tutari reads this form
    // back. A value that is not finite is written as zero.
    if (!std::isfinite(v)) return QStringLiteral("0,00");
    QString m = QString::number(_yuvarla(v), 'f', 2);
    // A tiny negative such as -0.001 rounds to minus zero, which would otherwise be printed with
    // its sign.
    if (m == u"-0.00") m = QStringLiteral("0.00");
    return m.replace(u'.', u',');
}

// The rate without needless zeros: 20 gives "20" and 8.5 gives "8,5". A missing rate gives an
// empty text, not "0", because zero is a rate of its own.
QString oran_metni(std::optional<double> oran) {
    if (!oran || !std::isfinite(*oran)) return {};
    const double r = std::round(*oran);
    if (std::abs(*oran - r) < 1e-9) return QString::number(qint64(r));
    // Close to a whole number the decimals can all vanish: 10.001 becomes "10.00", then "10." and,
    // with the point removed, "10". The zeros before the point stay, as the loop stops there.
    QString m = QString::number(*oran, 'f', 2);
    while (m.endsWith(u'0')) m.chop(1);
    if (m.endsWith(u'.')) m.chop(1);
    return m.replace(u'.', u',');
}

// Reduces a text to letters, digits, single spaces and inner hyphens: "-Z/12 No:5-" becomes "Z 12
// No 5". It may come out empty when the input holds nothing but signs.
QString velon_metni(const QString& m) {
    QString s;
    s.reserve(m.size());
    // Other characters become a space instead of disappearing, so that the words on both sides do
    // not grow together.
    for (const QChar c : m) s += c.isLetterOrNumber() || c == u' ' || c == u'-' ? c : u' ';
    s = s.simplified();
    // simplified() trims spaces but not hyphens, and taking off a hyphen can uncover a space. The
    // ends are therefore walked over both kinds together.
    qsizetype bas = 0, son = s.size();
    while (bas < son && (s[bas] == u' ' || s[bas] == u'-')) ++bas;
    while (son > bas && (s[son - 1] == u' ' || s[son - 1] == u'-')) --son;
    return s.mid(bas, son - bas);
}

// The template's first line decides which columns the CSV has and in which order. It is read anew
// on each call, so a changed template counts at once; one that cannot be opened is an exception.
QStringList sablon_basliklari() {
    const QString yol = SABLON_YOLU();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Hızlı Fiş şablonu okunamadı: %1 (%2)")
                                     .arg(QDir::toNativeSeparators(yol), f.errorString())
                                     .toStdString());
    QByteArray ilk = f.readLine();
    while (ilk.endsWith('\n') || ilk.endsWith('\r')) ilk.chop(1);
    QStringList l;
    // Saved again by an office program the template may be UTF-8, with or without its mark.
    for (const QString& s : altyapi::cp1254::utf8_ya_da_coz(ilk).split(AYRAC)) l << s.trimmed();
    return l;
}

// Puts a row into the template's column order. A value whose column the template lacks stops the
// export, since dropping it silently would lose data; a template column the row does not fill
// becomes an empty cell.
QStringList _satir_diz(const QStringList& basliklar, const CsvSatiri& satir) {
    QStringList eksik;
    for (auto it = satir.cbegin(); it != satir.cend(); ++it)
        if (!basliklar.contains(it.key())) eksik << it.key();
    if (!eksik.isEmpty())
        throw DegerHatasi(QStringLiteral("Hızlı Fiş şablonunda şu sütun(lar) yok: %1\nŞablon: %2")
                              .arg(eksik.join(QStringLiteral(", ")), QDir::toNativeSeparators(SABLON_YOLU())));
    QStringList l;
    for (const QString& b : basliklar) {
        QString v = satir.value(b);
        // Only the listed text columns are reduced. Amounts must not go through velon_metni, which
        // would turn their decimal comma into a space.
        if (METIN_ALANLARI.contains(b)) v = velon_metni(v);
        // No quoting in this format: a separator or a line break would shift every later field.
        v.replace(u';', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
        l << v;
    }
    return l;
}

// Counts rows, not findings, and quotes the first three findings. With findings for rows 2, 2, 5
// and 7 it speaks of three rows and quotes both of row 2 and the one of row 5.
QString _denetim_uyarisi(const QList<QPair<int, QString>>& denetim) {
    QSet<int> satirlar;
    QStringList ilk;
    for (const auto& [no, sebep] : denetim) {
        satirlar << no;
        if (ilk.size() < 3) ilk << QStringLiteral("satır %1: %2").arg(no).arg(sebep);
    }
    return QStringLiteral("İç denetim %1 satırda sorun buldu: %2").arg(satirlar.size()).arg(ilk.join(QStringLiteral("; ")));
}

// Gives the file the present time without changing its content. A file that cannot be opened keeps
// its old time, and nobody is told.
void _yeni_zaman(const QString& yol) {
    QFile f(yol);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

// The whole text is put together before the disk is touched, so a column missing from the template
// throws while an earlier CSV is still in place.
void _csv_yaz(const QString& yol, const QStringList& basliklar, const QList<CsvSatiri>& satirlar) {
    QString metin = basliklar.join(AYRAC) + QStringLiteral("\r\n");
    for (const CsvSatiri& s : satirlar) metin += _satir_diz(basliklar, s).join(AYRAC) + QStringLiteral("\r\n");
    // A character the code page lacks is written as "?".
    QString hazir;
    hazir.reserve(metin.size());
    for (const QChar c : metin) hazir += altyapi::cp1254::kodla(QString(c)).tamam() ? c : u'?';
    const altyapi::cp1254::Kodlama k = altyapi::cp1254::kodla(hazir);
    // The file is named by its place in the company, the cause by the system: a full disk is
    // no file held by another program (a refused access is one, as the atomic writer tells it).
    const QString ad = altyapi::firmadaki_yol(yol);
    if (const QString neden = altyapi::klasor_olustur(QFileInfo(yol).absolutePath()); !neden.isEmpty())
        throw MotorHatasi(QStringLiteral("CSV yazılamadı (%1): %2").arg(ad, neden));
    // Written atomically, through a temporary file, so a failure halfway does not leave a
    // half-written CSV under the final name.
    const altyapi::YazmaSonucu s = altyapi::atomik_yaz(yol, k.bayt, QStringLiteral(".tmp"));
    // Asked before the general failure below, because a file held open has its own advice for the
    // user, which the other sentence would hide.
    if (altyapi::acik_tutuluyor(s))
        throw MotorHatasi(QStringLiteral("CSV yazılamadı (%1): dosya başka bir programda (örneğin Excel'de) açık — kapatıp yeniden "
                                         "deneyin.")
                              .arg(ad));
    if (!s) throw MotorHatasi(QStringLiteral("CSV yazılamadı (%1): %2").arg(ad, s.hata));
}

// Takes the reason from the last write recorded in sema, so that reason must still be the one of
// the failed history write when this is called.
QString _gecmis_yazilamadi() {
    const QString neden = sema::yazim_cumlesi({});
    if (neden.isEmpty()) return QStringLiteral("Geçmiş dosyası yazılamadı — kayıtlar çalışma alanında bırakıldı.");
    return QStringLiteral("Geçmiş dosyası yazılamadı (%1/%2): %3 Kayıtlar çalışma alanında bırakıldı.")
        .arg(fis_ortak::ALT_RAPOR, gecmis_deposu::DOSYA, neden);
}

// Like _gecmis_yazilamadi it speaks of the last recorded write, so it has to be called before
// another write follows.
QString _havuz_yazilamadi(const QString& havuz) {
    const QString neden = sema::yazim_cumlesi({});
    if (neden.isEmpty()) return QStringLiteral("Kayıt havuzu yazılamadı — dosya açık olabilir.");
    return QStringLiteral("Kayıt havuzu yazılamadı (%1): %2 Kayıtlar çalışma alanında bırakıldı.").arg(altyapi::firmadaki_yol(havuz), neden);
}

// ---- Z records --------------------------------------------------------------------------------

QString tarih_metni(const Json& kayit) {
    // An empty text means the date cannot be read; _fise_girebilir refuses the record on that.
    const auto t = z_raporu_aktarim::kayit_tarihi(kayit);
    return t ? t->toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Text for the description column, such as "Mart Z Rapor". The month number is taken from places 6
// and 7 of a seven-character month; anything else, or a number outside 1 to 12, gives the text
// without a month.
QString aciklama_metni(const Json& kayit) {
    const QString ay = z_akis::kayit_ayi(kayit);
    const int n = ay.size() == 7 ? ay.mid(5, 2).toInt() : 0;
    if (n < 1 || n > 12) return QStringLiteral("Z Rapor");
    QString ad = fis_ortak::AY_ADLARI().at(n - 1);
    QString kalan = ad.mid(1);
    kalan.replace(u'İ', u'i').replace(u'I', u'ı');
    return ad.left(1) + kalan.toLower() + QStringLiteral(" Z Rapor");
}

// Spreads the day's card takings over the VAT lines by their share of the gross. The result has
// one entry for each line, in the same order, and the entries stay empty for a monthly record or
// when the card total or the gross is not above zero.
QList<std::optional<double>> kredili_paylar(const Json& kayit, const QList<Json>& kirilimlar) {
    QList<std::optional<double>> l(kirilimlar.size());
    if (_zm(kayit, "tur") == u"aylik") return l;
    altyapi::KurusToplami kart, brut;
    if (const Json& t = fis_ortak::json_al(kayit, "tahsilat"); t.is_array())
        for (const Json& e : t)
            if (e.is_object() && _zm(e, "tur") == u"pos")
                if (const auto v = _zsayi(e, "tutar")) kart += *v;
    for (const Json& k : kirilimlar) brut += _zsayi(k, "brut").value_or(0);
    if (kart.kurus() <= 0 || brut.kurus() <= 0) return l;
    altyapi::KurusToplami verilen;
    // The last line takes what is left instead of its own rounded share, so the parts add up to
    // the card total. A total of 100 over three equal lines gives 33.33, 33.33 and 33.34.
    for (qsizetype i = 0; i < kirilimlar.size(); ++i) {
        double pay;
        if (i + 1 < kirilimlar.size()) pay = _yuvarla(kart.tl() * _zsayi(kirilimlar[i], "brut").value_or(0) / brut.tl());
        else pay = _yuvarla(kart.tl() - verilen.tl());
        verilen += pay;
        l[i] = pay;
    }
    return l;
}

// The record's own net and VAT are kept when they add up to the gross within two kuruş: 100 and 20
// for 120. Otherwise, or when one is missing, both are worked out anew from the gross and the
// rate. The gross itself is only rounded.
NetKdv net_kdv(const Json& kirilim) {
    const double brut = _yuvarla(_zsayi(kirilim, "brut").value_or(0));
    const auto net = _zsayi(kirilim, "net"), kdv = _zsayi(kirilim, "kdv");
    if (net && kdv && std::abs(*net + *kdv - brut) <= 0.02 + 1e-9) return {brut, _yuvarla(*net), _yuvarla(*kdv)};
    // A missing rate counts as 0 here. ozet and hizli_fis_uret pass only lines that
    // _fise_girebilir has accepted, and those have a rate.
    const auto [n, k] = fis_ortak::kdv_ayristir(brut, _zsayi(kirilim, "oran").value_or(0));
    return {brut, _yuvarla(n), _yuvarla(k)};
}

// Decides whether a record can become rows. An empty reason means yes; otherwise the record is
// refused as a whole, even if some of its lines are in order, because a part of it would give a
// wrong day total. If several reasons apply, the unreadable amount is named first, then the rate,
// then the missing lines, then the date.
QPair<QList<Json>, QString> _fise_girebilir(const Json& kayit) {
    QList<Json> l;
    bool okunamayan = false;  // a gross given but not a number: the record would lose a line silently
    QString oran_sebebi;      // a line with an amount but no usable rate would be written with 0,00 VAT
    if (const Json& kdv = fis_ortak::json_al(kayit, "kdv"); kdv.is_array())
        for (const Json& e : kdv) {
            if (!e.is_object()) continue;
            const Json& b = fis_ortak::json_al(e, "brut");
            // Null and an empty text count as not given and are no fault. Any other gross that is
            // not a number, such as the text "12,5", marks the record.
            if (!_zsayi(e, "brut") && !b.is_null() && !(b.is_string() && b.get<std::string>().empty())) okunamayan = true;
            // A line with a zero gross is left out without a reason; it would add nothing to the
            // voucher.
            if (_zsayi(e, "brut").value_or(0) == 0) continue;
            l << e;
            // The first rate problem is the one reported, but the loop goes on, since a later line
            // may hold an unreadable amount, which goes before it.
            if (!oran_sebebi.isEmpty()) continue;
            const std::optional<double> oran = _zsayi(e, "oran");
            if (oran && *oran >= 0 && *oran <= 100) continue;
            const Json& o = fis_ortak::json_al(e, "oran");
            const QString yazilan = o.is_null() ? QString() : fis_ortak::json_metin(o).trimmed();
            oran_sebebi = yazilan.isEmpty() ? QStringLiteral("KDV oranı boş — satır yazılamaz")
                                            : QStringLiteral("KDV oranı okunamadı (%1) — satır yazılamaz").arg(yazilan);
        }
    if (okunamayan) return {l, QStringLiteral("Tutar okunamadı — satır yazılamaz")};
    if (!oran_sebebi.isEmpty()) return {l, oran_sebebi};
    if (l.isEmpty()) return {l, QStringLiteral("KDV kırılımı boş — oran ve tutar girilmeden satır yazılamaz")};
    // hizli_fis_uret relies on this check: it reads the date of an accepted record without testing
    // it again.
    if (tarih_metni(kayit).isEmpty()) return {l, QStringLiteral("Tarih okunamadı — EVRAK TARİHİ boş kalırdı")};
    return {l, {}};
}

// Takes ISO dates and passes over empty ones; the label itself is formed by the shared function,
// so it follows the same rules as elsewhere.
QString _donem_etiketi(const QStringList& tarihler) {
    QList<QDate> l;
    for (const QString& t : tarihler)
        if (!t.isEmpty()) l << QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return fis_ortak::donem_etiketi(l);
}

// What the next export would hold, worked out with the same checks and the same net and VAT rules.
// Documents that Velon already holds are not sorted out here, so these sums can be higher than
// those of the CSV.
Ozet ozet(const QString& firma) {
    Ozet O;
    const QList<Json> aktif = z_akis::aktif_kayitlar(firma);
    O.kayit = int(aktif.size());
    QSet<QString> aylar;
    for (const Json& k : aktif) {
        if (!_onayli(k)) continue;
        ++O.hazir;
        const auto [satirlar, sebep] = _fise_girebilir(k);
        if (!sebep.isEmpty()) {
            O.atlanacak << Atlanan{k, sebep};
            continue;
        }
        aylar << z_akis::kayit_ayi(k);
        (_zm(k, "tur") == u"aylik" ? O.aylik : O.gunluk) += 1;
        for (const Json& s : satirlar) {
            const NetKdv v = net_kdv(s);
            NetKdv& d = O.kdv_dagilim[_zsayi(s, "oran").value_or(0)];
            // Rounded after each addition, so that binary remainders do not build up over many
            // records.
            d = {_yuvarla(d.brut + v.brut), _yuvarla(d.net + v.net), _yuvarla(d.kdv + v.kdv)};
            O.brut = _yuvarla(O.brut + v.brut);
            O.net = _yuvarla(O.net + v.net);
            O.kdv = _yuvarla(O.kdv + v.kdv);
        }
        if (const Json& t = fis_ortak::json_al(k, "tahsilat"); t.is_array())
            for (const Json& e : t)
                if (const auto v = _zsayi(e, "tutar"); v && *v != 0) {
                    const QString tur = _zm(e, "tur");
                    // Takings without a type are gathered under "?" so that their amount is not
                    // lost from the breakdown.
                    double& d = O.tahsilat_dagilim[tur.isEmpty() ? QStringLiteral("?") : tur];
                    d = _yuvarla(d + *v);
                }
        for (const auto& p : kredili_paylar(k, satirlar))
            if (p) O.kredili = _yuvarla(O.kredili + *p);
    }
    // The set has no fixed order, so the months are sorted afterwards; the empty text of records
    // without a month is taken out first.
    O.aylar = QStringList(aylar.cbegin(), aylar.cend());
    O.aylar.removeAll(QString());
    O.aylar.sort();
    return O;
}

// ---- Production -------------------------------------------------------------------------------

QString cikti_adi(const QString& firma, const QString& donem) {
    // The period has to be the last part before the extension, because kayitli_ozet reads it back
    // from the name.
    return _on_ek(firma) + (donem.isEmpty() ? QStringLiteral("donemsiz") : donem) + QStringLiteral(".csv");
}

QString cikti_yolu(const QString& firma, const QString& donem) {
    return QDir(_dizin(firma)).filePath(fis_ortak::ALT_RAPOR + u'/' + cikti_adi(firma, donem));
}

// The export from start to end: settle the definition, read the template, sort the approved
// records, turn them into rows, audit the rows, write the file and gather the warnings. The
// refusals before the write are exceptions, so in those cases an earlier CSV stays as it was. The
// result also carries the record numbers that gecmise_kaydet needs.
HizliFisSonucu hizli_fis_uret(const QString& firma) {
    z_akis::bekleyenler_kaydedilmeli(firma);
    // Stays empty when nothing has been learned or the memory cannot be read. The export then goes
    // on with the stored definition and the fixed defaults, and without the check for documents
    // Velon already holds.
    std::optional<isletme_ogren::Profil> P;
    try {
        P = isletme_ogren::profil(firma);
        if (P->bos()) P.reset();
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Öğrenme hafızası okunamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
        P.reset();
    }
    const Tanim tanim = etkin_tanim(firma, P ? &*P : nullptr);
    if (tanim.kayit_alt_turu.isEmpty() || tanim.faaliyet_kodu.isEmpty())
        throw DegerHatasi(QStringLiteral("KAYIT ALT TÜRÜ ve FAALİYET KODU bilinmiyor. Ya 'Velon'dan Öğren' ile firmanın Velon'daki "
                                         "GELİR GİDER dökümünü öğretin (Fiş Dökümü bu iki alanı taşımaz), ya da 'Şablon Tanımı…' "
                                         "ile bir kez girin."));
    QMap<QString, QString> ogrenilen;
    QStringList notlar;
    QString alt_tur = tanim.kayit_alt_turu;
    if (P) {
        std::tie(ogrenilen, notlar) = isletme_ogren::z_alanlari(firma, *P);
        // The learned sub-type can be a code, while the file needs its name. A code without a
        // known name stops the export here, before any row is built.
        alt_tur = isletme_ogren::kat_adi(*P, isletme_ogren::GELIR, tanim.kayit_alt_turu);
        if (alt_tur.isEmpty())
            throw DegerHatasi(QStringLiteral("Kayıt alt türü '%1' öğrenildi ama Velon'daki ADI bilinmiyor — 'Velon'dan Öğren'i "
                                             "yeniden çalıştırın.")
                                  .arg(tanim.kayit_alt_turu));
    }
    const QStringList basliklar = sablon_basliklari();

    QList<Json> onayli = _onaylilar(firma);
    if (onayli.isEmpty()) throw DegerHatasi(ONAYLI_YOK);
    // Records without a date come first, then by date, and within a day by record number. The
    // first comparison settles the case where only one has a date, so the dates are compared only
    // when both exist.
    std::stable_sort(onayli.begin(), onayli.end(), [](const Json& a, const Json& b) {
        const auto ta = z_raporu_aktarim::kayit_tarihi(a), tb = z_raporu_aktarim::kayit_tarihi(b);
        if (ta.has_value() != tb.has_value()) return !ta.has_value();
        if (ta && *ta != *tb) return *ta < *tb;
        return _zno(a) < _zno(b);
    });

    HizliFisSonucu S;
    S.tanim_kaynagi = tanim.kaynak;
    const QString VELONDA = QStringLiteral("Velon'da ZATEN KAYITLI (öğrenilen Fiş Dökümü'nde aynı tarih + Z no/tutar var) — "
                                           "mükerrer olmasın diye CSV'ye alınmadı");
    // A learned value goes before the fixed default, column by column.
    const auto ogr = [&](const QString& baslik, const QString& varsayilan) {
        const QString v = ogrenilen.value(baslik);
        return v.isEmpty() ? varsayilan : v;
    };
    int velonda = 0;
    QStringList tarihler;
    altyapi::KurusToplami brut, net, kdv, kredili;
    for (const Json& k : onayli) {
        const auto [kirilimlar, sebep] = _fise_girebilir(k);
        if (!sebep.isEmpty()) {
            S.atlananlar << Atlanan{k, sebep};
            continue;
        }
        // The document number is reduced to its digits once, so the check against Velon and the
        // written cell use the same text.
        const QString z_no = _rakam(_zm(k, "z_no"));
        if (P) {
            // The total over all lines of the record, because a learned voucher is stored under
            // its whole gross and not under the part of one rate.
            altyapi::KurusToplami t;
            for (const Json& s : kirilimlar) t += net_kdv(s).brut;
            const QString iso = z_raporu_aktarim::kayit_tarihi(k)->toString(QStringLiteral("yyyy-MM-dd"));
            // Recognised by number or by total on the same day; either is enough to leave the
            // record out. It then counts among the skipped ones, which gecmise_kaydet needs in
            // order not to take it for a new record.
            if (P->velon_kayitli_mi(isletme_ogren::GELIR, iso, z_no, t.tl())) {
                S.atlananlar << Atlanan{k, VELONDA};
                ++velonda;
                continue;
            }
        }
        const QString tarih = tarih_metni(k);
        tarihler << z_raporu_aktarim::kayit_tarihi(k)->toString(QStringLiteral("yyyy-MM-dd"));
        const QList<std::optional<double>> paylar = kredili_paylar(k, kirilimlar);
        const QString aciklama = ogr(QStringLiteral("AÇIKLAMA"), aciklama_metni(k));
        // One row for each VAT line. A day with sales at 10 and 20 percent gives two rows with the
        // same date and document number.
        for (qsizetype i = 0; i < kirilimlar.size(); ++i) {
            const NetKdv v = net_kdv(kirilimlar[i]);
            CsvSatiri r;
            r.insert(QStringLiteral("İŞLEM"), QStringLiteral("Gelir"));
            r.insert(QStringLiteral("KATEGORİ"), ogr(QStringLiteral("KATEGORİ"), QStringLiteral("Defter Fişleri")));
            r.insert(QStringLiteral("BELGE TURU"), ogr(QStringLiteral("BELGE TURU"), QStringLiteral("Z Raporu")));
            r.insert(QStringLiteral("BELGE TÜRÜ(DB)"), ogr(QStringLiteral("BELGE TÜRÜ(DB)"), QStringLiteral("Z Raporu")));
            r.insert(QStringLiteral("ALIŞ/SATIŞ TÜRÜ"), ogr(QStringLiteral("ALIŞ/SATIŞ TÜRÜ"), QStringLiteral("Normal Satışlar")));
            // These two are set only when learned. An empty entry would still make _satir_diz
            // demand the column from the template.
            for (const QString& b : {QStringLiteral("KOD"), QStringLiteral("KDV İSTİSNASI")})
                if (const QString v2 = ogrenilen.value(b); !v2.isEmpty()) r.insert(b, v2);
            r.insert(QStringLiteral("KAYIT ALT TÜRÜ"), alt_tur);
            r.insert(QStringLiteral("EVRAK TARİHİ"), tarih);
            r.insert(QStringLiteral("EVRAK NO"), z_no);
            r.insert(QStringLiteral("AÇIKLAMA"), aciklama);
            r.insert(QStringLiteral("KDV ORANI"), oran_metni(_zsayi(kirilimlar[i], "oran")));
            r.insert(QStringLiteral("TUTAR"), tutar_metni(v.net));
            r.insert(QStringLiteral("KDV TUTARI"), tutar_metni(v.kdv));
            r.insert(QStringLiteral("TOPLAM TUTAR"), tutar_metni(v.brut));
            r.insert(QStringLiteral("FAALIYET KODU"), tanim.faaliyet_kodu);
            // Without a share the column is not set at all and the cell stays empty, which differs
            // from a card amount of 0,00.
            if (paylar[i]) {
                r.insert(QStringLiteral("KREDİLİ TUTAR"), tutar_metni(*paylar[i]));
                kredili += *paylar[i];
            }
            brut += v.brut;
            net += v.net;
            kdv += v.kdv;
            S.satirlar << r;
        }
        S.kayit_nolar << _zno(k);
    }
    // Thrown before the write, so no CSV with headings alone is produced.
    if (S.satirlar.isEmpty())
        throw DegerHatasi(QStringLiteral("Hiçbir kayıt satıra çevrilemedi (%1 kayıt atlandı). İlk sebep: %2")
                              .arg(QString::number(S.atlananlar.size()),
                                   S.atlananlar.isEmpty() ? QStringLiteral("—") : S.atlananlar.first().sebep));
    S.brut = brut.tl();
    S.net = net.tl();
    S.kdv = kdv.tl();
    S.kredili = kredili.tl();
    // Built from the written records only; skipped ones do not widen the period, which also
    // becomes part of the file name.
    S.donem = _donem_etiketi(tarihler);
    // The audit does not stop the export. Its findings go into the result and into a warning, and
    // the file is written all the same.
    S.denetim = isletme_ogren::satir_denetle(S.satirlar);
    S.yol = cikti_yolu(firma, S.donem);
    _csv_yaz(S.yol, basliklar, S.satirlar);

    if (velonda)
        S.uyarilar << QStringLiteral("%1 Z raporu Velon'da zaten kayıtlı — CSV'ye alınmadı (mükerrer önlendi).").arg(velonda);
    if (!S.denetim.isEmpty()) S.uyarilar << _denetim_uyarisi(S.denetim);
    for (const QString& n : notlar.mid(0, 3)) S.uyarilar << QStringLiteral("Öğrenme: ") + n;
    if (!S.atlananlar.isEmpty())
        S.uyarilar << QStringLiteral("%1 kayıt satıra çevrilemedi — ayrıntı aşağıda.").arg(S.atlananlar.size());
    int aylik = 0;
    QSet<QString> aylar;
    int ay_siz = 0;
    for (const Json& k : onayli) {
        if (_zm(k, "tur") == u"aylik") ++aylik;
        const QString ay = z_akis::kayit_ayi(k);
        if (ay.isEmpty()) ++ay_siz;  // a record without a month counts as a value of its own
        else aylar << ay;
    }
    if (aylik)
        S.uyarilar << QStringLiteral("%1 AYLIK kayıtta KREDİLİ TUTAR boş bırakıldı: aylık raporda kart toplamı oranlara "
                                     "bölünemez (sizin kararınız).")
                          .arg(aylik);
    if (aylar.size() + ay_siz > 1)
        S.uyarilar << QStringLiteral("CSV birden çok AYIN kaydını taşıyor — Velon'da Hızlı Fiş ekranı tek DÖNEM üzerinde çalışır, "
                                     "ayları ayrı ayrı aktarın.");
    return S;
}

// ---- History ----------------------------------------------------------------------------------

GecmisSonucu gecmise_kaydet(const QString& firma, const HizliFisSonucu* S) {
    // A summary read back from a file is marked kayittan and has no record numbers, so the records
    // behind it could not be found; only a fresh production can be filed.
    if (!S || S->kayittan || S->kayit_nolar.isEmpty())
        throw DegerHatasi(QStringLiteral("Önce 'Hızlı Fiş CSV'si Üret' — Geçmiş'e yalnız bu oturumda üretilmiş çıktı kaydedilir."));
    if (S->yol.isEmpty() || !QFileInfo(S->yol).isFile()) throw DegerHatasi(QStringLiteral("Üretilmiş CSV bulunamadı — yeniden üretin."));
    const QString dizin = _dizin(firma);
    // The whole pool is read, not just the exported records, because it is written back as a whole
    // further down.
    QList<Json> havuz;
    try {
        havuz = z_akis::kayitlar(firma);
    } catch (const altyapi::MotorDurdu& e) {
        throw MotorHatasi(e.cumle());
    }
    // H holds the records in the CSV, K the skipped ones and A those approved now. With H {1, 2}
    // and K {3}, an A of {1, 2, 3} is unchanged. A new 4 in A is refused, as it is not in the CSV,
    // and so is an A without 2, as the CSV would hold a record no longer approved.
    const QSet<int> H(S->kayit_nolar.cbegin(), S->kayit_nolar.cend());
    QSet<int> K, A;
    for (const Atlanan& a : S->atlananlar) K << _zno(a.kayit);
    for (const Json& k : _onaylilar(firma)) A << _zno(k);
    bool degisti = false;
    for (const int n : A)
        if (!H.contains(n) && !K.contains(n)) degisti = true;
    for (const int n : H)
        if (!A.contains(n)) degisti = true;
    if (degisti)
        throw DegerHatasi(QStringLiteral("Kayıtlar üretimden sonra değişmiş (CSV'de %1, çalışma alanında %2 onaylı kayıt) — önce "
                                         "CSV'yi yeniden üretin.")
                              .arg(H.size())
                              .arg(A.size()));
    const QString ad = QFileInfo(S->yol).fileName();
    // Sorted because a set has no fixed order; the list stored with the history row is then the
    // same for the same records.
    QList<int> nolar(H.cbegin(), H.cend());
    std::sort(nolar.begin(), nolar.end());
    Json nolar_j = Json::array();
    for (const int n : nolar) nolar_j.push_back(n);
    const Json olculer{{"Kayıt", H.size()},
                       {"Satır", S->satir_sayisi()},
                       {"Brüt", _yuvarla(S->brut)},
                       {"KDV", _yuvarla(S->kdv)},
                       {"Kredili", _yuvarla(S->kredili)}};
    // The records are marked with the row's id before the row is written: a failure between
    // the two leaves marks that name no row, which count as none, never a row over records
    // still in the work area.
    const QString id = gecmis_deposu::siradaki_kimlik(firma, MODUL, ad);
    for (Json& k : havuz)
        if (H.contains(_zno(k))) k["rapor_id"] = _u(id);
    // The recorded reason is cleared before each of the two writes, so that a failure sentence
    // cannot quote the reason of an earlier one.
    sema::yazim_nedeni_ayarla({});
    if (!z_akis::_havuz_yaz(dizin, havuz)) throw DegerHatasi(_havuz_yazilamadi(z_akis::_havuz_yolu(dizin)));
    sema::yazim_nedeni_ayarla({});
    const auto kayit = gecmis_deposu::arsivle(
        firma, MODUL, ad, QStringLiteral("Z Raporu Girişi · %1").arg(S->donem.isEmpty() ? QStringLiteral("dönemsiz") : S->donem),
        S->donem, QStringLiteral("%1 Z kaydı · %2 Hızlı Fiş satırı").arg(H.size()).arg(S->satir_sayisi()), olculer,
        Json{{"csv", _u(ad)}, {"kayit_nolar", nolar_j}}, id);
    // The row must carry the id reserved above, because the records are already marked with it. A
    // row stored under another id is taken back as well, since no record would point to it.
    if (!kayit || kayit->id != id) {
        // Saved before the tidying starts, since those writes can replace it, and set again
        // afterwards for the sentence that is thrown.
        const QString neden = sema::son_yazim_nedeni();
        if (kayit) gecmis_deposu::geri_al(firma, kayit->id);
        // The marks name no row: the records are in the work area whether or not this tidying
        // write goes through.
        for (Json& k : havuz)
            if (H.contains(_zno(k))) k.erase("rapor_id");
        z_akis::_havuz_yaz(dizin, havuz);
        sema::yazim_nedeni_ayarla(neden);
        throw DegerHatasi(_gecmis_yazilamadi());
    }
    // Makes the filed CSV the newest one, which is how kayitli_ozet chooses its file.
    _yeni_zaman(S->yol);
    return {kayit->id, S->donem, int(H.size()), S->satir_sayisi()};
}

int gecmisten_geri_al(const QString& firma, const QString& kayit_id) { return z_akis::gecmis_geri_al(firma, kayit_id); }

QList<gecmis_deposu::GecmisKaydi> gecmis_listesi(const QString& firma) { return gecmis_deposu::listele(firma, MODUL); }

namespace {

// Picks files by the beginning and the extension of their names. The beginning must match exactly,
// while the extension may also be in capitals.
QFileInfoList _csvler(const QString& firma) {
    const QString on_ek = _on_ek(firma);
    QFileInfoList l;
    const QDir rapor(QDir(_dizin(firma)).filePath(fis_ortak::ALT_RAPOR));
    for (const QFileInfo& f : rapor.entryInfoList(QDir::Files))
        if (f.fileName().startsWith(on_ek) && f.fileName().endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) l << f;
    return l;
}

using isletme_ogren::_csv_tutari;

} // namespace

// Returns the names that were really removed. A file that could not be deleted is missing from the
// list and stays on the disk.
QStringList csv_sil(const QString& firma) {
    QStringList l;
    for (const QFileInfo& f : _csvler(firma))
        if (QFile::remove(f.absoluteFilePath())) l << f.fileName();
    return l;
}

// Rebuilds a result from the newest CSV on the disk, for showing after a restart. It has no record
// numbers, warnings or skipped records. Without a file the result is empty apart from the mark; if
// the file cannot be opened, path and period are still filled in.
HizliFisSonucu kayitli_ozet(const QString& firma) {
    HizliFisSonucu S;
    S.kayittan = true;
    QFileInfo en_yeni;
    try {
        // Files with the same time are decided by name, the later one winning, so the choice does
        // not depend on the order of the listing.
        for (const QFileInfo& f : _csvler(firma))
            if (!en_yeni.exists() || f.lastModified() > en_yeni.lastModified() ||
                (f.lastModified() == en_yeni.lastModified() && f.fileName() > en_yeni.fileName()))
                en_yeni = f;
    } catch (...) {
        return S;
    }
    if (!en_yeni.exists()) return S;
    const QString on_ek = _on_ek(firma);
    S.yol = en_yeni.absoluteFilePath();
    // What lies between the prefix and the four characters of ".csv" is the period; for a file
    // without one this gives "donemsiz".
    S.donem = en_yeni.fileName().mid(on_ek.size(), en_yeni.fileName().size() - on_ek.size() - 4);
    QFile f(S.yol);
    if (!f.open(QIODevice::ReadOnly)) return S;
    QStringList basliklar;
    altyapi::KurusToplami brut, net, kdv, kredili;
    bool ilk = true;
    while (!f.atEnd()) {
        QByteArray b = f.readLine();
        while (b.endsWith('\n') || b.endsWith('\r')) b.chop(1);
        const QString satir = altyapi::cp1254::coz(b);
        // The headings come from the file itself and not from the present template, so a CSV
        // written with another column order is still read correctly.
        if (ilk) {
            for (const QString& s : satir.split(AYRAC)) basliklar << s.trimmed();
            ilk = false;
            continue;
        }
        if (satir.trimmed().isEmpty()) continue;
        const QStringList p = satir.split(AYRAC);
        CsvSatiri r;
        // value(i) gives an empty text past the end, so a row with fewer cells than headings fills
        // the remaining columns with nothing.
        for (qsizetype i = 0; i < basliklar.size(); ++i) r.insert(basliklar[i], p.value(i));
        // Sums the amounts as written in the cells, in whole kuruş. A cell that is empty or
        // unreadable adds 0.
        brut += _csv_tutari(r.value(QStringLiteral("TOPLAM TUTAR")));
        net += _csv_tutari(r.value(QStringLiteral("TUTAR")));
        kdv += _csv_tutari(r.value(QStringLiteral("KDV TUTARI")));
        kredili += _csv_tutari(r.value(QStringLiteral("KREDİLİ TUTAR")));
        S.satirlar << r;
    }
    S.brut = brut.tl();
    S.net = net.tl();
    S.kdv = kdv.tl();
    S.kredili = kredili.tl();
    return S;
}

} // namespace cekirdek::isletme_z
