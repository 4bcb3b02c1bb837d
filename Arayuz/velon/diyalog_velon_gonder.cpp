/*
 * Asks for the Velon customer name and tax number before a first send, and runs short robot jobs
 * in one child process to help the user fill them in. `_baslat` sets `_kip`, which both locks out
 * a second job and tells `_satir` and `_bitti` where output and exit code belong. Output flows
 * from `_cikti_var` through the line buffer to `_satir`, and `_bitti` empties the buffer before it
 * clears `_kip`. Sending stores the mapping, stops whatever job runs, emits the two values and
 * accepts. `diyaloglar::velon_gonder` wraps all this into one blocking call that returns the
 * choice.
 */
#include "Arayuz/velon/diyalog_velon_gonder.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace arayuz {

namespace vg = cekirdek::velon_gonder;

namespace {

// One value per auxiliary job. An empty `_kip` means that no job runs, so none of these may ever
// be an empty string.
const QString KIP_ISIK = QStringLiteral("isik");
const QString KIP_AC = QStringLiteral("ac");
const QString KIP_MUSTERI = QStringLiteral("musteri");

cekirdek::gunluk::Gunlukcu log_() { return cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.velon_gonder")); }

// Shown in two places, in the tooltip of the open button and in the help balloon beside the light,
// so a change of wording reaches both.
const QString BAGLANTI_YARDIMI = QStringLiteral(
    "Kendi tarayıcınızda açık olan Velon'u otomatik gönderim KULLANAMAZ — ve bunun sebebi Chrome/Edge farkı "
    "değildir.\n\n"
    "Sıradan bir tarayıcı penceresi dışarıdan gelen bağlantıları kabul etmez; bu iznin tarayıcı AÇILIRKEN verilmiş "
    "olması gerekir ve çalışan bir pencereye sonradan eklenemez. (Bu bir güvenlik önlemidir: aksi hâlde her program "
    "tarayıcınızdaki oturumlara girebilirdi.)\n\n"
    "Bu yüzden Velon'u 'Velon'u Aç' ile açıyoruz — açılan pencere sizin normal tarayıcınızın aynısıdır, Velon'u orada "
    "her zamanki gibi kullanırsınız. O pencereyi AÇIK BIRAKIRSANIZ gün boyu bütün gönderimler onu kullanır, bir daha "
    "giriş yapmanız gerekmez.");

// A null colour gives an empty style, which puts the label back to its inherited look.
QString renk_stili(const char* renk) { return renk ? QStringLiteral("color: %1;").arg(QString::fromLatin1(renk)) : QString(); }

// A line that names the open company: "firma" in its lower-case text (Turkish capitals folded).
bool firma_satiri_mi(QString satir) {
    // Must come before `toLower()`: Unicode lower-casing turns "İ" into an "i" plus a combining
    // dot, and "FİRMA" would then not contain "firma". With the replacement "FİRMA: X" becomes
    // "FiRMA: X" and then "firma: x". The parameter is a copy, so the caller's line keeps its
    // capitals.
    satir.replace(u'İ', u'i');
    return satir.toLower().contains(QStringLiteral("firma"));
}

} // namespace

// Builds the widgets from top to bottom and connects them last. No job starts here; the first
// light check waits for `showEvent`.
VelonGonderDiyalogu::VelonGonderDiyalogu(const QString& firma, const cekirdek::firma::Cikti& kayit, QWidget* ust)
    : QDialog(ust), _firma(firma), _surec(new QProcess(this)) {
    setWindowTitle(QStringLiteral("Velon'a Gönder — %1").arg(firma));
    setModal(true);
    setMinimumSize(540, 300);

    vg::Esleme esleme;
    try {
        esleme = vg::esleme_oku(cekirdek::firma::firma_dizini(firma));
    } catch (const std::exception&) {
        // A key that names no company folder: the fields start empty.
    }

    auto* d = new QVBoxLayout(this);
    d->setSpacing(8);

    auto* baslik = new QLabel(baslik_metni(kayit), this);
    baslik->setFont(bicim::kalin(10));
    baslik->setWordWrap(true);
    d->addWidget(baslik);
    // This call and the next create `dugme_listele`, `dugme_ac` and `dugme_yenile`, which the
    // connections further down dereference, so both have to run before them.
    _alanlar_kur(d, firma, esleme);
    _isik_satiri_kur(d);
    metin_alani = new QPlainTextEdit(this);
    metin_alani->setReadOnly(true);
    metin_alani->setFont(bicim::sabit_yazitipi(9));
    metin_alani->setPlaceholderText(QStringLiteral("'Listele' derseniz Velon'daki müşteri adları burada görünür."));
    d->addWidget(metin_alani, 1);

    not_satiri = new QLabel(QStringLiteral("Gönder'e bastığınızda iş, Çıktılar panelinin altındaki 'Yapılan iş' "
                                           "bölümünde sürer — bu pencere kapanır."),
                            this);
    not_satiri->setObjectName(QStringLiteral("altbaslik"));
    not_satiri->setWordWrap(true);
    bicim::daraltilabilir({not_satiri});
    d->addWidget(not_satiri);
    auto* alt = new QHBoxLayout;
    dugme_gonder = new QPushButton(QStringLiteral("Velon'a Gönder"), this);
    dugme_gonder->setObjectName(QStringLiteral("birincil"));
    dugme_gonder->setDefault(true);
    dugme_gonder->setToolTip(QStringLiteral("Otomatik gönderim açık Velon oturumunuza bağlanır, dosyayı yükler ve "
                                            "FİŞLERİ KESER — ara soru sormaz.\nFiş kesmek GERİ ALINAMAZ: bu düğme "
                                            "onayın kendisidir."));
    dugme_vazgec = bicim::kucuk_dugme(QStringLiteral("Vazgeç"), {}, this);
    alt->addWidget(dugme_gonder);
    alt->addStretch(1);
    alt->addWidget(dugme_vazgec);
    d->addLayout(alt);
    connect(dugme_gonder, &QPushButton::clicked, this, &VelonGonderDiyalogu::_gonder);
    connect(dugme_vazgec, &QPushButton::clicked, this, &VelonGonderDiyalogu::reject);
    connect(dugme_yenile, &QPushButton::clicked, this, &VelonGonderDiyalogu::isik_yenile);
    connect(dugme_ac, &QPushButton::clicked, this, &VelonGonderDiyalogu::_velonu_ac);
    connect(dugme_listele, &QPushButton::clicked, this, &VelonGonderDiyalogu::_musterileri_listele);
    velon_is::sureci_hazirla(*_surec);
    connect(_surec, &QProcess::readyReadStandardOutput, this, &VelonGonderDiyalogu::_cikti_var);
    connect(_surec, &QProcess::finished, this, [this](int kod, QProcess::ExitStatus durum) {
        // After a crash or a kill the exit code has no meaning, so -1 is passed and the end is
        // handled as a failure.
        _bitti(durum == QProcess::NormalExit ? kod : -1);
    });
}

// The customer name with its list button, and the tax number.
void VelonGonderDiyalogu::_alanlar_kur(QVBoxLayout* d, const QString& firma, const vg::Esleme& esleme) {
    d->addWidget(new QLabel(QStringLiteral("Velon'daki müşteri adı:"), this));
    auto* ad_satiri = new QHBoxLayout;
    // Without a stored mapping the company's own key is offered as the customer name, so the field
    // starts empty only if both are empty.
    musteri_adi = new QLineEdit(esleme.musteri_adi.isEmpty() ? firma : esleme.musteri_adi, this);
    musteri_adi->setPlaceholderText(QStringLiteral("Velon müşteri listesindeki ad — kısaltma yeter (iki yönlü eşleşir)"));
    dugme_listele = bicim::kucuk_dugme(QStringLiteral("Listele"), {}, this);
    dugme_listele->setToolTip(QStringLiteral("Açık Velon hesabındaki müşteri adlarını aşağıya yazar — doğru adı oradan "
                                             "kopyalayın. SALT OKUMA: Velon'da hiçbir şeyi değiştirmez."));
    ad_satiri->addWidget(musteri_adi, 1);
    ad_satiri->addWidget(dugme_listele);
    d->addLayout(ad_satiri);

    d->addWidget(new QLabel(QStringLiteral("Vergi no (önerilir):"), this));
    vergi_no = new QLineEdit(esleme.vergi_no, this);
    vergi_no->setPlaceholderText(QStringLiteral("doğrulama için — girilirse otomatik gönderim firma sorusu sormaz"));
    d->addWidget(vergi_no);
}

// The session light with its buttons.
void VelonGonderDiyalogu::_isik_satiri_kur(QVBoxLayout* d) {
    auto* isik_satiri = new QHBoxLayout;
    isik = new QLabel(QStringLiteral("Velon oturumu kontrol ediliyor…"), this);
    isik->setWordWrap(true);
    bicim::daraltilabilir({isik});
    dugme_ac = bicim::kucuk_dugme(QStringLiteral("Velon'u Aç"), {}, this);
    dugme_ac->setToolTip(QStringLiteral("Velon giriş sayfasını OTOMATİK GÖNDERİMİN BAĞLANABİLECEĞİ bir pencerede açar — "
                                        "girişi SİZ yaparsınız, parola kaydedilmez.\n\n") +
                         BAGLANTI_YARDIMI);
    dugme_yenile = bicim::kucuk_dugme(QStringLiteral("Yenile"), {}, this);
    dugme_yenile->setToolTip(QStringLiteral("Oturum ışığını yeniden kontrol eder."));
    isik_satiri->addWidget(isik, 1);
    isik_satiri->addWidget(dugme_ac);
    isik_satiri->addWidget(dugme_yenile);
    isik_satiri->addWidget(bicim::soru_balonu(BAGLANTI_YARDIMI, this));
    d->addLayout(isik_satiri);
}

// The check is repeated here although `_baslat` has its own, because otherwise the announcement
// would be written for a job that is then refused. Unlike the customer listing, this job keeps the
// text already shown.
void VelonGonderDiyalogu::_velonu_ac() {
    if (calisiyor()) return;
    metin_alani->appendPlainText(QStringLiteral("— Velon açılıyor (girişi siz yapacaksınız) —"));
    _baslat(KIP_AC, QStringLiteral("--oturum-ac"));
}

void VelonGonderDiyalogu::_musterileri_listele() {
    if (calisiyor()) return;
    metin_alani->clear();
    metin_alani->appendPlainText(QStringLiteral("— Velon müşteri listesi okunuyor (birkaç saniye) —"));
    _baslat(KIP_MUSTERI, QStringLiteral("--musteriler"));
}

// The disconnect comes first: `waitForFinished` can deliver the finished signal inside this call,
// and `_bitti` would then write to widgets or start a new light check while the dialog is being
// destroyed. The wait is bounded, so closing takes at most about three seconds.
VelonGonderDiyalogu::~VelonGonderDiyalogu() {
    _surec->disconnect(this);
    if (_surec->state() != QProcess::NotRunning) {
        _surec->kill();
        _surec->waitForFinished(3000);
    }
}

QString VelonGonderDiyalogu::baslik_metni(const cekirdek::firma::Cikti& kayit) {
    QString donem = kayit.donem;
    donem.replace(u'_', QStringLiteral(" – "));
    // The values go in through one multi-argument `arg` call, so a "%1" inside a bank name or an
    // account is printed as it is and not replaced by a later value.
    return QStringLiteral("%1 · %2 — %3").arg(kayit.banka_adi.isEmpty() ? kayit.etiket : kayit.banka_adi, kayit.hesap, donem);
}

// Only the first line that names a company is added, in brackets. With the lines "Oturum var" and
// "Firma: ABC" the text ends in "(Firma: ABC)". Codes other than the two tested ones, including -1
// for a crash or a failed start, fall through to the last text.
QString VelonGonderDiyalogu::isik_metni(int kod, const QStringList& satirlar) {
    if (kod == vg::OTURUM_ACIK) {
        QString metin = QStringLiteral("🟢 Velon oturumu açık — gönderime hazır.");
        for (const QString& s : satirlar) {
            if (!firma_satiri_mi(s)) continue;
            metin += QStringLiteral("  (%1)").arg(s);
            break;
        }
        return metin;
    }
    if (kod == vg::OTURUM_GIRIS_YOK)
        return QStringLiteral("🔴 Velon penceresi açık ama GİRİŞ YOK (ya da oturum zaman aşımına uğradı) — o pencerede "
                              "giriş yapın.");
    return QStringLiteral("🔴 Otomatik gönderimin kullanabileceği Velon penceresi yok — Gönder'e basarsanız Velon "
                          "kendiliğinden açılır.");
}

// Tests the mode and not the process state, so a job still counts as running after its process has
// died until `_bitti` has handled the end. The same holds for a robot that never started.
bool VelonGonderDiyalogu::calisiyor() const { return !_kip.isEmpty(); }

void VelonGonderDiyalogu::isik_yenile() {
    if (calisiyor()) return;
    isik->setText(QStringLiteral("⏳ Velon oturumu kontrol ediliyor…"));
    isik->setStyleSheet({});
    _baslat(KIP_ISIK, QStringLiteral("--oturum-durumu"));
}

void VelonGonderDiyalogu::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // A dialog can be shown more than once; only the first showing starts a check by itself.
    if (!_ilk_gosterim) return;
    _ilk_gosterim = false;
    isik_yenile();
}

