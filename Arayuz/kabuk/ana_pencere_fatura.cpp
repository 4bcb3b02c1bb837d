// The invoice centre's jobs of the main window: reading an integrator's Excel list into a
// preview, preparing the VAT matrix window, and producing the monthly invoice voucher, each as
// one job of the job slot whose result goes back to the invoice tab through the company page;
// and the download of a ledger's invoices from Velon's integration sources, run by the robot
// in the Velon job strip and merged into the company's invoice rules and the office pool.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStatusBar>
#include <QTemporaryDir>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;

const QString E_FATURA_OKUMA = QStringLiteral("fatura listesi okuma");
const QString E_KDV = QStringLiteral("KDV tanımları");
const QString E_ALIS = QStringLiteral("Alış faturaları fişi");
const QString E_SATIS = QStringLiteral("Satış faturaları fişi");

cekirdek::gunluk::Gunlukcu log_() { return cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.ana_pencere")); }

// A day of a request: a date value or an ISO text.
QDate istek_gunu(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<QDate>()) return v.toDate();
    return QDate::fromString(v.toString().trimmed(), Qt::ISODate);
}

QString yon_adi(const QString& yon) { return yon == QLatin1String("satis") ? QStringLiteral("satış") : QStringLiteral("alış"); }

} // namespace

bool AnaPencere::fatura_okuma_baslat(const QString& firma, const QString& yol, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty() || yol.trimmed().isEmpty()) return false;
    return _basla(new isciler::FaturaOkumaIscisi(firma, yol), firma, E_FATURA_OKUMA,
                  [this](const QVariant& v) { _fatura_okuma_bitti(v); }, gorev_no);
}

bool AnaPencere::fatura_kdv_baslat(const QString& firma, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty()) return false;
    return _basla(new isciler::FaturaKdvIscisi(firma), firma, E_KDV, [this](const QVariant& v) { _fatura_kdv_bitti(v); }, gorev_no);
}

bool AnaPencere::fatura_fis_baslat(const QVariantMap& istek, std::optional<int> gorev_no) {
    const QString firma = istek.value(QStringLiteral("firma")).toString().trimmed();
    QString yon = istek.value(QStringLiteral("yon")).toString().trimmed();
    if (yon.isEmpty()) yon = QStringLiteral("alis");
    const QDate bas = istek_gunu(istek.value(QStringLiteral("bas")));
    const QDate bit = istek_gunu(istek.value(QStringLiteral("bit")));
    if (!bas.isValid() || !bit.isValid()) {
        bildir(QStringLiteral("Fiş dönemi okunamadı."), QString::fromLatin1(pb::UYARI));
        return false;
    }
    if (firma.isEmpty()) return false;
    const QVariantMap kopya = istek;
    if (!_bekleyen_kapisi(firma, [this, kopya, gorev_no] { fatura_fis_baslat(kopya, gorev_no); })) return false;
    return _basla(new isciler::FaturaFisIscisi(firma, yon, bas, bit), firma, yon == QLatin1String("satis") ? E_SATIS : E_ALIS,
                  [this](const QVariant& v) { _fatura_fis_bitti(v); }, gorev_no);
}

void AnaPencere::_fatura_okuma_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::fatura_akis::Onizleme>()) return;
    const auto O = sonuc.value<cekirdek::fatura_akis::Onizleme>();
    _firma_hazirla(O.firma);
    _firma_sayfasini_goster();
    bildir(O.durum_metni(), QString::fromLatin1(pb::OK));
    if (ekran_firma->firma.ad == O.firma) ekran_firma->fatura_okuma_sonucu(O);
    ciktilar->goster(ekran_firma->firma.ad);
}

void AnaPencere::_fatura_kdv_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::fatura_akis::KdvOnerisi>()) return;
    const auto O = sonuc.value<cekirdek::fatura_akis::KdvOnerisi>();
    _firma_hazirla(O.firma);
    _firma_sayfasini_goster();
    if (!O.yz_notu.trimmed().isEmpty()) bildir(O.yz_notu, QString::fromLatin1(pb::OK));
    if (ekran_firma->firma.ad == O.firma) ekran_firma->fatura_kdv_sonucu(O);
}

