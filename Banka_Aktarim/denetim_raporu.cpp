/*
 * Turns an audit's check records into a Markdown report and reads such a report back into records.
 * Writing builds the whole text first, adjusts the line ends on Windows, hands it to the atomic
 * writer and then has the review file written. Reading goes line by line: table rows create the
 * checks, and a later detail section attaches its entries to the check of the same name. Both
 * directions depend on the same badges, separators and line prefixes, so a change on one side
 * needs the matching change on the other.
 */
#include "Banka_Aktarim/denetim_raporu.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Altyapi/atomik_dosya.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/gozden_gecirme.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QFileInfo>
#include <stdexcept>

namespace banka_aktarim::denetim {

namespace {

using ic::gun_metni;

// Detail lines shown per check in the report.
constexpr int AYRINTI_SINIRI = 60;

// Ends the check name in a "### " heading. The reader cuts at its first occurrence, so the
// writer's heading format has to carry exactly this text, blanks included.
const QString AYRAC = QStringLiteral(" — ");


// State of a badge cell, empty when the text is no badge.
QString rozet_durumu(const QString& rozet) {
    if (rozet == QStringLiteral("✅")) return OK;
    // The warning sign is taken with or without the variation selector U+FE0F, which can get lost
    // when a text is edited or copied.
    if (rozet == QStringLiteral("\u26A0\uFE0F") || rozet == QStringLiteral("\u26A0")) return UYARI;
    if (rozet == QStringLiteral("❌")) return HATA;
    return {};
}

// Falls back to the `firma` argument when the rules give no name, so the title is not left blank.
QString firma_adi(const Json& kural, const QString& firma) {
    const QString ad = json_metin(json_al(kural, "firma"));
    return ad.isEmpty() ? firma : ad;
}

} // namespace

QString denetim_raporu_metni(const Denetim& D, const QString& firma_adi, const QString& ekstre_adi,
                             const QString& aktarim_adi, const HareketListesi& hareketler) {
    QStringList l;
    l << QStringLiteral("# %1 — Aktarım Denetim Raporu").arg(firma_adi) << QString();
    l << QStringLiteral("**Ekstre:** `%1`  ").arg(ekstre_adi);
    l << QStringLiteral("**Aktarım dosyası:** `%1`  ").arg(aktarim_adi);
    // Takes the ends of the list as the ends of the period, which holds while the movements are in
    // date order. An empty list leaves the line out.
    if (!hareketler.isEmpty())
        l << QStringLiteral("**Dönem:** %1 \u2013 %2").arg(gun_metni(hareketler.first().tarih), gun_metni(hareketler.last().tarih));
    l << QString();
    // Errors outrank warnings: with 2 errors and 3 warnings the headline speaks of the 2 errors
    // alone, and the warnings show up in the table.
    if (D.hata_sayisi() > 0)
        l << QStringLiteral("## ❌ %1 KONTROL BAŞARISIZ").arg(D.hata_sayisi());
    else if (D.uyari_sayisi() > 0)
        l << QStringLiteral("## ✅ Hata yok — %1 uyarı").arg(D.uyari_sayisi());
    else
        l << QStringLiteral("## ✅ Tüm kontroller temiz");
    l << QString() << QStringLiteral("| | Kontrol | Sonuç |") << QStringLiteral("|---|---|---|");
    bool ayrinti = false;
    for (const Kontrol& k : D.sonuclar) {
        l << QStringLiteral("| %1 | %2 | %3 |").arg(ROZET(k.durum), k.ad, k.ozet);
        ayrinti |= !k.satirlar.isEmpty();
    }
    l << QString();
    if (ayrinti) {
        l << QStringLiteral("## Ayrıntılar") << QString();
        for (const Kontrol& k : D.sonuclar) {
            if (k.satirlar.isEmpty()) continue;
            l << QStringLiteral("### %1 %2 — %3").arg(ROZET(k.durum), k.ad, k.ozet) << QString();
            // With 75 entries, 60 are listed and the line after them says +15. That line also
            // starts with "- ", so the reader returns it as a 61st entry.
            for (const QString& s : k.satirlar.mid(0, AYRINTI_SINIRI)) l << QStringLiteral("- ") + s;
            if (k.satirlar.size() > AYRINTI_SINIRI)
                l << QStringLiteral("- … +%1 kayıt daha").arg(k.satirlar.size() - AYRINTI_SINIRI);
            l << QString();
        }
    }
    return l.join(u'\n');
}

QString yaz(const Denetim& D, const QString& dizin, const QString& firma, const HareketListesi& hareketler,
            const Json& kural, const std::optional<DonemBilgi>& donem) {
    const QString etiket = donem_etiketi(hareketler, nullptr, donem ? donem->kismi : false);
    const QString hesap_eki = cikti_hesap_eki(kural);
    // The statement is looked up again for its name; an audit that ended before finding it
    // (or a statement removed since) still gets its report.
    QString ekstre_adi = QStringLiteral("—");
    try {
        ekstre_adi = QFileInfo(ekstre_bul(dizin, json_metin(json_al(json_al(kural, "banka_hesabi"), "kod")))).fileName();
    } catch (const altyapi::MotorDurdu&) {
    }
    const QString aktarim_adi = QFileInfo(aktarim_xlsx_yolu(dizin, firma, etiket, hesap_eki)).fileName();
    QString metin = denetim_raporu_metni(D, firma_adi(kural, firma), ekstre_adi, aktarim_adi, hareketler);
#ifdef Q_OS_WIN
    // Done on the finished text, so the builder works with "\n" alone. The reader trims each line,
    // which drops the CR again.
    metin.replace(u'\n', QStringLiteral("\r\n"));
#endif
    const QString yol = QDir(cikti_dizini(dizin, ALT_RAPOR))
                            .filePath(cikti_adi(firma, QStringLiteral("banka_denetim_raporu"), QStringLiteral("md"), etiket,
                                                hesap_eki));
    const altyapi::YazmaSonucu y = altyapi::atomik_yaz(yol, metin.toUtf8());
    altyapi::tutuluyorsa_at(yol, y);  // a report held open is the caller's to word
    if (!y)
        throw std::runtime_error(
            QStringLiteral("HATA: denetim raporu yazılamadı: %1 (%2) — dosya başka bir programda açık olabilir.")
                .arg(QDir::toNativeSeparators(yol), y.hata)
                .toStdString());
    // Reached only once the report is written: a failed write throws above and leaves the review
    // file untouched.
    gozden_gecirme_yaz(D, dizin, firma, hareketler, kural, donem);
    return yol;
}

// Works as a small state machine over the trimmed lines: `acik` holds the index of the check that
// receives "- " lines, or -1 when such lines are to be ignored.
QList<Kontrol> denetim_raporu_coz(const QString& metin) {
    QList<Kontrol> kontroller;
    QHash<QString, int> dizin;  // check name -> index; a later row of the same name takes it
    int acik = -1;              // the check whose detail section is open
    for (const QString& ham : metin.split(u'\n')) {
        const QString satir = ham.trimmed();
        // The length test keeps out a lone "|", which both starts and ends with the bar.
        if (satir.size() >= 2 && satir.startsWith(u'|') && satir.endsWith(u'|')) {
            acik = -1;  // a table row ends any open detail section
            QStringList hucreler = satir.mid(1, satir.size() - 2).split(u'|');
            for (QString& h : hucreler) h = h.trimmed();
            if (hucreler.size() < 3) continue;
            const QString durum = rozet_durumu(hucreler[0]);
            // Drops the header row, whose first cell is empty, and the "|---|---|---|" row, as
            // neither holds a badge.
            if (durum.isEmpty()) continue;
            // Cells from the third on belong to the summary, so one with a bar in it survives: "|
            // ✅ | Tutar | a | b |" gives the name "Tutar" and the summary "a | b".
            kontroller << Kontrol{hucreler[1], durum, hucreler.mid(2).join(QStringLiteral(" | ")), {}};
            dizin.insert(hucreler[1], int(kontroller.size()) - 1);
            continue;
        }
        if (satir.startsWith(QStringLiteral("### "))) {
            acik = -1;
            const QString geri = satir.mid(4);
            const qsizetype bosluk = geri.indexOf(u' ');
            const QString rozet = bosluk < 0 ? geri : geri.left(bosluk);
            if (rozet_durumu(rozet).isEmpty()) continue;
            const QString kalan = bosluk < 0 ? QString() : geri.mid(bosluk + 1);
            const qsizetype ayrac = kalan.indexOf(AYRAC);
            const QString ad = (ayrac < 0 ? kalan : kalan.left(ayrac)).trimmed();
            // A heading whose name has no table row leaves `acik` at -1, so its entries are
            // skipped. A second section of the same name replaces the entries of the first.
            if (const auto it = dizin.constFind(ad); it != dizin.constEnd()) {
                acik = *it;
                kontroller[acik].satirlar.clear();
            }
            continue;
        }
        if (satir.startsWith(QStringLiteral("## "))) {
            acik = -1;
            continue;
        }
        if (acik >= 0 && satir.startsWith(QStringLiteral("- "))) kontroller[acik].satirlar << satir.mid(2);
    }
    return kontroller;
}

QList<Kontrol> denetim_raporu_oku(const QString& yol) {
    if (yol.isEmpty()) return {};
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works lazily: converting to QString here is what runs it. With `auto` the error
    // test below would come before any decoding.
    const QString metin = utf8.decode(b);
    if (utf8.hasError()) return {};  // not UTF-8: not a report of ours
    return denetim_raporu_coz(metin);
}

} // namespace banka_aktarim::denetim
