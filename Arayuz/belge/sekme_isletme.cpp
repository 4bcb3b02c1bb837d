// The business-ledger tabs' frame (see sekme_isletme.h): header, learning strip, learning
// offer, learning buttons, file learning, the learned-items window and the transfer button.
#include "Arayuz/belge/sekme_isletme.h"

#include "Altyapi/sistem.h"
#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/kayan_govde.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace arayuz::sekme_isletme {

namespace og = cekirdek::isletme_ogren;
using bicim::EtiketDar;

// The chooser is created empty on the first call and shared by the whole process, so a function
// assigned through the returned reference stays in force for every tab until it is replaced or
// cleared.
DosyaSecici& dosya_secici() {
    static DosyaSecici s;
    return s;
}

QStringList dosyalari_sec(QWidget* ust, const QString& baslik, const QString& klasor, const QString& suzgec) {
    // An empty std::function tests false, and calling one would throw, so the test has to come
    // before the call.
    return dosya_secici() ? dosya_secici()(ust, baslik, klasor, suzgec)
                          : QFileDialog::getOpenFileNames(ust, baslik, klasor, suzgec);
}

namespace {

const QString BEKLE_BASLIK = QStringLiteral("Velon'dan öğreniliyor — bitince belge seçimi kendiliğinden açılacak");
const QString SERIT_BASLIK = QStringLiteral("Velon'dan öğreniliyor…");
const QString ILK_ADIM =
    QStringLiteral("Firmanın Velon'daki gelir ve gider fişleri okunuyor — Velon'da hiçbir şey değişmez.");

// Opens a new settings object for each call and hands over its ownership. A QSettings writes
// pending changes when it is destroyed, so a value set on the temporary returned here is written
// out by the end of that statement.
std::unique_ptr<QSettings> ayar_deposu() {
    return std::make_unique<QSettings>(altyapi::qt_ayar_bicimi(), QSettings::UserScope, QStringLiteral("Kalemto"),
                                       QStringLiteral("Masaustu"));
}

} // namespace

OgrenmeSeridi::OgrenmeSeridi(QWidget* ust) : QFrame(ust) {
    setObjectName(QStringLiteral("ogrenmeSeridi"));
    // The selector carries the object name set above, so the border stays on the frame and does
    // not spread to the labels and the button inside it. Renaming the object means changing this
    // selector too.
    setStyleSheet(QStringLiteral("QFrame#ogrenmeSeridi { background:#ffffff; border:1px solid %1; border-left:4px solid %2;"
                                 " border-radius:6px; }")
                      .arg(QLatin1String(bicim::CIZGI), QLatin1String(bicim::VURGU)));
    auto* y = new QHBoxLayout(this);
    y->setContentsMargins(12, 8, 10, 8);
    y->setSpacing(12);
    auto* sol = new QVBoxLayout;
    sol->setSpacing(2);
    baslik = new QLabel(SERIT_BASLIK, this);
    baslik->setFont(bicim::kalin(10));
    baslik->setWordWrap(true);
    bicim::daraltilabilir({baslik});
    adim = new EtiketDar(ILK_ADIM, this);
    adim->setObjectName(QStringLiteral("altbaslik"));
    sol->addWidget(baslik);
    sol->addWidget(adim);
    // The stretch of 1 gives the texts all spare width; the bar and the button keep their own.
    y->addLayout(sol, 1);
    mesgul = new QProgressBar(this);
    // A range of 0 to 0 turns the bar into a busy indicator, since no progress figure reaches the
    // strip.
    mesgul->setRange(0, 0);
    mesgul->setTextVisible(false);
    mesgul->setFixedSize(160, 8);
    y->addWidget(mesgul, 0, Qt::AlignVCenter);
    dugme_devam = new QPushButton(QStringLiteral("Beklemeden Devam Et"), this);
    dugme_devam->setToolTip(QStringLiteral("Belge seçimini şimdi açar; öğrenme arka planda sürer. Bittiğinde yeni "
                                           "öğrenilenler sonraki belgelerde kullanılır."));
    y->addWidget(dugme_devam, 0, Qt::AlignVCenter);
    // The strip starts hidden; `ogrenme_seridini_tazele` decides from then on when it is seen.
    hide();
}

