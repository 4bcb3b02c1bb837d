/*
 * Runs one Velon robot job at a time in a child process and shows its name, step, result and raw
 * log in a card. A starter fills the job's fields, `_baslat` launches the process, `_satir_isle`
 * turns output lines into state and signals, and `_bitti` sends the exit code to the branch for
 * the current `_kip`. If a send or report finds no session, a recovery logs in and starts the same
 * job again from the stored fields, unless vouchers may already have been cut. `_is_no` is raised
 * by each new job and each stop, so that delayed calls of an older job do nothing. A second
 * process refreshes an open session between jobs, and a timer notices when the user brings Velon's
 * window forward.
 */
#include "Arayuz/velon/parca_velon_is.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/velon/diyalog_captcha.h"
#include "Arayuz/velon/velon_pencere_izci.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace arayuz {

namespace vg = cekirdek::velon_gonder;

namespace {

// Process modes.
const QString KIP_GONDER = QStringLiteral("gonder");
// The modes form three groups, and `_bitti` routes by them. "gonder" is the main run of sends and
// of reports alike; "giris", "ac" and "bekle" are login steps inside such a job; "sinama",
// "kapat", "goster" and "gizle" are session jobs of their own.
const QString KIP_GIRIS = QStringLiteral("giris");
const QString KIP_AC = QStringLiteral("ac");
const QString KIP_BEKLE = QStringLiteral("bekle");
const QString KIP_SINAMA = QStringLiteral("sinama");
const QString KIP_KAPAT = QStringLiteral("kapat");
const QString KIP_GOSTER = QStringLiteral("goster");
const QString KIP_GIZLE = QStringLiteral("gizle");

const QString ARKA_PLAN = QStringLiteral("--arka-plan");

// Line prefixes of the robot's protocol.
const QString OTURUM_SEBEBI = QStringLiteral("OTURUM_SEBEBI:");
// The colon is part of the prefix, so the line CAPTCHA_RESMI_YOK does not match it and is compared
// separately as a whole.
const QString CAPTCHA_RESMI = QStringLiteral("CAPTCHA_RESMI:");
const QString CAPTCHA_RESMI_YOK = QStringLiteral("CAPTCHA_RESMI_YOK");
const QString INDIRILEN = QStringLiteral("INDIRILEN:");
const QString MUSTERI_TABLOSU = QStringLiteral("MUSTERI_TABLOSU:");
const QString ASAMALAR = QStringLiteral("ASAMALAR:");
const QString ILERLEME = QStringLiteral("ILERLEME:");
const QString FIS_NOLARI = QStringLiteral("FIS_NOLARI:");
const QString FIRMA_KIMLIGI = QStringLiteral("FIRMA_KIMLIGI:");
// `_hata_sebebi` tests for the same text in a literal of its own; the two have to stay equal.
const QString SONUC = QStringLiteral("SONUÇ:");

// Begins with its own dash, which is why `_hata_sebebi` first removes a dash from the end of the
// reason.
const QString KESIM_UYARISI =
    QStringLiteral(" — fişler Velon'da KESİLMİŞ olabilir: yeniden göndermeden önce Velon'da kontrol edin.");

cekirdek::gunluk::Gunlukcu log_() { return cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.velon_is")); }

QString renk_stili(const QString& renk, bool kalin = false) {
    QString s;
    if (!renk.isEmpty()) s += QStringLiteral("color: %1;").arg(renk);
    if (kalin) s += QStringLiteral(" font-weight: 600;");
    return s.trimmed();
}

} // namespace

// Joins the parts into one title without repeats. Parts that already hold the separator are split
// first: {"Velon'a Gönder", "ABC", "ABC · Banka"} becomes "Velon'a Gönder · ABC · Banka". The
// comparison is exact, so "abc" and "ABC" both stay, and empty parts leave no stray separator.
QString velon_is::is_basligi(const QStringList& parcalar) {
    const QString ARA = QStringLiteral(" · ");
    QStringList baslik;
    for (const QString& parca : parcalar)
        for (const QString& p : parca.split(ARA)) {
            const QString t = p.trimmed();
            if (!t.isEmpty() && !baslik.contains(t)) baslik << t;
        }
    return baslik.join(ARA);
}

VelonIsSeridi::VelonIsSeridi(QWidget* ust)
    : QWidget(ust), _surec(new QProcess(this)), _tazele(new QProcess(this)), _izleme_sayaci(new QTimer(this)),
      _tazele_sayaci(new QTimer(this)) {
    setObjectName(QStringLiteral("is_seridi"));
    // The order matters: the next call connects the buttons that this one creates. The strip then
    // stays hidden until a job or `durum_tazele` shows it.
    _kart_kur();
    _dugmeleri_bagla();
    _surecleri_hazirla();
    hide();
}

// The card: title row, the session buttons, the job's name, progress, step, result and log.
void VelonIsSeridi::_kart_kur() {
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* kart = new QFrame(this);
    kart->setObjectName(QStringLiteral("kart"));
    dis->addWidget(kart);
    auto* d = new QVBoxLayout(kart);
    d->setContentsMargins(10, 8, 10, 8);
    d->setSpacing(5);

    auto* ust_satir = new QWidget(kart);
    auto* us = new QHBoxLayout(ust_satir);
    us->setContentsMargins(0, 0, 0, 0);
    us->setSpacing(6);
    baslik = new QLabel(QStringLiteral("Yapılan iş"), ust_satir);
    baslik->setObjectName(QStringLiteral("kartBaslik"));
    dugme_ayrinti = bicim::kucuk_dugme(QStringLiteral("Ayrıntı"),
                                QStringLiteral("Robotun adım adım ham kaydı — bir şey ters giderse sebebi burada yazar."),
                                ust_satir);
    dugme_ayrinti->setCheckable(true);
    dugme_durdur = bicim::kucuk_dugme(QStringLiteral("Durdur"), {}, ust_satir);
    us->addWidget(baslik, 1);
    us->addWidget(dugme_ayrinti);
    us->addWidget(dugme_durdur);
    d->addWidget(ust_satir);

    dugme_baglan = bicim::kucuk_dugme(
        QStringLiteral("Velon'a Bağlan"),
        QStringLiteral("Velon oturumunu arka planda açar. Zaten açıksa dokunmaz — güvenlik kodu çıkarsa size sorulur."), kart);
    dugme_oturum_kapat = bicim::kucuk_dugme(QStringLiteral("Oturumu Kapat"),
                                     QStringLiteral("Arka planda açık kalan tarayıcı penceresini kapatır."), kart);
    dugme_goster = bicim::kucuk_dugme(
        QStringLiteral("Velon'a Gir"),
        QStringLiteral("Velon'da elle çalışmak için: programın arka planda açık tuttuğu Velon penceresini ekrana getirir. "
                       "Velon aynı kullanıcıya ikinci oturum vermediği için Chrome/Edge'den ayrıca GİRMEYİN — bu pencereyi "
                       "kullanın. Oturum yoksa önce bağlanır (güvenlik kodu sorulabilir). İşiniz bitince 'Velon'u Arka "
                       "Plana Al'."),
        kart);
    baglanti_seridi = new bicim::SaranDugmeler({dugme_baglan, dugme_oturum_kapat, dugme_goster}, kart, true);
    baglanti_seridi->setObjectName(QStringLiteral("baglanti_seridi"));
    d->addWidget(baglanti_seridi);

    is_adi = new QLabel(kart);
    is_adi->setFont(bicim::kalin(9));
    is_adi->setWordWrap(true);
    d->addWidget(is_adi);

    ilerleme = new QProgressBar(kart);
    // An equal minimum and maximum make Qt show a moving busy bar. The steps reported by the robot
    // go to the owner through `ilerleme_veri`, not into this bar.
    ilerleme->setRange(0, 0);
    ilerleme->setTextVisible(false);
    ilerleme->setFixedHeight(6);
    ilerleme->hide();
    d->addWidget(ilerleme);

    adim = new QLabel(kart);
    adim->setObjectName(QStringLiteral("altbaslik"));
    adim->setWordWrap(true);
    d->addWidget(adim);

    sonuc = new QLabel(kart);
    sonuc->setWordWrap(true);
    sonuc->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sonuc->hide();
    d->addWidget(sonuc);

    kayit_alani = new QPlainTextEdit(kart);
    kayit_alani->setReadOnly(true);
    kayit_alani->setFont(bicim::sabit_yazitipi(8));
    kayit_alani->setMaximumHeight(150);
    kayit_alani->hide();
    d->addWidget(kayit_alani);

    bicim::daraltilabilir({ust_satir, baslik, baglanti_seridi, is_adi, ilerleme, adim, sonuc, kayit_alani, kart});
    _durdur_dugmesi(true);
}

void VelonIsSeridi::_dugmeleri_bagla() {
    connect(dugme_ayrinti, &QPushButton::toggled, kayit_alani, &QWidget::setVisible);
    // One button with two roles. The click asks `mesgul()` for the state instead of relying on the
    // label that `_durdur_dugmesi` last wrote.
    connect(dugme_durdur, &QPushButton::clicked, this, [this] {
        if (mesgul()) durdur();
        else kapat();
    });
    connect(dugme_baglan, &QPushButton::clicked, this, [this] { _bossa([this] { oturum_isi(true); }); });
    connect(dugme_oturum_kapat, &QPushButton::clicked, this, [this] { _bossa([this] { oturum_isi(false); }); });
    // The direction is worked out when the click is handled, so the button follows a window state
    // that changed after the connection was made.
    connect(dugme_goster, &QPushButton::clicked, this, [this] { _bossa([this] { pencere_isi(!_velon_gorunur); }); });
}

// A session button's job starts only while no job runs; otherwise the busy notice.
void VelonIsSeridi::_bossa(const std::function<void()>& is) {
    if (calisiyor()) Q_EMIT bilgi(MESGUL);
    else is();
}

// The job process, the session refresh process and their timers.
void VelonIsSeridi::_surecleri_hazirla() {
    velon_is::sureci_hazirla(*_surec);
    connect(_surec, &QProcess::readyReadStandardOutput, this, &VelonIsSeridi::_cikti_var);
    connect(_surec, &QProcess::finished, this,
            [this](int kod, QProcess::ExitStatus durum) { _surec_bitti(kod, int(durum)); });

    // The refresh runs like a job process, but nobody reads its output.
    velon_is::sureci_hazirla(*_tazele);
    // Without a reader QProcess would keep the output in memory, so it is sent to the null device.
    _tazele->setStandardOutputFile(QProcess::nullDevice());
    connect(_tazele, &QProcess::finished, this, [this](int kod, QProcess::ExitStatus durum) {
        // A refresh killed by `_tazelemeyi_kes` does not end normally, so its code is ignored and
        // `_oturum_acik` keeps its value.
        if (durum == QProcess::NormalExit) _tazele_bitti(kod);
    });

    // The window functions are held in members and can be exchanged; `_pencere_izle` copes with
    // empty ones.
    pencere_onde = velon_pencere_izci::ekran_disi_velon_onde;
    pencere_ekrana_al = velon_pencere_izci::ekrana_al;
    _izleme_sayaci->setInterval(IZLEME_MS);
    connect(_izleme_sayaci, &QTimer::timeout, this, &VelonIsSeridi::_pencere_izle);
    _tazele_sayaci->setInterval(TAZELE_MS);
    connect(_tazele_sayaci, &QTimer::timeout, this, [this] { oturum_tazele(); });
    // Without a display there is no window to watch and no user whose session would expire.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        _izleme_sayaci->start();
        _tazele_sayaci->start();
    }
}

