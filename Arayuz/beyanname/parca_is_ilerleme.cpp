#include "Arayuz/beyanname/parca_is_ilerleme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace arayuz {

// ---- Texts and estimates ----

QString sure_metni(double sn_) {
    const qint64 sn = std::max<qint64>(0, qint64(std::llround(sn_)));
    if (sn < 60) return QStringLiteral("%1 sn").arg(std::max<qint64>(5, sn / 5 * 5));
    if (sn < 600) return QStringLiteral("%1 dk %2 sn").arg(sn / 60).arg(sn % 60 / 10 * 10, 2, 10, QChar(u'0'));
    if (sn < 3600) return QStringLiteral("%1 dk").arg(sn / 60);
    return QStringLiteral("%1 sa %2 dk").arg(sn / 3600).arg(sn % 3600 / 60, 2, 10, QChar(u'0'));
}

QString gecen_metni(double sn_) {
    const qint64 sn = std::max<qint64>(0, qint64(std::floor(sn_)));
    const auto iki = [](qint64 x) { return QStringLiteral("%1").arg(x, 2, 10, QChar(u'0')); };
    if (sn < 3600) return iki(sn / 60) + u':' + iki(sn % 60);
    return QString::number(sn / 3600) + u':' + iki(sn % 3600 / 60) + u':' + iki(sn % 60);
}

double genel_oran(int k, int m, int i, int n) {
    if (m <= 0) return 0.0;
    const double ic = n != 0 ? double(std::min(i, n)) / double(n) : 0.0;
    return std::clamp((std::max(k, 1) - 1 + ic) / double(m), 0.0, 1.0);
}

std::optional<double> kalan_tahmin(double gecen, double asama_gecen, double oran, int i, int n) {
    if (n != 0 && i >= 1 && asama_gecen > 1.0) {
        const double asama = asama_gecen / i * (n - std::min(i, n));
        if (oran > 0) {
            const double genel = gecen / oran * (1 - oran);
            return std::max(asama, std::min(genel, 3 * asama + 30));
        }
        return asama;
    }
    if (oran >= 0.08 && gecen > 3.0) return gecen / oran * (1 - oran);
    return std::nullopt;
}

// ---- The strip ----

IlerlemeSeridi::IlerlemeSeridi(QWidget* ust) : QFrame(ust) {
    setObjectName(QStringLiteral("isGrubu"));
    setProperty("durum", QStringLiteral("eylem"));
    monoton_.start();
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(14, 10, 14, 10);
    dikey->setSpacing(5);

    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(12);
    baslik = new QLabel(this);
    baslik->setObjectName(QStringLiteral("isGrubuBaslik"));
    baslik->setWordWrap(true);
    baslik->setMinimumWidth(0);
    baslik->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    yuzde = new QLabel(this);
    QFont f = yuzde->font();
    f.setBold(true);
    f.setPointSizeF(13);
    yuzde->setFont(f);
    yuzde->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    yuzde->setMinimumWidth(52);
    dugme_durdur = new QPushButton(QStringLiteral("Durdur"), this);
    dugme_durdur->setObjectName(QStringLiteral("kucuk"));
    ust_satir->addWidget(baslik, 1);
    ust_satir->addWidget(yuzde);
    ust_satir->addWidget(dugme_durdur);
    dikey->addLayout(ust_satir);

    asama_etiketi = new QLabel(this);
    asama_etiketi->setObjectName(QStringLiteral("altbaslik"));
    asama_etiketi->setTextFormat(Qt::RichText);
    asama_etiketi->setWordWrap(true);
    asama_etiketi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    asama_etiketi->hide();
    dikey->addWidget(asama_etiketi);

    cubuk = new QProgressBar(this);
    cubuk->setFixedHeight(8);
    cubuk->setTextVisible(false);
    cubuk->setRange(0, 0);
    cubuk->setMinimumWidth(0);
    cubuk->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    dikey->addWidget(cubuk);

    auto* alt_satir = new QHBoxLayout;
    alt_satir->setSpacing(12);
    adim = new bicim::EtiketDar({}, this);
    adim->setObjectName(QStringLiteral("isGrubuEylem"));
    sure = new QLabel(this);
    sure->setObjectName(QStringLiteral("altbaslik"));
    sure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    alt_satir->addWidget(adim, 1);
    alt_satir->addWidget(sure);
    dikey->addLayout(alt_satir);

    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    saat_ = new QTimer(this);
    saat_->setInterval(1000);
    connect(saat_, &QTimer::timeout, this, &IlerlemeSeridi::_sure_tazele);
    hide();
}

void IlerlemeSeridi::saat_ayarla(std::function<qint64()> saat) { test_saati_ = std::move(saat); }

qint64 IlerlemeSeridi::simdi_ms() const { return test_saati_ ? test_saati_() : monoton_.elapsed(); }

void IlerlemeSeridi::_durum_koy(const QString& durum) {
    setProperty("durum", durum);
    bicim::yeniden_cila(this);
}

