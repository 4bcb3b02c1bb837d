/*
 * Provides the steps the bank flows share and runs the reconciliation. mutabakat_yap finds the
 * company folder, takes its run lock, lets the engine work inside paket::motor_calistir, publishes
 * the overdraft voucher if the engine names one, and writes the reconciliation record last, so an
 * exception on the way skips that record. The undo helpers and _yayinla treat failure in opposite
 * ways: the former remove what a production wrote and stop with a MotorHatasi, the latter logs a
 * warning and lets the flow go on.
 */
#include "Cekirdek/banka/banka_akis.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Banka_Aktarim/mutabakat.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/sablon_deposu.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cekirdek::banka_akis {

namespace ba = banka_aktarim;

void _bildir(const Ilerleme& ilerleme, int yuzde, const QString& mesaj) {
    if (ilerleme) ilerleme(yuzde, mesaj);
}

QString firma_klasoru_yok_cumlesi(const QString& dizin) {
    return QStringLiteral("Firma klasörü yok: %1").arg(QDir::toNativeSeparators(dizin));
}

QString firma_klasoru(const QString& firma) {
    const QString dizin = firma::firma_dizini(firma);
    if (!QFileInfo(dizin).isDir()) throw MotorHatasi(firma_klasoru_yok_cumlesi(dizin));
    return dizin;
}

void uretimi_geri_al(const QStringList& yazilanlar, const QString& cumle) {
    // Collects only files that still exist after a failed removal. An empty path or a file already
    // gone is passed over, so a report that was not yet written does not count as left behind.
    QStringList kalan;
    for (const QString& y : yazilanlar)
        if (!y.isEmpty() && QFileInfo::exists(y) && !QFile::remove(y)) kalan << altyapi::firmadaki_yol(y);
    if (!kalan.isEmpty())
        throw MotorHatasi(QStringLiteral("%1 Üretilen dosyalar kaldırılamadı (%2) — bu üretimin sonucu değiller, kullanmayın; "
                                         "sorunu giderip 'Fiş Oluştur' ile yeniden üretin.")
                              .arg(cumle, kalan.join(QStringLiteral(", "))));
    // Reached only when nothing was left behind, the one case in which the text may say that the
    // voucher is gone.
    throw MotorHatasi(QStringLiteral("%1 Bu üretimin fişi kaldırıldı; sorunu giderip 'Fiş Oluştur' ile yeniden üretin.").arg(cumle));
}

void motor_hatasinda_geri_al(const QStringList& yazilanlar) {
    // Works only while a handler is active; outside one the pointer is null and must not be
    // rethrown.
    const std::exception_ptr e = std::current_exception();
    // value(0) is empty for an empty list too, so a list without entries and a first entry not yet
    // filled in both pass the failure on with its type kept.
    if (yazilanlar.value(0).isEmpty()) std::rethrow_exception(e);
    uretimi_geri_al(yazilanlar, hata_metni::kullanici_cumlesi(e));
}

QString son_islem_cumlesi() {
    return QStringLiteral("Son işlem kaydı yazılamadı (%1/%2): %3")
        .arg(fis_ortak::ALT_RAPOR, gecmis::DOSYA_ADI,
             sema::yazim_cumlesi(QStringLiteral("dosya şu an yazılamıyor, başka bir programda açık olabilir.")));
}

QString yazim_adimi(const std::function<QString()>& adim) {
    try {
        return adim();
    } catch (...) {
        // A raised failure becomes the same kind of answer as a returned sentence, so the caller
        // has a single string to test.
        return hata_metni::kullanici_cumlesi(std::current_exception());
    }
}

// ---- Publishing ----------------------------------------------------------------------------------

std::optional<YayinAlanlari> _yayinla(const QString& firma, const QString& dizin, const QString& tur,
                                      const QString& xlsx_yolu, const QString& hesap_kodu, const QString& donem,
                                      const QString& kural_yolu) {
    if (xlsx_yolu.isEmpty() || !QFileInfo(xlsx_yolu).isFile()) return std::nullopt;
    try {
        const firma::YayinKimligi k = firma::yayin_kimligi(firma, tur, kural_yolu, donem, hesap_kodu);
        const sablon_deposu::Yayin y = sablon_deposu::yayinla(dizin, xlsx_yolu, k.grup, k.ad);
        return YayinAlanlari{y.durum, y.yol, y.ad};
    } catch (...) {
        gunluk::gunlukcu().warning(QStringLiteral("Şablon deposuna yayınlanamadı (%1): %2")
                                       .arg(QFileInfo(xlsx_yolu).fileName(),
                                            hata_metni::kullanici_cumlesi(std::current_exception(), xlsx_yolu, false)));
        // A filled optional holding three empty texts, unlike the nullopt above: sablonu_yayinla
        // then overwrites whatever an earlier publication left in the record.
        return YayinAlanlari{};
    }
}

// ---- Reconciliation ------------------------------------------------------------------------------

QString MutabakatSonucu::durum_metni() const { return ba::mutabakat_modulu::durum_metni(veri); }

bool MutabakatSonucu::temiz() const { return ba::temiz(veri); }

MutabakatSonucu mutabakat_yap(const QString& firma, const Ilerleme& ilerleme, const QString& kural_yolu, bool fis_uret) {
    MutabakatSonucu S;
    S.dizin = firma_klasoru(firma);
    // Lives until the return, so the engine run, the publication and the final record all happen
    // under the lock.
    const firma::CalismaKilidi kilit(S.dizin);
    S.firma = firma;

    _bildir(ilerleme, 10, QStringLiteral("Muavin ve ekstre okunuyor…"));
    auto r = paket::motor_calistir(
        [&](const altyapi::Cikti& cikti) {
            return ba::mutabakat_modulu::calistir(firma, kural_yolu, {}, fis_uret, false, cikti);
        },
        nullptr, paket::AcikDosyaMetni{paket::AcikIslem::yazilamadi, paket::AcikDosya::dosya});
    S.veri = ba::mutabakat_json(r.deger);
    S.gunluk = r.gunluk;

    const QString hesap = r.deger.hesap_kodu;
    const QString donem = r.deger.donem;
    const QString kmh_fis = r.deger.kmh_fis_yolu;
    // MutabakatSonucu has no period, bank account or rule path that sablonu_yayinla could fall
    // back on, so all three are passed explicitly.
    if (!kmh_fis.isEmpty()) sablonu_yayinla(S, S.dizin, QStringLiteral("kmh"), kmh_fis, hesap, donem, kural_yolu);

    const QString durum = S.durum_metni();
    // Takes the voucher's bare file name, not its path; empty text stands for a run without an
    // overdraft voucher.
    gecmis::mutabakat_yaz(S.dizin, donem, hesap, r.deger.bakiye_farki, r.deger.aciklanamayan, S.temiz(), durum,
                          kmh_fis.isEmpty() ? QString() : QFileInfo(kmh_fis).fileName());
    _bildir(ilerleme, 100, durum);
    return S;
}

} // namespace cekirdek::banka_akis
