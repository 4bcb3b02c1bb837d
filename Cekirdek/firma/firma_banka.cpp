// The work of a bank account and its archive (see firma_banka.h).
#include "Cekirdek/firma/firma_banka.h"

#include "Banka_Aktarim/virman_kimlik.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/temizlik.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace cekirdek::firma {

namespace {

using gecmis_deposu::GecmisKaydi;

// The archive keys outputs by bare file name, so the folder part of `yol` is cut off here before a
// lookup in the archived keys or a drop of a history row.
QString dosya_adi(const Cikti& c) { return QFileInfo(c.yol).fileName(); }

bool banka_turu_mu(const Cikti& c) { return BANKA_TURLERI().contains(c.tur); }

QSet<QString> arsivli_anahtarlar(const QString& ad) {
    return gecmis_deposu::arsivli_anahtarlar(ad, gecmis_deposu::BANKA_MODULLERI());
}

// Groups the listing by account, with the archived keys read once by the caller.
HesapIsleri grupla(const QList<Cikti>& liste, const QSet<QString>& arsivli) {
    HesapIsleri isler;
    for (const Cikti& c : liste) {
        // An output whose account could not be resolved has an empty `hesap` and joins no group,
        // so no account-level archive or restore reaches it.
        if (!banka_turu_mu(c) || c.hesap.isEmpty()) continue;
        // A linear search over a list, not a map, keeps the accounts in the order they are met.
        // The listing is newest first, so the account with the newest output leads, and both lists
        // of an account stay newest first too.
        auto it = std::find_if(isler.begin(), isler.end(), [&](const auto& p) { return p.first == c.hesap; });
        if (it == isler.end()) it = isler.insert(isler.end(), {c.hesap, HesapIsi{}});
        (arsivli.contains(dosya_adi(c)) ? it->second.arsivli : it->second.aktif).append(c);
    }
    return isler;
}

// The one gate of archiving an account's work, shared by the single and the bulk path.
std::pair<QList<GecmisKaydi>, QString> _isi_arsivle(const QString& ad, const HesapIsi& is) {
    // Rows are written one by one and the first failure ends the loop, so rows and an error can
    // come back together. With three outputs where the second fails, the result is one row plus
    // ARSIV_YAZILAMADI, and the third is not tried.
    QList<GecmisKaydi> satirlar;
    if (is.aktif.isEmpty()) return {satirlar, is.arsivli.isEmpty() ? URETILMIS_YOK : ZATEN_GECMISTE};
    for (const Cikti& c : is.aktif) {
        // Stays empty both when the store returns nothing and when it throws, so the two failures
        // end in the same sentence below.
        std::optional<GecmisKaydi> k;
        try {
            k = gecmis_deposu::cikti_arsivle(ad, c.sozluk());
        } catch (...) {
            _yutulan_hata("geçmişe alma", std::current_exception());
        }
        if (!k) return {satirlar, ARSIV_YAZILAMADI};
        satirlar.append(*k);
    }
    return {satirlar, QString()};
}

} // namespace

const QStringList& BANKA_TURLERI() {
    static const QStringList l = {QStringLiteral("banka"), QStringLiteral("kmh"), QStringLiteral("pos")};
    return l;
}

// The pointer leads into `isler` and is valid only while that list lives unchanged. The comparison
// is exact, so callers trim the code first.
const HesapIsi* _is_bul(const HesapIsleri& isler, const QString& kod) {
    for (const auto& [k, is] : isler)
        if (k == kod) return &is;
    return nullptr;
}

// Relies on `aktif` being newest first, as grupla leaves it.
QString HesapIsi::donem() const { return aktif.isEmpty() ? QString() : aktif.first().donem; }

bool HesapIsi::kapali() const { return aktif.isEmpty() && !arsivli.isEmpty(); }

QString eft_banka_adi(const QString& iban_veya_kod) {
    try {
        return banka_aktarim::eft_banka_adi(iban_veya_kod);
    } catch (...) {
        _yutulan_hata("EFT banka adı", std::current_exception());
        return {};
    }
}

// For firma "ABC", taban "banka_aktarim" and "ABC_banka_aktarim_2024-01__102.01.xlsx", the last
// dot removes ".xlsx", the cut at "__" removes "102.01", and the prefix "ABC_banka_aktarim_"
// leaves "2024-01". A name without a period, "ABC_banka_aktarim__102.xlsx", is cut to
// "ABC_banka_aktarim", lacks the closing "_" of the prefix and gives empty.
QString _dosya_donemi(const QString& firma, const QString& taban, const QString& adi) {
    QString kok = adi;
    if (const qsizetype nokta = kok.lastIndexOf(u'.'); nokta >= 0) kok.truncate(nokta);
    if (const qsizetype ayrac = kok.indexOf(QLatin1String("__")); ayrac >= 0) kok.truncate(ayrac);
    const QString on = firma + u'_' + taban + u'_';
    if (firma.isEmpty() || taban.isEmpty() || !kok.startsWith(on)) return {};
    return kok.mid(on.size());
}