VelonIsSeridi::~VelonIsSeridi() {
    // Nothing of the job reaches the owner any more: the process ends silently.
    _surec->disconnect(this);
    _tazele->disconnect(this);
    if (_surec->state() != QProcess::NotRunning) {
        _surec->kill();
        _surec->waitForFinished(3000);
    }
    _tazelemeyi_kes();
}

// ---- Starters --------------------------------------------------------------------------------

bool VelonIsSeridi::baslat(const QString& firma, const cekirdek::firma::Cikti& cikti, const QString& musteri_adi,
                           const QString& vergi_no, const QString& sirket_id) {
    // A refusal comes before any field is written, so the running job keeps its company, record
    // and title.
    if (calisiyor()) return false;
    // All fields are filled before the run begins, because a run repeated after a login builds its
    // command from them and not from these parameters.
    _is_turu = IsTuru::gonder;
    firma_adi = firma;
    kayit = cikti;
    _musteri_adi = musteri_adi;
    _vergi_no = vergi_no;
    _sirket_id = sirket_id;
    _is_etiket = QStringLiteral("Velon'a Gönder");
    _rapor_turu.clear();
    _rapor_hedef.clear();
    _rapor_ek.clear();
    _rapor_komut.clear();
    _isi_sifirla();
    _tam_gorunum();
    is_adi->setText(velon_is::is_basligi({_is_etiket, firma_adi, kayit.banka_adi.isEmpty() ? kayit.etiket : kayit.banka_adi}));
    // True means that the job was accepted, not that the robot started. A failed start arrives
    // later as `bitti` with false.
    _gonderimi_baslat();
    return true;
}

bool VelonIsSeridi::rapor_baslat(const QString& firma, const QString& tur, const QString& etiket,
                                 const QString& musteri_adi, const QString& hedef, const QString& sirket_id,
                                 const QStringList& ek, const QStringList& komut) {
    if (calisiyor()) return false;
    _is_turu = IsTuru::rapor;
    firma_adi = firma;
    // A report has no output record. Its title is therefore made of the label and the company
    // alone.
    kayit = {};
    _musteri_adi = musteri_adi;
    _vergi_no.clear();
    _sirket_id = sirket_id;
    _is_etiket = etiket.isEmpty() ? QStringLiteral("Velon'dan Rapor") : etiket;
    _rapor_turu = tur;
    _rapor_hedef = hedef;
    _rapor_ek = ek;
    // A ready command given by the caller is kept for the whole job and wins over one built from
    // the report fields, also when the run is repeated.
    _rapor_komut = komut;
    _indirilen.clear();
    // Reset for each report, so that its end can be announced once again.
    _rapor_bildirildi = false;
    _ilerleme_tepe = {0, 0};
    _isi_sifirla();
    _tam_gorunum();
    is_adi->setText(velon_is::is_basligi({_is_etiket, firma_adi}));
    _gonderimi_baslat();
    return true;
}

// Common start of the session jobs. They belong to no company and have neither `bitti` nor
// `rapor_bitti`; their end is told through `is_durumu` and `bilgi`.
void VelonIsSeridi::_oturum_isine_hazirla(const QString& etiket, const QString& durum) {
    _is_turu = IsTuru::oturum;
    firma_adi.clear();
    kayit = {};
    _is_etiket = etiket;
    _isi_sifirla();
    _tam_gorunum();
    is_adi->setText(velon_is::is_basligi({_is_etiket, durum}));
    ilerleme->hide();
}