QString OgrenmeSeridi::text() const { return adim->tamMetin(); }

// Builds only the header and the learning strip. The deriving tab then calls `_ust_kur` and after
// it `_gecmis_ve_sonuc_kur`; until then the pointers they set are null, as are the learning and
// transfer buttons. The order of items in `kok` is the order on screen, and `_ust_kur` relies on
// it.
_IsletmeSekmesi::_IsletmeSekmesi(const QString& ad, const QString& baslik, const QString& aciklama,
                                 const QString& aciklama_kisa, QWidget* ust)
    : QWidget(ust), BASLIK(baslik), ACIKLAMA(aciklama), ACIKLAMA_KISA(aciklama_kisa) {
    setObjectName(ad);
    kok = new QVBoxLayout(this);
    kok->setContentsMargins(4, 14, 4, 4);
    kok->setSpacing(8);
    auto* b = new QLabel(BASLIK, this);
    b->setFont(bicim::kalin(12));
    kok->addWidget(b);
    auto* alt = new QLabel(ACIKLAMA_KISA.isEmpty() ? ACIKLAMA : ACIKLAMA_KISA, this);
    alt->setObjectName(QStringLiteral("altbaslik"));
    alt->setWordWrap(true);
    bicim::daraltilabilir({alt});
    // Without a short text the full description stands under the title. With one, the short text
    // takes its place and the full one moves into the help balloon beside it.
    if (ACIKLAMA_KISA.isEmpty()) {
        kok->addWidget(alt);
    } else {
        auto* satir = new QHBoxLayout;
        satir->setSpacing(6);
        satir->addWidget(alt, 1);
        satir->addWidget(bicim::soru_balonu(ACIKLAMA, this), 0, Qt::AlignTop);
        kok->addLayout(satir);
    }
    ogrenme_seridi = new OgrenmeSeridi(this);
    kok->addWidget(ogrenme_seridi);
    connect(ogrenme_seridi->dugme_devam, &QPushButton::clicked, this, [this] { beklemeden_devam(); });
}

// One set for all tabs, holding company keys as found in `firma->ad`. Changing it redraws nothing:
// each tab has to be told through `ogrenme_seridini_tazele`.
QSet<QString>& _IsletmeSekmesi::_OGRENEN() {
    static QSet<QString> s;
    return s;
}

// Both the check in `ogrenme_onerilir_mi` and the write in `_ogrenme_kapisi` build their key here;
// if they differed, a stored refusal would never be found.
QString _IsletmeSekmesi::onerme_anahtari(const QString& f) { return QStringLiteral("isletme/ogrenme_onerme/") + f; }

// The company is stored before the refresh because the refresh reads it. A waiting step of the
// company shown before is kept, but it no longer counts as waiting while another company is shown.
void _IsletmeSekmesi::goster(const cekirdek::firma::Firma& f) {
    firma = f;
    ogrenme_seridini_tazele();
}

// Derives the strip from the running set, the shown company and the waiting step, so it can be
// called at any time. With A learning and a step waiting for A, a tab showing A has the strip, the
// waiting title and the continue button; switched to B, which is not learning, it hides the strip
// and enables the learn button. An empty `adim` leaves the last step line as it was.
void _IsletmeSekmesi::ogrenme_seridini_tazele(const QString& adim) {
    const bool calisiyor = firma && _OGRENEN().contains(firma->ad);
    ogrenme_seridi->setVisible(calisiyor);
    // The button exists only after `_ogrenme_dugmeleri`, while a refresh may come earlier.
    if (dugme_velon_ogren) dugme_velon_ogren->setEnabled(!calisiyor);
    const bool bekliyor = calisiyor && bekleyen && bekleyen->first == firma->ad;
    ogrenme_seridi->dugme_devam->setVisible(bekliyor);
    ogrenme_seridi->baslik->setText(bekliyor ? BEKLE_BASLIK : SERIT_BASLIK);
    if (!adim.isEmpty()) ogrenme_seridi->adim->setText(adim);
}

