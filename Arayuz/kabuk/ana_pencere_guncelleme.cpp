// The update notice strip of the main window: the installer folder and the update server are
// asked for a newer version, the strip offers it, and "Şimdi Güncelle" downloads a server
// version, verifies the installer, hands it to the system's shell and closes the program.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Altyapi/sistem.h"
#include "Arayuz/kabuk/uygulama.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/guncelleme.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/surum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <algorithm>
#include <iterator>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;
namespace gnc = cekirdek::guncelleme;
namespace snc = cekirdek::sunucu;

const QString SIMDI_GUNCELLE = QStringLiteral("Şimdi Güncelle");
const QString DAHA_SONRA = QStringLiteral("Daha Sonra");
const QString INDIRILIYOR = QStringLiteral("İndiriliyor…");
const QString IS_CALISIYOR = QStringLiteral("Bir işlem çalışıyor — bitince güncelleyin.");

cekirdek::gunluk::Gunlukcu log_() { return cekirdek::gunluk::gunlukcu(QStringLiteral("pencere.guncelleme")); }

QString kurulu_surum() { return QString::fromUtf8(cekirdek::surum::SURUM); }

} // namespace

// ---- The strip -----------------------------------------------------------------------------------

QFrame* AnaPencere::_guncelleme_seridi_kur() {
    auto* serit = new QFrame;
    serit->setObjectName(QStringLiteral("guncellemeSeridi"));
    auto* satir = new QHBoxLayout(serit);
    satir->setContentsMargins(16, 8, 16, 8);
    satir->setSpacing(10);
    // A long text is cut, the whole of it in the tooltip: the strip never widens the window.
    guncelleme_etiketi = new bicim::EtiketDar(QString(), serit);
    // The release notes come from the server: shown as they are, never as markup.
    guncelleme_etiketi->setTextFormat(Qt::PlainText);
    satir->addWidget(guncelleme_etiketi, 1);
    guncelleme_dugmesi = new QPushButton(SIMDI_GUNCELLE, serit);
    guncelleme_dugmesi->setObjectName(QStringLiteral("birincil"));
    connect(guncelleme_dugmesi, &QPushButton::clicked, this, [this] { _guncelle(); });
    satir->addWidget(guncelleme_dugmesi, 0);
    guncelleme_sonra_dugmesi = new QPushButton(DAHA_SONRA, serit);
    connect(guncelleme_sonra_dugmesi, &QPushButton::clicked, serit, &QWidget::hide);
    satir->addWidget(guncelleme_sonra_dugmesi, 0);
    serit->hide();
    return serit;
}

void AnaPencere::_guncelleme_goster(const GuncellemeTeklifi& teklif) {
    _guncelleme = teklif;
    const QString surum = teklif.surum.isEmpty() ? QStringLiteral("?") : teklif.surum;
    QString metin;
    if (!teklif.yol.isEmpty()) {
        metin = QStringLiteral("Yeni sürüm hazır: %1 (kurulu: %2) — güncelleme firma verinize dokunmaz.")
                    .arg(surum, kurulu_surum());
    } else {
        // The strip is one line: line breaks of the notes become blanks.
        const QString notlar = teklif.notlar.simplified();
        const QString ek = notlar.isEmpty() ? QString() : QString(QStringLiteral(" · ") + notlar);
        metin = QStringLiteral("Yeni sürüm yayınlandı: %1 (kurulu: %2) — 'Şimdi Güncelle' indirir, doğrular ve "
                               "kurar; firma verinize dokunmaz.%3")
                    .arg(surum, kurulu_surum(), ek);
    }
    if (guncelleme_etiketi) guncelleme_etiketi->setText(metin);
    if (guncelleme_seridi) guncelleme_seridi->show();
}

// ---- Checks --------------------------------------------------------------------------------------

void AnaPencere::_guncelleme_kontrol() {
    if (ekransiz_mi()) return;
    QString klasor;
    try {
        klasor = cekirdek::ayarlar::guncelleme_kaynagi();
    } catch (...) {
        // An unreadable setting counts as no installer folder.
    }
    if (const std::optional<gnc::Kurulum> k = gnc::kontrol(klasor, kurulu_surum())) {
        GuncellemeTeklifi t;
        t.surum = k->surum;
        t.yol = k->yol;
        _guncelleme_goster(t);
    }
    // Every start asks the server, whatever its throttle says.
    _sunucu_kontrol_baslat(true);
}