void AnaPencere::_fatura_fis_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::fatura_fis::FisSonucu>()) return;
    const auto S = sonuc.value<cekirdek::fatura_fis::FisSonucu>();
    if (ekran_firma->firma.ad == S.firma) {
        try {
            ekran_firma->sekme_fatura->fis_bitti(sonuc);
        } catch (const std::exception& e) {
            log_().warning(QStringLiteral("Fatura sekmesi fiş sonucunu gösteremedi: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    ekran_firmalar->yenile();
    statusBar()->showMessage(QStringLiteral("%1 — %2").arg(S.firma, isciler::FaturaFisIscisi::durum_metni(S)));
    const QString ek = S.atlananlar.isEmpty()
                           ? QString()
                           : QStringLiteral("%1 fatura fişe girmedi (hesabı eksik) — Fatura Merkezi'nde 'Hesabı eksik' çipine bakın.")
                                 .arg(S.atlananlar.size());
    _yayin_bildir(S, ek);
    ciktilar->goster(ekran_firma->firma.ad);
}

// ---- Download from Velon ------------------------------------------------------------------------

bool AnaPencere::_fatura_velon_indir_baslat(const QVariantMap& istek) {
    namespace en = cekirdek::entegrasyon;
    const QString firma = istek.value(QStringLiteral("firma")).toString().trimmed();
    if (firma.isEmpty()) return false;
    const QString yon = istek.value(QStringLiteral("yon")).toString() == QLatin1String("satis") ? QStringLiteral("satis")
                                                                                                : QStringLiteral("alis");
    const bool getir = istek.value(QStringLiteral("getir"), true).toBool();
    QDate bas = istek_gunu(istek.value(QStringLiteral("bas"))), bit = istek_gunu(istek.value(QStringLiteral("bit")));
    if (bas.isValid() && bit.isValid() && bas > bit) std::swap(bas, bit);
    const QStringList kodlar = istek.value(QStringLiteral("kaynaklar")).toStringList();
    const QString uyari = QString::fromLatin1(pb::UYARI);

    const auto [hazir, neden] = cekirdek::velon_gonder::robot_hazir();
    if (!hazir) {
        bildir(neden, uyari);
        return false;
    }
    VelonIsSeridi* serit = ciktilar->is_seridi;
    if (serit->calisiyor() || !_fatura_indir.isEmpty()) {
        bildir(VelonIsSeridi::MESGUL, uyari);
        return false;
    }
    en::Plan plan;
    try {
        plan = cekirdek::fatura_akis::velon_plan_kur(firma, yon, nullptr, kodlar);
    } catch (...) {
        // The company's invoice rules could not be read: say so, not that nothing is ticked.
        bildir(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()), uyari);
        return false;
    }
    if (plan.isEmpty()) {
        bildir(QStringLiteral("Sorgulanacak işaretli entegrasyon kaynağı yok."), uyari);
        return false;
    }

    // The folder is private to this download and lives until its end.
    QTemporaryDir klasor(QDir(QDir::tempPath()).filePath(QStringLiteral("velon_fatura_XXXXXX")));
    const QString gecici = klasor.path();
    const QString plan_yolu = QDir(gecici).filePath(QStringLiteral("plan.json"));
    QSaveFile pf(plan_yolu);
    if (!klasor.isValid() || !pf.open(QIODevice::WriteOnly) || pf.write(en::plan_metni(plan)) < 0 || !pf.commit()) {
        bildir(QStringLiteral("Geçici klasör oluşturulamadı."), uyari);
        return false;
    }
    const QStringList komut = en::komut(gecici, bas, bit, plan_yolu, getir);
    const en::PlanGirdisi& g = plan.first();
    const QString etiket = yon == QLatin1String("satis") ? QStringLiteral("Satış Faturaları · Velon") : QStringLiteral("Alış Faturaları · Velon");
    if (!serit->rapor_baslat(firma, QStringLiteral("fatura-entegrasyon"), etiket, g.ad.isEmpty() ? firma : g.ad, gecici, g.sirket_id, {},
                             komut)) {
        bildir(QStringLiteral("Şu an başka bir Velon işi sürüyor."), uyari);
        return false;  // the folder goes with `klasor`
    }
    klasor.setAutoRemove(false);
    _fatura_indir = {{QStringLiteral("firma"), firma},
                     {QStringLiteral("yon"), yon},
                     {QStringLiteral("bas"), bas.toString(Qt::ISODate)},
                     {QStringLiteral("bit"), bit.toString(Qt::ISODate)},
                     {QStringLiteral("gecici"), gecici}};
    const QString mesaj = QStringLiteral("%1 — %2 faturaları Velon'dan %3 (%4 – %5)…")
                              .arg(firma, yon_adi(yon), getir ? QStringLiteral("getiriliyor") : QStringLiteral("listeleniyor"),
                                   en::velon_tarih(bas), en::velon_tarih(bit));
    ekran_firma->sekme_fatura->is_durumu(true, mesaj);
    bildir(mesaj, QString::fromLatin1(pb::OK));
    return true;
}

void AnaPencere::_fatura_velon_durdur() { ciktilar->is_seridi->durdur(); }

void AnaPencere::_fatura_velon_indi(const QString& ad, const QString& yol_) {
    namespace en = cekirdek::entegrasyon;
    namespace fa = cekirdek::fatura_akis;
    const QVariantMap bekleyen = _fatura_indir;
    _fatura_indir.clear();
    QString firma = bekleyen.value(QStringLiteral("firma")).toString();
    if (firma.isEmpty()) firma = ad;
    QString yon = bekleyen.value(QStringLiteral("yon")).toString();
    if (yon.isEmpty()) yon = QStringLiteral("alis");
    const QString gecici = bekleyen.value(QStringLiteral("gecici")).toString();
    sekme_fatura::SekmeFatura* sekme = ekran_firma->sekme_fatura;

    // A stopped or failed robot leaves in its folder what it saved after each source.
    QString yol = yol_;
    if (yol.isEmpty() || !QFileInfo::exists(yol)) {
        const QString kalan = gecici.isEmpty() ? QString() : QDir(gecici).filePath(en::DOSYA_ADI);
        yol = !kalan.isEmpty() && QFileInfo::exists(kalan) ? kalan : QString();
    }
    if (yol.isEmpty()) {
        const QString sebep = ciktilar->is_seridi->son_sebep();
        const QString mesaj = QStringLiteral("%1 — fatura listesi Velon'dan alınamadı%2")
                                  .arg(firma, sebep.isEmpty() ? QStringLiteral(".") : QStringLiteral(" — ") + sebep);
        sekme->is_durumu(false, mesaj, QStringLiteral("hata"));
        bildir(mesaj, QString::fromLatin1(pb::HATA));
        _gecici_sil(gecici);
        return;
    }
    try {
        const altyapi::Json veri = en::sonuc_oku(yol);
        const fa::VelonSonucu s = fa::velon_sonuc_isle(firma, yon, veri);
        // The download's source records go into the office pool as it lies now, under its lock;
        // a pool that cannot be read as a pool is left alone and the invoices stay in the rule
        // file only.
        if (!en::havuz_guncelle(
                en::havuz_yolu(),
                [&veri](altyapi::Json& havuz) {
                    en::sonuc_isle(havuz, veri);
                    return true;
                },
                nullptr, true))
            log_().warning(QStringLiteral("Entegrasyon havuzu yazılamadı; faturalar yalnız kural dosyasına işlendi."));
        if (ekran_firma->firma.ad == firma) {
            ekran_firma->yenile();
            sekme->velon_indirme_bitti(yon, s);
        } else {
            sekme->is_durumu(false);
        }
        try {
            ekran_entegrasyon->yenile();
        } catch (...) {
        }
        const int uyari = int(s.hatalar.size());
        bildir(QStringLiteral("%1 — %2 faturaları indirildi: %3 fatura (%4 yeni · %5 dökümlü)%6.")
                   .arg(firma, yon_adi(yon))
                   .arg(s.toplam)
                   .arg(s.eklenen)
                   .arg(s.detayli)
                   .arg(uyari ? QStringLiteral(" · %1 uyarı").arg(uyari) : QString()),
               QString::fromLatin1(uyari ? pb::UYARI : pb::OK));
    } catch (...) {
        const QString cumle = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
        const QString mesaj = QStringLiteral("%1 — fatura sonucu işlenemedi: %2").arg(firma, cumle);
        sekme->is_durumu(false, mesaj, QStringLiteral("hata"));
        bildir(mesaj, QString::fromLatin1(pb::HATA));
    }
    _gecici_sil(gecici);
}

} // namespace arayuz