bool VelonIsSeridi::oturum_isi(bool ac) {
    if (calisiyor()) return false;
    _oturum_isine_hazirla(QStringLiteral("Velon oturumu"),
                          ac ? QStringLiteral("arka planda açılıyor") : QStringLiteral("kapatılıyor"));
    if (ac) {
        _adim_yaz(QStringLiteral("Velon bağlantısı kuruluyor — güvenlik kodu çıkarsa size sorulacak."));
        // Unlike the send and report starters, this returns the result of the process start
        // itself. After a failed start the caller gets false, and the end still follows through
        // `_oturum_bitti`.
        return _baslat(KIP_SINAMA, vg::oturum_ac_komutu(true));
    }
    _adim_yaz(QStringLiteral("Velon bağlantısı kapatılıyor…"));
    return _baslat(KIP_KAPAT, vg::oturum_kapat_komutu());
}

bool VelonIsSeridi::pencere_isi(bool goster) {
    if (calisiyor()) return false;
    _oturum_isine_hazirla(QStringLiteral("Velon penceresi"),
                          goster ? QStringLiteral("ekrana getiriliyor") : QStringLiteral("gizleniyor"));
    if (goster) {
        _adim_yaz(QStringLiteral("Velon penceresi ekrana getiriliyor — oturum yoksa önce bağlanılır."));
        return _baslat(KIP_GOSTER, vg::oturum_ac_komutu(true, true, true));
    }
    _adim_yaz(QStringLiteral("Velon penceresi gizleniyor…"));
    return _baslat(KIP_GIZLE, vg::pencere_gizle_komutu());
}

void VelonIsSeridi::_isi_sifirla() {
    // Raising the number makes the pending polls and hand-overs of an earlier job return without
    // effect when their timers fire.
    ++_is_no;
    _gonderim_bildirildi = false;
    _giris_turu = 0;
    _aktarim = false;
    _ham.clear();
    kayit_alani->clear();
    sonuc->hide();
    sonuc->clear();
    sonuc->setToolTip({});
    _fis_nolari.clear();
    _oturum_denemesi = 0;
    _giris_bekleniyor = false;
    kullanici_durdurdu = false;
    // Cleared here and nowhere else, so the flag survives the login and repeat steps inside one
    // job and keeps blocking an automatic repeat.
    kesim_basladi = false;
    _durdur_dugmesi(true);
}

// Switches the card to the look of a running job; `durum_tazele` is the way back to the idle look
// with the session buttons.
void VelonIsSeridi::_tam_gorunum() {
    if (_velon_gorunur)
        Q_EMIT bilgi(QStringLiteral("Program Velon penceresinde çalışıyor — iş bitene kadar Velon'da kayıt GİRMEYİN "
                                    "(firma geçici olarak değişebilir, iş bitince geri seçilir)."));
    dugme_ayrinti->show();
    dugme_durdur->show();
    is_adi->show();
    baglanti_seridi->hide();
    dugme_baglan->hide();
    dugme_oturum_kapat->hide();
    dugme_goster->hide();
    kayit_alani->setVisible(dugme_ayrinti->isChecked());
    adim->setToolTip({});
    // A null text leaves the previous step standing and removes only its colour. The starters
    // write their own first step right after this.
    _adim_yaz({});
    show();
}

// Used for the first run and for each repeat after a login, so it resets only what belongs to a
// single run, not the attempt counter or the cut flag.
void VelonIsSeridi::_gonderimi_baslat() {
    ilerleme->show();
    _durdur_dugmesi(true);
    _adim_yaz(QStringLiteral("Açık Velon oturumuna bağlanılıyor"));
    QStringList komut;
    if (_is_turu == IsTuru::rapor) {
        // A path named by an earlier attempt must not count as the result of this one.
        _indirilen.clear();
        komut = _rapor_komut.isEmpty() ? vg::rapor_komutu(_rapor_turu, _musteri_adi, _rapor_hedef, _sirket_id, _rapor_ek)
                                       : _rapor_komut;
    } else {
        // A repeated run uses the id learned meanwhile.
        komut = vg::gonder_komutu(kayit.yol, _musteri_adi, _vergi_no, vg::donem_yili(kayit.donem), _sirket_id);
    }
    _baslat(KIP_GONDER, komut);
}

// The only place where the job process is started. It returns true once the process is starting or
// running. After a failed start it returns false, yet the job still ends properly through
// `_bitti(-1)`.
bool VelonIsSeridi::_baslat(const QString& kip, QStringList komut) {
    if (_surec->state() != QProcess::NotRunning || _baslamadi) return false;
    // A refresh under way is cut off first, so that two robots do not work on the same session;
    // this can block for up to two seconds.
    _tazelemeyi_kes();
    _kip = kip;
    _tampon.temizle();

    // The robot keeps its window off-screen during a background run. Not for the window jobs
    // themselves, a login by hand, the status polls of one, a command that already asks for it,
    // nor a send or session job while the user has the window on screen.
    const bool elle_giris = komut.contains(QStringLiteral("--oturum-ac")) && !komut.contains(QStringLiteral("--kimlikle"));
    const bool ekle = kip != KIP_GOSTER && kip != KIP_GIZLE && kip != KIP_BEKLE && !elle_giris &&
                      !komut.contains(ARKA_PLAN) && !(_is_turu != IsTuru::rapor && _velon_gorunur);
    if (ekle) {
        komut << ARKA_PLAN;
        // A report goes to the background even while the user has the window on screen, so the
        // remembered state has to follow. A send in the same situation gets no flag and leaves the
        // window where it is.
        if (_is_turu == IsTuru::rapor) _velon_gorunur = false;
    }

    // `value(0)` gives an empty string for an empty list, so a missing command takes the path of a
    // failed start.
    const QString program = komut.value(0);
    if (!program.isEmpty()) {
        _surec->start(program, komut.mid(1));
        _surec->waitForStarted(10000);
        // The state decides and not the result of the wait: a process that is still starting after
        // ten seconds counts as running.
        if (_surec->state() != QProcess::NotRunning) return true;
    }
    // The robot could not be started: the line goes into the raw log and the job ends as a
    // failed run on the next turn of the event loop, once; until then the job counts as running.
    const QString satir = velon_is::baslatilamadi_satiri(program);
    // Put into the raw lines as well, since `son_sebep` looks for the reason of the failure there.
    _ham << satir;
    kayit_alani->appendPlainText(satir);
    // A login by hand takes its reason from these lines, because its output is kept out of the raw
    // log.
    if (kip == KIP_AC) _elle_satirlar << satir;
    log_().warning(QStringLiteral("%1 (%2)").arg(satir, _surec->errorString()));
    _baslamadi = true;
    QTimer::singleShot(0, this, [this] {
        if (!_baslamadi) return;  // a stop ended it already
        _baslamadi = false;
        _bitti(-1);
    });
    return false;
}

// ---- Output and end --------------------------------------------------------------------------

void VelonIsSeridi::_cikti_var() {
    // Each line is handled with the mode that is current now, so output has to be read before
    // `_bitti` clears it.
    const QStringList satirlar = _tampon.ekle(_surec->readAllStandardOutput());
    for (const QString& s : satirlar) _satir_isle(s, _kip);
}

void VelonIsSeridi::_surec_bitti(int kod, int durum) {
    // A robot that crashed or was killed has no exit code of its own.
    if (durum != int(QProcess::NormalExit)) kod = -1;
    _bitti(kod);
    // Set when `durdur()` gave up waiting for the process. `_durduruluyor` stayed on until now, so
    // that `_bitti` above did not take the late end for a lost session and start a login.
    if (_gec_bitis) {
        _gec_bitis = false;
        _durduruluyor = false;
        _adim_yaz(QStringLiteral("Durduruldu."));
    }
}

