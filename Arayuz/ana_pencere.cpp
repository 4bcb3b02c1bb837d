#include "Arayuz/ana_pencere.h"

#include "Altyapi/sistem.h"
#include "Arayuz/isciler.h"
#include "Cekirdek/gorevler.h"
#include "Cekirdek/gunluk.h"
#include "Cekirdek/surum.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;
namespace gorevler = cekirdek::gorevler;

const QString HAZIR = QStringLiteral("Hazır");

qint64 simdi_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The job's progress dialog: while the job runs, neither Esc nor the title bar's close button
// hides it (a hidden dialog would no longer guard the window); only its skip button, where the
// job has one, reports, and the job's finisher closes it.
class IlerlemePenceresi : public QProgressDialog {
public:
    IlerlemePenceresi(const QString& metin, QWidget* ust) : QProgressDialog(metin, QString(), 0, 100, ust) {
        // The skip button only raises the cancel flag; the dialog stays until the job reports.
        QObject::disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
        cubuk_ = new QProgressBar(this);
        cubuk_->setRange(0, 100);
        setBar(cubuk_);
    }
    bool kapanabilir = false;
    // The value straight on the bar: the dialog's own setValue runs the event loop while it is
    // modal, which would deliver the job's report inside this progress step.
    void deger(int yuzde) { cubuk_->setValue(yuzde); }

private:
    QProgressBar* cubuk_;

protected:
    void keyPressEvent(QKeyEvent* olay) override {
        if (olay->key() == Qt::Key_Escape && !kapanabilir) {
            olay->accept();
            return;
        }
        QProgressDialog::keyPressEvent(olay);
    }
    void closeEvent(QCloseEvent* olay) override {
        if (!kapanabilir) {
            olay->ignore();
            return;
        }
        QProgressDialog::closeEvent(olay);
    }
    void reject() override {
        if (kapanabilir) QProgressDialog::reject();
    }
};

} // namespace

AnaPencere::AnaPencere(QWidget* ust) : QMainWindow(ust) {
    setWindowTitle(cekirdek::surum::surum_metni());
    statusBar()->showMessage(HAZIR);
    // A timed message that runs out leaves the resting text, not an empty bar.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& m) {
        if (m.isEmpty()) statusBar()->showMessage(_dinlenme_metni());
    });
    // The page area comes later; the notification strip stands at the bottom.
    auto* icerik = new QWidget(this);
    auto* dikey = new QVBoxLayout(icerik);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->addStretch(1);
    bildirim_ = new parca_bildirim::BildirimSeridi(icerik);
    dikey->addWidget(bildirim_);
    setCentralWidget(icerik);
}

AnaPencere::~AnaPencere() {
    if (yurutucu) yurutucu->bekle();
}

void AnaPencere::closeEvent(QCloseEvent* olay) {
    if (yurutucu) yurutucu->bekle();
    QMainWindow::closeEvent(olay);
}

QString AnaPencere::_dinlenme_metni() const {
    // The company page comes with the page stack; until then no company is open.
    return HAZIR;
}

void AnaPencere::bildir(const QString& mesaj, const QString& seviye) {
    bildirim_->goster_mesaj(mesaj, seviye);
    // The strip carries the message; the status line carries what runs now and the open company.
    // A job's completion time stays its ten seconds although the job's handler posts a notice.
    const QString simdiki = statusBar()->currentMessage();
    if (_son_tamamlandi.isEmpty() || simdiki != _son_tamamlandi) statusBar()->showMessage(_dinlenme_metni());
}

void AnaPencere::_uyari_bildir(const QString& mesaj) { bildir(mesaj, QString::fromLatin1(pb::UYARI)); }

// ---- The job slot --------------------------------------------------------------------------------

bool AnaPencere::is_suruyor() const { return yurutucu && yurutucu->calisiyor(); }

