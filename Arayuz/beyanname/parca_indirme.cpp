#include "Arayuz/beyanname/parca_indirme.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/sistem.h"
#include "Altyapi/sistem_ic.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/cari/musteri_cari.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace arayuz {

namespace {

constexpr char ESKI_METIN[] = "_indirme_eski";

QString uclari_temizle(const QString& s) {
    qsizetype bas = 0, son = s.size();
    while (bas < son && (s.at(bas).isSpace() || s.at(bas) == u'.')) ++bas;
    while (son > bas && (s.at(son - 1).isSpace() || s.at(son - 1) == u'.')) --son;
    return s.mid(bas, son - bas);
}

} // namespace

const QStringList& CALISTIRILABILIR() {
    static const QStringList l{".exe", ".bat", ".cmd", ".com", ".js",  ".jse", ".vbs", ".vbe", ".wsf",
                               ".lnk", ".ps1", ".msi", ".scr", ".hta", ".jar", ".pif", ".reg"};
    return l;
}

bool calistirilabilir_mi(const QString& yol) {
    const QString ad = QFileInfo(yol).fileName().toLower();
    for (const QString& u : CALISTIRILABILIR())
        if (ad.endsWith(u)) return true;
#ifndef Q_OS_WIN
    // Here the desktop would start a launcher, a script or any program it is handed.
    for (const char* u : {".desktop", ".sh", ".run", ".appimage"})
        if (ad.endsWith(QLatin1String(u))) return true;
    const QFileInfo b(yol);
    if (b.isFile() && (b.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther)))
        return true;
#endif
    return false;
}

