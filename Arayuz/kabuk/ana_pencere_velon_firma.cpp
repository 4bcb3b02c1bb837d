// The main window's jobs with Velon's customer list: the class-filtered list of one book type
// that the add-from-Velon dialog shows and that creates the chosen companies, the whole list of
// the working year that fills the office declaration pool's customer list for the office pages,
// and what follows deleted companies. Velon is only read; the customer-table file is deleted
// as soon as it is read and its private temporary folder once it was handled.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/velon/diyalog_velon_firmalar.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/velon/velon_firma_al.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;
namespace vfa = cekirdek::velon_firma_al;
namespace bt = cekirdek::beyanname_takip;

const QString OK_ = QString::fromLatin1(pb::OK);
const QString UYARI_ = QString::fromLatin1(pb::UYARI);
const QString HATA_ = QString::fromLatin1(pb::HATA);
const QString STRIP_REDDETTI = QStringLiteral("Şu an başka bir Velon işi sürüyor.");
const QString HEDEF_ADI = QStringLiteral("musteriler.json");

QString gecici_klasor(const QString& onek) {
    QTemporaryDir d(QDir(QDir::tempPath()).filePath(onek + QStringLiteral("XXXXXX")));
    if (!d.isValid()) return {};
    d.setAutoRemove(false);
    return d.path();
}

// Lower case by Turkish rules: "İ" to "i", "I" to "ı".
QString tr_kucuk(QString s) {
    s.replace(u'İ', u'i').replace(u'I', u'ı');
    return s.toLower();
}

altyapi::Json dizi(const QList<altyapi::Json>& kayitlar) {
    altyapi::Json j = altyapi::Json::array();
    for (const altyapi::Json& k : kayitlar) j.push_back(k);
    return j;
}

} // namespace

// ---- The class-filtered list --------------------------------------------------------------------

void AnaPencere::_velon_firmalari(const QString& defter_turu) { _velon_firmalari_yilla(defter_turu, 0); }

void AnaPencere::_velon_firmalari_yilla(const QString& defter_turu, int yil) {
    const auto [hazir, neden] = cekirdek::velon_gonder::robot_hazir();
    if (!hazir) return bildir(neden, UYARI_);
    if (ciktilar->is_seridi->calisiyor()) return bildir(VelonIsSeridi::MESGUL, UYARI_);
    if (yil <= 0) yil = vfa::calisma_yili();
    QStringList komut;
    try {
        komut = vfa::musteri_komutu(QStringLiteral("-"), yil, defter_turu);
    } catch (...) {
        return bildir(cekirdek::hata_metni::kullanici_cumlesi(), HATA_);
    }
    const QString gecici = gecici_klasor(QStringLiteral("velon_firma_"));
    if (gecici.isEmpty()) return bildir(QStringLiteral("Geçici klasör açılamadı; Velon'dan firma listesi istenmedi."), HATA_);
    const QString hedef = QDir(gecici).filePath(HEDEF_ADI);
    komut = vfa::musteri_komutu(hedef, yil, defter_turu);
    const QString tur = cekirdek::defter::tur_adi(defter_turu);
    if (!ciktilar->is_seridi->rapor_baslat(QStringLiteral("Velon"), QStringLiteral("firma-listesi"),
                                           QStringLiteral("%1 Firmaları · Velon").arg(tur), {}, hedef, {}, {}, komut)) {
        _gecici_sil(gecici);
        return bildir(STRIP_REDDETTI, UYARI_);
    }
    _firma_al = FirmaAlIstegi{defter_turu, yil, gecici};
    ekran_firmalar->velon_firma_isi_durumu(QStringLiteral("Velon'a bağlanılıyor…"));
    bildir(QStringLiteral("Velon'dan %1 yılı %2 firmaları isteniyor (Velon'da hiçbir şey değişmez).").arg(yil).arg(tr_kucuk(tur)),
           OK_);
}