// Starts one robot job with a single option. The mode is set before anything else, because the
// buttons and the routing of the first output line depend on it.
void VelonGonderDiyalogu::_baslat(const QString& kip, const QString& secenek) {
    if (calisiyor()) return;
    _kip = kip;
    // Drops a half line left by an earlier job, which would otherwise be joined to the first line
    // of this one.
    _tampon.temizle();
    _isik_satirlari.clear();
    _dugmeleri_tazele();
    const QStringList komut = vg::robot_komutu({secenek});
    _surec->start(komut.first(), komut.mid(1));
    _surec->waitForStarted(10000);
    if (_surec->state() != QProcess::NotRunning) return;
    // The robot could not be started: said where the job's lines go, and the job ends as failed
    // on the next turn of the event loop.
    const QString satir = velon_is::baslatilamadi_satiri(komut.first());
    log_().warning(QStringLiteral("%1 (%2)").arg(satir, _surec->errorString()));
    _satir(satir);
    _baslamadi = true;
    // Deferred so that the caller returns before the end reaction runs. The flag is checked again
    // because `_durdur` may have cancelled the job in between, in which case nothing is left to
    // end.
    QTimer::singleShot(0, this, [this] {
        if (!_baslamadi) return;
        _baslamadi = false;
        _bitti(-1);
    });
}

