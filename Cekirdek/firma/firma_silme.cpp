// Deleting bank accounts, POS definitions and Z vouchers (see firma_silme.h).
#include "Cekirdek/firma/firma_silme.h"

#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/muavin.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace cekirdek::firma {

namespace {

const QString ETIKET_BANKA_CIKTILARI = QStringLiteral("Banka_%1_%2_ciktilari");  // company, code or "ana"

const QString ANA_SILINEMEZ =
    QStringLiteral("Ana banka hesabı, ek hesaplar dururken silinemez.\n\n"
                   "Önce ek banka hesaplarını silin (ya da kalacak hesabı ana dosyaya taşıyın), sonra ana hesabı silin.");

// Entries lying directly in the company's folder `klasor` that are no folder and whose
// lower-case name ends in one of `uzantilar`, in name order (_kok_ekstre_dosyalari); a link
// goes as a link. Refused when `klasor` lies behind a link or is one.
QStringList dogrudan_dosyalar(const QString& dizin, const QString& klasor, const QStringList& uzantilar) {
    temizlik::icerde_sart(dizin, klasor, true);
    return _kok_ekstre_dosyalari(klasor, uzantilar);
}

// The existing paths of `yollar`, absolute, without repeats; refused when one can only be
// reached through a link.
QStringList var_olanlar(const QString& dizin, const QStringList& yollar) {
    QStringList sonuc;
    for (const QString& y : yollar) {
        if (y.isEmpty()) continue;
        temizlik::icerde_sart(dizin, y);
        const QFileInfo fi(y);
        if (!fi.exists() && !fi.isSymLink()) continue;
        const QString mutlak = fi.absoluteFilePath();
        if (!sonuc.contains(mutlak)) sonuc << mutlak;
    }
    return sonuc;
}

// Zips the targets; a zip that could not be written refuses the deletion.
QString yedekle_ya_da_dur(const QStringList& hedefler, const QString& dizin, const QString& etiket) {
    temizlik::YedekDurumu durum = temizlik::YedekDurumu::Bos;
    const QString zip = temizlik::guvenlik_yedegi(hedefler, dizin, etiket, &durum);
    if (durum == temizlik::YedekDurumu::Alinamadi) throw DegerHatasi(YEDEK_ALINAMADI);
    return zip;
}

// Depot copies left without a working file (archived copies excepted); the paths deleted.
QStringList depo_artiklarini_sil(const QString& ad, const QString& dizin) {
    try {
        // A work folder that cannot be listed would make every copy look orphaned.
        const QFileInfo rapor(QDir(dizin).filePath(fis_ortak::ALT_RAPOR));
        if (rapor.exists() && !rapor.isReadable()) return {};
        const QSet<QString> gecerli = gecerli_yayin_adlari(ad);
        const QSet<QString> arsivli = arsivli_cikti_yollari(ad);
        QStringList artik;
        for (const QString& y : temizlik::depo_artiklari(dizin, QStringList(gecerli.begin(), gecerli.end())))
            if (!arsivli.contains(QFileInfo(y).absoluteFilePath())) artik << y;
        return temizlik::sil(artik);
    } catch (...) {
        _yutulan_hata("depo artıkları", std::current_exception());
        return {};
    }
}

} // namespace

QStringList pos_kural_sil(const QString& ad, const QString& hesap_kodu) {
    const QString dizin = firma_dizini(ad);
    // A company folder that is a link is refused before its lock file could be made in the
    // link's target.
    temizlik::icerde_sart(dizin, dizin);
    const CalismaKilidi kilit(dizin);
    const QString kod = hesap_kodu.trimmed();
    QStringList hedefler{_sessiz(_pos_kural_yolu_bul, dizin, kod)};
    hedefler << temizlik::pos_ciktilari(dizin, ad, kod);
    hedefler = var_olanlar(dizin, hedefler);
    if (hedefler.isEmpty()) return {};

    // A code that cannot stand in a name does not name the zip either: the first target does.
    const QString etiket_kodu = kod.isEmpty()                   ? temizlik::ETIKET_ANA
                                : _hesap_kodu_ad_olur_mu(kod) ? kod
                                                              : QFileInfo(hedefler.first()).completeBaseName();
    yedekle_ya_da_dur(hedefler, dizin, temizlik::ETIKET_POS.arg(ad, etiket_kodu));
    QStringList silinen = temizlik::sil(hedefler);
    silinen << depo_artiklarini_sil(ad, dizin);
    onbellekleri_dus(ad);
    return silinen;
}

