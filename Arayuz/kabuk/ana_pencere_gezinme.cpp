// The main window's navigation: the page openers, the rail and the outputs pane kept in line
// with the visible page, the splitter state per view, the window-wide keys and the shortcuts
// dialog, the simple and advanced views, the pending-job rows, the quick company switch, the
// company cleanup and the first-run tour.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/sistem.h"
#include "Arayuz/firma/diyalog_hizli_firma.h"
#include "Arayuz/firma/diyalog_temizlik.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "Arayuz/kabuk/sohbet_paneli.h"
#include "Arayuz/kabuk/tanitim_turu.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Arayuz/firma/ekran_ay_kapanisi.h"
#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/cari/ekran_musteri_cari.h"
#include "Arayuz/firma/ekran_toplu.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <stdexcept>
#include <system_error>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;

// The rows of the shortcuts dialog: key text, description.
const QList<QPair<QString, QString>>& KISAYOL_SATIRLARI() {
    static const QList<QPair<QString, QString>> s{
        {QStringLiteral("Yazmaya başlayın"), QStringLiteral("listede arama (firma ve banka listeleri)")},
        {QStringLiteral("Enter"), QStringLiteral("seçili satırı aç")},
        {QStringLiteral("Çift tık"), QStringLiteral("satırı aç / düzenle")},
        {QStringLiteral("Ctrl+F"), QStringLiteral("arama kutusuna geç")},
        {QStringLiteral("Ctrl+Enter"), QStringLiteral("birincil eylem (firmayı aç · üret)")},
        {QStringLiteral("Ctrl+C"), QStringLiteral("tabloda hücreyi kopyala")},
        {QStringLiteral("Esc"), QStringLiteral("katmanlı geri: panel → banka detayı → firma → ana sayfa")},
        {QStringLiteral("F5"), QStringLiteral("aktif ekranı yenile")},
        {QStringLiteral("F1"), QStringLiteral("bu pencere")},
    };
    return s;
}

// The failure being handled as a log trace: its type and text.
QString yakalanan_iz() {
    QString metin;
    try {
        throw;
    } catch (const std::exception& e) {
        metin = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("%1: %2").arg(altyapi::yakalanan_tur_adi(), metin);
}

} // namespace

// ---- Keys -------------------------------------------------------------------------------------------

QString AnaPencere::_hizli_gecis_yok() {
    qsizetype firmalar = 0;
    try {
        firmalar = cekirdek::firma::firmalari_listele().size();
    } catch (...) {
        firmalar = 0;  // an unlistable companies folder holds nothing to switch to
    }
    if (firmalar < 2) return QString::fromUtf8(BASKA_FIRMA_YOK);
    return QStringLiteral("Ctrl+K açık firmadan başka bir firmaya geçer — önce bir firma açın.");
}

void AnaPencere::keyPressEvent(QKeyEvent* olay) {
    const int tus = olay->key();
    const Qt::KeyboardModifiers tuslar = olay->modifiers();
    const auto kabul = [olay](auto&& eylem) {
        olay->accept();
        eylem();
    };
    if (tus == Qt::Key_Escape) return kabul([this] { _esc(); });
    if (tus == Qt::Key_F5) return kabul([this] { _yenile(); });
    if (tus == Qt::Key_F1) return kabul([this] { _kisayollari_goster(); });
    if (tus == Qt::Key_F && tuslar == Qt::ControlModifier) return kabul([this] { _aramaya_odaklan(); });
    if (tus == Qt::Key_K && tuslar == Qt::ControlModifier) {
        if (yigin->currentWidget() == ekran_firma && !ekran_firma->firma.ad.isEmpty())
            return kabul([this] { ekran_firma->hizli_firma_ac(); });
        // Elsewhere the switch has no company to leave: the key says why it moves nothing, on
        // the strip, which lies over the status line and would hide it there (a backup's notice).
        return kabul([this] {
            const QString neden = _hizli_gecis_yok();
            bildir(neden, QString::fromLatin1(pb::OK));
            statusBar()->showMessage(neden);
        });
    }
    // The keypad's Enter carries the keypad flag beside Ctrl.
    if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && (tuslar & ~Qt::KeypadModifier) == Qt::ControlModifier)
        return kabul([this] { _birincil_eylem(); });
    if (tus == Qt::Key_F12 && tuslar == (Qt::ControlModifier | Qt::ShiftModifier) &&
        qEnvironmentVariable(TEST_COKME_DEGISKENI) == QLatin1String("1")) {
        olay->accept();
        // The drill of the crash hooks: a failure raised from an event dispatch of this
        // window, caught, logged and reported like any other.
        QMetaObject::invokeMethod(
            this, [] { throw std::runtime_error(TEST_COKME); }, Qt::QueuedConnection);
        return;
    }
    QMainWindow::keyPressEvent(olay);
}