HesapIsleri banka_isleri(const QString& ad) {
    const QSet<QString> arsivli = arsivli_anahtarlar(ad);
    return grupla(ciktilar(ad), arsivli);
}

HesapIsi hesap_isi(const QString& ad, const QString& hesap_kodu) {
    const QString kod = hesap_kodu.trimmed();
    if (kod.isEmpty()) return {};
    const HesapIsleri isler = banka_isleri(ad);
    const HesapIsi* is = _is_bul(isler, kod);
    // The work is copied out because `isler` ends with this function.
    return is ? *is : HesapIsi{};
}

std::pair<QList<gecmis_deposu::GecmisKaydi>, QString> hesap_isini_gecmise_al(const QString& ad,
                                                                             const QString& hesap_kodu) {
    // Held from the listing to the last row written, so the outputs judged active are the ones
    // archived.
    const CalismaKilidi kilit(firma_dizini(ad));
    return _isi_arsivle(ad, hesap_isi(ad, hesap_kodu));
}

HesapArsivSonucu hesaplari_gecmise_al(const QString& ad, const QStringList& kodlar) {
    const CalismaKilidi kilit(firma_dizini(ad));
    HesapArsivSonucu s;
    // One snapshot serves the whole loop; rows written for one account do not change what later
    // codes see.
    const HesapIsleri isler = banka_isleri(ad);
    QStringList hatalar;
    for (const QString& ham : kodlar) {
        const QString kod = ham.trimmed();
        const HesapIsi* is = _is_bul(isler, kod);
        // Because of this skip, URETILMIS_YOK and ZATEN_GECMISTE do not reach the bulk result;
        // only a failed write does.
        if (!is || is->aktif.isEmpty()) continue;
        const auto [satirlar, hata] = _isi_arsivle(ad, *is);
        // A partly archived account counts as archived and is reported as failed as well: two rows
        // written before a failure add 1 to `hesap`, 2 to `sablon` and one entry to `hatalar`.
        if (!satirlar.isEmpty()) {
            ++s.hesap;
            s.sablon += int(satirlar.size());
        }
        if (!hata.isEmpty()) hatalar << kod + QStringLiteral(": ") + hata;
    }
    s.hata = hatalar.join(QStringLiteral(" · "));
    return s;
}

HesapArsivSonucu hesaplari_geri_al(const QString& ad, const QStringList& kodlar) {
    const CalismaKilidi kilit(firma_dizini(ad));
    HesapArsivSonucu s;
    const HesapIsleri isler = banka_isleri(ad);
    int basarisiz = 0;
    for (const QString& ham : kodlar) {
        const HesapIsi* is = _is_bul(isler, ham.trimmed());
        if (!is || is->arsivli.isEmpty()) continue;
        int dusen = 0;
        for (const Cikti& c : is->arsivli) {
            // A throw leaves this false, so it counts as a failure just like a refused drop, and
            // the loop goes on with the next output.
            bool tamam = false;
            try {
                tamam = gecmis_deposu::anahtar_dus(ad, c.grup, dosya_adi(c));
            } catch (...) {
                _yutulan_hata("geri alma", std::current_exception());
            }
            if (tamam) ++dusen;
            else ++basarisiz;
        }
        s.sablon += dusen;
        // One dropped row is enough for the account to count as restored; failures are counted per
        // template, not per account.
        if (dusen > 0) ++s.hesap;
    }
    if (basarisiz > 0) s.hata = GERI_ALINAMADI_KALIBI.arg(basarisiz);
    return s;
}

int hesap_arsivini_dus(const QString& ad, const QString& hesap_kodu, const std::optional<QStringList>& adlar) {
    // Declared outside the try so that rows dropped before an exception are still reported. The
    // lock is taken inside it, so a failure to lock is swallowed too.
    int dusen = 0;
    try {
        const QString kod = hesap_kodu.trimmed();
        if (kod.isEmpty()) return 0;
        const CalismaKilidi kilit(firma_dizini(ad));
        const QSet<QString> arsivli = arsivli_anahtarlar(ad);
        // Leaves before the listing, which works out freshness and refreshes depot copies for the
        // whole company.
        if (arsivli.isEmpty()) return 0;
        for (const Cikti& c : ciktilar(ad)) {
            if (!banka_turu_mu(c) || c.hesap != kod || !arsivli.contains(dosya_adi(c))) continue;
            // An empty list is not the same as none: it matches no file and drops nothing, while
            // nullopt drops every archived row of the account.
            if (adlar && !adlar->contains(dosya_adi(c))) continue;
            if (gecmis_deposu::anahtar_dus(ad, c.grup, dosya_adi(c))) ++dusen;
        }
    } catch (...) {
        // Production never fails because of the archive.
        _yutulan_hata("geçmiş düşürme", std::current_exception());
    }
    return dusen;
}

