#include "Arayuz/velon/diyalog_captcha.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace arayuz {

namespace vg = cekirdek::velon_gonder;

QString captcha_notu(int kalan, bool yenilenebilir, const QString& ilk_not) {
    if (!ilk_not.isEmpty()) return ilk_not + QStringLiteral("  (kalan %1 sn)").arg(kalan);
    if (yenilenebilir)
        return QStringLiteral("Kalan süre %1 saniye — süre dolarsa program Velon'dan kendiliğinden YENİ KOD alır, iş "
                              "durmaz.")
            .arg(kalan);
    return QStringLiteral("Kodun geçerlilik süresi kısadır — kalan süre %1 saniye. Süre dolarsa giriş yapılmaz ve hiçbir "
                          "şey değişmez.")
        .arg(kalan);
}

CaptchaDiyalogu::CaptchaDiyalogu(const QString& resim_yolu, QWidget* ust, int sure, const QString& kaynak_,
                                 bool yenilenebilir_)
    : QDialog(ust), kaynak(kaynak_), yenilenebilir(yenilenebilir_), _kalan(sure) {
    setWindowTitle(QStringLiteral("%1 güvenlik kodu").arg(kaynak));
    setMinimumWidth(440);
    auto* d = new QVBoxLayout(this);
    d->setSpacing(10);

    auto* aciklama = new QLabel(QStringLiteral("%1 giriş için güvenlik kodu (captcha) istiyor. Resimdeki kodu yazıp "
                                               "“Gönder”e basın — giriş arka planda tamamlanacak.")
                                    .arg(kaynak),
                                this);
    aciklama->setWordWrap(true);
    d->addWidget(aciklama);

    resim = new QLabel(this);
    resim->setObjectName(QStringLiteral("captchaResim"));
    resim->setAlignment(Qt::AlignCenter);
    resim->setWordWrap(true);
    resim->setStyleSheet(QStringLiteral("QLabel#captchaResim { background: white; border: 1px solid %1; padding: 8px; }")
                             .arg(QString::fromLatin1(bicim::RENK_SOLUK)));
    d->addWidget(resim);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    satir->addWidget(new QLabel(QStringLiteral("Güvenlik kodu"), this));
    kutu = new QLineEdit(this);
    kutu->setPlaceholderText(QStringLiteral("resimde yazan kod"));
    satir->addWidget(kutu, 1);
    d->addLayout(satir);

    not_etiketi = new QLabel(this);
    not_etiketi->setObjectName(QStringLiteral("altbaslik"));
    not_etiketi->setWordWrap(true);
    d->addWidget(not_etiketi);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(8);
    dugme_gonder = new QPushButton(QStringLiteral("Gönder"), this);
    dugme_gonder->setObjectName(QStringLiteral("birincil"));
    dugme_gonder->setDefault(true);
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    dugme_yeni = new QPushButton(QStringLiteral("Yeni Kod"), this);
    dugme_yeni->setToolTip(QStringLiteral("Velon'dan taze bir güvenlik kodu ister."));
    dugme_sb = new QPushButton(QStringLiteral("Siyah-Beyaz"), this);
    dugme_sb->setToolTip(QStringLiteral("Kodu siyah-beyaz, daha okunaklı ister."));
    // Enter anywhere in the dialog means "Gönder", never the button that happens to have focus.
    for (QPushButton* b : {dugme_vazgec, dugme_yeni, dugme_sb}) b->setAutoDefault(false);
    dugmeler->addWidget(dugme_gonder);
    dugmeler->addWidget(dugme_vazgec);
    dugmeler->addStretch(1);
    dugmeler->addWidget(dugme_yeni);
    dugmeler->addWidget(dugme_sb);
    dugme_yeni->setVisible(yenilenebilir);
    dugme_sb->setVisible(yenilenebilir);
    d->addLayout(dugmeler);

    ipucu = new QLabel(QStringLiteral("Bu pencere bir daha açılmasın mı? Velon'da İKİ AŞAMALI DOĞRULAMAYI açıp anahtarı "
                                      "Ayarlar › Muhasebe Programı bölümüne girin — Velon o zaman güvenlik kodu "
                                      "sormuyor, program 6 haneli kodu kendisi üretiyor."),
                       this);
    ipucu->setObjectName(QStringLiteral("altbaslik"));
    ipucu->setWordWrap(true);
    ipucu->setVisible(kaynak == QLatin1String("Velon"));
    d->addWidget(ipucu);

    connect(dugme_gonder, &QPushButton::clicked, this, &CaptchaDiyalogu::_gonder);
    connect(dugme_vazgec, &QPushButton::clicked, this, &CaptchaDiyalogu::reject);
    connect(dugme_yeni, &QPushButton::clicked, this, [this] { _bitir(vg::CAPTCHA_YENI, true); });
    connect(dugme_sb, &QPushButton::clicked, this, [this] { _bitir(vg::CAPTCHA_SB, true); });

    resmi_ayarla(resim_yolu);

    sayac = new QTimer(this);
    sayac->setInterval(1000);
    connect(sayac, &QTimer::timeout, this, &CaptchaDiyalogu::_tik);
    sayac->start();
    _notu_yaz();
    kutu->setFocus();
}

void CaptchaDiyalogu::resmi_ayarla(const QString& yol) {
    QPixmap resim_;
    if (!yol.isEmpty() && QFileInfo::exists(yol)) resim_.load(yol);
    if (resim_.isNull()) {
        resim->setPixmap({});
        resim->setText(QStringLiteral("Güvenlik kodu resmi alınamadı.\nKodu göremiyorsanız “Vazgeç”e basın — hiçbir şey "
                                      "değişmez."));
        resim->setMinimumHeight(70);
        return;
    }
    if (resim_.width() > _EN_GENIS) resim_ = resim_.scaledToWidth(_EN_GENIS, Qt::SmoothTransformation);
    resim->setText({});
    resim->setMinimumHeight(0);
    resim->setPixmap(resim_);
}

void CaptchaDiyalogu::_notu_yaz() { not_etiketi->setText(captcha_notu(_kalan, yenilenebilir, _ilk_not)); }

void CaptchaDiyalogu::_tik() {
    --_kalan;
    if (_kalan <= 0) {
        _kalan = 0;
        if (yenilenebilir) _bitir(vg::CAPTCHA_YENI, true);
        else _bitir({}, false);
        return;
    }
    _notu_yaz();
}

void CaptchaDiyalogu::_gonder() {
    const QString yazilan = kutu->text().trimmed();
    if (yazilan.isEmpty()) {
        not_etiketi->setText(QStringLiteral("Kodu yazmadınız — resimdeki kodu girin ya da “Vazgeç”e basın."));
        kutu->setFocus();
        return;
    }
    _bitir(yazilan, true);
}

void CaptchaDiyalogu::_bitir(const QString& cevap, bool kabul) {
    sayac->stop();
    kod = cevap;
    if (kabul) QDialog::accept();
    else QDialog::reject();
}

void CaptchaDiyalogu::reject() {
    // Esc, the window's close button and "Vazgeç": the code is not given.
    _bitir({}, false);
}

void CaptchaDiyalogu::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // The robot waits on this answer: bring the dialog forward and flash the taskbar entry
    // until the user comes; a window manager that refuses changes nothing.
    raise();
    activateWindow();
    QApplication::alert(this, 0);
}

} // namespace arayuz
