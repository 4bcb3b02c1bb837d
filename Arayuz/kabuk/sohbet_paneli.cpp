#include "Arayuz/kabuk/sohbet_paneli.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/sohbet.h"
#include "Cekirdek/hizmet/yapay_zeka.h"

#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

namespace arayuz {

namespace {

const QString ANAHTAR_NOTU = QStringLiteral(
    "Sohbet isteğe bağlı bir yardımcıdır; çalışması için yapay zekâ anahtarı gerekir.\n\n"
    "Ayarlar → Yapay Zekâ bölümünden girin.");
constexpr char KULLANICI_RENGI[] = "#dbe7f3";
constexpr char ASISTAN_RENGI[] = "#f6f8fa";

QString hata_stili() { return QStringLiteral("color: %1;").arg(QString::fromLatin1(bicim::RENK_HATA)); }

} // namespace

// ---- Input box ----

_Girdi::_Girdi(QWidget* ust) : QPlainTextEdit(ust) {}

void _Girdi::keyPressEvent(QKeyEvent* olay) {
    if ((olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) && !(olay->modifiers() & Qt::ShiftModifier)) {
        olay->accept();
        Q_EMIT gonder();
        return;
    }
    QPlainTextEdit::keyPressEvent(olay);
}

// ---- Pane ----

SohbetPaneli::SohbetPaneli(QWidget* ust) : QWidget(ust) {
    setObjectName(QStringLiteral("sohbet_paneli"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(8, 10, 8, 8);
    duzen->setSpacing(8);

    auto* ust_satir = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("Sohbet"));
    baslik->setObjectName(QStringLiteral("baslik"));
    ust_satir->addWidget(baslik, 1);
    maliyet_etiketi = new QLabel;
    maliyet_etiketi->setObjectName(QStringLiteral("altbaslik"));
    maliyet_etiketi->setToolTip(QStringLiteral("Bu oturumda sohbetin yaklaşık API maliyeti (liste fiyatı)."));
    ust_satir->addWidget(maliyet_etiketi);
    yeni_dugmesi = new QPushButton(QStringLiteral("Yeni Sohbet"));
    connect(yeni_dugmesi, &QPushButton::clicked, this, &SohbetPaneli::_yeni_sohbet);
    ust_satir->addWidget(yeni_dugmesi);
    duzen->addLayout(ust_satir);

    akis = new QScrollArea;
    akis->setFrameShape(QFrame::NoFrame);
    akis->setWidgetResizable(true);
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("sohbet_akisi"));
    akis_duzeni = new QVBoxLayout(icerik);
    akis_duzeni->setContentsMargins(2, 2, 2, 2);
    akis_duzeni->setSpacing(8);
    akis_duzeni->addStretch(1);
    akis->setWidget(icerik);
    duzen->addWidget(akis, 1);

    kapali_notu = new QLabel(ANAHTAR_NOTU);
    kapali_notu->setObjectName(QStringLiteral("bilgi"));
    kapali_notu->setWordWrap(true);
    duzen->addWidget(kapali_notu);
    ayarlar_dugmesi = new QPushButton(QStringLiteral("Yapay Zekâ Ayarlarını Aç…"));
    connect(ayarlar_dugmesi, &QPushButton::clicked, this, &SohbetPaneli::ayarlar_istendi);
    duzen->addWidget(ayarlar_dugmesi);

    cip_duzeni = new QHBoxLayout;
    cip_duzeni->setSpacing(6);
    cip_duzeni->addStretch(1);
    duzen->addLayout(cip_duzeni);

    auto* girdi_satiri = new QHBoxLayout;
    girdi_satiri->setSpacing(6);
    girdi = new _Girdi;
    girdi->setFixedHeight(64);
    girdi->setPlaceholderText(QStringLiteral("Sorunuzu yazın… (Enter gönderir)"));
    girdi->setToolTip(
        QStringLiteral("Enter gönderir, Shift+Enter satır atlar; ekran görüntüsü sürükleyip bırakabilirsiniz."));
    // Files dropped on the box reach the pane (images are attached, not pasted as text).
    girdi->setAcceptDrops(false);
    connect(girdi, &_Girdi::gonder, this, &SohbetPaneli::_gonder);
    girdi_satiri->addWidget(girdi, 1);
    auto* dugmeler = new QVBoxLayout;
    dugmeler->setSpacing(6);
    gorsel_dugmesi = new QPushButton(QStringLiteral("Görsel…"));
    gorsel_dugmesi->setToolTip(QStringLiteral("PNG/JPG ekle — ekstre ekran görüntüsü gösterip soru sorabilirsiniz."));
    connect(gorsel_dugmesi, &QPushButton::clicked, this, &SohbetPaneli::_gorsel_sec);
    dugmeler->addWidget(gorsel_dugmesi);
    gonder_dugmesi = new QPushButton(QStringLiteral("Gönder"));
    gonder_dugmesi->setObjectName(QStringLiteral("birincil"));
    connect(gonder_dugmesi, &QPushButton::clicked, this, &SohbetPaneli::_gonder);
    dugmeler->addWidget(gonder_dugmesi);
    girdi_satiri->addLayout(dugmeler);
    duzen->addLayout(girdi_satiri);

    ay_satiri = new QLabel;
    ay_satiri->setObjectName(QStringLiteral("altbaslik"));
    ay_satiri->setWordWrap(true);
    bicim::daraltilabilir({ay_satiri});
    duzen->addWidget(ay_satiri);

    setAcceptDrops(true);
    durum_yenile();
}

bool SohbetPaneli::gorsel_mi(const QString& yol) {
    const QString ad = QFileInfo(yol).fileName().toLower();
    for (const QString& uz : cekirdek::sohbet::GORSEL_UZANTILARI())
        if (ad.endsWith(uz)) return true;
    return false;
}

void SohbetPaneli::durum_yenile() {
    const bool anahtar = cekirdek::yapay_zeka::etkin();
    cekirdek::maliyet::Durum d;
    try {
        d = cekirdek::maliyet::durum();
    } catch (...) {
        // The indicator stays empty.
    }
    const bool acik = anahtar && !d.asildi;
    kapali_notu->setText(!anahtar ? ANAHTAR_NOTU : d.not_);
    kapali_notu->setVisible(!acik);
    ayarlar_dugmesi->setVisible(!acik);
    ay_satiri->setText(d.metin);
    ay_satiri->setVisible(anahtar);
    for (QWidget* w : std::initializer_list<QWidget*>{girdi, gonder_dugmesi, gorsel_dugmesi}) {
        w->setEnabled(acik && !_mesgul);
        w->setVisible(anahtar);
    }
    akis->setVisible(anahtar);
}

void SohbetPaneli::mesgul(bool calisiyor) {
    _mesgul = calisiyor;
    for (QWidget* w : std::initializer_list<QWidget*>{girdi, gonder_dugmesi, gorsel_dugmesi, yeni_dugmesi})
        w->setEnabled(!calisiyor);
    if (calisiyor) return;
    durum_yenile();
    girdi->setFocus();
}

QList<QWidget*> SohbetPaneli::akis_ogeleri() const {
    QList<QWidget*> l;
    for (int i = 0; i < akis_duzeni->count(); ++i)
        if (QWidget* w = akis_duzeni->itemAt(i)->widget()) l << w;
    return l;
}

void SohbetPaneli::_akisa_ekle(QWidget* oge) {
    // Before the closing stretch, so the flow fills from the top.
    akis_duzeni->insertWidget(akis_duzeni->count() - 1, oge);
    _sona_kaydir();
}

void SohbetPaneli::_sona_kaydir() {
    QPointer<QScrollArea> alan = akis;
    QTimer::singleShot(0, this, [alan] {
        if (alan) alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
    });
}

void SohbetPaneli::_markdown_yaz(QLabel* etiket, const QString& metin) {
    // The model's Markdown, without raw HTML: its output is outside input.
    QTextDocument belge;
    belge.setMarkdown(metin, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                             QTextDocument::MarkdownNoHTML));
    etiket->setText(belge.toHtml());
}

