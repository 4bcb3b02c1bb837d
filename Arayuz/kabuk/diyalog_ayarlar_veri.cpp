// The settings dialog's data-folder flows ("Klasör Değiştir…", "Varsayılana Dön"), the
// "Yedek ve Destek" section (backup summary and folder, restore, diagnostics package) and the
// demo company. Everything runs on the GUI thread inside the modal dialog.
#include "Altyapi/para.h"
#include "Altyapi/sistem_nedeni.h"
#include "Altyapi/sistem.h"
#include "Arayuz/kabuk/diyalog_ayarlar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/surum.h"
#include "Cekirdek/hizmet/tani.h"
#include "Cekirdek/hizmet/tasima.h"
#include "Cekirdek/hizmet/yedek.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace arayuz {

namespace {

namespace ay = cekirdek::ayarlar;
namespace tasima = cekirdek::tasima;
namespace yedek = cekirdek::yedek;

const QString VAZGEC = QStringLiteral("Vazgeç");
const QString KLASOR_KULLANILAMIYOR = QStringLiteral("Klasör kullanılamıyor");
const QString VERILER_TASINAMADI = QStringLiteral("Veriler taşınamadı");
const QString KLASOR_SABIT = QStringLiteral("Veri klasörü değiştirilemez");
const QString TASINIYOR = QStringLiteral("Veriler taşınıyor…");
const QString TARIH_BICIMI = QStringLiteral("dd.MM.yyyy HH:mm");

const QString YEDEK_KLASORU_IPUCU = QStringLiteral(
    "Yedek zip'lerinin yazılacağı klasör. Bulut klasörü (Drive · OneDrive) seçerseniz veriniz buluta kopyalanır; "
    "canlı dosyalar yerel diskte kalmaya devam eder.\n"
    "Veri klasörünün İÇİ seçilemez — yedeğin işi, veriyi kaybettiğinizde elinizde kalmasıdır.");
const QString SIFRESIZ_UYARISI = QStringLiteral(
    "⚠ Yedek zip'leri şifresizdir — ekstreler ve hesap planları içinde açık durur. Klasörü paylaşılan bir yere "
    "koymayın; taşınabilir diskte tutacaksanız diski BitLocker ile şifreleyin.");
const QString TANILAMA_YARDIMI = QStringLiteral(
    "Tanılama paketi tek bir zip dosyasıdır: programın günlüğü, her firmanın son işlem kaydı ve sürüm ile ortam "
    "bilgisi.\n\n"
    "İçine hiçbir muhasebe verisi girmez: ekstreler, hesap planları, üretilen fişler, öğrenilen eşleşmeler ve "
    "hareket arşivi dışarıda kalır; günlükteki IBAN'lar ve tutarlar maskelenir.\n\n"
    "Fiş ve belge numaraları okunur kalır, çünkü destek tam olarak onlara bakar.");
const QString DEMO_KURULU = QStringLiteral(
    "%1 firması kurulu — firma listesinde görebilirsiniz. Gerçek veri içermez; denemeniz bittiğinde 'Firmayı Sil' "
    "ile kaldırabilirsiniz.");
const QString DEMO_YOK = QStringLiteral(
    "Programı gerçek verinizle denemeden önce örnek bir firmayla baştan sona bir tur atabilirsiniz: uydurma bir "
    "hesap planı, uydurma bir banka ekstresi ve hazır kurallar kurulur. Üretilen fiş gerçek bir hesabı göstermez.");

// Used for text shown to the user; the paths passed on to the ayarlar, tasima and yedek calls keep
// Qt's forward slashes.
QString yerel(const QString& yol) { return QDir::toNativeSeparators(yol); }

// Paths compared as Windows compares them: cleaned, absolute, letter case ignored.
bool ayni_klasor(const QString& a, const QString& b) {
    // "D:/Veri/x/.." and "d:/veri" count as the same folder: each side is made absolute, then
    // cleaned of dots and doubled separators, before the comparison.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
               .compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()), Qt::CaseInsensitive) == 0;
}

// Must be called inside a catch block: std::current_exception() is null once the handler has
// ended, and there would be no error left to word.
QString hata_cumlesi() { return cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()); }

} // namespace