QStringList z_fisini_sil(const QString& ad, const QString& donem) {
    const QString dizin = firma_dizini(ad);
    // A company folder that is a link is refused before its lock file could be made in the
    // link's target.
    temizlik::icerde_sart(dizin, dizin);
    const CalismaKilidi kilit(dizin);
    const QString d = donem.trimmed();
    const QStringList hedefler = var_olanlar(dizin, temizlik::z_ciktilari(dizin, ad, d));
    if (hedefler.isEmpty()) return {};

    // Produced files come back with a new run: a failed zip is logged and the deletion goes on.
    temizlik::guvenlik_yedegi(hedefler, dizin, temizlik::ETIKET_Z.arg(ad, d.isEmpty() ? temizlik::ETIKET_TUM : d));
    QStringList silinen = temizlik::sil(hedefler);
    silinen << depo_artiklarini_sil(ad, dizin);
    try {
        gecmis::hesap_kaydini_sil(dizin, {}, gecmis::Z);
    } catch (...) {
        _yutulan_hata("son işlem kaydı", std::current_exception());
    }
    onbellekleri_dus(ad);
    return silinen;
}

Yukleme banka_sil(const QString& ad, const QString& kural_yolu) {
    const QString dizin = firma_dizini(ad);
    // A company folder that is a link is refused before its lock file could be made in the
    // link's target.
    temizlik::icerde_sart(dizin, dizin);
    const CalismaKilidi kilit(dizin);

    // 1. The rule file; the main account goes only as the last one.
    const QFileInfo kural(kural_yolu);
    if (kural_yolu.isEmpty() || !kural.isFile())
        throw DegerHatasi(QStringLiteral("Kural dosyası bulunamadı: %1").arg(kural_yolu));
    const QString kural_mutlak = kural.absoluteFilePath();
    const bool ana = kural.fileName() == fis_ortak::OZEL_KURAL_ADI;
    if (ana)
        for (const QString& y : _sessiz(_kural_yollari_bul, dizin))
            if (QFileInfo(y).absoluteFilePath() != kural_mutlak) throw DegerHatasi(ANA_SILINEMEZ);

    // 2. The account's code; empty when the file cannot be read. A code that cannot stand in a
    // name (one stored before such codes were refused at entry) names no folder, output or
    // record section of the account, and no safety zip either: the file's own name does.
    QString kod;
    if (const auto h = _banka_hesabi_oku(kural_mutlak, ana)) kod = h->kod.trimmed();
    const bool kod_ad_olur = kod.isEmpty() || _hesap_kodu_ad_olur_mu(kod);
    const QString etiket_kodu = !kod_ad_olur ? kural.completeBaseName() : kod.isEmpty() ? temizlik::ETIKET_ANA : kod;

    // 3. Targets. An extra account without a code, and an account whose code cannot stand in a
    // name, take only their rule file, so that nothing of another account is touched.
    QStringList hedefler{kural_mutlak};
    const bool temizle = kod_ad_olur && (ana || !kod.isEmpty());
    const QString ekstre_kok = QDir(dizin).filePath(fis_ortak::ALT_EKSTRE);
    if (temizle) {
        hedefler << _sessiz(_pos_kural_yolu_bul, dizin, ana ? QString() : kod);
        const QStringList girdi_uzantilari{QStringLiteral(".pdf"), QStringLiteral(".xls"), QStringLiteral(".xlsx")};
        const QStringList muavin_uzantilari{QStringLiteral(".xlsx"), QStringLiteral(".xls")};
        const QString muavin_kok = QDir(dizin).filePath(banka_aktarim::ALT_MUAVIN);
        if (ana) {
            hedefler << dogrudan_dosyalar(dizin, ekstre_kok, girdi_uzantilari);
            hedefler << QDir(ekstre_kok).filePath(QStringLiteral(".Eski"));
            hedefler << dogrudan_dosyalar(dizin, muavin_kok, muavin_uzantilari);
        } else {
            const QString ekstre = banka_aktarim::ekstre_dizini(dizin, kod);
            const QString muavin = banka_aktarim::muavin_dizini(dizin, kod);
            hedefler << ekstre;
            // A code equal to the main account's would name the main sub-ledger folder.
            if (QFileInfo(muavin).absoluteFilePath() != QFileInfo(muavin_kok).absoluteFilePath()) hedefler << muavin;
        }
    }
    hedefler = var_olanlar(dizin, hedefler);
    // The output clean-up of step 5 would refuse a link only after the inputs are gone.
    if (temizle) temizlik::cikti_klasorlerini_denetle(dizin);

    // 4. Safety zip of the inputs, then the deletion.
    Yukleme sonuc;
    sonuc.yedek = yedekle_ya_da_dur(hedefler, dizin, temizlik::ETIKET_BANKA.arg(ad, etiket_kodu));
    for (const QString& y : temizlik::sil(hedefler)) sonuc.silinen << QFileInfo(y).fileName();

    // 5. Outputs, depot copies, analysis cache and the account's record sections.
    if (temizle)
        sonuc.cikti = hesap_artiklarini_sil(ad, kod, ana, kural_mutlak, ETIKET_BANKA_CIKTILARI.arg(ad, etiket_kodu),
                                            true)
                          .first;

    // 6. Emptied statement folders.
    temizlik::sil(temizlik::bos_klasorleri_topla(ekstre_kok));
    onbellekleri_dus(ad);
    return sonuc;
}

} // namespace cekirdek::firma