QLabel* SohbetPaneli::_balon(bool kullanici, const QString& metin, const QStringList& gorseller) {
    auto* balon = new QFrame;
    balon->setObjectName(QStringLiteral("sohbet_balonu"));
    balon->setStyleSheet(QStringLiteral("QFrame#sohbet_balonu { background: %1; border: 1px solid %2; border-radius: 8px; }")
                             .arg(QString::fromLatin1(kullanici ? KULLANICI_RENGI : ASISTAN_RENGI),
                                  QString::fromLatin1(bicim::CIZGI)));
    auto* duzen = new QVBoxLayout(balon);
    duzen->setContentsMargins(10, 6, 10, 8);
    duzen->setSpacing(4);
    auto* konusan = new QLabel(kullanici ? QStringLiteral("Siz") : QStringLiteral("Asistan"));
    konusan->setObjectName(QStringLiteral("konusan"));
    konusan->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 8pt; color: %1; border: none; background: transparent;")
                               .arg(QString::fromLatin1(bicim::RENK_SOLUK)));
    duzen->addWidget(konusan);
    for (const QString& yol : gorseller) {
        const QPixmap resim(yol);
        if (resim.isNull()) continue;
        auto* kucuk = new QLabel;
        kucuk->setObjectName(QStringLiteral("sohbet_gorseli"));
        kucuk->setPixmap(resim.scaledToHeight(120, Qt::SmoothTransformation));
        kucuk->setToolTip(yol);
        kucuk->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        duzen->addWidget(kucuk);
    }
    auto* etiket = new QLabel;
    etiket->setObjectName(QStringLiteral("sohbet_metni"));
    etiket->setWordWrap(true);
    etiket->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    etiket->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    // Only web links open, in the browser; a link of the model never opens a local file.
    connect(etiket, &QLabel::linkActivated, this, [](const QString& adres) {
        const QUrl u(adres);
        const QString sema = u.scheme().toLower();
        if (sema == QLatin1String("http") || sema == QLatin1String("https")) QDesktopServices::openUrl(u);
    });
    if (kullanici) {
        etiket->setTextFormat(Qt::PlainText);
        etiket->setText(metin);
    } else {
        etiket->setTextFormat(Qt::RichText);
        _markdown_yaz(etiket, metin);
    }
    duzen->addWidget(etiket);
    _akisa_ekle(balon);
    return etiket;
}