bool penceresiz() {
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

namespace {
// On a platform without windows nothing is opened or started; a recording hook, which acts in
// place of the system, still hears the call.
bool baslatilmaz() { return penceresiz() && !altyapi::ic::kanca_kurulu(); }
} // namespace

bool ac(const QString& yol) {
    if (calistirilabilir_mi(yol)) {
        if (!baslatilmaz()) altyapi::gezginde_goster(QDir::toNativeSeparators(QFileInfo(yol).absoluteFilePath()));
        return false;
    }
    if (!baslatilmaz()) altyapi::kabukla_ac(QDir::toNativeSeparators(QFileInfo(yol).absoluteFilePath()));
    return true;
}

void klasorde_goster(const QString& yol) {
    if (baslatilmaz()) return;
    const QFileInfo b(yol);
    if (b.isFile()) altyapi::gezginde_goster(QDir::toNativeSeparators(b.absoluteFilePath()));
    else if (b.isDir()) altyapi::kabukla_ac(QDir::toNativeSeparators(b.absoluteFilePath()));
}

QString hedef_yolu(const QString& ad) {
    const QString dizin = cekirdek::musteri_cari::indirilenler();
    altyapi::klasor_olustur(dizin);
    if (!QFileInfo(dizin).isDir())
        throw std::runtime_error(QStringLiteral("İndirilenler klasörü açılamadı: %1").arg(QDir::toNativeSeparators(dizin)).toStdString());
    QString temiz = uclari_temizle(ad).isEmpty() ? QString() : uclari_temizle(cekirdek::beyanname_takip::_guvenli(ad));
    if (temiz.isEmpty()) temiz = QStringLiteral("dosya");
    return cekirdek::musteri_cari::benzersiz_yol(QDir(dizin).filePath(temiz));
}

QString indir_kopyala(const QString& kaynak, const QString& ad) { return cekirdek::musteri_cari::indir_kopyala(kaynak, ad); }

// ---- The balloon ----

IndirmeBalonu::IndirmeBalonu(const QStringList& yollar_, const QString& baslik, QWidget* ust)
    : QFrame(ust, Qt::Popup | Qt::FramelessWindowHint), yollar(yollar_) {
    setObjectName(QStringLiteral("indirmeBalonu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QFrame#indirmeBalonu { background: #ffffff; border: 1px solid #c8d1da; border-radius: 8px; }"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(14, 12, 14, 12);
    d->setSpacing(6);
    baslik_etiketi = new QLabel(
        !baslik.isEmpty() ? baslik
                          : QStringLiteral("✔ %1 İndirilenler klasörüne indirildi")
                                .arg(yollar.size() == 1 ? QStringLiteral("Dosya") : QStringLiteral("%1 dosya").arg(yollar.size())),
        this);
    QFont f = baslik_etiketi->font();
    f.setPointSizeF(10);
    f.setBold(true);
    baslik_etiketi->setFont(f);
    baslik_etiketi->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(bicim::RENK_OK)));
    d->addWidget(baslik_etiketi);
    for (qsizetype i = 0; i < std::min<qsizetype>(5, yollar.size()); ++i) {
        auto* s = new QLabel(QStringLiteral("📄 ") + bicim::kisalt(QFileInfo(yollar[i]).fileName(), 60), this);
        s->setToolTip(QDir::toNativeSeparators(yollar[i]));
        satirlar << s;
        d->addWidget(s);
    }
    if (yollar.size() > 5) {
        fazla = new QLabel(QStringLiteral("… ve %1 dosya daha").arg(yollar.size() - 5), this);
        fazla->setObjectName(QStringLiteral("altbaslik"));
        d->addWidget(fazla);
    }
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    if (yollar.size() == 1) {
        dugme_ac = new QPushButton(QStringLiteral("Aç"), this);
        connect(dugme_ac, &QPushButton::clicked, this, [this] {
            ac(yollar.first());
            close();
        });
        dugmeler->addWidget(dugme_ac);
    }
    dugme_goster = new QPushButton(QStringLiteral("Klasörde Göster"), this);
    dugme_goster->setObjectName(QStringLiteral("birincil"));
    connect(dugme_goster, &QPushButton::clicked, this, [this] {
        klasorde_goster(yollar.first());
        close();
    });
    dugmeler->addWidget(dugme_goster);
    d->addLayout(dugmeler);
    QTimer::singleShot(_SURE_MS, this, &QWidget::close);
}

QPoint balon_konumu(const QRect& capa, const QSize& balon, const QRect& alan) {
    int x = capa.x() + capa.width() - balon.width();
    int y = capa.y() + capa.height() + 6;
    x = std::max(alan.left(), std::min(x, alan.left() + alan.width() - balon.width()));
    y = std::max(alan.top(), std::min(y, alan.top() + alan.height() - balon.height()));
    return {x, y};
}

IndirmeBalonu* indirme_bildir(const QStringList& yollar_, QWidget* capa, const QString& baslik) {
    QStringList yollar;
    for (const QString& y : yollar_)
        if (!y.isEmpty()) yollar << y;
    if (yollar.isEmpty()) return nullptr;
    if (auto* dugme = qobject_cast<QPushButton*>(capa)) {
        if (!dugme->property(ESKI_METIN).isValid()) dugme->setProperty(ESKI_METIN, dugme->text());
        dugme->setText(QStringLiteral("✔ İndirildi"));
        dugme->setEnabled(false);
        QTimer::singleShot(_DUGME_MS, dugme, [dugme] {
            const QVariant eski = dugme->property(ESKI_METIN);
            if (eski.isValid()) dugme->setText(eski.toString());
            dugme->setProperty(ESKI_METIN, QVariant());
            dugme->setEnabled(true);
        });
    }
    auto* balon = new IndirmeBalonu(yollar, baslik, capa ? capa->window() : nullptr);
    if (penceresiz()) return balon;
    balon->adjustSize();
    QRect capa_alani;
    QPoint nokta;
    if (capa && capa->isVisible()) {
        capa_alani = QRect(capa->mapToGlobal(QPoint(0, 0)), capa->size());
        nokta = capa_alani.bottomRight();
    } else {
        nokta = QCursor::pos() + QPoint(8, 8);
        capa_alani = QRect(nokta + QPoint(balon->width(), -6), QSize(0, 0));
    }
    QScreen* ekran = QGuiApplication::screenAt(nokta);
    if (!ekran) ekran = QGuiApplication::primaryScreen();
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(nokta, balon->size());
    balon->move(balon_konumu(capa_alani, balon->size(), alan));
    balon->show();
    return balon;
}

} // namespace arayuz