void AnaPencere::_esc() {
    QWidget* s = yigin->currentWidget();
    if (s == ekran_ay || s == ekran_beyanname || s == ekran_cari || s == ekran_entegrasyon) {
        _karsilamaya_don();
    } else if (s == ekran_toplu) {
        _topludan_don();
    } else if (s == ekran_firma) {
        if (!ekran_firma->geri_bir_katman()) _firmalara_don();
    } else if (s == ekran_firmalar) {
        _karsilamaya_don();
    }
}

void AnaPencere::_yenile() {
    QWidget* s = yigin->currentWidget();
    try {
        if (s == ekran_ay) {
            ekran_ay->yenile();
            gelen_tara();
        } else if (s == ekran_beyanname) {
            ekran_beyanname->yenile();
        } else if (s == ekran_cari) {
            ekran_cari->yenile();
        } else if (s == ekran_entegrasyon) {
            ekran_entegrasyon->yenile();
        } else if (s == ekran_firma) {
            ekran_firma->yenile();
        } else if (s == ekran_karsilama) {
            ekran_karsilama->yenile();
        } else {
            ekran_firmalar->yenile();
        }
    } catch (const cekirdek::CumleliHata& e) {
        // A company that vanished from disk meanwhile: its sentence, nothing refreshed.
        bildir(e.cumle(), QString::fromLatin1(pb::HATA));
        return;
    }
    statusBar()->showMessage(QString::fromUtf8(YENILENDI), YENILENDI_MS);
}

void AnaPencere::_aramaya_odaklan() {
    QWidget* s = yigin->currentWidget();
    QLineEdit* kutu = s == ekran_karsilama   ? ekran_karsilama->arama
                      : s == ekran_firmalar ? ekran_firmalar->arama
                                            : ekran_firma->sekme_bankalar->arama;
    if (!kutu || !kutu->isVisible()) return;
    kutu->setFocus(Qt::ShortcutFocusReason);
    kutu->selectAll();
}

void AnaPencere::_birincil_eylem() {
    QWidget* s = yigin->currentWidget();
    if (s == ekran_karsilama) {
        ekran_karsilama->birincil_eylem();
    } else if (s == ekran_firmalar) {
        if (ekran_firmalar->dugme_ac->isEnabled()) ekran_firmalar->dugme_ac->click();
    } else if (s == ekran_firma) {
        // The production button that is shown is the one used, and only when it is enabled:
        // the tab's own, else the result panel's.
        QPushButton* calistir = ekran_firma->sekme_bankalar->dugme_calistir;
        if (calistir->isVisible()) {
            if (calistir->isEnabled()) calistir->click();
        } else if (QPushButton* uret = ekran_firma->sekme_bankalar->sonuc->dugme_uret; uret->isEnabled()) {
            uret->click();
        }
    }
}

QString AnaPencere::kisayol_metni() {
    qsizetype genislik = 0;
    for (const auto& [tus, _] : KISAYOL_SATIRLARI()) genislik = std::max(genislik, tus.size());
    QStringList satirlar;
    for (const auto& [tus, aciklama] : KISAYOL_SATIRLARI())
        satirlar << tus.leftJustified(genislik + 2) + QStringLiteral("—  ") + aciklama;
    return satirlar.join(QLatin1Char('\n'));
}

void AnaPencere::_kisayollari_goster() {
    QDialog d(this);
    d.setWindowTitle(QString::fromUtf8(KISAYOLLAR));
    auto* dikey = new QVBoxLayout(&d);
    dikey->setContentsMargins(18, 16, 18, 14);
    dikey->setSpacing(10);
    auto* baslik = new QLabel(QString::fromUtf8(KISAYOLLAR), &d);
    baslik->setObjectName(QStringLiteral("baslik"));
    dikey->addWidget(baslik);
    auto* satirlar = new QLabel(kisayol_metni(), &d);
    satirlar->setObjectName(QStringLiteral("kisayollar"));
    satirlar->setTextFormat(Qt::PlainText);
    // One width per letter, so that the blanks line the dashes up. Through the label's own
    // style sheet: the program's sheet names the interface family for every widget and would
    // override a font set directly.
    const QFont kod = bicim::kod_yazitipi();
    QStringList aileler;
    for (const QString& a : kod.families()) aileler << QStringLiteral("\"%1\"").arg(a);
    aileler << QStringLiteral("monospace");
    satirlar->setFont(kod);
    satirlar->setStyleSheet(QStringLiteral("QLabel { font-family: %1; font-size: %2pt; }")
                                .arg(aileler.join(QStringLiteral(", ")))
                                .arg(kod.pointSize()));
    dikey->addWidget(satirlar);
    auto* dugmeler = new QHBoxLayout;
    auto* tur = new QPushButton(QString::fromUtf8(TURU_BASLAT), &d);
    tur->setAutoDefault(false);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), &d);
    kapat->setDefault(true);
    dugmeler->addWidget(tur);
    dugmeler->addStretch(1);
    dugmeler->addWidget(kapat);
    dikey->addLayout(dugmeler);
    bool tur_istendi = false;
    connect(kapat, &QPushButton::clicked, &d, &QDialog::reject);
    connect(tur, &QPushButton::clicked, &d, [&] {
        tur_istendi = true;
        d.accept();
    });
    modal::ac(d);
    if (tur_istendi) _tanitim_baslat();
}