// The base only counts the calls; a tab that shows learned data overrides this to redraw it.
void _IsletmeSekmesi::_ogrenme_sonrasi(const QString&) { ++sonrasi; }

// Called with the key of the company whose learning ended. The strip goes away only if that key
// has already left `_OGRENEN`, because the refresh reads the set. The waiting step runs only when
// its own key, the ended company and the shown company are all the same, so a picker never opens
// over a different company.
void _IsletmeSekmesi::ogrenme_bitti_sonrasi(const QString& ad) {
    bitti = ad;
    ogrenme_seridini_tazele();
    auto b = std::move(bekleyen);
    // Moving from an optional leaves it engaged with an emptied value, so the reset is what really
    // marks that nothing waits.
    bekleyen.reset();
    if (b && b->first == ad && firma && firma->ad == ad) {
        auto eylem = b->second;
        // The step may open a modal window, so it is put off until the caller has returned to the
        // event loop. The lambda holds its own copy of the step, and with the tab as context the
        // call is dropped if the tab is destroyed first.
        QTimer::singleShot(0, this, [eylem] { eylem(); });
    }
}

// Takes the waiting step out before running it. The step may open a dialog with its own event
// loop, and a learning that ends meanwhile then finds nothing to run a second time. The learning
// itself is not stopped.
void _IsletmeSekmesi::beklemeden_devam() {
    auto b = std::move(bekleyen);
    bekleyen.reset();
    ogrenme_seridini_tazele();
    if (b && firma && b->first == firma->ad) b->second();
}

// The offer is made only for a shown company that is not learning now, has an empty profile and
// has no stored refusal. A profile that cannot be read gives no offer, so the user goes on without
// the question.
bool _IsletmeSekmesi::ogrenme_onerilir_mi() const {
    if (!firma || _OGRENEN().contains(firma->ad)) return false;
    try {
        if (!og::profil(firma->ad).bos()) return false;
    } catch (...) {
        return false;
    }
    const auto ayar = ayar_deposu();
    // The flag counts only when the store was read without error; otherwise the offer is made
    // again.
    if (ayar->status() == QSettings::NoError && ayar->value(onerme_anahtari(firma->ad), false).toBool()) return false;
    return true;
}

// True means the caller goes on with its own step at once; `eylem` is then not used. False means
// the caller must stop: either the user gave up, or the step was stored and will run from
// `ogrenme_bitti_sonrasi` or `beklemeden_devam`. Running the step after a false would open the
// picker twice.
bool _IsletmeSekmesi::_ogrenme_kapisi(std::function<void()> eylem) {
    if (!ogrenme_onerilir_mi()) return true;
    // The company name is escaped because the text is shown as rich text, where a "<" or "&" in a
    // name would be read as markup.
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Velon'dan Öğrenme Önerisi"),
                     QStringLiteral("<b>%1</b> için henüz Velon'dan öğrenme yapılmadı.").arg(firma->ad.toHtmlEscaped()),
                     QMessageBox::NoButton, this);
    kutu.setTextFormat(Qt::RichText);
    kutu.setInformativeText(
        QStringLiteral("Öğrenme, firmanın Velon'daki gelir ve gider fişlerini okur (kayıt alt türü · faaliyet kodu · "
                       "belge türleri · satıcılar) ve eklediğiniz belgeler bu girişlere göre şablona yazılır; Velon'da "
                       "girilmiş belgeler mükerrer eklenmez.\n\nİşlem SALT OKUMADIR, Velon'da hiçbir şey değişmez. "
                       "Öğrenme bitince belge seçimi kendiliğinden açılır."));
    QPushButton* ogren = kutu.addButton(QStringLiteral("Velon'dan Öğren ve Devam Et"), QMessageBox::AcceptRole);
    QPushButton* devam = kutu.addButton(QStringLiteral("Öğrenmeden Devam Et"), QMessageBox::ActionRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(ogren);
    // Closing the box with Esc or its window button counts as giving up, not as going on without
    // learning.
    kutu.setEscapeButton(vazgec);
    auto* sorma = new QCheckBox(QStringLiteral("Bu firma için bir daha sorma"), &kutu);
    kutu.setCheckBox(sorma);
    modal::ac(kutu);
    QAbstractButton* t = kutu.clickedButton();
    // Giving up leaves here, before the tick box is looked at, so a tick made before cancelling is
    // not stored.
    if (t != ogren && t != devam) return false;
    if (sorma->isChecked()) ayar_deposu()->setValue(onerme_anahtari(firma->ad), true);
    if (t == devam) return true;
    // The step is stored before the signal: a directly connected slot may refresh the strip at
    // once, and the continue button shows only if the step is already there.
    bekleyen = QPair<QString, std::function<void()>>(firma->ad, std::move(eylem));
    Q_EMIT ogrenme_baslat_istendi(firma->ad);
    return false;
}

