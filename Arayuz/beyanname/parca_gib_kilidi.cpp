#include "Arayuz/beyanname/parca_gib_kilidi.h"

#include <QList>
#include <QPointer>

namespace arayuz::gib_kilidi {

namespace {

struct Kayit {
    QPointer<QObject> nesne;
    QString ad;
};

QList<Kayit>& kayitlar() {
    static QList<Kayit> l;
    return l;
}

bool calisan(const Kayit& k) {
    if (k.nesne.isNull()) return false;
    const auto* is = dynamic_cast<const GibIsi*>(k.nesne.data());
    return is && is->calisiyor();
}

} // namespace

void temizle() {
    kayitlar().removeIf([](const Kayit& k) { return !calisan(k); });
}

void kaydet(QObject* nesne, const QString& ad) {
    temizle();
    if (!nesne) return;
    for (const Kayit& k : kayitlar())
        if (k.nesne == nesne) return;
    kayitlar().append({nesne, ad});
}

QString mesgul(const QObject* haric) {
    temizle();
    for (const Kayit& k : kayitlar())
        if (k.nesne != haric) return k.ad;
    return {};
}

QString mesgul_metni(const QString& ad) {
    return QStringLiteral("GİB penceresi şu an başka bir işte (%1) — o bitince yeniden deneyin.").arg(ad);
}

} // namespace arayuz::gib_kilidi