bool AnaPencere::_basla(isciler::_Isci* isci, const QString& firma, const QString& etiket, BittiFn bitti_fn,
                        std::optional<int> gorev_no, std::function<void()> iptal_fn, const QString& iptal_metni) {
    if (is_suruyor()) {
        _uyari_bildir(QString::fromUtf8(IS_SURUYOR));
        delete isci;
        return false;
    }
    const QString baslik = QStringLiteral("%1 — %2").arg(firma, etiket);
    if (gorev_no) {
        gorevler::guncelle(*gorev_no, QString::fromLatin1(gorevler::CALISIYOR));
        calisan_gorev = *gorev_no;
    } else {
        calisan_gorev = gorevler::ekle(baslik, firma);
    }
    _is_t0 = simdi_ms();
    _is_etiketi = etiket;

    // The slot's finishers first: the dialog is closed and the task settled before the handler.
    connect(isci, &isciler::_Isci::bitti, this, &AnaPencere::_is_bitti);
    connect(isci, &isciler::_Isci::hata, this, &AnaPencere::_is_hata);

    _ilerlemeyi_kapat();
    auto* pencere = new IlerlemePenceresi(QString::fromUtf8(HAZIRLANIYOR), this);
    pencere->setWindowTitle(baslik);
    pencere->setWindowModality(Qt::WindowModal);
    _iptal_fn = iptal_fn;
    if (iptal_fn) {
        pencere->setCancelButtonText(iptal_metni);
        connect(pencere, &QProgressDialog::canceled, this, &AnaPencere::_ilerleme_iptal);
    } else {
        pencere->setCancelButton(nullptr);
    }
    pencere->setMinimumDuration(0);
    pencere->setAutoClose(false);
    pencere->setAutoReset(false);
    pencere->setValue(0);
    pencere->show();
    ilerleme_penceresi = pencere;

    connect(isci, &isciler::_Isci::ilerleme, this, &AnaPencere::_ilerleme);
    connect(isci, &isciler::_Isci::bitti, this, [bitti_fn = std::move(bitti_fn)](const QVariant& sonuc) {
        if (bitti_fn) bitti_fn(sonuc);
    });
    connect(isci, &isciler::_Isci::hata, this, &AnaPencere::_hata);

    // The previous job's executor has finished (the slot was free); it goes with its worker.
    if (yurutucu) yurutucu->deleteLater();
    yurutucu = new isciler::IsYurutucu(isci, this);
    yurutucu->basla();
    return true;
}

void AnaPencere::_ilerleme_iptal() {
    if (_iptal_fn) _iptal_fn();
    if (ilerleme_penceresi) ilerleme_penceresi->setLabelText(QString::fromUtf8(ATLANIYOR));
}

void AnaPencere::_is_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    _gorev_sonuclandi(calisan_gorev, sonuc);
}

void AnaPencere::_is_hata(const QString& mesaj) { _gorev_sonuclandi(calisan_gorev, QVariant(), mesaj); }