// Creates the three buttons with the tab as parent and keeps them in the members, which a second
// call would overwrite. The company is read at the click and not here, so the buttons can be built
// before any company is shown.
QList<QPushButton*> _IsletmeSekmesi::_ogrenme_dugmeleri() {
    dugme_velon_ogren = new QPushButton(QStringLiteral("Velon'dan Öğren"), this);
    dugme_velon_ogren->setToolTip(
        QStringLiteral("Robot Velon'dan Raporlar › Genel Raporlar › FİŞ DÖKÜMÜ'nü (Gelir ve Gider, Excel) indirir; "
                       "firmanın gelir/gider girişleri öğrenilir. SALT OKUMA — Velon'da hiçbir şey değişmez."));
    dugme_dosyadan = new QPushButton(QStringLiteral("Dosyadan Öğren…"), this);
    dugme_dosyadan->setToolTip(
        QStringLiteral("Velon'dan elle indirdiğiniz FİŞ DÖKÜMÜ (Gelir/Gider), GELİR GİDER dökümü ya da GELİR/GİDER "
                       "LİSTESİ Excel'lerini öğretir (birden çok dosya seçilebilir)."));
    dugme_ogrenilen = new QPushButton(QStringLiteral("Öğrenilenler…"), this);
    dugme_ogrenilen->setToolTip(QStringLiteral("Velon'dan öğrenilen alanları ve kanıt sayılarını gösterir."));
    connect(dugme_velon_ogren, &QPushButton::clicked, this, [this] {
        if (firma) Q_EMIT ogrenme_baslat_istendi(firma->ad);
    });
    connect(dugme_dosyadan, &QPushButton::clicked, this, [this] { dosyadan_ogren_sec(); });
    connect(dugme_ogrenilen, &QPushButton::clicked, this, [this] { ogrenilenler_penceresi(); });
    return {dugme_velon_ogren, dugme_dosyadan, dugme_ogrenilen};
}

void _IsletmeSekmesi::dosyadan_ogren_sec() {
    const QString baslik = QStringLiteral("Velon'dan indirilen Fiş Dökümü / Gelir Gider dökümü");
    const QString klasor = QDir(QDir::homePath()).filePath(QStringLiteral("Downloads"));
    const QString suzgec = QStringLiteral("Excel (*.xlsx *.xls);;Tüm dosyalar (*)");
    const QStringList yollar = dosyalari_sec(this, baslik, klasor, suzgec);
    // Cancelling the chooser gives an empty list, which leaves everything as it was.
    if (!yollar.isEmpty()) dosyadan_ogren(yollar);
}

std::optional<og::OgrenmeSonucu> _IsletmeSekmesi::dosyadan_ogren(const QStringList& yollar, const QString& islem) {
    return _dosyadan_ogren(yollar, islem, false);
}