// Decides what follows the end of a process: the closing of a session job, the next login step, a
// recovery, or the result of a send or report.
void VelonIsSeridi::_bitti(int kod) {
    // Bytes that arrived with the end are read first.
    if (_surec->bytesAvailable() > 0) _cikti_var();
    // Copied and cleared at once, because the branches below may start the next process, which
    // sets a mode of its own.
    const QString kip = _kip;
    _kip.clear();
    // The manual opening's 0 says only that a window for the login is there, not a session.
    if (kod == vg::OTURUM_ACIK && kip != KIP_KAPAT && kip != KIP_AC) _oturum_acik = true;
    // A stopped login step or session job needs no follow-up, and `durdur()` does its reporting. A
    // stopped main run goes on, so that its reason is still written into the result line.
    if (_durduruluyor && kip != KIP_GONDER) {
        _tampon.temizle();
        return;
    }
    // The last line may have come without a line break. It is handled with the saved mode, as the
    // member is empty by now.
    if (const std::optional<QString> son = _tampon.bitir()) {
        const QString t = son->trimmed();
        if (!t.isEmpty()) _satir_isle(t, kip);
    }

    if (kip == KIP_SINAMA || kip == KIP_KAPAT || kip == KIP_GOSTER || kip == KIP_GIZLE) {
        _oturum_bitti(kip, kod);
        return;
    }
    if (kip == KIP_GIRIS || kip == KIP_AC || kip == KIP_BEKLE) {
        _kurtarma_bitti(kip, kod);
        return;
    }
    // An end without a mode has no job to report.
    if (kip != KIP_GONDER) return;

    // A run that passed the cut is never repeated by itself: vouchers would be cut twice.
    if ((kod == vg::OTURUM_PENCERE_YOK || kod == vg::OTURUM_GIRIS_YOK) && !_durduruluyor && !kesim_basladi &&
        _kurtarma_dene(kod))
        return;

    ilerleme->hide();
    _durdur_dugmesi(false);
    if (_is_turu == IsTuru::rapor) {
        // A report succeeds only if three things hold: the exit code says so, the robot named a
        // file, and that file exists. A good code with a missing file gives an empty path, which
        // means failure to the receiver.
        const QString yol = kod == vg::OTURUM_ACIK && !_indirilen.isEmpty() && QFileInfo::exists(_indirilen)
                                ? _indirilen
                                : QString();
        _rapor_sonucu_yaz(yol);
        _rapor_bildir(yol);
    } else {
        // The result is shown before `bitti` goes out, so a handler of the signal finds the strip
        // already finished.
        _sonucu_yaz(kod);
        _gonderim_bildir(kod == vg::OTURUM_ACIK, _fis_nolari);
    }
}

// ---- Session recovery ------------------------------------------------------------------------

bool VelonIsSeridi::_kurtarma_dene(int kod) {
    // The result is true even when the attempts are used up: `_vazgec` has then ended and reported
    // the job, and the caller must not report it a second time.
    _oturum_ac_ve_bekle(kod, false);
    return true;
}

// Picks the way to a new session: a background login if one is set up and `elle` is false,
// otherwise a window in which the user logs in.
void VelonIsSeridi::_oturum_ac_ve_bekle(int kod, bool elle) {
    // Counts both ways. A background login that fails and passes on to a login by hand has used
    // two attempts. The counter returns to 0 with a new job or when the robot gets further than
    // before.
    ++_oturum_denemesi;
    if (_oturum_denemesi > _OTURUM_DENEMESI) {
        _vazgec(QStringLiteral("Velon oturumu açılamadı. Gönderim penceresinde giriş yapıp düğmeye tekrar basın."),
                QStringLiteral("oturum açılamadı"), QString::fromLatin1(bicim::RENK_HATA));
        return;
    }
    if (!elle && vg::arka_plan_hazir()) {
        _giris_bekleniyor = false;
        _adim_yaz(QStringLiteral("Velon'a arka planda giriş yapılıyor — güvenlik kodu (captcha) çıkarsa size sorulacak."),
                  QString::fromLatin1(bicim::RENK_UYARI));
        Q_EMIT is_durumu(_durum_satiri(QStringLiteral("arka planda giriş yapılıyor")));
        Q_EMIT bilgi(QStringLiteral("Velon oturumu yok — giriş bilgileriniz kasadan okunup arka planda giriş yapılıyor; "
                                    "güvenlik kodu çıkarsa sorulacak."));
        _baslat(KIP_GIRIS, vg::oturum_ac_komutu(true));
        return;
    }
    // Between two polls no process runs; this flag alone then keeps `calisiyor()` true and other
    // jobs out.
    _giris_bekleniyor = true;
    _giris_turu = 0;
    _elle_satirlar.clear();
    // The code only selects the wording here; the command that follows is the same in both cases.
    _adim_yaz(kod == vg::OTURUM_PENCERE_YOK
                  ? QStringLiteral("Velon açılıyor — açılan pencerede GİRİŞ YAPIN; gönderim kendiliğinden devam edecek.")
                  : QStringLiteral("Velon oturumu düşmüş — gönderim penceresinde GİRİŞ YAPIN; gönderim kendiliğinden "
                                   "devam edecek."),
              QString::fromLatin1(bicim::RENK_UYARI));
    Q_EMIT is_durumu(_durum_satiri(QStringLiteral("Velon'a giriş yapmanız bekleniyor")));
    Q_EMIT bilgi(QStringLiteral("Velon oturumu yok — gönderim penceresi açılıyor, giriş yapın; gönderim kendiliğinden "
                                "sürecek."));
    _baslat(KIP_AC, vg::oturum_ac_komutu());
}

// Carries a recovery on after each of its processes: repeat the job, change to a login by hand,
// poll again, or give up.
void VelonIsSeridi::_kurtarma_bitti(const QString& kip, int kod) {
    if (kip == KIP_GIRIS) {
        if (kod == vg::OTURUM_ACIK) {
            _giris_bekleniyor = false;
            _giris_turu = 0;
            _sonraki_turda([this] { _gonderimi_baslat(); });
        } else if (_is_turu == IsTuru::rapor) {
            // After a failed background login a report ends here instead of asking the user to log
            // in by hand; a send goes on with the open window below.
            _vazgec(QStringLiteral("Velon'a arka planda bağlanılamadı — iş durdu; beyannamelerde eksikler "
                                   "e-Beyanname'den alınır."),
                    QStringLiteral("Velon'a bağlanılamadı"), QString::fromLatin1(bicim::RENK_UYARI));
        } else {
            Q_EMIT bilgi(QStringLiteral("Arka planda giriş yapılamadı — Velon açılıyor, giriş yapın. (Giriş bilgileri: "
                                        "Ayarlar › Muhasebe Programı.)"));
            _sonraki_turda([this, kod] { _oturum_ac_ve_bekle(kod, true); });
        }
        return;
    }
    // The wait was ended before this process did, so its result no longer matters.
    if (!_giris_bekleniyor) return;
    if (kip == KIP_BEKLE && kod == vg::OTURUM_ACIK) {
        _giris_bekleniyor = false;
        _giris_turu = 0;
        _sonraki_turda([this] { _gonderimi_baslat(); });
        return;
    }
    // The strip asks for a login only while there is a window to log in: one that never
    // opened, or that the user closed, ends the wait and the job at once.
    if (kip == KIP_AC && kod != vg::OTURUM_ACIK) {
        // These are the robot's lines kept aside while the window was being opened; the reason
        // found in them is shown below the general message.
        const QString sebep = velon_is::isaretli_sebep(_elle_satirlar);
        _vazgec(QStringLiteral("Giriş için Velon penceresi açılamadı — iş durdu. Yeniden denemek için düğmeye tekrar basın."),
                QStringLiteral("Velon penceresi açılamadı"), QString::fromLatin1(bicim::RENK_UYARI));
        if (!sebep.isEmpty()) {
            sonuc->show();
            _sonuc_yaz(QStringLiteral("✕ ") + sebep, QString::fromLatin1(bicim::RENK_HATA));
        }
        return;
    }
    if (kip == KIP_BEKLE && kod == vg::OTURUM_PENCERE_YOK) {
        _vazgec(QStringLiteral("Velon penceresi kapandı — giriş yapılmadı, iş durdu. Yeniden denemek için düğmeye tekrar "
                               "basın."),
                QStringLiteral("Velon penceresi kapandı"), QString::fromLatin1(bicim::RENK_UYARI));
        return;
    }
    // Reached when the window has opened, or when a poll found neither a session nor a closed
    // window. The loop is `_poll_planla`, `_giris_bekle`, `_baslat` and back here.
    _poll_planla();
}