void AnaPencere::_gorev_sonuclandi(int no, const QVariant& sonuc, const std::optional<QString>& hata) {
    if (no <= 0) return;
    if (hata)
        gorevler::guncelle(no, QString::fromLatin1(gorevler::HATA), *hata);
    else
        gorevler::guncelle(no, QString::fromLatin1(gorevler::TAMAM), isciler::durum_metni(sonuc));
    // The outputs panel comes with the company page; it is refreshed here then.
    if (_is_t0) {
        const double sn = double(simdi_ms() - *_is_t0) / 1000.0;
        _is_t0.reset();
        if (!hata) {
            const QString sure = QString::number(sn, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
            _son_tamamlandi = QStringLiteral("%1 tamamlandı · %2 sn").arg(_is_etiketi, sure);
            statusBar()->showMessage(_son_tamamlandi, TAMAMLANDI_MS);
        }
    }
}

void AnaPencere::_ilerleme(int yuzde, const QString& mesaj) {
    if (ilerleme_penceresi) {
        ilerleme_penceresi->setLabelText(mesaj);
        if (auto* ip = dynamic_cast<IlerlemePenceresi*>(ilerleme_penceresi.data()))
            ip->deger(yuzde);
        else
            ilerleme_penceresi->setValue(yuzde);
    }
    statusBar()->showMessage(mesaj);
}

void AnaPencere::_ilerlemeyi_kapat() {
    if (!ilerleme_penceresi) return;
    QProgressDialog* p = ilerleme_penceresi;
    ilerleme_penceresi = nullptr;
    if (auto* ip = dynamic_cast<IlerlemePenceresi*>(p)) ip->kapanabilir = true;
    p->reset();
    p->hide();
    p->deleteLater();
}

void AnaPencere::_firma_hazirla(const QString& ad) {
    // Binds the company page to `ad` once the page stack exists; no page, nothing to bind.
    Q_UNUSED(ad);
}

QString AnaPencere::yayin_bildirimi(const QString& yayin_durumu, const QString& yayin_adi, const QString& ek) {
    QStringList parcalar;
    if (yayin_durumu == QLatin1String("ayni"))
        parcalar << QStringLiteral("Şablon DEĞİŞMEDİ — bir öncekiyle birebir aynı çıktı. Elinizdeki dosyayı olduğu "
                                   "gibi kullanabilirsiniz: %1")
                        .arg(yayin_adi);
    else if (yayin_durumu == QLatin1String("guncellendi"))
        parcalar << QStringLiteral("Şablon GÜNCELLENDİ — kararlar değişti, yeni dosya yazıldı. Önceki sürüm Kullanıcı "
                                   "Şablonları klasöründe saklandı: %1")
                        .arg(yayin_adi);
    else
        parcalar << QStringLiteral("Fiş dosyası oluşturuldu.");
    if (!ek.isEmpty()) parcalar << ek;
    parcalar << QStringLiteral("Fişleri Velon'da kontrol edin ve 'Fişleri Böl' ile bölün — bölünmezse e-defter "
                               "gönderiminde hata olur.");
    return parcalar.join(QStringLiteral("  ⚠ "));
}

void AnaPencere::_zincir_adimi() {
    // The upload chain's next step; the chain itself comes with the batch jobs.
}

void AnaPencere::_hata(const QString& mesaj) {
    _ilerlemeyi_kapat();
    // A failed step before the production does not stop an upload chain of the same company.
    if (!_zincir_firma.isEmpty() && !_zincir_uretimde && _son_toplu_firma == _zincir_firma) {
        QTimer::singleShot(0, this, &AnaPencere::_zincir_adimi);
    } else {
        _zincir_firma.clear();
        _zincir_uretimde = false;
    }
    statusBar()->showMessage(QString::fromUtf8(TAMAMLANAMADI));

    const QString yol = okunamayan_ekstre(mesaj);
    QMessageBox kutu(this);
    kutu.setIcon(QMessageBox::Critical);
    kutu.setWindowTitle(QString::fromUtf8(TAMAMLANAMADI));
    kutu.setText(QString::fromUtf8(TAMAMLANAMADI) + QLatin1Char('.'));
    kutu.setInformativeText(mesaj);
    QPushButton* duzen = nullptr;
    if (!yol.isEmpty()) duzen = kutu.addButton(QString::fromUtf8(DUZEN_DUGMESI), QMessageBox::ActionRole);
    QPushButton* gunluk = kutu.addButton(QString::fromUtf8(GUNLUK_DUGMESI), QMessageBox::ActionRole);
    QPushButton* tamam = kutu.addButton(QMessageBox::Ok);
    kutu.setDefaultButton(tamam);
    kutu.exec();
    const QAbstractButton* secilen = kutu.clickedButton();
    if (duzen && secilen == duzen) {
        ekstre_duzeni_tanimla(yol);
    } else if (secilen == gunluk) {
        const QString klasor = cekirdek::gunluk::LOG_DIZINI();
        QDir().mkpath(klasor);
        altyapi::kabukla_ac(klasor);
    }
}

QString AnaPencere::okunamayan_ekstre(const QString& mesaj) {
    static const QString ON_EK = QStringLiteral("HATA: PDF ekstre okunamadı:");
    const QStringList satirlar = mesaj.split(QLatin1Char('\n'));
    for (const QString& ham : satirlar) {
        const QString satir = ham.trimmed();
        if (!satir.startsWith(ON_EK)) continue;
        // After the line's second colon; a drive letter's colon stays in the path.
        const qsizetype ilk = satir.indexOf(QLatin1Char(':'));
        const qsizetype ikinci = satir.indexOf(QLatin1Char(':'), ilk + 1);
        const QString yol = satir.mid(ikinci + 1).trimmed();
        return yol.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? yol : QString();
    }
    return {};
}

void AnaPencere::ekstre_duzeni_tanimla(const QString& yol) {
    // The statement-layout dialog comes with the statement workbench.
    Q_UNUSED(yol);
    _uyari_bildir(QString::fromUtf8(HENUZ_HAZIR_DEGIL).arg(QString::fromUtf8(DUZEN_DUGMESI).chopped(1)));
}

void AnaPencere::_is_durumu(const QString& mesaj) {
    statusBar()->showMessage(mesaj.isEmpty() ? HAZIR : mesaj);
    // The pages that wait for a running Velon job take their steps once they exist.
}

void AnaPencere::_is_ilerleme(const QVariantMap& veri) {
    // Goes to the declaration, integration and invoice pages while their requests run; none yet.
    Q_UNUSED(veri);
}

} // namespace arayuz