// A replaceable function, so the save dialog can be swapped without touching _tanilama_paketi. An
// empty path means the user cancelled.
AyarlarDiyalogu::KayitSecici AyarlarDiyalogu::kayit_secici = [](QWidget* ust, const QString& baslik,
                                                                const QString& onerilen, const QString& suzgec) {
    return QFileDialog::getSaveFileName(ust, baslik, onerilen, suzgec);
};

// Units are binary: from 1073741824 bytes up the size is shown in GB, below that in MB. 1572864
// bytes gives 1.5, and the replacement turns the point into the Turkish decimal comma: "1,5 MB".
QString AyarlarDiyalogu::_mb(qint64 bayt) {
    QString m = bayt >= 1073741824LL ? altyapi::sabit_metin(double(bayt) / 1073741824.0, 1) + QStringLiteral(" GB")
                                     : altyapi::sabit_metin(double(bayt) / 1048576.0, 1) + QStringLiteral(" MB");
    return m.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Thins out the progress updates: true at multiples of ILERLEME_ADIMI and at the last file, so the
// count ends on the full total even when that is no multiple. A start value of 0 is skipped unless
// the total is 0 too.
bool AyarlarDiyalogu::_ilerleme_gosterilir(int yapilan, int toplam) {
    return yapilan == toplam || (yapilan > 0 && yapilan % ILERLEME_ADIMI == 0);
}

// ---- Data root ----

void AyarlarDiyalogu::_klasor_degistir() {
    // While VELON_VERI_KOKU decides the root, nothing is chosen, copied, renamed or stored.
    if (const QString c = ay::ortam_kilidi(); !c.isEmpty()) {
        // The lock text serves as both the condition and the message: a non-empty string means the
        // root is fixed, and it is shown as it stands.
        modal::bildir(this, QMessageBox::Critical, KLASOR_SABIT, c);
        return;
    }
    // Read before anything is stored; the comparison, the move and eski_kok below all need the
    // root that was in force when the flow began.
    const QString eski = ay::veri_koku();
    const QString secilen = klasor_sec(QStringLiteral("Veri klasörünü seçin"), eski);
    if (secilen.isEmpty()) return;
    const QString yeni = QDir::cleanPath(QFileInfo(secilen).absoluteFilePath());
    // Choosing the current folder again ends quietly, before a question or a move of a folder onto
    // itself can come up.
    if (ayni_klasor(yeni, eski)) return;

    // The question fits the two folders: data already there, data here to move, or neither.
    enum class Secim { yok, kullan, tasi, bos };
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Veri klasörünü değiştir"), QString(),
                     QMessageBox::NoButton, this);
    // The message contains a folder path, and plain text keeps characters such as & or < in it
    // from being read as markup.
    kutu.setTextFormat(Qt::PlainText);
    // Pairs each accepting button with its meaning. All of them have AcceptRole, so the role could
    // not tell "Verileri Taşı" from "Boş Başla"; the button pointer can.
    QList<QPair<QAbstractButton*, Secim>> secenekler;
    QString metin;
    // Tested first on purpose: when the target already holds data, moving is not offered at all,
    // so this dialog never starts a copy over another set of data.
    if (tasima::hedefte_veri_var(yeni)) {
        // The count is clamped at 0 so that a negative result from firma_sayisi never reaches the
        // sentence.
        metin = QStringLiteral("Bu klasörde %1 firma ve veriler zaten var (başka bir bilgisayardan taşınmış olabilir). "
                               "Program bundan sonra bu verilerle çalışır.\n\nBu bilgisayardaki veriler TAŞINMAZ, "
                               "yerinde kalır.")
                    .arg(std::max(0, ay::firma_sayisi(yeni)));
        auto* d = kutu.addButton(QStringLiteral("Oradaki Verileri Kullan"), QMessageBox::AcceptRole);
        kutu.setDefaultButton(d);
        secenekler.append({d, Secim::kullan});
    } else if (const auto [dosya, bayt] = tasima::ozet(eski); dosya > 0) {
        metin = QStringLiteral("Verileriniz (%1 dosya · %2) bu klasöre taşınacak. Geçici dosyalar (önbellek, indirilen "
                               "muavinler) taşınmaz.\n\nBaşka bir bilgisayarda aynı klasörü seçerek aynı verilerle "
                               "çalışabilirsiniz — aynı anda tek bilgisayarda çalışın.")
                    .arg(QString::number(dosya), tasima::boyut_metni(bayt));
        auto* d = kutu.addButton(QStringLiteral("Verileri Taşı"), QMessageBox::AcceptRole);
        kutu.setDefaultButton(d);
        secenekler.append({d, Secim::tasi});
        // "Boş Başla" copies and renames nothing. From here on it behaves like Secim::kullan: the
        // root is switched and the old data stays where it is.
        secenekler.append({kutu.addButton(QStringLiteral("Boş Başla"), QMessageBox::AcceptRole), Secim::bos});
    } else {
        metin = QStringLiteral("Bu klasör veri klasörü olarak kullanılacak.");
        auto* d = kutu.addButton(QStringLiteral("Bu Klasörü Kullan"), QMessageBox::AcceptRole);
        kutu.setDefaultButton(d);
        secenekler.append({d, Secim::kullan});
    }
    kutu.setText(yerel(yeni) + QStringLiteral("\n\n") + metin);
    // Esc and the window's close button count as "Vazgeç". That button is not in secenekler, so
    // the choice stays Secim::yok and the flow ends with nothing changed.
    kutu.setEscapeButton(kutu.addButton(VAZGEC, QMessageBox::RejectRole));
    modal::ac(kutu);
    Secim secim = Secim::yok;
    for (const auto& [dugme, s] : secenekler)
        if (kutu.clickedButton() == dugme) secim = s;
    if (secim == Secim::yok) return;

    // Filled only when a move has finished. Further down it decides whether there are renames to
    // undo and whether the closing report is shown.
    std::optional<tasima::TasimaSonucu> tasinan;
    if (secim == Secim::tasi) {
        // Every refusal that needs no copy comes first: a root refused only after the copy
        // would find the old folders already renamed.
        try {
            tasima::hedef_denetle(eski, yeni);
        } catch (...) {
            modal::bildir(this, QMessageBox::Critical, VERILER_TASINAMADI, hata_cumlesi());
            return;
        }
        try {
            // The same root is checked here ahead of the copy and stored further down. Storing can
            // still fail after this check has passed, which is why the rename is undone there.
            ay::veri_koku_denetle(yeni);
        } catch (...) {
            modal::bildir(this, QMessageBox::Critical, KLASOR_KULLANILAMIYOR, hata_cumlesi());
            return;
        }
        try {
            // Once this returns, the old folders may carry new names, listed in eski_adlar; any
            // later failure has to give them back.
            tasinan = _verileri_tasi(eski, yeni);
        } catch (...) {
            modal::bildir(this, QMessageBox::Critical, VERILER_TASINAMADI, hata_cumlesi());
            return;
        }
    }

    try {
        // The switch itself, reached by all three choices. It comes after the move so that the
        // program is not pointed at a folder whose data is still incomplete.
        ay::veri_koku_ayarla(yeni);
    } catch (...) {
        QString cumle = hata_cumlesi();
        // With "kullan" and "boş" tasinan is empty, so nothing is undone and the plain error
        // sentence is shown.
        if (tasinan && !tasinan->eski_adlar.isEmpty()) {
            // The program goes on with the old root, so its folders get their names back.
            const QStringList kalan = tasima::geri_adlandir(*tasinan);
            // The returned list holds the folders that could not be renamed back. Empty means the
            // old root is whole again; otherwise the user is given each path to rename by hand.
            if (kalan.isEmpty()) {
                cumle += QStringLiteral("\n\nEski klasörler adlarına geri döndü; program eski klasörle çalışmaya "
                                        "devam ediyor. Kopyalanan dosyalar yeni klasörde duruyor.");
            } else {
                QStringList adlar;
                for (const QString& k : kalan) adlar << yerel(k);
                cumle += QStringLiteral("\n\nŞu klasörlerin adı geri alınamadı; '.Tasindi_…' ekini elle silip eski "
                                        "adlarını verin:\n") +
                         adlar.join(QLatin1Char('\n'));
            }
        }
        modal::bildir(this, QMessageBox::Critical, KLASOR_KULLANILAMIYOR, cumle);
        return;
    }

    // Keeps the first root of the dialog's lifetime: after changes from A to B and then to C it
    // still holds A.
    if (eski_kok.isEmpty()) eski_kok = eski;
    // Set only after the new root has been stored; every cancelled or failed path above returns
    // before this line.
    degisti = true;
    _doldur();

    if (tasinan) {
        QString bilgi = QStringLiteral("%1 dosya (%2) yeni klasöre taşındı.\n\nÖteki bilgisayarda Ayarlar › Veri "
                                       "klasörü › Klasör Değiştir ile aynı klasörü seçip 'Oradaki Verileri Kullan' "
                                       "deyin.")
                            .arg(QString::number(tasinan->dosya), tasima::boyut_metni(tasinan->bayt));
        // The leftover folders are mentioned only if some were renamed; without this test the
        // message could speak of folders that do not exist.
        if (!tasinan->eski_adlar.isEmpty())
            bilgi += QStringLiteral("\n\nEski klasörler '.Tasindi_…' adıyla yerinde bırakıldı; işiniz bitince "
                                    "silebilirsiniz.");
        modal::bildir(this, QMessageBox::Information, QStringLiteral("Veriler taşındı"), bilgi);
    }
}