void AnaPencere::_velon_firma_listesi_indi(const QString& yol) {
    if (!_firma_al) return;
    const FirmaAlIstegi istek = *_firma_al;
    _firma_al.reset();
    ekran_firmalar->velon_firma_isi_durumu({});
    struct Temizle {
        QString d;
        ~Temizle() { AnaPencere::_gecici_sil(d); }
    } temizle{istek.gecici};

    if (yol.isEmpty()) {
        const QString sebep = ciktilar->is_seridi->son_sebep();
        return bildir(QStringLiteral("Velon'dan firma listesi alınamadı: %1")
                          .arg(sebep.isEmpty() ? QStringLiteral("sebep 'Yapılan iş › Ayrıntı'da.") : sebep),
                      HATA_);
    }
    QList<altyapi::Json> kayitlar;
    QList<vfa::Aday> adaylar;
    try {
        kayitlar = vfa::tablo_oku(yol).second;
        adaylar = vfa::adaylar(kayitlar, istek.tur);
    } catch (...) {
        const QString cumle = cekirdek::hata_metni::kullanici_cumlesi();
        ciktilar->is_seridi->sonuc_bildir(QStringLiteral("Firma listesi işlenemedi"), true);
        return bildir(cumle, HATA_);
    }
    // The same customers join the office pool's list of that year; a failure here changes nothing.
    try {
        const altyapi::Json j = dizi(kayitlar);
        const QString yil = QString::number(istek.yil);
        bt::havuz_guncelle(bt::havuz_yolu(), [&](altyapi::Json& havuz) { return bt::musterileri_ekle(havuz, j, yil) > 0; });
    } catch (...) {
    }
    ciktilar->is_seridi->sonuc_bildir(QStringLiteral("%1 firma okundu").arg(kayitlar.size()));

    VelonFirmalarDiyalogu d(adaylar, istek.tur, istek.yil, this);
    const int sonuc = modal::ac(d);
    if (d.yeniden_yil > 0) {
        const QString tur = istek.tur;
        const int yil = d.yeniden_yil;
        QTimer::singleShot(0, this, [this, tur, yil] { _velon_firmalari_yilla(tur, yil); });
        return;
    }
    if (sonuc != QDialog::Accepted) return;
    velon_firmalarini_ekle(d.secilenler(), istek.tur);
}

QPair<QStringList, QStringList> AnaPencere::velon_firmalarini_ekle(const QList<vfa::Aday>& secilenler,
                                                                   const QString& defter_turu) {
    QPair<QStringList, QStringList> sonuc;
    {
        bicim::bekleme_imleci imlec;
        try {
            sonuc = vfa::ekle(secilenler, defter_turu);
        } catch (...) {
            sonuc.second << cekirdek::hata_metni::kullanici_cumlesi();
        }
    }
    const auto& [eklenen, hatalar] = sonuc;
    ekran_firmalar->yenile();
    ekran_karsilama->yenile();
    if (!eklenen.isEmpty()) ekran_firmalar->firma_sec(eklenen.first());
    QString metin = QStringLiteral("%1 firma %2 olarak eklendi. Sıradaki adım: hesap planını yükleyin ('Planı Velon'dan Al'). "
                                   "Firmalar Beyanname Takibi ve Müşteri Cari'de de görünür.")
                        .arg(eklenen.size())
                        .arg(cekirdek::defter::tur_adi(defter_turu));
    if (!hatalar.isEmpty()) metin += QStringLiteral(" Sorun: ") + hatalar.mid(0, 3).join(QStringLiteral(" · "));
    bildir(metin, hatalar.isEmpty() ? OK_ : UYARI_);
    return sonuc;
}

// ---- The whole list for the office pages ------------------------------------------------------------

void AnaPencere::_ofis_velon_listesi() {
    const auto [hazir, neden] = cekirdek::velon_gonder::robot_hazir();
    if (!hazir) {
        ekran_entegrasyon->velon_listesi_durumu(neden, false);
        return bildir(neden, UYARI_);
    }
    if (ciktilar->is_seridi->calisiyor()) {
        ekran_entegrasyon->velon_listesi_durumu(VelonIsSeridi::MESGUL, false);
        return bildir(VelonIsSeridi::MESGUL, UYARI_);
    }
    const int yil = vfa::calisma_yili();
    const QString gecici = gecici_klasor(QStringLiteral("velon_musteri_"));
    if (gecici.isEmpty()) {
        const QString m = QStringLiteral("Geçici klasör açılamadı; Velon müşteri listesi istenmedi.");
        ekran_entegrasyon->velon_listesi_durumu(m, false);
        return bildir(m, HATA_);
    }
    const QString hedef = QDir(gecici).filePath(HEDEF_ADI);
    if (!ciktilar->is_seridi->rapor_baslat(QStringLiteral("Velon"), QStringLiteral("musteri-listesi"),
                                           QStringLiteral("Müşteri Listesi · Velon"), {}, hedef, {}, {},
                                           vfa::tum_musteri_komutu(hedef, yil))) {
        _gecici_sil(gecici);
        ekran_entegrasyon->velon_listesi_durumu(STRIP_REDDETTI, false);
        return;
    }
    _ofis_liste_gecici = std::make_pair(gecici, yil);
    ekran_entegrasyon->velon_listesi_durumu(
        QStringLiteral("Velon'a bağlanılıyor, %1 yılı müşteri listesi okunuyor… (Velon'da hiçbir şey değişmez; güvenlik kodu "
                       "istenirse pencere açılır.)")
            .arg(yil),
        true);
}

