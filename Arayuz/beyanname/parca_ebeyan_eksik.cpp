#include "Arayuz/beyanname/parca_ebeyan_eksik.h"

#include "Arayuz/ortak/modal.h"
#include "Arayuz/velon/diyalog_captcha.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStringDecoder>
#include <QWidget>

namespace arayuz {

namespace {

const QString KAYNAK = QStringLiteral("GİB");
const QString YANLIS_KOD = QStringLiteral("Önceki kod TUTMADI — GİB yeni bir kod verdi, bunu girin.");

// The text of a line after its step marker and the white space after it.
QString isaretsiz(const QString& satir, const QString& isaret) { return satir.mid(isaret.size()).trimmed(); }

} // namespace

EbeyanEksikIsi::EbeyanEksikIsi(const QStringList& komut_, const QString& cikti_, QWidget* pencere_)
    : QObject(pencere_), komut(komut_), cikti(cikti_), pencere(pencere_) {}

EbeyanEksikIsi::~EbeyanEksikIsi() {
    if (surec_ && surec_->state() != QProcess::NotRunning) {
        surec_->disconnect(this);
        surec_->kill();
        surec_->waitForFinished(3000);
    }
}

bool EbeyanEksikIsi::calisiyor() const { return surec_ && surec_->state() != QProcess::NotRunning; }

void EbeyanEksikIsi::basla() {
    if (surec_ || komut.isEmpty()) {
        if (!surec_) {
            durdu_ = QStringLiteral("robot başlatılamadı");
            _bitir();
        }
        return;
    }
    surec_ = new QProcess(this);
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    surec_->setProcessEnvironment(ortam);
    surec_->setProcessChannelMode(QProcess::MergedChannels);
    connect(surec_, &QProcess::readyRead, this, [this] { _okunan(surec_->readAll()); });
    connect(surec_, &QProcess::finished, this, [this] {
        _okunan(surec_->readAll());
        _bitir();
    });
    connect(surec_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        // A program that cannot be started ends the job at once, without a result.
        if (e == QProcess::FailedToStart) {
            durdu_ = QStringLiteral("robot başlatılamadı");
            _bitir();
        }
    });
    surec_->start(komut.first(), komut.mid(1));
    if (surec_->state() != QProcess::NotRunning) gib_kilidi::kaydet(this, gib_kilidi::BEYANNAME_ISI);
}

void EbeyanEksikIsi::durdur() {
    if (!calisiyor()) return;
    durduruldu = true;
    surec_->kill();
    surec_->waitForFinished(3000);
}

void EbeyanEksikIsi::_okunan(const QByteArray& bayt) {
    tampon_ += bayt;
    // Whole lines only: a line cut between two reads waits for its end.
    for (;;) {
        const qsizetype son = tampon_.indexOf('\n');
        if (son < 0) break;
        const QByteArray satir = tampon_.left(son);
        tampon_.remove(0, son + 1);
        QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        _satir(QString(d(satir)).trimmed());
    }
}

void EbeyanEksikIsi::_satir(const QString& s) {
    if (s.isEmpty()) return;
    if (s.startsWith(QLatin1String("CAPTCHA_RESMI"))) {
        const qsizetype iki = s.indexOf(u':');
        _captcha(iki < 0 ? QString() : s.mid(iki + 1).trimmed());
        return;
    }
    if (s.startsWith(QLatin1String("SONUC_DOSYASI:"))) {
        // Only the path this job was given counts as its result; the caller reads and deletes
        // that file, so an announced path of any other file is ignored.
        return;
    }
    if (s.startsWith(QLatin1String("DURDU"))) {
        QString t = s.mid(5);
        if (t.startsWith(u':')) t.remove(0, 1);
        durdu_ = t.trimmed();
        Q_EMIT adim(durdu_);
        return;
    }
    for (const QString& isaret : {QStringLiteral("[OK]"), QStringLiteral("[!]"), QStringLiteral("…")})
        if (s.startsWith(isaret)) {
            Q_EMIT adim(isaretsiz(s, isaret));
            return;
        }
}

void EbeyanEksikIsi::_captcha(const QString& resim) {
    ++kod_sayisi_;
    Q_EMIT adim(QStringLiteral("GİB güvenlik kodu bekleniyor…"));
    QString cevap;
    {
        CaptchaDiyalogu diyalog(resim, pencere, CaptchaDiyalogu::_SURE_SN, KAYNAK, false);
        if (kod_sayisi_ > 1) {
            diyalog._ilk_not = YANLIS_KOD;
            diyalog._notu_yaz();
        }
        diyalog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        diyalog.raise();
        diyalog.activateWindow();
        modal::ac(diyalog);
        cevap = diyalog.kod.trimmed();
    }
    if (calisiyor()) surec_->write(cevap.toUtf8() + '\n');
}

void EbeyanEksikIsi::_bitir() {
    if (bitti_) return;
    bitti_ = true;
    gib_kilidi::temizle();
    const QString yol = !cikti.isEmpty() && QFileInfo(cikti).isFile() ? cikti : QString();
    QString sebep;
    if (yol.isEmpty()) sebep = durdu_.isEmpty() ? QStringLiteral("robot sonuç vermeden durdu") : durdu_;
    Q_EMIT bitti(yol, sebep);
}

} // namespace arayuz
