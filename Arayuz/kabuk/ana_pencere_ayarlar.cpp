// The main window's settings entry: the modal settings dialog and what its closing carries
// into the window.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/ekstre/ekran_sonuc_metinleri.h"
#include "Arayuz/kabuk/diyalog_ayarlar.h"
#include "Arayuz/kabuk/sohbet_paneli.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Cekirdek/firma/kutuphane.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/kilit.h"

#include <QDir>
#include <QPushButton>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;
namespace ay = cekirdek::ayarlar;
using ekran_sonuc::uret_dugme_metni;

} // namespace

void AnaPencere::_ayarlar() {
    // 1. Locked only by the job slot: a background worker or a robot job locks nothing.
    AyarlarDiyalogu diyalog(this, is_suruyor());
    modal::ac(diyalog);

    // 2. Whatever happened in the dialog.
    sohbet_paneli->durum_yenile();
    _durum_bilgisi_tazele();
    _gorunumu_uygula();
    ekran_karsilama->yenile();

    // 3. The accounting-program choice.
    if (diyalog.programlar_degisti) {
        ciktilar->yenile();
        ekran_firma->sekme_bankalar->dugme_calistir->setText(uret_dugme_metni());
        ekran_firma->sekme_bankalar->sonuc->dugme_uret->setText(uret_dugme_metni());
        ekran_firmalar->yenile();
        QStringList adlar;
        for (const QString& k : ay::muhasebe_programlari()) adlar << ay::program_adi(k);
        bildir(QStringLiteral("Kullanılan muhasebe programı: %1").arg(adlar.join(QStringLiteral(" · "))),
               QString::fromLatin1(pb::OK));
    }

    // 4. A new data root: the lock moves with it (it only ever warns), the office library
    // follows, and company management shows the new root's companies.
    if (diyalog.degisti) {
        const QString kok = ay::veri_koku();
        QString uyari;
        try {
            if (!diyalog.eski_kok.isEmpty() && QDir::cleanPath(diyalog.eski_kok) != QDir::cleanPath(kok))
                cekirdek::kilit::birak(diyalog.eski_kok);
            uyari = cekirdek::kilit::kur(kok).uyari;
        } catch (...) {
            uyari.clear();
        }
        if (!uyari.isEmpty()) bildir(uyari, QString::fromLatin1(pb::UYARI));
        try {
            cekirdek::kutuphane::esitle();
        } catch (...) {
            // The library stays as it was; the next start tries again.
        }
        _firmalara_don();
        bildir(QStringLiteral("Veri klasörü: %1").arg(QDir::toNativeSeparators(kok)), QString::fromLatin1(pb::OK));
    }

    // 5-6. Requests that need the window: the background session, the API key.
    if (!diyalog.oturum_istegi.isEmpty()) _velon_oturum_isi(diyalog.oturum_istegi == QLatin1String("ac"));
    if (diyalog.api_anahtar_istegi) _api_anahtar_al();
}

} // namespace arayuz