// Learns from the files and returns the result, or nothing on failure, on cancel or without a
// company. An empty `islem` leaves the kind of voucher open; if the engine then cannot tell income
// from expense, the user is asked and the call repeats with the answer and `tekrar` set, so the
// question comes at most once. Success and failure both reach `bilgi` and `_ogrenme_sonrasi`; a
// cancelled question reaches neither.
std::optional<og::OgrenmeSonucu> _IsletmeSekmesi::_dosyadan_ogren(const QStringList& yollar, const QString& islem,
                                                                  bool tekrar) {
    if (!firma) return std::nullopt;
    // A copy, so the message still names the company that was learned even if a slot changes the
    // tab's company meanwhile.
    const QString ad = firma->ad;
    QString hata;
    try {
        og::OgrenmeSonucu S;
        {
            // The inner block ends the wait cursor before the signals go out, and an exception
            // ends it before the question box below opens.
            bicim::bekleme_imleci imlec;
            S = og::ogren(ad, yollar, islem);
        }
        QString mesaj = QStringLiteral("%1 — %2").arg(ad, S.ozet());
        // Errors listed in the result do not make the call fail; they are added to the summary.
        if (!S.hatalar.isEmpty()) {
            QStringList h;
            // Only the first two errors are named to keep the message short: with five failed
            // files, two appear.
            for (int i = 0; i < S.hatalar.size() && i < 2; ++i)
                h << QStringLiteral("%1: %2").arg(S.hatalar[i].first, S.hatalar[i].second);
            mesaj += QStringLiteral("  ·  ") + h.join(QStringLiteral("; "));
        }
        Q_EMIT bilgi(mesaj);
        _ogrenme_sonrasi(mesaj);
        return S;
    } catch (const cekirdek::MotorHatasi& e) {
        hata = e.cumle();
        // The case is recognised by the wording of the engine's sentence. If that wording changes,
        // the question is no longer asked and the sentence is shown as a plain failure.
        if (hata.contains(QStringLiteral("GELİR mi GİDER mi")) && islem.isEmpty() && !tekrar) {
            QMessageBox kutu(QMessageBox::Question, QStringLiteral("Fiş Dökümü türü"),
                             QStringLiteral("Bu Fiş Dökümü GELİR mi GİDER mi? (Velon'da raporu alırken seçtiğiniz 'Tür')"),
                             QMessageBox::NoButton, this);
            QPushButton* gelir = kutu.addButton(QStringLiteral("Gelir"), QMessageBox::AcceptRole);
            QPushButton* gider = kutu.addButton(QStringLiteral("Gider"), QMessageBox::AcceptRole);
            QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
            kutu.setEscapeButton(vazgec);
            modal::ac(kutu);
            if (kutu.clickedButton() == gelir) return _dosyadan_ogren(yollar, og::GELIR, true);
            if (kutu.clickedButton() == gider) return _dosyadan_ogren(yollar, og::GIDER, true);
            return std::nullopt;
        }
    } catch (...) {
        // The exception must be taken inside the handler; after it std::current_exception would be
        // null.
        hata = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
    }
    Q_EMIT bilgi(QStringLiteral("Öğrenilemedi: %1").arg(hata));
    _ogrenme_sonrasi(QStringLiteral("⚠ ") + hata);
    return std::nullopt;
}

