// The invoice centre's jobs of the main window: reading an integrator's Excel list into a
// preview, preparing the VAT matrix window, and producing the monthly invoice voucher. Each
// runs as one job of the job slot; its result goes back to the invoice tab through the
// company page.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QStatusBar>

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

} // namespace arayuz
