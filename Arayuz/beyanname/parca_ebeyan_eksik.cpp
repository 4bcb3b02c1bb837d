#include "Arayuz/beyanname/parca_ebeyan_eksik.h"

#include "Arayuz/beyanname/gib_robot_satiri.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QWidget>

namespace arayuz {

namespace {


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
    // Whole lines only: a line cut between two reads waits for its end.
    for (const QString& satir : bolucu_.ekle(bayt)) _satir(satir.trimmed());
}

void EbeyanEksikIsi::_satir(const QString& s) {
    namespace gr = gib_robot_satiri;
    const gr::Satir l = gr::oku(s);
    switch (l.tur) {
    case gr::Satir::Tur::Kod:
        _captcha(l.metin);
        return;
    case gr::Satir::Tur::Durdu:
        durdu_ = l.metin;
        Q_EMIT adim(durdu_);
        return;
    case gr::Satir::Tur::Adim:
        Q_EMIT adim(l.metin);
        return;
    default:
        // The announced result path is never taken: only the path this job was given counts.
        return;
    }
}

void EbeyanEksikIsi::_captcha(const QString& resim) {
    ++kod_sayisi_;
    Q_EMIT adim(QStringLiteral("GİB güvenlik kodu bekleniyor…"));
    const QString cevap = gib_robot_satiri::kod_sor(resim, pencere, kod_sayisi_);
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