void VelonIsSeridi::_poll_planla() {
    // The job number is stored with the timer. If a stop or a new job raises it from 4 to 5
    // meanwhile, the poll scheduled under 4 does nothing.
    const quint64 no = _is_no;
    QTimer::singleShot(giris_ara_ms, this, [this, no] {
        if (no == _is_no) _giris_bekle();
    });
}

void VelonIsSeridi::_giris_bekle() {
    // The wait may have ended before the timer fired, and there is only one job process, so a poll
    // starts only when it is free.
    if (!_giris_bekleniyor || _surec->state() != QProcess::NotRunning || _baslamadi) return;
    ++_giris_turu;
    // The count is raised before the test, so exactly `_GIRIS_TURU` polls run and the call after
    // them gives up.
    if (_giris_turu > _GIRIS_TURU) {
        _vazgec(QStringLiteral("Velon'a giriş yapıldığını göremedim. Giriş yaptıysanız düğmeye tekrar basın."),
                QStringLiteral("giriş bekleniyor"), {});
        return;
    }
    _baslat(KIP_BEKLE, vg::robot_komutu({QStringLiteral("--oturum-durumu")}));
}

void VelonIsSeridi::_vazgec(const QString& adim_metni, const QString& durum, const QString& renk) {
    // The job ends inside its recovery; the owner still hears its end exactly once.
    _giris_bekleniyor = false;
    // `_giris_bekleniyor` is already false at this point, so the wait no longer makes the strip
    // count as running when the handlers of the signals below are called.
    ilerleme->hide();
    _durdur_dugmesi(false);
    _adim_yaz(adim_metni, renk);
    Q_EMIT is_durumu(_durum_satiri(durum));
    if (_is_turu == IsTuru::rapor) _rapor_bildir({});
    else if (_is_turu == IsTuru::gonder) _gonderim_bildir(false, {});
}

// Runs a recovery step after the current end reaction has returned, so that the next process is
// not started from inside the finished signal of the last one.
void VelonIsSeridi::_sonraki_turda(std::function<void()> is) {
    // The hand-over belongs to the job: until it runs the strip counts as running, and a stop
    // meanwhile cancels it.
    _aktarim = true;
    const quint64 no = _is_no;
    QTimer::singleShot(0, this, [this, no, is = std::move(is)] {
        // Two checks for two cases: the number catches a stop or a newer job, the flag a hand-over
        // that was cancelled.
        if (no != _is_no || !_aktarim) return;
        _aktarim = false;
        is();
    });
}

void VelonIsSeridi::_gonderim_bildir(bool basarili, const QStringList& fis_nolari) {
    // More than one path can reach this for the same job. When a running send is stopped, the kill
    // leads through `_bitti` to here, and `durdur()` then calls again; the second call must stay
    // silent. The flag is set before the signal for the same reason.
    if (_gonderim_bildirildi) return;
    _gonderim_bildirildi = true;
    Q_EMIT bitti(basarili, fis_nolari);
}

// Interprets one line of the robot by its prefix. `kip` is passed in because the last line of a
// run arrives after the member has been cleared.
void VelonIsSeridi::_satir_isle(const QString& satir, const QString& kip) {
    const QString t = satir.trimmed();
    // 1-2: the session's reason and the security-code question are never logged.
    if (t.startsWith(OTURUM_SEBEBI)) return;
    if (t.startsWith(CAPTCHA_RESMI) || t == CAPTCHA_RESMI_YOK) {
        const QString yol = t.startsWith(CAPTCHA_RESMI) ? t.mid(CAPTCHA_RESMI.size()).trimmed() : QString();
        // Deferred because the dialog runs an event loop of its own, which would otherwise open in
        // the middle of the loop that handles the output lines. An empty path means that the robot
        // has no picture.
        QTimer::singleShot(0, this, [this, yol] { _captcha_sor(yol); });
        return;
    }
    // 3: a manual login's opening and polls are not shown; the opening's lines are kept aside
    // for the reason when no window opens.
    if (kip == KIP_AC || kip == KIP_BEKLE) {
        if (kip == KIP_AC) _elle_satirlar << satir;
        return;
    }
    // 4: every other line goes into the raw log as received.
    _ham << satir;
    kayit_alani->appendPlainText(satir);

    if (t.startsWith(INDIRILEN)) {
        // This prefix and the customer table share one field, as both name the file that the
        // report is to deliver. The last such line wins.
        _indirilen = t.mid(INDIRILEN.size()).trimmed();
    } else if (t.startsWith(MUSTERI_TABLOSU)) {
        _indirilen = t.mid(MUSTERI_TABLOSU.size()).trimmed();
    } else if (t.startsWith(ASAMALAR)) {
        QStringList adlar;
        // Empty names are dropped: "ASAMALAR: Giriş||Rapor" gives the two names "Giriş" and
        // "Rapor".
        for (const QString& p : t.mid(ASAMALAR.size()).split(u'|'))
            if (!p.trimmed().isEmpty()) adlar << p.trimmed();
        if (!adlar.isEmpty()) Q_EMIT ilerleme_veri({{QStringLiteral("asamalar"), adlar}});
    } else if (t.startsWith(ILERLEME)) {
        const QVariantMap kayit_ = velon_is::ilerleme_coz(t);
        if (kayit_.isEmpty()) return;
        const QPair<int, int> cift{kayit_.value(QStringLiteral("k")).toInt(), kayit_.value(QStringLiteral("i")).toInt()};
        // Pairs compare by the first number and then the second, so (2, 1) is beyond (1, 9). Only
        // a new farthest point gives the attempts back: after (3, 2) a repeated run that reports
        // (1, 1) changes nothing, so a job that keeps losing its session at one spot runs out of
        // attempts.
        if (cift > _ilerleme_tepe) {
            _ilerleme_tepe = cift;
            _oturum_denemesi = 0;
        }
        Q_EMIT ilerleme_veri(kayit_);
        const QString metin = kayit_.value(QStringLiteral("metin")).toString();
        if (!metin.isEmpty()) {
            _adim_yaz(metin);
            Q_EMIT is_durumu(_durum_satiri(metin));
        }
    } else if (t.startsWith(FIS_NOLARI)) {
        // Each such line replaces the list. "FIS_NOLARI: 12, 13," leaves "12" and "13".
        _fis_nolari.clear();
        for (const QString& p : t.mid(FIS_NOLARI.size()).split(u','))
            if (!p.trimmed().isEmpty()) _fis_nolari << p.trimmed();
    } else if (t.startsWith(FIRMA_KIMLIGI)) {
        const QString geri = t.mid(FIRMA_KIMLIGI.size());
        const qsizetype bar = geri.indexOf(u'|');
        // "FIRMA_KIMLIGI: 42|ABC" gives the id "42" and the name "ABC". Without a bar the whole
        // rest is the id and the name stays null.
        const QString id = (bar < 0 ? geri : geri.left(bar)).trimmed();
        const QString ad = bar < 0 ? QString() : geri.mid(bar + 1).trimmed();
        if (id.isEmpty()) return;
        _sirket_id = id;
        Q_EMIT kimlik_ogrenildi(id, ad);
    } else if (t.startsWith(QLatin1String("[OK]"))) {
        // The quick-voucher report cuts vouchers too, so it is covered like a send. Once this flag
        // is set, `_bitti` no longer repeats the run by itself.
        if (velon_is::kesim_satiri_mi(t) && (_is_turu == IsTuru::gonder || _rapor_turu == QLatin1String("hizli-fis")))
            kesim_basladi = true;
        // Drops the four characters of the mark: "[OK] Dosya yüklendi" is shown as "✔ Dosya
        // yüklendi".
        _adim_yaz(QStringLiteral("✔ ") + t.mid(4).trimmed());
        Q_EMIT is_durumu(_durum_satiri(adim->text()));
    } else if (t.startsWith(u'…') || t.startsWith(QLatin1String("..."))) {
        // The flag is set by the announcement of the step as well as by its success. If the robot
        // dies in between, the cut counts as possibly done.
        if (velon_is::kesim_satiri_mi(t) && (_is_turu == IsTuru::gonder || _rapor_turu == QLatin1String("hizli-fis")))
            kesim_basladi = true;
        // Skips the leading dots and spaces in either spelling, so "... Dosya" and "… Dosya" both
        // give "Dosya".
        qsizetype i = 0;
        while (i < t.size() && (t.at(i) == u'…' || t.at(i) == u'.' || t.at(i).isSpace())) ++i;
        _adim_yaz(t.mid(i));
        Q_EMIT is_durumu(_durum_satiri(adim->text()));
    } else if (t.startsWith(SONUC)) {
        _adim_yaz(t);
        Q_EMIT is_durumu(_durum_satiri(t));
    }
    // Anything else ("DURDU:", "HATA", "[!]", plain sentences) stays in the raw log only.
}

