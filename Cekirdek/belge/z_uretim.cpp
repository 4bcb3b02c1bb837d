#include "Cekirdek/belge/z_uretim.h"
#include "Cekirdek/belge/z_oku.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/paket.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cekirdek::z_akis {

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.z_akis")); }

// Kind of the Z voucher in the outputs listing, the template depot and the shared history.
using firma::Z_TURU;

void sonucu_doldur(ZSonucu& S, const z_raporu_aktarim::ZUretSonucu& u) {
    const z_raporu_aktarim::ZKunye& k = u.kunye;
    S.kural_yolu = k.kural_yolu;
    S.donem = u.donem;
    S.kip = k.kip.isEmpty() ? QStringLiteral("gunluk") : k.kip;
    S.belge_turu = k.belge_turu.isEmpty() ? z_raporu_aktarim::VARSAYILAN_BELGE_TURU : k.belge_turu;
    S.xlsx_yolu = u.cikti;
    S.oranlar = k.oranlar;
    for (const auto& [tur, tanim] : k.tahsilat) S.tahsilat[tur] = tanim;
    S.kopru = k.kopru.is_object() ? k.kopru : Json::object();
    for (const auto& [oran, t] : k.kdv_dagilim) S.kdv_dagilim[oran] = {t.brut, t.net, t.kdv};
    S.tahsilat_dagilim = k.tahsilat_dagilim;
    for (long long n : k.kayit_nolar) S.kayit_nolar.append(int(n));
    S.taslak_sayisi = k.taslak_sayisi;
    S.kayit_sayisi = int(u.kayitlar.size());
    S.satir_sayisi = int(u.satirlar.size());

    altyapi::KurusToplami brut, kdv;
    for (const z_raporu_aktarim::ZHazirKayit& h : u.kayitlar) {
        brut += h.brut;
        for (const z_raporu_aktarim::ZKirilim& e : h.kirilim) kdv += e.ayrisim().second;
    }
    S.toplam_brut = brut.tl();
    S.toplam_kdv = kdv.tl();
    const auto kopru = k.tahsilat_dagilim.find(QStringLiteral("kopru"));
    S.toplam_kopru = kopru == k.tahsilat_dagilim.end() ? 0.0 : altyapi::yuvarla2(kopru->second);

    for (const fis_ortak::FisOzeti& o : fis_ortak::fis_ozetleri(u.satirlar))
        S.fisler.append({o.fis_no, o.tarih.toString(Qt::ISODate), o.aciklama, o.satir, o.alacak});
    for (const auto& [kayit, sebep] : u.atlanan) S.atlananlar.append({kayit, sebep});
}

} // namespace

