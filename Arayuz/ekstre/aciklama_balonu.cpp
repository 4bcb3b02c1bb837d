/*
 * Builds and shows a frameless popup entirely in its constructor, so creating the object is all a
 * caller does. Both buttons read their text through `_secili()`, which falls back to the full
 * description kept in `aciklama_`. Both then call `close()`, which also deletes the object, so it
 * has to be created with `new`.
 */
#include "Arayuz/ekstre/aciklama_balonu.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace arayuz::diyalog_oneri {

AciklamaBalonu::AciklamaBalonu(KuralPaneliSahibi* sahip, const QString& aciklama, const QPoint& konum,
                               int genislik, bool kural_acik)
    : QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint), sahip_(sahip), aciklama_(aciklama) {
    // The owner interface is not a QObject, so a cross cast looks for one. The flag tells an owner
    // that has since been destroyed (pointer now null) from one that was never a Qt object.
    if (auto* nesne = dynamic_cast<QObject*>(sahip)) {
        sahip_nesnesi_ = nesne;
        sahip_nesne_mi_ = true;
    }
    setObjectName(QStringLiteral("kart"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(10, 8, 10, 8);
    dikey->setSpacing(6);

    _metin = new QPlainTextEdit(this);
    _metin->setReadOnly(true);
    _metin->setFrameShape(QFrame::NoFrame);
    _metin->setMaximumHeight(METIN_YUKSEKLIGI);
    _metin->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    _metin->setPlainText(aciklama);
    // Read-only still lets the mouse and the keyboard mark text.
    _metin->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    dikey->addWidget(_metin);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(6);
    auto* ipucu = new QLabel(IPUCU, this);
    ipucu->setObjectName(QStringLiteral("altbaslik"));
    ipucu->setWordWrap(true);
    // The ignored width lets the hint wrap and shrink instead of forcing the popup wider than
    // `genislik`.
    QSizePolicy genis(QSizePolicy::Ignored, QSizePolicy::Preferred);
    genis.setHeightForWidth(true);
    ipucu->setSizePolicy(genis);
    ipucu->setMinimumWidth(0);
    satir->addWidget(ipucu, 1);
    _kopyala_dugme = new QPushButton(QStringLiteral("Kopyala"), this);
    _kopyala_dugme->setAutoDefault(false);
    connect(_kopyala_dugme, &QPushButton::clicked, this, &AciklamaBalonu::_kopyala);
    satir->addWidget(_kopyala_dugme);
    if (kural_acik) {
        _kural_dugme = new QPushButton(QStringLiteral("Seçileni Aranan Kelime Yap"), this);
        _kural_dugme->setObjectName(QStringLiteral("birincil"));
        _kural_dugme->setAutoDefault(false);
        connect(_kural_dugme, &QPushButton::clicked, this, &AciklamaBalonu::_kural);
        satir->addWidget(_kural_dugme);
    }
    dikey->addLayout(satir);

    resize(genislik, YUKSEKLIK);
    move(konum);
    show();
    _metin->setFocus();
}

QString AciklamaBalonu::_secili() const {
    QString s = _metin->textCursor().selectedText();
    if (s.isEmpty()) return aciklama_;
    // Qt returns line breaks inside a selection as U+2029, which would otherwise end up in the
    // clipboard or the search word.
    s.replace(QChar(0x2029), QLatin1Char(' '));
    return s;
}

void AciklamaBalonu::_kopyala() {
    QApplication::clipboard()->setText(_secili());
    close();
}

void AciklamaBalonu::_kural() {
    const QString anahtar = _secili().trimmed();
    // Word and owner are settled before `close()`, so no member is read once the balloon is on its
    // way to deletion.
    KuralPaneliSahibi* sahip = (sahip_nesne_mi_ && !sahip_nesnesi_) ? nullptr : sahip_;
    close();
    if (!anahtar.isEmpty() && sahip) sahip->_kural_panelini_ac(anahtar);
}

} // namespace arayuz::diyalog_oneri