void AnaPencere::_ofis_velon_listesi_indi(const QString& yol) {
    if (!_ofis_liste_gecici) return;
    const auto [gecici, yil] = *_ofis_liste_gecici;
    _ofis_liste_gecici.reset();
    struct Temizle {
        QString d;
        ~Temizle() { AnaPencere::_gecici_sil(d); }
    } temizle{gecici};
    const auto basarisiz = [this](const QString& m) {
        ekran_entegrasyon->velon_listesi_durumu(m, false);
        bildir(m, HATA_);
    };

    if (yol.isEmpty()) {
        const QString sebep = ciktilar->is_seridi->son_sebep();
        return basarisiz(QStringLiteral("Velon'dan müşteri listesi alınamadı: %1")
                             .arg(sebep.isEmpty() ? QStringLiteral("sebep 'Yapılan iş › Ayrıntı'da.") : sebep));
    }
    int kayit_sayisi = 0, alinan = 0, firma_sayisi = 0;
    try {
        const altyapi::Json kayitlar = dizi(vfa::tablo_oku(yol).second);
        kayit_sayisi = int(kayitlar.size());
        const QString yil_metni = yil > 0 ? QString::number(yil) : QString();
        altyapi::Json son;
        const bool yazildi = bt::havuz_guncelle(bt::havuz_yolu(ekran_entegrasyon->kok), [&](altyapi::Json& havuz) {
            alinan = bt::musterileri_isle(havuz, kayitlar, yil_metni);
            son = havuz;
            return alinan > 0;
        });
        // Also a pool that could not be opened or locked now: nothing of the list was kept.
        if (!yazildi)
            return basarisiz(QStringLiteral("Velon müşteri listesi okundu ama kaydedilemedi — veri klasörüne yazılamıyor olabilir "
                                            "(Ayarlar › Destek › günlük)."));
        if (alinan > 0) firma_sayisi = int(cekirdek::entegrasyon::firmalar(son).size());
    } catch (...) {
        return basarisiz(cekirdek::hata_metni::kullanici_cumlesi());
    }

    QString metin;
    if (firma_sayisi > 0)
        metin = QStringLiteral("Velon'dan %1 firma alındı — listeden seçip kaynakları işaretleyin. (Beyanname Takibi ve Müşteri "
                               "Cari'de de görünür.)")
                    .arg(firma_sayisi);
    else if (kayit_sayisi > 0)
        metin = QStringLiteral("Velon müşteri listesinde %1 kayıt okundu ama hiçbirinde vergi no / TC kimlik no yok — Velon'da "
                               "müşteri kartlarına vergi no girilmeli.")
                    .arg(kayit_sayisi);
    else
        metin = QStringLiteral("Velon müşteri listesi bu yıl için boş geldi (Velon'da %1 yılında tanımlı müşteri yok).")
                    .arg(yil > 0 ? QString::number(yil) : QStringLiteral("bu"));
    ciktilar->is_seridi->sonuc_bildir(QStringLiteral("%1 firma okundu").arg(firma_sayisi));
    ekran_entegrasyon->velon_listesi_geldi(metin);
    try {
        if (ekran_beyanname) ekran_beyanname->yenile();
    } catch (...) {
    }
    bildir(metin, firma_sayisi > 0 ? OK_ : UYARI_);
}

// ---- Deleted companies ----------------------------------------------------------------------------

void AnaPencere::_firmalar_silindi(const QStringList& adlar) {
    if (ekran_firma && !ekran_firma->firma.ad.isEmpty() && adlar.contains(ekran_firma->firma.ad)) {
        ekran_firma->firma = cekirdek::firma::Firma{};
        _raili_tazele();
    }
    ekran_karsilama->yenile();
}

} // namespace arayuz