// Asks the user for the security code and passes the answer to the waiting robot as one line.
void VelonIsSeridi::_captcha_sor(const QString& yol) {
    // The call comes a turn after the line was read, and the robot may have ended since.
    if (_surec->state() != QProcess::Running) return;
    _adim_yaz(QStringLiteral("Velon güvenlik kodu istedi — kodu yazın."), QString::fromLatin1(bicim::RENK_UYARI));
    Q_EMIT is_durumu(velon_is::is_basligi({_is_etiket, firma_adi.isEmpty() ? QStringLiteral("oturum") : firma_adi}) +
                     QStringLiteral(" — güvenlik kodu bekleniyor"));
    // The robot waits on its input for exactly one line: a dialog that cannot open gives the
    // empty answer, which stops its login cleanly.
    QString cevap;
    try {
        CaptchaDiyalogu diyalog(yol, window(), CaptchaDiyalogu::_SURE_SN, QStringLiteral("Velon"), true);
        modal::ac(diyalog);
        cevap = diyalog.kod;
    } catch (...) {
        cevap.clear();
    }
    // Checked again, because the dialog can stay open for a long time and the robot may end or be
    // stopped behind it.
    if (_surec->state() != QProcess::Running) return;
    // The line break is written even for an empty answer; without it the robot would go on waiting
    // for its line.
    _surec->write(cevap.toUtf8() + '\n');
    // These two answers are requests for another code, not codes, so the step text must not say
    // that a code was sent.
    if (cevap == vg::CAPTCHA_YENI || cevap == vg::CAPTCHA_SB)
        _adim_yaz(QStringLiteral("Velon'dan yeni güvenlik kodu isteniyor…"));
    else if (!cevap.isEmpty())
        _adim_yaz(QStringLiteral("Güvenlik kodu gönderildi — giriş sürüyor…"));
    else
        _adim_yaz(QStringLiteral("Güvenlik kodu girilmedi — giriş yapılmadı, Velon'da hiçbir şey değişmedi."),
                  QString::fromLatin1(bicim::RENK_UYARI));
}

// ---- Refresh and window watch ----------------------------------------------------------------

bool VelonIsSeridi::tazeleniyor() const { return _tazele->state() != QProcess::NotRunning; }

// Keeps a known session alive between jobs. It returns true only if a refresh process is running
// afterwards; no known session, a running job or an earlier refresh still at work gives false.
bool VelonIsSeridi::oturum_tazele() {
    if (!_oturum_acik) return false;
    if (calisiyor() || tazeleniyor()) return false;
    QStringList komut = vg::oturum_tazele_komutu();
    // A refresh leaves the window on screen if the user has it there.
    if (!_velon_gorunur) komut << ARKA_PLAN;
    const QString program = komut.value(0);
    if (program.isEmpty()) return false;
    _tazele->start(program, komut.mid(1));
    _tazele->waitForStarted(10000);
    return _tazele->state() != QProcess::NotRunning;
}

// Only the three session codes change the remembered state. Another code says nothing about the
// session, so the old value stays.
void VelonIsSeridi::_tazele_bitti(int kod) {
    if (kod == vg::OTURUM_ACIK) _oturum_acik = true;
    else if (kod == vg::OTURUM_PENCERE_YOK || kod == vg::OTURUM_GIRIS_YOK) _oturum_acik = false;
}

void VelonIsSeridi::_tazelemeyi_kes() {
    if (_tazele->state() == QProcess::NotRunning) return;
    _tazele->kill();
    _tazele->waitForFinished(2000);
}

// Called by the watch timer. It tells a window brought forward by the user from one brought
// forward by the robot, and moves only the former onto the screen.
void VelonIsSeridi::_pencere_izle() {
    namespace iz = velon_pencere_izci;
    // Runs through 1, 2, 0, so the taskbar entry is hidden on each third tick. An error there is
    // ignored and does not keep the rest of the tick from running.
    _izleme_tiki = (_izleme_tiki + 1) % 3;
    if (_izleme_tiki == 0) {
        try {
            iz::robot_gorev_cubugu_gizle();
        } catch (...) {
        }
    }
    quintptr onde = 0;
    try {
        onde = pencere_onde ? pencere_onde() : 0;
    } catch (...) {
        return;
    }
    // During a job the robot may bring its own window forward: that is not the user's wish.
    if (!_kip.isEmpty() || _surec->state() != QProcess::NotRunning) {
        // Remembered beyond the end of the job. If the robot leaves window 7 in front, later ticks
        // skip 7 until a tick finds no such window in front; when 7 then appears again, it counts
        // as the user's wish.
        _onde_robot = onde;
        return;
    }
    if (!onde) {
        _onde_robot = 0;
        return;
    }
    if (onde == _onde_robot) return;
    _onde_robot = 0;
    try {
        // Without a successful move the state stays as it was, and the next tick can try again.
        if (!pencere_ekrana_al || !pencere_ekrana_al(onde)) return;
    } catch (...) {
        return;
    }
    _velon_gorunur = true;
    _velon_hwnd = onde;
    // A hidden stop button means the idle look. During the job look the button text is left alone,
    // as `durum_tazele` sets it on the way back.
    if (!calisiyor() && dugme_durdur->isHidden()) {
        dugme_goster->setText(QStringLiteral("Velon'u Arka Plana Al"));
        _adim_yaz(QStringLiteral("✔ Velon penceresi ekranda — Velon'da bu pencerede çalışın; Chrome'dan ayrıca girmeyin. "
                                 "İşiniz bitince küçültebilirsiniz."));
    }
}