// ---- Page openers -----------------------------------------------------------------------------------

void AnaPencere::firmayi_ac(const QString& firma) {
    // 1. The company page opens the company; a company that cannot be read says why.
    try {
        ekran_firma->firmayi_ac(firma);
    } catch (const cekirdek::CumleliHata& e) {
        bildir(e.cumle(), QString::fromLatin1(pb::HATA));
        return;
    } catch (...) {
        bildir(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()), QString::fromLatin1(pb::HATA));
        return;
    }
    // 2-7. Page, outputs pane, module focus, view, status line, rail.
    yigin->setCurrentWidget(ekran_firma);
    ciktilar->goster(ekran_firma->firma.ad);
    _modul_odagini_yansit();
    _bolmeyi_ayarla();
    statusBar()->showMessage(ekran_firma->firma.ad);
    _raili_tazele();
}

void AnaPencere::_firmalara_don() {
    ekran_firmalar->yenile();
    // The open company stays selected on the list.
    if (!ekran_firma->firma.ad.isEmpty()) ekran_firmalar->firma_sec(ekran_firma->firma.ad);
    yigin->setCurrentWidget(ekran_firmalar);
    _bolmeyi_ayarla();
    _raili_tazele();
    statusBar()->showMessage(_dinlenme_metni());
}

void AnaPencere::_karsilamaya_don() {
    // Rebuilt at every return: a new company or a new run never shows stale.
    ekran_karsilama->yenile();
    yigin->setCurrentWidget(ekran_karsilama);
    _bolmeyi_ayarla();
    _raili_tazele();
    statusBar()->showMessage(_dinlenme_metni());
}

void AnaPencere::beyanname_takibini_ac() {
    ekran_beyanname->yenile();
    yigin->setCurrentWidget(ekran_beyanname);
    _bolmeyi_ayarla();
    _raili_tazele();
    statusBar()->showMessage(_dinlenme_metni());
}

void AnaPencere::musteri_carisini_ac() {
    ekran_cari->yenile();
    yigin->setCurrentWidget(ekran_cari);
    _bolmeyi_ayarla();
    _raili_tazele();
    statusBar()->showMessage(_dinlenme_metni());
}

void AnaPencere::entegrasyonu_ac() {
    ekran_entegrasyon->yenile();
    yigin->setCurrentWidget(ekran_entegrasyon);
    _bolmeyi_ayarla();
    _raili_tazele();
    statusBar()->showMessage(_dinlenme_metni());
}

void AnaPencere::_raile_git(const QString& anahtar) {
    if (anahtar == QLatin1String("anasayfa")) return _karsilamaya_don();
    if (anahtar == QLatin1String("firmalar")) return _firmalara_don();
    if (anahtar == QLatin1String("ayarlar")) return _ayarlar();
    if (anahtar == QLatin1String("aykapanis")) return ay_kapanisini_ac();
    if (anahtar == QLatin1String("beyanname")) return beyanname_takibini_ac();
    if (anahtar == QLatin1String("musteri_cari")) return musteri_carisini_ac();
    if (anahtar == QLatin1String("entegrasyon")) return entegrasyonu_ac();
    bool modul = false;
    for (const auto& [k, _] : parca_rail::MODULLER) modul = modul || k == anahtar;
    if (!modul) return;
    if (ekran_firma->firma.ad.isEmpty()) {
        _firmalara_don();
        bildir(QString::fromUtf8(FIRMA_ACIN), QString::fromLatin1(pb::UYARI));
        return;
    }
    yigin->setCurrentWidget(ekran_firma);
    // Nothing happens when the company's book type has no such tab.
    ekran_firma->module_git(anahtar);
    _bolmeyi_ayarla();
    _raili_tazele();
    statusBar()->showMessage(_dinlenme_metni());
}