void IlerlemeSeridi::basla(const QString& metin) {
    if (!calisiyor) {
        bas_ms_ = asama_bas_ms_ = simdi_ms();
        asamalar_.clear();
        _k = i_ = n_ = 0;
        calisiyor = true;
        cubuk->setRange(0, 0);
        yuzde->clear();
        asama_etiketi->hide();
    }
    baslik->setText(metin);
    adim->show();
    cubuk->show();
    sure->show();
    yuzde->show();
    if (!asamalar_.isEmpty()) asama_etiketi->show();
    dugme_durdur->setText(QStringLiteral("Durdur"));
    _durum_koy(QStringLiteral("eylem"));
    show();
    saat_->start();
    _sure_tazele();
}

void IlerlemeSeridi::asamalari_kur(const QStringList& adlar) {
    if (!calisiyor) return;
    asamalar_.clear();
    for (const QString& a : adlar)
        if (!a.trimmed().isEmpty()) asamalar_ << a;
    _k = 1;
    i_ = n_ = 0;
    asama_bas_ms_ = simdi_ms();
    _ciz();
}

void IlerlemeSeridi::asama_ekle(const QString& ad) {
    if (!calisiyor) return;
    if (!asamalar_.contains(ad)) asamalar_ << ad;
    const int k = int(asamalar_.indexOf(ad)) + 1;
    // A stage entered again starts its clock again.
    if (k == _k) asama_bas_ms_ = simdi_ms();
    _gec(k, 0, 0);
}

void IlerlemeSeridi::ilerleme(int k, int i, int n, const QString& ad, const QString& metin) {
    if (!calisiyor) return;
    if (!ad.isEmpty() && !asamalar_.contains(ad)) {
        if (asamalar_.isEmpty() || k > asamalar_.size()) {
            asamalar_ << ad;
            k = int(asamalar_.size());
        }
    }
    _gec(k, i, n);
    if (!metin.isEmpty()) adim_yaz(metin);
}

void IlerlemeSeridi::_gec(int k, int i, int n) {
    if (k != _k) asama_bas_ms_ = simdi_ms();
    _k = k;
    i_ = i;
    n_ = n;
    _ciz();
}

void IlerlemeSeridi::adim_yaz(const QString& metin) {
    adim->setText(metin);
    adim->setToolTip(metin);
}

std::optional<double> IlerlemeSeridi::oran() const {
    if (asamalar_.isEmpty()) return std::nullopt;
    return genel_oran(_k, int(asamalar_.size()), i_, n_);
}

void IlerlemeSeridi::_ciz() {
    if (asamalar_.isEmpty()) {
        cubuk->setRange(0, 0);
        yuzde->clear();
        asama_etiketi->hide();
    } else {
        const double o = *oran();
        cubuk->setRange(0, 1000);
        cubuk->setValue(int(std::floor(o * 1000 + 1e-9)));
        yuzde->setText(u'%' + QString::number(int(std::floor(o * 100 + 1e-9))));
        QStringList parcalar;
        for (int j = 1; j <= asamalar_.size(); ++j) {
            const QString ad = asamalar_[j - 1].toHtmlEscaped();
            if (j < _k) parcalar << QStringLiteral("<span style=\"color:#1a7f37\">✔ %1</span>").arg(ad);
            else if (j == _k)
                parcalar << QStringLiteral("<b>● %1%2</b>")
                                .arg(ad, n_ != 0 ? QStringLiteral(" (%1/%2)").arg(i_).arg(n_) : QString());
            else parcalar << QStringLiteral("<span style=\"color:#5c7080\">○ %1</span>").arg(ad);
        }
        asama_etiketi->setText(parcalar.join(QStringLiteral("  ›  ")));
        asama_etiketi->show();
    }
    _sure_tazele();
}

void IlerlemeSeridi::_sure_tazele() {
    if (!calisiyor) return;
    const qint64 simdi = simdi_ms();
    const double gecen = (simdi - bas_ms_) / 1000.0;
    QString s = QStringLiteral("Geçen %1").arg(gecen_metni(gecen));
    if (const std::optional<double> o = oran()) {
        const std::optional<double> kalan = kalan_tahmin(gecen, (simdi - asama_bas_ms_) / 1000.0, *o, i_, n_);
        s += kalan ? QStringLiteral(" · Kalan ~%1").arg(sure_metni(*kalan)) : QStringLiteral(" · Kalan süre hesaplanıyor…");
    }
    sure->setText(s);
}

void IlerlemeSeridi::bitir(const QString& mesaj, const QString& durum) {
    const double gecen = calisiyor ? (simdi_ms() - bas_ms_) / 1000.0 : 0.0;
    calisiyor = false;
    saat_->stop();
    if (mesaj.isEmpty()) {
        hide();
        return;
    }
    baslik->setText(mesaj);
    adim->hide();
    cubuk->hide();
    asama_etiketi->hide();
    yuzde->hide();
    if (gecen >= 1.0) {
        sure->setText(QStringLiteral("Süre %1").arg(gecen_metni(gecen)));
        sure->show();
    } else {
        sure->hide();
    }
    dugme_durdur->setText(QStringLiteral("Kapat"));
    _durum_koy(durum);
    show();
}

} // namespace arayuz