void AnaPencere::_sunucu_kontrol_baslat(bool zorla) {
    if (ekransiz_mi()) return;
    if (_sunucu_yurutucu && _sunucu_yurutucu->calisiyor()) return;
    auto* isci = new isciler::SunucuKontrolIscisi(kurulu_surum(), zorla);
    connect(isci, &isciler::SunucuKontrolIscisi::bitti, this, &AnaPencere::_sunucu_kontrol_bitti);
    auto* y = new isciler::IsYurutucu(isci, this);
    connect(y->is_parcacigi(), &QThread::finished, y, &QObject::deleteLater);
    _sunucu_yurutucu = y;
    y->basla();
}

void AnaPencere::_sunucu_kontrol_bitti(const QVariant& sonuc) {
    _sunucu_yurutucu = nullptr;
    // No value: communication is off or the last check is too recent.
    if (!sonuc.canConvert<snc::KontrolSonucu>()) return;
    const auto k = sonuc.value<snc::KontrolSonucu>();
    if (!k.hata.isEmpty()) {
        // A failed check is never shown: the strip reports only what was found.
        log_().info(QStringLiteral("sunucu kontrolü: %1").arg(k.hata));
        return;
    }
    if (!k.guncelleme) return;
    // An installer on disk (from the folder, or downloaded) is never replaced by an
    // announcement, nor the offer whose download is running.
    if (_guncelleme && !_guncelleme->yol.isEmpty()) return;
    if (_indir_yurutucu && _indir_yurutucu->calisiyor()) return;
    GuncellemeTeklifi t;
    t.surum = k.guncelleme->surum;
    t.dosya_url = k.guncelleme->dosya_url;
    t.sha256 = k.guncelleme->sha256;
    t.boyut = k.guncelleme->boyut;
    t.notlar = k.guncelleme->notlar;
    _guncelleme_goster(t);
}

bool AnaPencere::_gece_kontrol_zamani_mi(const QDateTime& simdi) const {
    const int saat = simdi.time().hour();
    if (std::find(std::begin(GECE_SAATLERI), std::end(GECE_SAATLERI), saat) == std::end(GECE_SAATLERI)) return false;
    return !_gece_kontrol_tarihi || *_gece_kontrol_tarihi != simdi.date();
}

void AnaPencere::_periyodik_tik() { _periyodik_tik_an(QDateTime::currentDateTime()); }

void AnaPencere::_periyodik_tik_an(const QDateTime& simdi) {
    // The night's server check: the first tick between 02:00 and 05:59 of a date asks, with
    // the core's throttle; a night the computer slept through is not made up later.
    if (_gece_kontrol_zamani_mi(simdi)) {
        _gece_kontrol_tarihi = simdi.date();
        _sunucu_kontrol_baslat(false);
    }
    // Other periodic work of the window joins this tick here, after the night check.
}

// ---- The update ----------------------------------------------------------------------------------