void AnaPencere::_raili_tazele() {
    QWidget* s = yigin->currentWidget();
    const bool acik = s == ekran_firma && !ekran_firma->firma.ad.isEmpty();
    if (acik)
        rail->moduller_goster(true, ekran_firma->firma.ad, ekran_firma->firma.moduller());
    else
        rail->moduller_goster(false);
    QString aktif;
    if (s == ekran_karsilama)
        aktif = QStringLiteral("anasayfa");
    else if (s == ekran_firmalar)
        aktif = QStringLiteral("firmalar");
    else if (s == ekran_ay)
        aktif = QStringLiteral("aykapanis");
    else if (s == ekran_beyanname)
        aktif = QStringLiteral("beyanname");
    else if (s == ekran_cari)
        aktif = QStringLiteral("musteri_cari");
    else if (s == ekran_entegrasyon)
        aktif = QStringLiteral("entegrasyon");
    else if (acik)
        aktif = ekran_firma->aktif_modul();
    rail->aktifi_ayarla(aktif);
}

void AnaPencere::_modul_odagini_yansit() { ciktilar->modul_odagini_ayarla(ekran_firma->aktif_modul()); }

// ---- Views ------------------------------------------------------------------------------------------

void AnaPencere::_bolmeyi_ayarla() {
    QWidget* s = yigin->currentWidget();
    const bool firma_gorunumu = s == ekran_firma || s == ekran_toplu;
    const QString anahtar = QString::fromLatin1(firma_gorunumu ? BOLME_FIRMA : BOLME_ANA);
    // Pages of one view share one state: it is stored and restored only when the view changes,
    // so the width given to the outputs pane never spills over to the home view.
    const bool degisti = _bolme_anahtari != anahtar;
    if (degisti && !_bolme_anahtari.isEmpty()) ayarlar->setValue(_bolme_anahtari, bolme->saveState());
    _bolme_anahtari = anahtar;
    if (degisti) {
        const QByteArray durum = ayarlar->value(anahtar).toByteArray();
        if (durum.isEmpty() || !bolme->restoreState(durum))
            bolme->setSizes({BOLME_BOYUTLARI[0], BOLME_BOYUTLARI[1], BOLME_BOYUTLARI[2]});
    }
    ciktilar->setVisible(firma_gorunumu);
    sohbet_paneli->hide();
}

void AnaPencere::_gorunumu_uygula(bool yalniz_firma_sayfasi) {
    const auto uygula = [](auto&& fn) {
        try {
            fn();
        } catch (...) {
            cekirdek::gunluk::gunlukcu(QStringLiteral("pencere"))
                .error(QStringLiteral("görünüm uygulanamadı"), yakalanan_iz());
        }
    };
    if (EkranFirma* e = ekran_firma.varsa()) uygula([e] { e->gorunumu_uygula(); });
    if (!yalniz_firma_sayfasi) uygula([this] { ekran_firmalar->gorunumu_uygula(); });
}

void AnaPencere::gelismis_gorunume_gec() {
    cekirdek::ayarlar::basit_gorunum_ayarla(false);
    _gorunumu_uygula();
    bildir(QString::fromUtf8(GELISMIS_ACILDI), QString::fromLatin1(pb::OK));
}

// ---- Pending jobs and the quick switch ------------------------------------------------------------------

void AnaPencere::_bekleyen_ise_git(const QVariantMap& is_kaydi) {
    const QString firma = is_kaydi.value(QStringLiteral("firma")).toString();
    if (firma.isEmpty()) return;
    const QString hedef = is_kaydi.value(QStringLiteral("hedef")).toString();
    if (hedef == QLatin1String("entegrasyon")) {
        entegrasyonu_ac();
        const QString sirket_id = is_kaydi.value(QStringLiteral("sirket_id")).toString();
        if (!sirket_id.isEmpty()) ekran_entegrasyon->rapor_ac(sirket_id);
        return;
    }
    firmayi_ac(firma);
    // A company that could not be opened stays where it was.
    if (hedef == QLatin1String("z") && yigin->currentWidget() == ekran_firma && ekran_firma->firma.ad == firma)
        ekran_firma->z_sekmesine_git();
}

void AnaPencere::_hizli_firma(const QString& firma) {
    const QString modul = ekran_firma->aktif_modul();
    firmayi_ac(firma);
    // The same module on the new company; nothing when its book type lacks it.
    if (!modul.isEmpty() && ekran_firma->firma.ad == firma) ekran_firma->module_git(modul);
}

// ---- Company cleanup ----------------------------------------------------------------------------------