cekirdek::tasima::TasimaSonucu AyarlarDiyalogu::_verileri_tasi(const QString& eski, const QString& yeni) {
    // The empty button text and the null cancel button below leave no cancel button, since the
    // copy callback has no way to pass on a request to stop.
    QProgressDialog ilerleme(TASINIYOR, QString(), 0, 100, this);
    ilerleme.setWindowTitle(QStringLiteral("Veri klasörü"));
    // The events pumped during the copy could otherwise deliver clicks to the settings dialog and
    // start a second flow; window modality blocks its input.
    ilerleme.setWindowModality(Qt::WindowModal);
    ilerleme.setCancelButton(nullptr);
    // Shows the window at once instead of after Qt's default delay. Auto close and auto reset are
    // off, so reaching 100 does not hide it while tasi is still working.
    ilerleme.setMinimumDuration(0);
    ilerleme.setAutoClose(false);
    ilerleme.setAutoReset(false);
    ilerleme.setValue(0);
    ilerleme.show();
    // Lets the window paint before the copy occupies the GUI thread.
    QApplication::processEvents();
    // Captures the progress dialog by reference, so the callback must not be kept beyond this
    // call.
    auto adim = [&ilerleme](int yapilan, int toplam) {
        if (!_ilerleme_gosterilir(yapilan, toplam)) return;
        ilerleme.setLabelText(QStringLiteral("Veriler taşınıyor… %1 / %2 dosya")
                                  .arg(QString::number(yapilan), QString::number(toplam)));
        // Multiplied in 64 bits, because an int would overflow above 21,474,836 files. 150 of 400
        // files gives 37, and max(1, …) prevents a division by zero.
        ilerleme.setValue(int(qint64(yapilan) * 100 / std::max(1, toplam)));
        QApplication::processEvents();
    };
    try {
        tasima::TasimaSonucu sonuc = tasima::tasi(eski, yeni, adim);
        ilerleme.close();
        return sonuc;
    } catch (...) {
        // Closed before the error goes on to _klasor_degistir, so its message box does not appear
        // with the progress window still open.
        ilerleme.close();
        throw;
    }
}

