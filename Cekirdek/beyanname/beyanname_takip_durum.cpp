// What the screens ask of a record: its documents on disk, its file state, its due date and
// its payable amount, over every correction version. Only the existence of files is looked
// at, never their content, so every row can be asked on every refresh.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Altyapi/para.h"
#include "Altyapi/yol_korumasi.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"

#include <cmath>

namespace cekirdek::beyanname_takip {

using ic::al;
using ic::metin;

namespace {

const QString ARA = QStringLiteral(" · ");

bool sgk_mi(const Json& kayit) { return metin(kayit, "tur") == SGK; }

// Only a real boolean true counts as read; a missing field, null, a number or text does not.
bool okundu_mu(const Json& tahakkuk) {
    const Json& o = al(tahakkuk, "okundu");
    return o.is_boolean() && o.get<bool>();
}

// The total of a reading when it was read.
std::optional<double> okunan_toplam(const Json& tahakkuk) {
    // No value means the amount is unknown, which callers keep apart from a notice of 0,00.
    if (!okundu_mu(tahakkuk)) return std::nullopt;
    const Json& t = al(tahakkuk, "toplam");
    if (!t.is_number() || !std::isfinite(t.get<double>())) return std::nullopt;
    return altyapi::yuvarla2(t.get<double>());
}

// A row is made even when no path is stored. It then has var false, which lets a missing document
// show up and be counted.
BelgeSatiri satir(const QString& klasor, const QString& etiket, const Json& goreli) {
    BelgeSatiri b;
    b.etiket = etiket;
    b.yol = ic::tam_yol(klasor, metin(goreli));
    b.var = !b.yol.isEmpty() && altyapi::duz_dosya_mi(b.yol);
    return b;
}

bool var_mi(const QString& klasor, const Json& goreli) {
    const QString yol = ic::tam_yol(klasor, metin(goreli));
    return !yol.isEmpty() && altyapi::duz_dosya_mi(yol);
}

// surumler() includes the current version, so more than one means there is at least one earlier
// version.
bool gecmisli(const Json& kayit) { return surumler(kayit).size() > 1; }

} // namespace

// Rows of this one version, without its history. An SGK record gives two rows per workplace, so
// two workplaces give four; other types always give two. durum() relies on the missing ones being
// listed.
QList<BelgeSatiri> dosya_yollari(const Json& kayit, const QString& klasor_) {
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    const Json& dosyalar = al(kayit, "dosyalar");
    QList<BelgeSatiri> l;
    if (sgk_mi(kayit)) {
        const Json& isyerleri = al(dosyalar, "isyerleri");
        if (isyerleri.is_array())
            for (const Json& i : isyerleri) {
                if (!i.is_object()) continue;
                const QString sicil = metin(i, "sicil").trimmed();
                const QString ek = sicil.isEmpty() ? QString() : ARA + sicil;
                l << satir(klasor, QStringLiteral("SGK tahakkuku") + ek, al(i, "tahakkuk"))
                  << satir(klasor, QStringLiteral("Hizmet listesi") + ek, al(i, "hizmet"));
            }
        return l;
    }
    l << satir(klasor, QStringLiteral("Beyanname"), al(dosyalar, "beyanname"))
      << satir(klasor, QStringLiteral("Tahakkuk"), al(dosyalar, "tahakkuk"));
    return l;
}

QList<BelgeSatiri> surum_dosyalari(const Json& kayit, const QString& klasor_) {
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    // An SGK record is not split into versions and, like a record with a single one, falls back to
    // the plain rows.
    const QList<Surum> surum_listesi = sgk_mi(kayit) ? QList<Surum>() : surumler(kayit);
    if (surum_listesi.size() <= 1) return dosya_yollari(kayit, klasor);
    QList<BelgeSatiri> l;
    for (const Surum& s : surum_listesi) {
        // Day and month are cut out of a year-first time: "2025-02-26 14:35" gives "26.02". A
        // shorter time leaves the label without a date.
        const QString gun = s.zaman.size() >= 10 ? ARA + s.zaman.mid(8, 2) + u'.' + s.zaman.mid(5, 2) : QString();
        for (BelgeSatiri b : dosya_yollari(ic::surum_kaydi_olarak(kayit, s.kayit), klasor)) {
            b.etiket = s.etiket + u' ' + b.etiket.toLower() + gun;
            l << b;
        }
    }
    return l;
}

// State of one version, history ignored. With a notice expected two files are needed: the
// declaration alone gives EKSIK, both files with an unread notice OKUNAMADI. With none expected,
// the declaration alone is enough and a notice on disk is not counted.
QString _surum_durumu(const Json& kayit, const QString& klasor_) {
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    const Json& dosyalar = al(kayit, "dosyalar");
    const bool bekleniyor = tahakkuk_bekleniyor(kayit);
    const int gerekli = bekleniyor ? 2 : 1;
    const int olan = int(var_mi(klasor, al(dosyalar, "beyanname"))) +
                     int(bekleniyor && var_mi(klasor, al(dosyalar, "tahakkuk")));
    if (olan == 0) return durumlar::INMEDI;
    if (olan < gerekli) return durumlar::EKSIK;
    if (bekleniyor && !okundu_mu(al(kayit, "tahakkuk"))) return durumlar::OKUNAMADI;
    return durumlar::TAMAM;
}

QString durum(const Json& kayit, const QString& klasor_) {
    // Comes first because a period marked as not filed has no documents to miss.
    if (ic::dogru(al(kayit, "verilmedi"))) return durumlar::VERILMEDI;
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    if (sgk_mi(kayit)) {
        const QList<BelgeSatiri> belgeler = dosya_yollari(kayit, klasor);
        if (belgeler.isEmpty()) return durumlar::INMEDI;
        const auto olan = std::count_if(belgeler.cbegin(), belgeler.cend(), [](const BelgeSatiri& b) { return b.var; });
        // With every file present, only the reading separates TAMAM from OKUNAMADI.
        if (olan == belgeler.size()) return okundu_mu(al(kayit, "tahakkuk")) ? durumlar::TAMAM : durumlar::OKUNAMADI;
        return olan > 0 ? durumlar::EKSIK : durumlar::INMEDI;
    }
    // A problem in the current version is reported before the history is looked at.
    if (const QString d = _surum_durumu(kayit, klasor); d != durumlar::TAMAM) return d;
    const Json& gecmis = al(kayit, "gecmis");
    if (gecmis.is_array())
        for (const Json& e : gecmis) {
            const Json& velon = al(e, "velon");
            // An entry without velon data is not judged, so it cannot hold the record back.
            if (!velon.is_object() || velon.empty()) continue;
            const QString d = _surum_durumu(ic::surum_kaydi_olarak(kayit, e), klasor);
            // The current version is complete at this point, so an older one with no files makes
            // the record partly downloaded, not undownloaded. The first incomplete entry decides.
            if (d == durumlar::INMEDI) return durumlar::EKSIK;
            if (d != durumlar::TAMAM) return d;
        }
    return durumlar::TAMAM;
}

// Starts from the due date read from the record's own notice, which also stays when no version has
// both an amount to pay and a date.
QString vade(const Json& kayit) {
    QString v = metin(al(kayit, "tahakkuk"), "vade").trimmed();
    if (!sgk_mi(kayit) && gecmisli(kayit)) {
        // The latest due date of the versions that pay something: a correction whose notice
        // pays nothing does not hide the due date of the version that is paid.
        QString en_son;
        // Dates are compared as text, which follows the calendar for year-first dates.
        for (const OdemeSatiri& o : odeme_dokumu(kayit))
            if (o.tutar && altyapi::kurus(*o.tutar) != 0 && !o.vade.isEmpty() && o.vade > en_son) en_son = o.vade;
        if (!en_son.isEmpty()) v = en_son;
    }
    // An SGK record whose notice gave no date gets one computed from its period, unless it is
    // marked as not filed.
    if (sgk_mi(kayit) && v.isEmpty() && !ic::dogru(al(kayit, "verilmedi"))) {
        const std::optional<int> yil = ic::tamsayi(al(kayit, "yil"));
        const std::optional<int> ay = ic::tamsayi(al(kayit, "ay"));
        if (yil && ay) v = sgk_vadesi(*yil, *ay);
    }
    return v;
}

// Empty means not known, which differs from 0. Versions of 1.500,00 and 0,00 give 1.500,00, but if
// the second should have a notice and none is read, the result is empty.
std::optional<double> odenecek(const Json& kayit) {
    if (sgk_mi(kayit)) return okunan_toplam(al(kayit, "tahakkuk"));
    const QList<Surum> surum_listesi = surumler(kayit);
    if (surum_listesi.size() <= 1) return okunan_toplam(al(kayit, "tahakkuk"));
    // A correction's notice carries only the difference (often 0,00): every version's amount
    // is paid. While a version that should have a notice has none read, the sum is not known.
    altyapi::KurusToplami toplam;
    bool okunan_var = false;
    for (const Surum& s : surum_listesi) {
        const std::optional<double> t = okunan_toplam(s.tahakkuk);
        if (!t) {
            // A version that needs no notice is left out of the sum without making it unknown.
            if (tahakkuk_bekleniyor(ic::surum_kaydi_olarak(kayit, s.kayit))) return std::nullopt;
            continue;
        }
        toplam += *t;
        okunan_var = true;
    }
    // No version had an amount, so 0 would claim something that was not read.
    if (!okunan_var) return std::nullopt;
    return toplam.tl();
}

// Empty for an SGK record or a single version, so a filled list has at least two rows. A row whose
// notice is unread keeps an empty amount, which vade() passes over.
QList<OdemeSatiri> odeme_dokumu(const Json& kayit) {
    if (sgk_mi(kayit)) return {};
    const QList<Surum> surum_listesi = surumler(kayit);
    if (surum_listesi.size() <= 1) return {};
    QList<OdemeSatiri> l;
    for (const Surum& s : surum_listesi)
        l << OdemeSatiri{s.etiket, s.zaman, okunan_toplam(s.tahakkuk), metin(s.tahakkuk, "vade").trimmed()};
    return l;
}

// Last day of the month after the period: 2025/1 gives 2025-02-28 and 2025/12 gives 2026-01-31. A
// year or month out of range gives an empty text.
QString sgk_vadesi(int yil, int ay) {
    if (yil < 1 || yil > 9999 || ay < 1 || ay > 12) return {};
    const QDate sonraki = QDate(yil, ay, 1).addMonths(1);
    return QDate(sonraki.year(), sonraki.month(), sonraki.daysInMonth()).toString(Qt::ISODate);
}

} // namespace cekirdek::beyanname_takip