void VelonGonderDiyalogu::_cikti_var() {
    for (const QString& s : _tampon.ekle(_surec->readAllStandardOutput())) _satir(s);
}

void VelonGonderDiyalogu::_satir(const QString& satir) {
    if (_kip == KIP_ISIK) {
        // Collected instead of shown, since the check also runs unasked when the dialog opens.
        // `isik_metni` picks from these lines once the exit code is known.
        if (!satir.trimmed().isEmpty()) _isik_satirlari << satir.trimmed();
    } else {
        metin_alani->appendPlainText(satir);
    }
}

// Handles the end of a job exactly once: a second call finds an empty mode and returns. The
// remaining bytes and the last unterminated line are read while `_kip` is still set, because
// `_satir` routes by it.
void VelonGonderDiyalogu::_bitti(int kod) {
    if (_kip.isEmpty()) return;
    if (_surec->bytesAvailable() > 0) _cikti_var();
    if (const std::optional<QString> son = _tampon.bitir()) _satir(*son);
    // The mode is copied and cleared before the reaction. `isik_yenile` below refuses to start
    // while `calisiyor()` is true, so the order decides whether the light is renewed after Velon
    // was opened.
    const QString kip = _kip;
    _kip.clear();
    _dugmeleri_tazele();
    if (kip == KIP_ISIK) {
        isik->setText(isik_metni(kod, _isik_satirlari));
        isik->setStyleSheet(renk_stili(kod == vg::OTURUM_ACIK ? bicim::RENK_OK : bicim::RENK_HATA));
    } else if (kip == KIP_AC) {
        // Runs for every exit code of the opening job. The chain ends there, as the end of a light
        // check starts nothing further.
        isik_yenile();
    } else if (kip == KIP_MUSTERI && kod != vg::OTURUM_ACIK) {
        metin_alani->appendPlainText(
            QStringLiteral("— müşteri listesi okunamadı (oturum kapalı olabilir; 'Velon'u Aç' deyip giriş yapın) —"));
    }
}