void AnaPencere::_temizlik(const QString& ad) {
    // The engine may be writing into the company's output folder right now.
    if (is_suruyor()) {
        bildir(QString::fromUtf8(TEMIZLIK_MESGUL), QString::fromLatin1(pb::UYARI));
        return;
    }
    diyaloglar::TemizlikSonucu D;
    const auto acilamadi = [this] {
        bildir(QString::fromUtf8(TEMIZLIK_ACILAMADI)
                   .arg(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception())),
               QString::fromLatin1(pb::HATA));
    };
    // The dialog measures every layer when it opens: a bad company or an unreadable folder
    // stops it there.
    try {
        D = diyalog_temizlik::temizlik_ac(ad, this);
    } catch (const cekirdek::CumleliHata&) {
        return acilamadi();
    } catch (const std::system_error&) {
        return acilamadi();
    } catch (const altyapi::AcikDosyaHatasi&) {
        return acilamadi();
    } catch (const altyapi::DosyaOkumaHatasi&) {
        return acilamadi();
    }
    if (!D.kabul || !D.sonuc) return;
    const cekirdek::sifirla::TemizlikSonucu& S = *D.sonuc;

    // A stale analysis of this company must not reopen as current.
    for (auto it = _oneri_onbellek.begin(); it != _oneri_onbellek.end();) {
        if (!it.key().isEmpty() && it.key().first() == ad)
            it = _oneri_onbellek.erase(it);
        else
            ++it;
    }
    ekran_firmalar->yenile();
    ekran_karsilama->yenile();
    if (ekran_firma->firma.ad == ad) {
        try {
            ekran_firma->firmayi_ac(ad);
        } catch (const cekirdek::CumleliHata& e) {
            bildir(e.cumle(), QString::fromLatin1(pb::HATA));
        }
    }
    ciktilar->yenile();
    bildir(S.ozet(), QString::fromLatin1(S.hatalar.isEmpty() ? pb::OK : pb::UYARI));
}

// ---- First-run tour -----------------------------------------------------------------------------------

void AnaPencere::_tanitim_ilk() {
    if (ekransiz_mi()) return;
    if (!ayarlar->value(QString::fromLatin1(TUR_GOSTERILDI)).toString().isEmpty() || !isVisible()) return;
    // Written first: a tour closed at its first stop, or a program closed during it, counts.
    ayarlar->setValue(QString::fromLatin1(TUR_GOSTERILDI), QStringLiteral("1"));
    ayarlar->sync();
    _tanitim_baslat();
}

void AnaPencere::_tanitim_baslat() {
    using tanitim_turu::Durak;
    QList<Durak> duraklar{
        {[this]() -> QWidget* {
             _karsilamaya_don();
             QListWidget* liste = ekran_karsilama->liste;
             // The list stands only when it has companies; else the empty-state note.
             if (liste->isVisible() && liste->count() > 0) return liste;
             return ekran_karsilama->bos_etiket->isVisible() ? static_cast<QWidget*>(ekran_karsilama->bos_etiket)
                                                             : liste;
         },
         QStringLiteral("Firmalarınız burada"), QStringLiteral("Ana sayfanın sağındaki listeden çift tık firmayı açar.")},
        {[this]() -> QWidget* {
             _firmalara_don();
             return ekran_firmalar->dugme_yeni;
         },
         QStringLiteral("Kurulum üç adım"),
         QStringLiteral("Yeni Firma Ekle → hesap planını yükle → bankayı tanımlayıp ekstreyi yükle. Firma sayfasının "
                        "üstündeki adım şeridi sıradaki adımı her an gösterir.")},
        {[this]() -> QWidget* { return ekran_firmalar->dugme_ayarlar; }, QStringLiteral("Ayarlar"),
         QStringLiteral("Veri klasörü, günlük yedekler, kullandığınız muhasebe programı ve yapay zekâ anahtarı burada. "
                        "Demo firmayı da buradan kurabilirsiniz.")},
        {[this]() -> QWidget* { return durum_bilgi; }, QStringLiteral("Güven bilgisi"),
         QStringLiteral("Veri klasörünüz, son yedek zamanı ve sürüm her an burada. Klavye kısayolları için F1'e "
                        "basın.")},
    };
    auto* tur = new tanitim_turu::TanitimTuru(this, duraklar);
    tur->setAttribute(Qt::WA_DeleteOnClose);
    // The notice strip stays readable (on a first run the first backup's notice comes during
    // the first stop): the bubble sits clear of it.
    tur->acik_birak(bildirim_);
    _tur = tur;
    tur->baslat();
}

} // namespace arayuz