QSet<QString> arsivli_cikti_yollari(const QString& ad) {
    QSet<QString> yollar;
    const QSet<QString> arsivli = arsivli_anahtarlar(ad);
    if (arsivli.isEmpty()) return yollar;
    for (const Cikti& c : ciktilar(ad)) {
        if (!banka_turu_mu(c) || !arsivli.contains(dosya_adi(c))) continue;
        // Paths are made absolute because hesap_artiklarini_sil compares them as text with its own
        // absolute targets.
        if (!c.yol.isEmpty()) yollar.insert(QFileInfo(c.yol).absoluteFilePath());
        if (!c.yayin_yolu.isEmpty()) yollar.insert(QFileInfo(c.yayin_yolu).absoluteFilePath());
    }
    return yollar;
}

std::pair<QStringList, QString> hesap_artiklarini_sil(const QString& ad, const QString& hesap_kodu, bool ana_mi,
                                                      const QString& kural_yolu, const QString& etiket,
                                                      bool kayitlar) {
    const QString dizin = firma_dizini(ad);
    // A company folder that is a link is refused before its lock file could be made in the
    // link's target.
    temizlik::icerde_sart(dizin, dizin);
    const CalismaKilidi kilit(dizin);
    // 1. The main account's code from its rule file when none is given.
    QString kod = hesap_kodu.trimmed();
    // Only the main account may take its code from a rule file. Another account without a code
    // keeps it empty, and the steps that search by code are skipped below.
    if (kod.isEmpty() && ana_mi) {
        QString kural = kural_yolu;
        if (kural.isEmpty()) {
            const QStringList yollar = _sessiz(_kural_yollari_bul, dizin);
            if (!yollar.isEmpty()) kural = yollar.first();
        }
        if (!kural.isEmpty())
            if (const auto h = _banka_hesabi_oku(kural, true)) kod = h->kod.trimmed();
    }

    // 2. Targets: produced files, depot copies with their versions, analysis caches. Folders
    // reached through a link are refused here, before anything goes.
    temizlik::cikti_klasorlerini_denetle(dizin);
    QStringList hedefler = temizlik::hesap_ciktilari(dizin, ad, kod, ana_mi);
    if (!kod.isEmpty()) hedefler << temizlik::depo_kopyalari(dizin, kod);
    hedefler << temizlik::analiz_onbellekleri(dizin, kural_yolu);

    // 3. Archived work is never deleted.
    const QSet<QString> arsivli = arsivli_cikti_yollari(ad);
    QStringList kalan;
    for (const QString& y : hedefler) {
        const QString mutlak = QFileInfo(y).absoluteFilePath();
        // The target lists may overlap; each path is kept once, so it is backed up and deleted
        // once.
        if (!arsivli.contains(mutlak) && !kalan.contains(mutlak)) kalan << mutlak;
    }

    // 4. The safety copy; a failed one does not stop the deletion.
    const QString ad_etiketi = etiket.isEmpty()
        ? temizlik::ETIKET_CIKTILAR.arg(ad, kod.isEmpty() ? temizlik::ETIKET_ANA : kod)
        : etiket;
    // Must run before the deletion, while the files still exist.
    const QString zip = temizlik::guvenlik_yedegi(kalan, dizin, ad_etiketi);

    // 5. The deletion.
    QStringList silinen = temizlik::sil(kalan);

    // 6. The account's records: its transfer-book entries always, everything with `kayitlar`.
    if (!kod.isEmpty()) temizlik::hesap_kayitlarini_temizle(dizin, kod, kayitlar);

    // 7. Depot copies whose working file is gone.
    // A work folder that cannot be listed would make every copy look orphaned: nothing is
    // judged then, and archived copies stay in any case.
    try {
        const QFileInfo rapor(QDir(dizin).filePath(QStringLiteral("Fis_Raporu")));
        // A missing work folder passes, since it truly holds no output; only one that exists but
        // cannot be read is skipped.
        if (!rapor.exists() || rapor.isReadable()) {
            // Read after the deletion in step 5, so files just removed no longer vouch for their
            // depot copies.
            const QSet<QString> gecerli = gecerli_yayin_adlari(ad);
            QStringList artik;
            for (const QString& y : temizlik::depo_artiklari(dizin, QStringList(gecerli.begin(), gecerli.end())))
                if (!arsivli.contains(QFileInfo(y).absoluteFilePath())) artik << y;
            silinen << temizlik::sil(artik);
        }
    } catch (...) {
        _yutulan_hata("depo artıkları", std::current_exception());
    }

    // 8.
    onbellekleri_dus(ad);
    return {silinen, zip};
}

} // namespace cekirdek::firma