void AyarlarDiyalogu::_varsayilana_don() {
    if (const QString c = ay::ortam_kilidi(); !c.isEmpty()) {
        modal::bildir(this, QMessageBox::Critical, KLASOR_SABIT, c);
        return;
    }
    // Must be read before varsayilana_don(), after which the old root can no longer be asked for.
    const QString eski = ay::veri_koku();
    try {
        // No question is asked and no move is started here, unlike in _klasor_degistir: this flow
        // only switches the root.
        ay::varsayilana_don();
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, KLASOR_KULLANILAMIYOR, hata_cumlesi());
        return;
    }
    if (eski_kok.isEmpty()) eski_kok = eski;
    degisti = true;
    _doldur();
}

// ---- "Yedek ve Destek" ----

void AyarlarDiyalogu::_yedek_destek_kur(QGroupBox* grup) {
    // Builds the widgets once and leaves the changing texts empty. _yedek_doldur and _demo_doldur
    // write to these pointers, so they must not run before this method.
    auto* d = new QVBoxLayout(grup);
    d->setSpacing(8);

    etiket_yedek = new QLabel(grup);
    // The summary includes the backup folder's path, which must not be taken for rich text.
    etiket_yedek->setTextFormat(Qt::PlainText);
    etiket_yedek->setWordWrap(true);
    bicim::daraltilabilir({etiket_yedek});
    d->addWidget(etiket_yedek);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    dugme_geri_don = new QPushButton(QStringLiteral("Yedekten Geri Dön…"), grup);
    dugme_yedek_ac = new QPushButton(QStringLiteral("Yedek Klasörünü Aç"), grup);
    dugme_yedek_klasoru = new QPushButton(QStringLiteral("Yedek Klasörünü Değiştir…"), grup);
    dugme_yedek_klasoru->setToolTip(YEDEK_KLASORU_IPUCU);
    satir->addWidget(dugme_geri_don);
    satir->addWidget(dugme_yedek_ac);
    satir->addWidget(dugme_yedek_klasoru);
    satir->addStretch(1);
    d->addLayout(satir);
    connect(dugme_geri_don, &QPushButton::clicked, this, [this] { _yedekten_don(); });
    connect(dugme_yedek_klasoru, &QPushButton::clicked, this, [this] { _yedek_klasoru_sec(); });
    // Captures nothing and asks for the folder on each click, so a backup folder changed in the
    // meantime is the one that opens.
    connect(dugme_yedek_ac, &QPushButton::clicked, this, [] {
        // Before the first backup the folder may not exist yet: it is made, then opened.
        const QString klasor = yedek::DIZIN();
        altyapi::klasor_olustur(klasor);
        altyapi::kabukla_ac(klasor);
    });

    d->addWidget(AyarlarDiyalogu::_not_etiketi(SIFRESIZ_UYARISI, grup));

    auto* tani_satiri = new QHBoxLayout;
    tani_satiri->setSpacing(8);
    dugme_tanilama = new QPushButton(QStringLiteral("Tanılama Paketi Oluştur…"), grup);
    dugme_gunluk_ac = new QPushButton(QStringLiteral("Günlük Klasörünü Aç"), grup);
    tani_satiri->addWidget(dugme_tanilama);
    tani_satiri->addWidget(dugme_gunluk_ac);
    tani_satiri->addWidget(bicim::soru_balonu(TANILAMA_YARDIMI, grup));
    tani_satiri->addStretch(1);
    d->addLayout(tani_satiri);
    connect(dugme_tanilama, &QPushButton::clicked, this, [this] { _tanilama_paketi(); });
    connect(dugme_gunluk_ac, &QPushButton::clicked, this,
            [] { altyapi::kabukla_ac(cekirdek::gunluk::LOG_DIZINI()); });

    auto* demo_satiri = new QHBoxLayout;
    dugme_demo = new QPushButton(QStringLiteral("Demo Firmayı Kur"), grup);
    demo_satiri->addWidget(dugme_demo);
    demo_satiri->addStretch(1);
    d->addLayout(demo_satiri);
    connect(dugme_demo, &QPushButton::clicked, this, [this] { _demo_kur(); });
    // Created without text; _demo_doldur fills it according to whether the demo company exists.
    etiket_demo = AyarlarDiyalogu::_not_etiketi({}, grup);
    d->addWidget(etiket_demo);
}