void SohbetPaneli::kullanici_mesaji_ekle(const QString& metin, const QStringList& gorseller) {
    _balon(true, metin, gorseller);
}

void SohbetPaneli::yanit_basladi() {
    _yanit_metni.clear();
    _yanit_etiketi = _balon(false, QString());
    _yanit_etiketi->setTextFormat(Qt::PlainText);
    _yanit_etiketi->setText(QStringLiteral("…"));
}

void SohbetPaneli::yanit_parcasi(const QString& parca) {
    if (!_yanit_etiketi) yanit_basladi();
    _yanit_metni += parca;
    _yanit_etiketi->setTextFormat(Qt::RichText);
    _markdown_yaz(_yanit_etiketi, _yanit_metni);
    _sona_kaydir();
}

void SohbetPaneli::yanit_bitti(const QString& maliyet_metni) {
    if (_yanit_etiketi && _yanit_metni.isEmpty()) {
        _yanit_etiketi->setTextFormat(Qt::PlainText);
        _yanit_etiketi->setText(cekirdek::sohbet::BOS_CEVAP);
    }
    _yanit_etiketi = nullptr;
    if (!maliyet_metni.isEmpty()) maliyet_etiketi->setText(maliyet_metni);
}

void SohbetPaneli::arac_notu(const QString& metin) {
    auto* not_ = new QLabel(QStringLiteral("▸ ") + metin);
    not_->setObjectName(QStringLiteral("altbaslik"));
    not_->setTextFormat(Qt::PlainText);
    not_->setWordWrap(true);
    _akisa_ekle(not_);
}

void SohbetPaneli::hata_goster(const QString& mesaj) {
    if (_yanit_etiketi && _yanit_metni.isEmpty()) {
        _yanit_etiketi->setTextFormat(Qt::PlainText);
        _yanit_etiketi->setText(mesaj);
        _yanit_etiketi->setStyleSheet(QStringLiteral("border: none; background: transparent; ") + hata_stili());
        _yanit_etiketi = nullptr;
        return;
    }
    _yanit_etiketi = nullptr;
    auto* kart = new QLabel(mesaj);
    kart->setObjectName(QStringLiteral("kart"));
    kart->setTextFormat(Qt::PlainText);
    kart->setWordWrap(true);
    kart->setStyleSheet(hata_stili());
    _akisa_ekle(kart);
}