void AnaPencere::_guncelle() {
    // The program is not replaced while a job may be writing files.
    if (is_suruyor()) {
        bildir(IS_CALISIYOR, QString::fromLatin1(pb::UYARI));
        return;
    }
    const GuncellemeTeklifi t = _guncelleme.value_or(GuncellemeTeklifi{});
    if (t.yol.isEmpty() && !t.dosya_url.isEmpty()) {
        if (_indir_yurutucu && _indir_yurutucu->calisiyor()) return;
        guncelleme_dugmesi->setEnabled(false);
        guncelleme_dugmesi->setText(INDIRILIYOR);
        snc::Teklif teklif;
        teklif.surum = t.surum;
        teklif.dosya_url = t.dosya_url;
        teklif.sha256 = t.sha256;
        teklif.boyut = t.boyut;
        teklif.notlar = t.notlar;
        auto* isci = new isciler::GuncellemeIndirIscisi(teklif);
        connect(isci, &isciler::GuncellemeIndirIscisi::ilerleme, this, &AnaPencere::_indir_ilerleme);
        connect(isci, &isciler::GuncellemeIndirIscisi::bitti, this, &AnaPencere::_indir_bitti);
        connect(isci, &isciler::GuncellemeIndirIscisi::hata, this, &AnaPencere::_indir_hata);
        auto* y = new isciler::IsYurutucu(isci, this);
        connect(y->is_parcacigi(), &QThread::finished, y, &QObject::deleteLater);
        _indir_yurutucu = y;
        y->basla();
        return;
    }
    if (t.yol.isEmpty() || !QFileInfo(t.yol).isFile()) {
        bildir(QStringLiteral("Kurulum dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(t.yol)),
               QString::fromLatin1(pb::HATA));
        return;
    }
    const gnc::Dogrulama d = gnc::dogrula(t.yol);
    switch (d.durum) {
    case gnc::Durum::uyusmuyor:
    case gnc::Durum::okunamadi:
        bildir(d.mesaj, QString::fromLatin1(pb::HATA));
        return;
    case gnc::Durum::kayit_yok:
        log_().warning(QStringLiteral("güncelleme bütünlük kaydı yok: %1").arg(cekirdek::gunluk::yol_maskele(t.yol)));
        // Nothing proves the file unchanged: it starts only when the user says so.
        if (!bicim::onay_sor(this, QStringLiteral("Bütünlük kaydı yok"), gnc::kayitsiz_baslatma_uyarisi(t.yol),
                             QStringLiteral("Yine de Kur")))
            return;
        break;
    case gnc::Durum::dogrulandi:
        break;
    }
    _kurulumu_baslat(t.yol);
}

void AnaPencere::_kurulumu_baslat(const QString& yol) {
    if (!altyapi::kabukla_ac(yol)) {
        // The program stays open: the failure is logged with the crash hooks' record, and the
        // user learns what did not happen.
        const QString maskeli = cekirdek::gunluk::yol_maskele(QDir::toNativeSeparators(yol));
        _cokme_bildir(QStringLiteral("KurulumAcilamadi"), QStringLiteral("Kurulum dosyası açılamadı: %1").arg(maskeli),
                      QStringLiteral("kabukla_ac reddetti: %1").arg(maskeli), QStringLiteral("güncelleme"));
        bildir(QStringLiteral("Kurulum başlatılamadı: %1 — dosyayı klasöründen açarak kurabilirsiniz.")
                   .arg(QDir::toNativeSeparators(yol)),
               QString::fromLatin1(pb::HATA));
        return;
    }
    log_().info(QStringLiteral("Kurulum başlatıldı, program kapanıyor: %1").arg(cekirdek::gunluk::yol_maskele(yol)));
    // The ordinary close: lock released, window state stored, workers awaited.
    close();
    QCoreApplication::quit();
}

// ---- The download --------------------------------------------------------------------------------

void AnaPencere::_indir_ilerleme(int yuzde, const QString& mesaj) {
    const QString surum = _guncelleme && !_guncelleme->surum.isEmpty() ? _guncelleme->surum : QStringLiteral("?");
    if (guncelleme_etiketi) guncelleme_etiketi->setText(QStringLiteral("Güncelleme %1: %2").arg(surum, mesaj));
    const QString durum = mesaj + QStringLiteral(" (%") + QString::number(yuzde) + QLatin1Char(')');
    statusBar()->showMessage(durum);
}

void AnaPencere::_indir_bitti(const QVariant& sonuc) {
    const QPointer<isciler::IsYurutucu> biten = _indir_yurutucu;
    _indir_yurutucu = nullptr;
    // The worker has reported: its thread ends at once, before the program may close below.
    if (biten) biten->bekle(KAPANIS_BEKLE_MS);
    guncelleme_dugmesi->setEnabled(true);
    guncelleme_dugmesi->setText(SIMDI_GUNCELLE);
    if (_guncelleme) _guncelleme->yol = sonuc.toString();
    // The second digest check, then the start.
    _guncelle();
}

void AnaPencere::_indir_hata(const QString& mesaj) {
    _indir_yurutucu = nullptr;
    guncelleme_dugmesi->setEnabled(true);
    guncelleme_dugmesi->setText(SIMDI_GUNCELLE);
    bildir(mesaj, QString::fromLatin1(pb::HATA));
}

} // namespace arayuz