void VelonGonderDiyalogu::_dugmeleri_tazele() {
    const bool bos = !calisiyor();
    dugme_ac->setEnabled(bos);
    dugme_yenile->setEnabled(bos);
    dugme_listele->setEnabled(bos);
    // The light takes some seconds and must not hold the send up.
    dugme_gonder->setEnabled(bos || _kip == KIP_ISIK);
}

// Ends a job without its end reaction and waits at most `bekle_ms` for the process to die. Also
// called when nothing runs, where it only resets the state.
void VelonGonderDiyalogu::_durdur(int bekle_ms) {
    // The job's end reaction does nothing once its mode is cleared.
    _kip.clear();
    _baslamadi = false;
    if (_surec->state() != QProcess::NotRunning) {
        _surec->kill();
        _surec->waitForFinished(bekle_ms);
    }
    _tampon.temizle();
    _dugmeleri_tazele();
}

void VelonGonderDiyalogu::_gonder() {
    const QString ad = musteri_adi->text().trimmed();
    // An empty name keeps the dialog open; nothing has been stored by then and a running light
    // check goes on.
    if (ad.isEmpty()) {
        not_satiri->setText(QStringLiteral("Velon'daki müşteri adını yazın — otomatik gönderim firmayı bu adla seçer."));
        not_satiri->setStyleSheet(renk_stili(bicim::RENK_HATA));
        return;
    }
    const QString vno = vergi_no->text().trimmed();
    try {
        // A false result and an exception are treated alike: logged, and the send continues with
        // the values typed in.
        if (!vg::esleme_yaz(cekirdek::firma::firma_dizini(_firma), ad, vno))
            log_().warning(QStringLiteral("Velon müşteri adı kaydedilemedi (%1); sonraki gönderimde yine sorulur.").arg(_firma));
    } catch (const std::exception& e) {
        // The send goes on; the next send asks again.
        log_().warning(QStringLiteral("Velon müşteri adı kaydedilemedi (%1): %2").arg(_firma, QString::fromUtf8(e.what())));
    }
    // The dialog's robot is stopped before the values are handed over, so that it does not go on
    // working beside the send.
    _durdur(2000);
    // Emitted before `accept()`, so the receiver in `velon_gonder` has both values by the time the
    // modal call returns.
    Q_EMIT gonderim_istendi(ad, vno);
    accept();
}

void VelonGonderDiyalogu::reject() {
    _durdur(3000);
    QDialog::reject();
}

namespace diyaloglar {

VelonGonderSecimi velon_gonder(const QString& firma, const cekirdek::firma::Cikti& kayit, QWidget* ust) {
    VelonGonderDiyalogu d(firma, kayit, ust);
    VelonGonderSecimi secim;
    QObject::connect(&d, &VelonGonderDiyalogu::gonderim_istendi, &d, [&secim](const QString& ad, const QString& vno) {
        secim.musteri_adi = ad;
        secim.vergi_no = vno;
    });
    secim.kabul = modal::ac(d) == QDialog::Accepted;
    // A refused dialog gives back empty strings as well as `kabul` = false.
    if (!secim.kabul) secim = {};
    return secim;
}

} // namespace diyaloglar

} // namespace arayuz