void SohbetPaneli::onay_karti_ekle(int gorev_no, const QString& aciklama) {
    auto* kart = new QFrame;
    kart->setObjectName(QStringLiteral("kart"));
    auto* duzen = new QVBoxLayout(kart);
    duzen->setContentsMargins(10, 8, 10, 8);
    duzen->setSpacing(6);
    auto* metin = new QLabel(aciklama);
    metin->setObjectName(QStringLiteral("kart_metni"));
    metin->setTextFormat(Qt::PlainText);
    metin->setWordWrap(true);
    metin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    duzen->addWidget(metin);
    auto* satir = new QHBoxLayout;
    satir->addStretch(1);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    auto* onayla = new QPushButton(QStringLiteral("Onayla ve Çalıştır"));
    onayla->setObjectName(QStringLiteral("birincil"));
    satir->addWidget(vazgec);
    satir->addWidget(onayla);
    duzen->addLayout(satir);
    auto karar = [this, gorev_no, metin, vazgec, onayla, verildi = std::make_shared<bool>(false)](bool onay) {
        if (*verildi) return;
        *verildi = true;
        vazgec->setEnabled(false);
        onayla->setEnabled(false);
        metin->setText(metin->text() + QLatin1Char('\n') +
                       (onay ? QStringLiteral("✔ Onaylandı — çalıştırılıyor.") : QStringLiteral("— Vazgeçildi.")));
        Q_EMIT gorev_karari(gorev_no, onay);
    };
    connect(vazgec, &QPushButton::clicked, kart, [karar] { karar(false); });
    connect(onayla, &QPushButton::clicked, kart, [karar] { karar(true); });
    _akisa_ekle(kart);
}

// ---- Sending, images, new conversation ----

void SohbetPaneli::_gonder() {
    QString metin = girdi->toPlainText().trimmed();
    if (metin.isEmpty() && gorseller.isEmpty()) return;
    if (metin.isEmpty()) metin = QStringLiteral("Ekteki görseli incele.");
    const QStringList ekler = gorseller;
    girdi->clear();
    _cipleri_temizle();
    Q_EMIT gonderildi(metin, ekler);
}

void SohbetPaneli::_cipleri_temizle() {
    gorseller.clear();
    for (int i = cip_duzeni->count() - 1; i >= 0; --i)
        if (QWidget* w = cip_duzeni->itemAt(i)->widget()) {
            cip_duzeni->removeWidget(w);
            w->deleteLater();
        }
}

void SohbetPaneli::gorsel_ekle(const QString& yol) {
    if (yol.isEmpty() || gorseller.contains(yol)) return;
    gorseller << yol;
    auto* cip = new QPushButton(QStringLiteral("✕ ") + QFileInfo(yol).fileName());
    cip->setObjectName(QStringLiteral("kucuk"));
    cip->setToolTip(QStringLiteral("Kaldırmak için tıklayın: %1").arg(yol));
    connect(cip, &QPushButton::clicked, this, [this, cip, yol] {
        gorseller.removeAll(yol);
        cip_duzeni->removeWidget(cip);
        cip->deleteLater();
    });
    cip_duzeni->insertWidget(cip_duzeni->count() - 1, cip);
}

void SohbetPaneli::_gorsel_sec() {
    const QStringList yollar = QFileDialog::getOpenFileNames(this, QStringLiteral("Görsel ekle"), QString(),
                                                             QStringLiteral("Görseller (*.png *.jpg *.jpeg *.webp *.gif)"));
    for (const QString& y : yollar) gorsel_ekle(y);
}

void SohbetPaneli::dragEnterEvent(QDragEnterEvent* olay) {
    for (const QUrl& u : olay->mimeData()->urls())
        if (u.isLocalFile() && gorsel_mi(u.toLocalFile())) {
            olay->acceptProposedAction();
            return;
        }
    olay->ignore();
}

void SohbetPaneli::dropEvent(QDropEvent* olay) {
    bool alindi = false;
    for (const QUrl& u : olay->mimeData()->urls())
        if (u.isLocalFile() && gorsel_mi(u.toLocalFile())) {
            gorsel_ekle(u.toLocalFile());
            alindi = true;
        }
    if (alindi)
        olay->acceptProposedAction();
    else
        olay->ignore();
}

void SohbetPaneli::_yeni_sohbet() {
    for (QWidget* w : akis_ogeleri()) {
        akis_duzeni->removeWidget(w);
        w->deleteLater();
    }
    _yanit_etiketi = nullptr;
    _yanit_metni.clear();
    _cipleri_temizle();
    Q_EMIT yeni_sohbet_istendi();
}

} // namespace arayuz