void AyarlarDiyalogu::_yedek_doldur() {
    const QList<yedek::Yedek> liste = yedek::yedekler();
    // Joined on after the other values have been filled in, so a percent sign in the path cannot
    // be taken for a placeholder.
    const QString yer = QStringLiteral("Yedek klasörü: %1").arg(yerel(yedek::DIZIN()));
    if (liste.isEmpty()) {
        etiket_yedek->setText(QStringLiteral("Henüz yedek alınmadı. Uygulama her gün ilk açılışta firma klasörünüzün "
                                             "bir kopyasını (zip) alır.\n") +
                              yer);
        // With no backup there is nothing to return to; the button comes back on a later refresh
        // that finds one.
        dugme_geri_don->setEnabled(false);
        return;
    }
    qint64 toplam = 0;
    for (const yedek::Yedek& y : liste) toplam += y.boyut;
    // Relies on yedekler() listing the newest backup first; in another order the date and size
    // shown here would belong to the wrong zip.
    const yedek::Yedek& en_yeni = liste.first();
    // All values go into one arg call, so they are replaced in a single pass. The limit in GB is a
    // whole-number division, which drops any fraction.
    etiket_yedek->setText(
        QStringLiteral("%1 yedek · toplam %2 · en yenisi %3 (%4). Yedekler günde bir kez alınır; en yeni %5 tanesi ya "
                       "da toplam %6 GB'a kadar saklanır — hangisi önce aşılırsa en eskisi silinir.\n")
            .arg(QString::number(liste.size()), _mb(toplam), en_yeni.zaman.toString(TARIH_BICIMI),
                 _mb(en_yeni.boyut), QString::number(yedek::EN_COK_ADET),
                 QString::number(yedek::EN_COK_BAYT / 1073741824LL)) +
        yer);
    // Having backups is not enough: while kilitli is set, restoring stays disabled.
    dugme_geri_don->setEnabled(!kilitli);
}