ZSonucu z_aktarim_yap(const QString& firma, const banka_akis::Ilerleme& ilerleme) {
    const QString dizin = banka_akis::firma_klasoru(firma);
    ZSonucu S;
    S.firma = firma;
    S.dizin = dizin;
    // Readings that waited beside a held pool go in first; while some still wait, no voucher.
    bekleyenler_kaydedilmeli(firma);
    // Records whose archive row is gone are back in the work area: the engine must book them.
    _arsiv_isaretlerini_onar(dizin);

    banka_akis::_bildir(ilerleme, 10, QStringLiteral("Z tanımları ve kayıt havuzu okunuyor…"));
    QString rapor;
    const auto geri_al = [&](const QString& cumle) { banka_akis::uretimi_geri_al({S.xlsx_yolu, rapor}, cumle); };
    paket::MotorSonucu<bool> kosu;
    try {
        kosu = paket::motor_calistir([&](const altyapi::Cikti& cikti) {
            // A day approved twice, or approved again after its archived voucher booked it, stops
            // the run before anything is written: its revenue would be booked twice.
            {
                const QList<Json> havuz = z_raporu_aktarim::kayitlari_oku(dizin);
                QStringList iki_kez;
                for (const Json& k : havuz)
                    if (aktif_mi(k) && fis_ortak::_metin(fis_ortak::_al(k, "durum")) == ONAYLI && z_gunu_kayitli_mi(havuz, k))
                        for (const QString& c : z_gunu_sorunlari(havuz, k))
                            if (c.startsWith(QStringLiteral("Bu Z günü zaten kayıtlı")))
                                iki_kez << QStringLiteral("#%1: %2").arg(fis_ortak::_sayi(fis_ortak::_al(k, "no")).value_or(0)).arg(c);
                if (!iki_kez.isEmpty())
                    throw altyapi::MotorDurdu(QStringLiteral("HATA: %1 Z kaydı İKİ KEZ onaylanmış ya da zaten arşivlenmiş bir "
                                                             "fişte — fiş yazılmadı, hasılat iki kez yazılmaz:\n  %2")
                                                  .arg(iki_kez.size())
                                                  .arg(iki_kez.join(QStringLiteral("\n  "))));
            }
            const z_raporu_aktarim::ZUretSonucu u = z_raporu_aktarim::uret(firma);
            banka_akis::_bildir(ilerleme, 70, QStringLiteral("Z raporu fişi yazılıyor…"));
            sonucu_doldur(S, u);
            rapor = QDir(fis_ortak::cikti_dizini(dizin, fis_ortak::ALT_RAPOR))
                        .filePath(fis_ortak::cikti_adi(firma, z_raporu_aktarim::RAPOR_TABANI, QStringLiteral("md"), u.donem));
            banka_akis::_bildir(ilerleme, 85, QStringLiteral("Aktarım raporu yazılıyor…"));
            z_raporu_aktarim::rapor(firma, u, cikti);
            if (QFileInfo(rapor).isFile()) S.rapor_yolu = rapor;
        });
    } catch (...) {
        // The voucher stands already when its report could not be written: it goes too.
        banka_akis::motor_hatasinda_geri_al({S.xlsx_yolu, rapor});
    }
    S.gunluk = kosu.gunluk;
    for (const QString& satir : S.gunluk) {
        const QString t = satir.trimmed();
        if (t.startsWith(QStringLiteral("UYARI:"))) S.uyarilar << t.mid(t.indexOf(QStringLiteral("UYARI:")) + 6).trimmed();
    }

    // The production record, so archiving works after a restart; the voucher is touched after
    // the pool so that it is not older than one of its inputs. Without the record the voucher
    // is no saved result: the production fails and takes it back.
    const QString kayit_nedeni = banka_akis::yazim_adimi([&] {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        if (!_havuz_yaz(dizin, z_raporu_aktarim::kayitlari_oku(dizin), std::nullopt, _uretim_kaydi(S))) return yazim_cumlesi();
        QFile f(S.xlsx_yolu);
        if (f.open(QIODevice::ReadWrite)) f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        return QString();
    });
    if (!kayit_nedeni.isEmpty()) {
        log_().warning(QStringLiteral("Z üretim kaydı yazılamadı: %1").arg(kayit_nedeni));
        geri_al(QStringLiteral("Z üretim kaydı yazılamadı: %1").arg(kayit_nedeni));
    }

    // A regenerated file shows in the outputs panel again.
    try {
        if (gecmis_deposu::anahtar_dus(firma, Z_TURU, QFileInfo(S.xlsx_yolu).fileName()))
            log_().info(QStringLiteral("Z fişi yeniden üretildi — Çıktılar arşiv işareti düştü"));
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Z arşiv işareti düşürülemedi: %1").arg(QString::fromUtf8(e.what()).trimmed()));
    }

    if (gecmis::yaz(dizin, gecmis::Z, S.donem, 0, int(S.uyarilar.size()),
                    QStringLiteral("%1 fiş · %2 TL brüt hasılat").arg(QString::number(S.fisler.size()), altyapi::para(S.toplam_brut)),
                    QString())
            .isEmpty())
        geri_al(banka_akis::son_islem_cumlesi());
    banka_akis::sablonu_yayinla(S, dizin, Z_TURU, {}, QString(), {}, S.kural_yolu);
    banka_akis::_bildir(ilerleme, 100, S.durum_metni());
    return S;
}

} // namespace cekirdek::z_akis