// Shows the report for the current company. If the report cannot be made, the failure sentence
// takes its place in the same window. The dialog lives on the stack and owns its children, so all
// of it is gone when the window closes.
void _IsletmeSekmesi::ogrenilenler_penceresi() {
    if (!firma) return;
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Velon'dan öğrenilenler — %1").arg(firma->ad));
    d.resize(760, 480);
    auto* y = new QVBoxLayout(&d);
    auto* metin = new QPlainTextEdit(&d);
    metin->setReadOnly(true);
    try {
        metin->setPlainText(og::ogrenme_raporu(firma->ad));
    } catch (...) {
        metin->setPlainText(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
    }
    y->addWidget(metin, 1);
    auto* kutu = new QDialogButtonBox(QDialogButtonBox::Close, &d);
    // The Close button has the reject role, so its click arrives as `rejected` and not as
    // `accepted`.
    connect(kutu, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    y->addWidget(kutu);
    modal::ac(d);
}

// The result path is asked for at each click, so the button follows whatever CSV the tab holds
// then. Without a company or a result the click does nothing.
QPushButton* _IsletmeSekmesi::_aktar_dugmesi() {
    dugme_velon = new QPushButton(QStringLiteral("Velon'ya Aktar"), this);
    dugme_velon->setObjectName(QStringLiteral("birincil"));
    dugme_velon->setToolTip(
        QStringLiteral("CSV'yi Velon'nın Hızlı Fiş ekranına yükler, Velon'nın okuduğu satırları CSV ile (sayı · toplam · "
                       "evrak no) karşılaştırır, tutarsa FİŞ KESER ve fişlerin listede göründüğünü doğrular. Tutmazsa "
                       "hiçbir fiş kesilmez, yüklenen taslak temizlenir."));
    connect(dugme_velon, &QPushButton::clicked, this, [this] {
        const QString yol = _sonuc_yolu();
        if (firma && !yol.isEmpty()) Q_EMIT aktar_istendi(firma->ad, yol);
    });
    return dugme_velon;
}

// The style is chosen by object name: "birincil" for the main action, no name for a plain button.
// A changed name does not restyle a widget already shown, hence the repolish; an unchanged name
// returns early and avoids that work.
void _IsletmeSekmesi::_velon_dugmesini_ayarla(bool aktif_is) {
    if (!dugme_velon) return;
    const QString ad = aktif_is ? QStringLiteral("birincil") : QString();
    if (dugme_velon->objectName() == ad) return;
    dugme_velon->setObjectName(ad);
    bicim::yeniden_cila(dugme_velon);
}

// Reads the log entry of the current CSV and gives one line, or an empty text when there is no
// company, no result, no entry or no time in it. An uncertain transfer is told apart from a
// finished one, so the user is sent to check before sending again.
QString _IsletmeSekmesi::_aktarim_notu() const {
    const QString yol = _sonuc_yolu();
    if (!firma || yol.isEmpty()) return {};
    try {
        const Json k = og::aktarim_oku(firma->ad, yol);
        if (!k.is_object() || k.empty() || !k.contains("zaman")) return {};
        const QString zaman = QString::fromStdString(k["zaman"].get<std::string>());
        if (og::aktarim_belirsiz_mi(k)) return QStringLiteral("⚠ Velon'ya aktarımın sonucu belirsiz · %1 — Velon'da kontrol edin").arg(zaman);
        return QStringLiteral("✔ Velon'ya aktarıldı · %1").arg(zaman);
    } catch (...) {
        // The note is only an addition to the result line, so an unreadable log hides it and
        // raises no error.
        return {};
    }
}

// The copy comes first; the message and the balloon follow only if it succeeded, and they name the
// copy, not the source file.
void _IsletmeSekmesi::_csv_indir(QPushButton* capa) {
    const QString yol = _sonuc_yolu();
    if (yol.isEmpty()) return;
    QString kopya;
    try {
        kopya = arayuz::indir_kopyala(yol);
    } catch (...) {
        QMessageBox kutu(QMessageBox::Critical, QStringLiteral("Kaydedilemedi"),
                         cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()), QMessageBox::Ok, this);
        modal::ac(kutu);
        return;
    }
    Q_EMIT bilgi(QStringLiteral("CSV İndirilenler'e indi: %1").arg(QFileInfo(kopya).fileName()));
    arayuz::indirme_bildir({kopya}, capa);
}

void _IsletmeSekmesi::_csv_klasoru() {
    const QString yol = _sonuc_yolu();
    if (!yol.isEmpty()) arayuz::klasorde_goster(QFileInfo(yol).absolutePath());
}

// The order matters. With the three items from the constructor, `kok` holds exactly five after the
// tools and the note, and all of them go into the scrolling area. Anything added earlier would
// scroll with them; the inner tabs are added afterwards so they stay outside and take the
// remaining height.
void _IsletmeSekmesi::_ust_kur(QList<QWidget*> arac) {
    for (QPushButton* d : _ogrenme_dugmeleri()) arac << d;
    arac_seridi = new bicim::SaranDugmeler(arac, this);
    kok->addWidget(arac_seridi);

    not_etiketi = _sarili(QStringLiteral("bilgi"), this);
    kok->addWidget(not_etiketi);
    // Title, line, learning strip, tools and note: on a short tab they scroll above the pages,
    // down to two rows of tools kept in sight, and the tables below keep their rows.
    ust_alan = bicim::ustu_kaydir(kok, 0, kok->count(), 80);
    ust_alan->gorunur_tut(arac_seridi);

    sayfalar = new QTabWidget(this);
    kok->addWidget(sayfalar, 1);
}

// Needs `sayfalar`, so it comes after `_ust_kur`. Inner tabs the deriving tab added before this
// call stand left of the history tab, and the bottom strip lands under the pages because it is
// appended to `kok` last.
void _IsletmeSekmesi::_gecmis_ve_sonuc_kur(const QString& modul, const QString& ipucu) {
    gecmis = new parca_gecmis::GecmisSekmesi({modul}, ipucu);
    sayfalar->addTab(gecmis, QStringLiteral("GEÇMİŞ"));
    connect(gecmis, &parca_gecmis::GecmisSekmesi::bilgi, this, &_IsletmeSekmesi::bilgi);
    // The lambda calls the virtual method, so a restore reaches the deriving tab's override.
    connect(gecmis, &parca_gecmis::GecmisSekmesi::geri_alindi, this, [this](const QString& id) { _gecmisten_dondu(id); });

    dugme_indir = _dugme(QStringLiteral("CSV'yi İndir…"), {}, this);
    dugme_klasor = _dugme(QStringLiteral("Klasörü Aç"), {}, this);
    dugme_csv_sil = _dugme(QStringLiteral("Üretilen CSV'yi Sil"), {}, this, QStringLiteral("tehlikeli"));
    kok->addWidget(new bicim::SaranDugmeler({dugme_indir, dugme_klasor, dugme_csv_sil, _aktar_dugmesi()}, this));
    sonuc_etiketi = _sarili(QStringLiteral("altbaslik"), this);
    kok->addWidget(sonuc_etiketi);
    connect(dugme_indir, &QPushButton::clicked, this, [this] { _csv_indir(dugme_indir); });
    connect(dugme_klasor, &QPushButton::clicked, this, [this] { _csv_klasoru(); });
}

// Replaces the whole note line, unlike `_notun_ustune`, which keeps what was there.
void _IsletmeSekmesi::_hata_goster(const QString& cumle) {
    Q_EMIT bilgi(cumle);
    not_etiketi->setText(QStringLiteral("⚠ ") + cumle);
}

// Each call puts one more line on top: a note "B" and a message "A" give "A" above "B". The lines
// pile up until something sets the note anew.
void _IsletmeSekmesi::_notun_ustune(const QString& mesaj) {
    if (!mesaj.isEmpty()) not_etiketi->setText(mesaj + u'\n' + not_etiketi->text());
}

// A held result is not enough, since its file can be removed from the folder while the tab still
// keeps the path.
bool _IsletmeSekmesi::_csv_duruyor() const {
    const QString yol = _sonuc_yolu();
    return !yol.isEmpty() && QFileInfo::exists(yol);
}

// The entry is read before `arsivle` runs, because afterwards the file's new time no longer
// matches the signature it was stored under. Trouble with the log is swallowed on both sides so it
// cannot block or undo an archive, while an exception from `arsivle` passes to the caller and the
// signature is then not renewed.
void _IsletmeSekmesi::_imzayi_tasiyarak(const QString& csv_yolu, const std::function<void()>& arsivle) const {
    // The transfer log signs the file by time and size; archiving touches the time.
    const QString f = anahtar();
    Json onceki;
    try {
        onceki = og::aktarim_oku(f, csv_yolu);
    } catch (...) {
        onceki = Json();
    }
    arsivle();
    try {
        og::aktarim_imzasini_tazele(f, csv_yolu, onceki);
    } catch (...) {
    }
}

// Only a DegerHatasi leads to a new production and a second try. Any other failure, or a second
// one of the same kind, reaches the outer handler and is shown. When `yeniden_uret` returns false
// nothing is shown here, so it has to tell the user itself.
bool _IsletmeSekmesi::_gecmise_kaydet(const std::function<void()>& kaydet, const std::function<bool()>& yeniden_uret) {
    try {
        try {
            // The path is passed as a value of its own and outlives the call, so it stays usable
            // for the signature even if `kaydet` drops the held result.
            _imzayi_tasiyarak(_sonuc_yolu(), kaydet);
        } catch (const cekirdek::DegerHatasi&) {
            // The CSV or its records changed since the production: once more from the pool.
            if (!yeniden_uret()) return false;
            // The path is asked for again, since the new production may have put the CSV
            // elsewhere.
            _imzayi_tasiyarak(_sonuc_yolu(), kaydet);
        }
    } catch (...) {
        _hata_goster(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
        return false;
    }
    return true;
}

QPushButton* _dugme(const QString& yazi, const QString& ipucu, QWidget* ust, const QString& ad) {
    auto* d = new QPushButton(yazi, ust);
    if (!ipucu.isEmpty()) d->setToolTip(ipucu);
    if (!ad.isEmpty()) d->setObjectName(ad);
    return d;
}

// The page has no parent yet; the caller takes it over by adding it to a tab widget, and fills it
// through the layout handed back in `y`.
QWidget* _sayfa(QVBoxLayout*& y) {
    auto* w = new QWidget;
    y = new QVBoxLayout(w);
    y->setContentsMargins(0, 6, 0, 0);
    y->setSpacing(6);
    return w;
}

QLabel* _sarili(const QString& ad, QWidget* ust) {
    auto* e = new QLabel(ust);
    if (!ad.isEmpty()) e->setObjectName(ad);
    e->setWordWrap(true);
    // Notes carry file names and error sentences; as plain text a "<" in them is shown and not
    // read as markup.
    e->setTextFormat(Qt::PlainText);
    bicim::daraltilabilir({e});
    return e;
}

void _satir_listesi(QTableView* t, bool duzenlenir) {
    t->verticalHeader()->hide();
    // Without sorting the rows stay in model order, which keeps a TOTAL row at the bottom.
    t->setSortingEnabled(false);
    t->setAlternatingRowColors(true);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(duzenlenir ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
}

// The tick button's count is always all records, not those still unticked. With 5 records, 3 of
// them ready, it reads "Tümünü Tikle (5)"; with all 5 ready it turns into "Tikleri Kaldır (5)".
KayitDugmeMetinleri kayit_dugme_metinleri(int kayit, int hazir, int secili) {
    KayitDugmeMetinleri d;
    // Without the first condition an empty list, 0 ready of 0, would count as fully ticked.
    d.hepsi_tikli = kayit > 0 && hazir == kayit;
    d.kayit_sil = kayit_sil_metni(secili);
    d.tumu_tikle = kayit == 0      ? QStringLiteral("Tümünü Tikle")
                   : d.hepsi_tikli ? QStringLiteral("Tikleri Kaldır (%1)").arg(kayit)
                                   : QStringLiteral("Tümünü Tikle (%1)").arg(kayit);
    d.tumunu_sil = kayit > 0 ? QStringLiteral("Tüm Kayıtları Sil (%1)").arg(kayit) : QStringLiteral("Tüm Kayıtları Sil");
    return d;
}

// No selection gives the bare "Kaydı Sil"; 2 selected rows give "Seçilenleri Sil (2)".
QString kayit_sil_metni(int secili) {
    return secili > 0 ? QStringLiteral("Seçilenleri Sil (%1)").arg(secili) : QStringLiteral("Kaydı Sil");
}

// A transfer note wins even while records are still in the work area, so a CSV already sent is not
// followed by the advice to send it.
QString sonuc_sonu(const QString& aktarim_notu, int kayit) {
    return !aktarim_notu.isEmpty() ? aktarim_notu
           : kayit > 0             ? QStringLiteral("Sıradaki adım: 'Velon'ya Aktar'.")
                                   : QStringLiteral("Son üretilen CSV — kayıtları Geçmiş'te.");
}

} // namespace arayuz::sekme_isletme