void AyarlarDiyalogu::_yedek_klasoru_sec() {
    const QString secilen = klasor_sec(QStringLiteral("Yedek klasörünü seçin"), yedek::DIZIN());
    if (secilen.isEmpty()) return;
    QString klasor;
    try {
        // The message below names the folder returned here rather than the one picked, so it
        // reports what the setting call gave back.
        klasor = ay::yedek_dizini_ayarla(QDir::cleanPath(QFileInfo(secilen).absoluteFilePath()));
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Yedek klasörü değiştirilemedi"), hata_cumlesi());
        return;
    }
    // Existing backups stay where they are: a copy cut short would leave half backups in two places.
    _yedek_doldur();
    _bildir(QStringLiteral("Yedek klasörü değişti: %1 — mevcut yedekler ESKİ klasörde kaldı, yeni yedekler buraya "
                           "yazılacak.")
                .arg(yerel(klasor)));
}

void AyarlarDiyalogu::_yedekten_don() {
    const QList<yedek::Yedek> liste = yedek::yedekler();
    // The list is read afresh on each click, so it can be empty even though the button was enabled
    // at the last refresh.
    if (liste.isEmpty()) return;
    QStringList ogeler;
    {
        // Each backup's companies are counted from its zip.
        const bicim::bekleme_imleci imlec;
        // Labels are added in the order of liste, so a label's position is also its backup's
        // index. The wait cursor lasts until this block ends, before the selection dialog opens.
        for (const yedek::Yedek& y : liste)
            ogeler << QStringLiteral("%1 · %2 · %3 firma")
                          .arg(y.zaman.toString(TARIH_BICIMI), _mb(y.boyut),
                               QString::number(yedek::firma_sayisi(y.yol)));
    }
    bool tamam = false;
    const QString secilen = modal::oge_sec(
        this, QStringLiteral("Yedekten geri dön"),
        QStringLiteral("Hangi yedeğe dönülsün?\n(Mevcut firma klasörünüz SİLİNMEZ, 'Firmalar.OncekiHali <tarih>' "
                       "olarak saklanır.)"),
        ogeler, 0, false, &tamam);
    if (!tamam) return;
    // The dialog returns the chosen text, so it is turned back into an index; a text not found in
    // the list gives -1 and ends the flow before liste.at() is reached.
    const qsizetype sira = ogeler.indexOf(secilen);
    if (sira < 0) return;
    // "<tarih>" is shown literally, because the date in the archive folder's name is not known at
    // this point.
    const QString metin = QStringLiteral("Şu andaki firma klasörünüz '%1%2' adıyla saklanacak, sonra seçtiğiniz yedek "
                                         "açılacak:\n\n%3\n\nBugün yaptığınız işler yedekte YOKTUR. Devam edilsin mi?")
                              .arg(QString::fromUtf8(yedek::ONCEKI_ON_EK), QStringLiteral("<tarih>"), secilen);
    if (!bicim::onay_sor(this, QStringLiteral("Yedekten geri dön"), metin, QStringLiteral("Geri Dön"))) return;

    yedek::GeriDonusSonucu sonuc;
    try {
        const bicim::bekleme_imleci imlec;
        // The wait cursor is released on leaving the try block, also when an exception is thrown,
        // so the error box opens with the normal cursor.
        sonuc = yedek::geri_don(liste.at(sira).yol, ay::firmalar_dizini());
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Geri dönüş yapılamadı"), hata_cumlesi());
        return;
    }
    // Reached only after a successful restore. The backup summary and the rest of the dialog are
    // then refreshed before the result is reported.
    degisti = true;
    _yedek_doldur();
    _doldur();
    // An empty arsivlenen means there is no archived folder to name, and a dash takes its place.
    _bildir(QStringLiteral("Yedekten geri dönüldü: %1 dosya açıldı. Önceki veriniz silinmedi, '%2' klasöründe duruyor.")
                .arg(QString::number(sonuc.dosya),
                     sonuc.arsivlenen.isEmpty() ? QStringLiteral("—") : QFileInfo(sonuc.arsivlenen).fileName()));
}