void VelonIsSeridi::_oturum_bitti(const QString& kip, int kod) {
    ilerleme->hide();
    _durdur_dugmesi(false);
    const bool tamam = kod == vg::OTURUM_ACIK;
    // With both values false the idle look offers to connect again, and `oturum_tazele` stops
    // refreshing.
    if (kip == KIP_KAPAT && tamam) {
        _velon_gorunur = false;
        _oturum_acik = false;
    }
    // A failed show or hide changes nothing in the remembered state, so the button keeps its
    // direction for another try.
    if ((kip == KIP_GOSTER || kip == KIP_GIZLE) && tamam) {
        _velon_gorunur = kip == KIP_GOSTER;
        _velon_hwnd = 0;
    }
    QString mesaj;
    if (kip == KIP_GOSTER && tamam) {
        mesaj = QStringLiteral("✔ Velon penceresi ekranda — Velon'da bu pencerede çalışın; Chrome'dan ayrıca girmeyin "
                               "(aynı oturum). İşiniz bitince 'Velon'u Arka Plana Al'.");
    } else if (kip == KIP_GIZLE && tamam) {
        mesaj = QStringLiteral("Velon arka plana alındı — oturum açık, program işlerini sürdürür.");
    } else if (kip == KIP_GOSTER || kip == KIP_GIZLE) {
        mesaj = kod == vg::OTURUM_PENCERE_YOK ? QStringLiteral("Velon penceresi açık değil — önce 'Velon'a Bağlan'.")
                                              : QStringLiteral("Velon penceresi gösterilemedi — sebep kayıtta.");
    } else if (kip == KIP_KAPAT) {
        mesaj = tamam ? QStringLiteral("Velon penceresi kapatıldı.")
                      : QStringLiteral("Velon penceresi kapatılamadı — ayrıntı kayıtta.");
    } else {
        // Only "sinama" is left for this branch, the login started by the connect button.
        mesaj = tamam ? QStringLiteral("✔ Velon bağlantısı HAZIR — yeni iş verilebilir.")
                      : QStringLiteral("Arka planda giriş yapılamadı. Giriş bilgilerinizi Ayarlar › Muhasebe Programı "
                                       "bölümünde kontrol edin; sebep aşağıdaki kayıtta yazar.");
    }
    _adim_yaz(mesaj, tamam ? QString() : QString::fromLatin1(bicim::RENK_UYARI));
    Q_EMIT is_durumu(mesaj);
    Q_EMIT bilgi(mesaj);
    if (kip == KIP_GOSTER || kip == KIP_GIZLE) {
        // Back to the status look, unless another job has started meanwhile.
        const QString gosterilen = mesaj;
        QTimer::singleShot(pencere_donus_ms, this, [this, gosterilen] {
            // The return happens only if the card still shows this very message: no job runs, the
            // step text is unchanged, and the job look has not been closed already.
            if (!calisiyor() && adim->text() == gosterilen && !dugme_durdur->isHidden()) durum_tazele();
        });
    }
}

void VelonIsSeridi::_tamamlanamadi() {
    _adim_yaz(QStringLiteral("Tamamlanamadı."));
    // The log receives the bare reason, while the line on the card comes from `_hata_sebebi` and
    // may carry the warning about vouchers already cut.
    const QString sebep = son_sebep();
    _sonuc_yaz(QStringLiteral("✕ ") + _hata_sebebi(), QString::fromLatin1(bicim::RENK_HATA));
    log_().warning(QStringLiteral("Velon raporu (%1 · %2) alınamadı: %3").arg(_rapor_turu, firma_adi, sebep));
    Q_EMIT is_durumu(_durum_satiri(QStringLiteral("TAMAMLANAMADI")));
}

void VelonIsSeridi::_sonucu_yaz(int kod) {
    sonuc->show();
    if (kod == vg::OTURUM_ACIK) {
        const QList<QPair<QString, QString>> kunyeler = vg::fis_kunyeleri(kayit.yol);
        const QString rapor = vg::gonderim_raporu(kunyeler, _fis_nolari);
        _adim_yaz(QStringLiteral("Tamamlandı."));
        // Shown as rich text, so the values from outside the template are escaped; a "<" in them
        // would otherwise be read as markup.
        _sonuc_yaz(QStringLiteral("<div style=\"color:%1; font-weight:600\">%2</div>"
                                  "<div style=\"color:%3; font-weight:600\">⚠ %4</div>")
                       .arg(QString::fromLatin1(bicim::RENK_OK), rapor.toHtmlEscaped(),
                            QString::fromLatin1(bicim::RENK_UYARI), vg::BOLME_UYARISI.toHtmlEscaped()),
                   {}, true);
        QStringList ipucu;
        // One line per voucher for the tooltip: the number with its date, or the number alone when
        // the date is empty.
        for (const auto& [no, tarih] : kunyeler) ipucu << (tarih.isEmpty() ? no : no + QStringLiteral(" · ") + tarih);
        if (!_fis_nolari.isEmpty()) ipucu << QStringLiteral("Velon fiş numaraları: ") + _fis_nolari.join(QStringLiteral(", "));
        sonuc->setToolTip(ipucu.join(u'\n'));
        Q_EMIT is_durumu(_durum_satiri(rapor));
        return;
    }
    _tamamlanamadi();
}

void VelonIsSeridi::_rapor_sonucu_yaz(const QString& yol) {
    sonuc->show();
    if (!yol.isEmpty()) {
        // This report kind uploads accounts instead of fetching a file, so only its wording
        // differs; success is judged by the same path.
        if (_rapor_turu == QLatin1String("hesap-ekle")) {
            _adim_yaz(QStringLiteral("Yüklendi — plan eşitlenecek…"));
            _sonuc_yaz(QStringLiteral("✔ Velon'a yüklendi."), QString::fromLatin1(bicim::RENK_OK));
        } else {
            _adim_yaz(QStringLiteral("İndirildi — işleniyor…"));
            _sonuc_yaz(QStringLiteral("✔ Velon'dan indirildi."), QString::fromLatin1(bicim::RENK_OK));
        }
        Q_EMIT is_durumu(_durum_satiri(QStringLiteral("indirildi")));
        return;
    }
    _tamamlanamadi();
}

void VelonIsSeridi::_rapor_bildir(const QString& yol) {
    if (_rapor_bildirildi) return;
    // Set before the signal goes out, so that a handler which stops the strip does not cause a
    // second announcement. An empty path tells the receiver that the report failed.
    _rapor_bildirildi = true;
    Q_EMIT rapor_bitti(firma_adi, _rapor_turu, yol);
}

// ---- Queries and controls --------------------------------------------------------------------

bool VelonIsSeridi::calisiyor() const {
    // A job is longer than its process. The flags cover the gaps in which none runs: waiting for
    // the user's login, a failed start whose end is still to come, and the hand-over to the next
    // step.
    return _surec->state() != QProcess::NotRunning || _giris_bekleniyor || _baslamadi || _aktarim;
}