// ---- Diagnostics package ----

void AyarlarDiyalogu::_tanilama_paketi() {
    // The time down to the second keeps packages made one after another from being offered the
    // same file name.
    const QString ad = QStringLiteral("%1_Tanilama_%2.zip")
                           .arg(QString::fromUtf8(cekirdek::surum::DOSYA_ADI),
                                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    // Only a suggestion for the save dialog; the user may pick any other folder or name.
    const QString onerilen = QDir(QDir::homePath()).filePath(QStringLiteral("Downloads/") + ad);
    // An unset kayit_secici is treated like a cancelled dialog: the path is empty and no package
    // is made.
    const QString hedef = kayit_secici ? kayit_secici(this, QStringLiteral("Tanılama paketini kaydet"), onerilen,
                                                      QStringLiteral("Zip dosyası (*.zip)"))
                                       : QString();
    if (hedef.isEmpty()) return;
    cekirdek::tani::TaniSonucu sonuc;
    try {
        const bicim::bekleme_imleci imlec;
        sonuc = cekirdek::tani::tanilama_paketi(hedef, ay::firmalar_dizini(), QString::fromUtf8(cekirdek::surum::SURUM),
                                                ay::veri_koku());
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Tanılama paketi oluşturulamadı"), hata_cumlesi());
        return;
    }
    // If the result carries no path of its own, the file name comes from the chosen target.
    QString mesaj = QStringLiteral("Tanılama paketi hazır: %1 — %2 günlük dosyası, %3 firma kaydı. Muhasebe verisi "
                                   "içermez.")
                        .arg(QFileInfo(sonuc.yol.isEmpty() ? hedef : sonuc.yol).fileName(),
                             QString::number(sonuc.gunluk), QString::number(sonuc.firma));
    // At most three skipped entries are named to keep the notice short; with five skipped, the
    // last two do not appear.
    if (!sonuc.atlanan.isEmpty())
        mesaj += QStringLiteral(" Atlanan: ") + sonuc.atlanan.mid(0, 3).join(QStringLiteral(", "));
    _bildir(mesaj);
}

// ---- Demo company ----

void AyarlarDiyalogu::_demo_doldur() {
    const QString ad = cekirdek::sentetik::DEMO_ADI;
    // Tests just the name inside the companies folder, so anything already bearing the demo's name
    // counts as installed and disables the button.
    const bool kurulu = QFileInfo(QDir(ay::firmalar_dizini()).filePath(ad)).exists();
    dugme_demo->setEnabled(!kurulu);
    etiket_demo->setText(kurulu ? DEMO_KURULU.arg(ad) : DEMO_YOK);
}

void AyarlarDiyalogu::_demo_kur() {
    const QString ad = cekirdek::sentetik::DEMO_ADI;
    cekirdek::sentetik::Kurulum kurulum;
    try {
        const bicim::bekleme_imleci imlec;
        // A name already in use is not an exception: the call returns with kuruldu false, which is
        // handled after the refresh below.
        kurulum = cekirdek::sentetik::firma_kur(ay::veri_koku(), ad);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Demo firma kurulamadı"), hata_cumlesi());
        return;
    }
    if (kurulum.kuruldu) degisti = true;
    // Refreshed in both cases: if the name turned out to be taken, the button and note were out of
    // date as well.
    _demo_doldur();
    _doldur();
    if (!kurulum.kuruldu) {
        _bildir(QStringLiteral("'%1' adı zaten kullanımda — mevcut klasöre dokunulmadı. Demoyu yeniden kurmak "
                               "isterseniz önce o firmayı silin.")
                    .arg(ad),
                QString::fromLatin1(parca_bildirim::UYARI));
        return;
    }
    // hareket is optional; without a value the message shows 0 transactions.
    _bildir(QStringLiteral("%1 firması kuruldu: %2 hareketlik örnek ekstre, uydurma hesap planı ve hazır kurallar. "
                           "Firma listesinden açıp 'Aktarımı Çalıştır' diyebilirsiniz.")
                .arg(ad, QString::number(kurulum.hareket.value_or(0))));
}

} // namespace arayuz