QString VelonIsSeridi::son_sebep() const {
    try {
        // A job the user stopped ends for that reason, unless the robot had already reported
        // its own failure; a line it printed on the way is no reason.
        if (kullanici_durdurdu) {
            const QString s = velon_is::isaretli_sebep(_ham);
            return s.isEmpty() ? QStringLiteral("durduruldu") : s;
        }
        // Here an unmarked line may also serve as the reason, while after a stop only one marked
        // by the robot does. If the search throws, the reason is empty.
        return velon_is::sebep_bul(_ham);
    } catch (...) {
        return {};
    }
}

// Gives the reason to show to the user. As long as no cut has begun it is the bare reason;
// afterwards it must also say that vouchers may exist in Velon.
QString VelonIsSeridi::_hata_sebebi() const {
    QString sebep = son_sebep();
    if (!kesim_basladi) return sebep;
    // The upload's verdict says itself what was cut and what to do, in one sentence.
    if (_is_turu == IsTuru::gonder && !kullanici_durdurdu && sebep.startsWith(QStringLiteral("SONUÇ:")))
        if (const QString c = velon_is::sonuc_cumlesi(_ham, _fis_nolari); !c.isEmpty()) return c;
    // A reason that ends with its own dash (it goes on in the next line) takes the warning's.
    while (sebep.endsWith(u'—') || sebep.endsWith(u' ')) sebep.chop(1);
    // A reason such as "Bağlantı koptu —" has lost its dash and space by now, so the joined
    // sentence holds a single dash.
    return sebep + KESIM_UYARISI;
}

// Ends the job in whatever phase it is: process running, waiting for a login, between two steps,
// or failed to start. Without a job it does nothing.
void VelonIsSeridi::durdur() {
    if (!calisiyor()) return;
    _giris_bekleniyor = false;
    _aktarim = false;
    // Voids the timers already scheduled for polls and hand-overs.
    ++_is_no;
    // Set before the end reaction, so that a handler of `bitti` or `rapor_bitti` reads it.
    kullanici_durdurdu = true;
    // Keeps `_bitti` from answering the end of the killed process with a new login.
    _durduruluyor = true;
    if (_baslamadi) {
        _baslamadi = false;
        _bitti(-1);
    } else if (_surec->state() != QProcess::NotRunning) {
        // The wait usually delivers the finished signal itself, so `_bitti` has already run for
        // this process when the call returns.
        _surec->kill();
        // A process slower to die than that still ends as stopped, later.
        if (!_surec->waitForFinished(3000)) _gec_bitis = true;
    }
    // If the process is still dying, the flag stays on and `_surec_bitti` lowers it later.
    if (!_gec_bitis) _durduruluyor = false;
    ilerleme->hide();
    _durdur_dugmesi(false);
    _adim_yaz(QStringLiteral("Durduruldu."));
    Q_EMIT is_durumu(_durum_satiri(QStringLiteral("durduruldu")));
    // Silent if the end reaction above has already reported. It is needed when the job was stopped
    // in a phase without a main run.
    if (_is_turu == IsTuru::rapor) _rapor_bildir({});
    // A send stopped inside its session recovery ends here.
    else if (_is_turu == IsTuru::gonder) _gonderim_bildir(false, {});
}

// Returns a finished card to the idle look. Unticking the details button also hides the log
// through its toggled signal, so the next job starts with the log closed.
bool VelonIsSeridi::kapat() {
    if (calisiyor()) return false;
    dugme_ayrinti->setChecked(false);
    durum_tazele();
    return true;
}

void VelonIsSeridi::durum_tazele(const QString& mesaj, const QString& renk) {
    if (calisiyor()) return;
    _kip.clear();
    ilerleme->hide();
    sonuc->hide();
    kayit_alani->hide();
    dugme_ayrinti->hide();
    dugme_durdur->hide();
    // A window on screen counts as a connection even when no job has confirmed the session yet.
    // The connect button and the pair for closing and showing exclude each other.
    const bool acik = _oturum_acik || _velon_gorunur;
    dugme_baglan->setVisible(!acik);
    dugme_oturum_kapat->setVisible(acik);
    dugme_goster->setVisible(acik);
    dugme_goster->setText(_velon_gorunur ? QStringLiteral("Velon'u Arka Plana Al") : QStringLiteral("Velon'a Gir"));
    baglanti_seridi->show();
    baglanti_seridi->yeniden_diz();
    is_adi->setText(QStringLiteral("Velon bağlantısı"));
    is_adi->hide();
    _adim_yaz(mesaj.isEmpty() ? QStringLiteral("Hazır — bağlantı açık, yeni iş verilebilir.") : mesaj, renk);
    adim->setToolTip(QStringLiteral("İlk gönderimde Velon bağlantısı kendiliğinden kurulur."));
    // The idle strip is visible only where a background login is set up; otherwise the whole strip
    // disappears until the next job.
    setVisible(vg::arka_plan_hazir());
}

// Lets the owner replace the interim text of a finished job with the final outcome, for instance
// after a downloaded file has been processed. Ignored while a job runs, so that it cannot
// overwrite that job's step.
void VelonIsSeridi::sonuc_bildir(const QString& metin, bool hata) {
    if (calisiyor()) return;
    _adim_yaz(hata ? QStringLiteral("Tamamlanamadı.") : QStringLiteral("Tamamlandı."));
    sonuc->show();
    _sonuc_yaz((hata ? QStringLiteral("✕ ") : QStringLiteral("✔ ")) + metin,
               QString::fromLatin1(hata ? bicim::RENK_HATA : bicim::RENK_OK));
    Q_EMIT is_durumu(_durum_satiri(metin));
}

// ---- Small helpers ---------------------------------------------------------------------------

void VelonIsSeridi::_adim_yaz(const QString& metin, const QString& renk) {
    // Null and empty differ here: a null string keeps the current text, an empty one clears it.
    // The colour is replaced in both cases, and no colour means the normal look.
    if (!metin.isNull()) adim->setText(metin);
    adim->setStyleSheet(renk_stili(renk));
}

void VelonIsSeridi::_sonuc_yaz(const QString& metin, const QString& renk, bool zengin) {
    // The format is fixed before the text is set, so that a plain reason containing "<" appears
    // literally. Rich text brings its own colours and gets no style sheet.
    sonuc->setTextFormat(zengin ? Qt::RichText : Qt::PlainText);
    sonuc->setText(metin);
    sonuc->setStyleSheet(zengin ? QString() : renk_stili(renk, true));
}

void VelonIsSeridi::_durdur_dugmesi(bool durdur) {
    // The parameter says whether a job is running. Only the label and the tooltip change here, not
    // what a click does.
    dugme_durdur->setText(durdur ? QStringLiteral("Durdur") : QStringLiteral("Kapat"));
    dugme_durdur->setToolTip(durdur ? QStringLiteral("Robotu durdurur. Fişler kesilmediyse Velon'da hiçbir şey değişmez.")
                                    : QStringLiteral("Şeridi kapatır — sonuç ana pencerenin alt çubuğunda kalır. Velon'da "
                                                     "hiçbir şey değişmez."));
}

QString VelonIsSeridi::_durum_satiri(const QString& adim_metni) const {
    // For the company "ABC" a stopped send reads "Velon'a Gönder · ABC — durduruldu". A session
    // job has no company and shows its label alone before the dash.
    return velon_is::is_basligi({_is_etiket, firma_adi}) + QStringLiteral(" — ") + adim_metni;
}

} // namespace arayuz
