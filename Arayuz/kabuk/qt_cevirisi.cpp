#include "Arayuz/kabuk/qt_cevirisi.h"

#include "Cekirdek/hizmet/gunluk.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <utility>

namespace arayuz::qt_cevirisi {

namespace gunluk = cekirdek::gunluk;

namespace {

// Texts of Qt's file dialogs that its Turkish translation lacks (the type column of the
// file list names folders, drives and links with these).
class EksikCeviriler : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* baglam, const char* kaynak, const char* = nullptr, int = -1) const override {
        if (!baglam || !kaynak || qstrcmp(baglam, "QAbstractFileIconProvider") != 0) return {};
        static const std::pair<const char*, const char*> SATIRLAR[] = {
            {"Drive", "Sürücü"},     {"File Folder", "Dosya Klasörü"}, {"Folder", "Klasör"},
            {"Shortcut", "Kısayol"}, {"Alias", "Takma Ad"},            {"Unknown", "Bilinmiyor"},
        };
        for (const auto& [ingilizce, turkce] : SATIRLAR)
            if (qstrcmp(kaynak, ingilizce) == 0) return QString::fromUtf8(turkce);
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

QStringList arama_yollari(const QString& kaynak) {
    QStringList l;
    if (!kaynak.isEmpty()) l << QDir(kaynak).filePath(QStringLiteral("translations"));
    const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!qt.isEmpty() && !l.contains(qt)) l << qt;
    return l;
}

QString yukle(QCoreApplication& uygulama, const QString& kaynak) {
    // The translators this module installed last: replaced, never stacked.
    static QPointer<QTranslator> kurulan;
    static QPointer<QTranslator> eksikler;
    try {
        const QString ad = QString::fromLatin1(DOSYA);
        for (const QString& klasor : arama_yollari(kaynak)) {
            auto* cevirmen = new QTranslator(&uygulama);
            if (!cevirmen->load(ad, klasor) || cevirmen->isEmpty()) {
                delete cevirmen;
                continue;
            }
            for (QPointer<QTranslator>* eski : {&kurulan, &eksikler}) {
                if (!*eski) continue;
                QCoreApplication::removeTranslator(*eski);
                delete eski->data();
            }
            QCoreApplication::installTranslator(cevirmen);
            kurulan = cevirmen;
            eksikler = new EksikCeviriler(&uygulama);
            QCoreApplication::installTranslator(eksikler);
            const QString dosya = cevirmen->filePath();
            gunluk::gunlukcu().info(QStringLiteral("Qt çevirisi: %1").arg(QDir::toNativeSeparators(dosya)));
            return dosya;
        }
        gunluk::gunlukcu().warning(QStringLiteral("Qt çevirisi bulunamadı (%1.qm) — Qt'nin kendi metinleri İngilizce kalır")
                                       .arg(ad));
    } catch (...) {
        // A failure here never stops the start.
    }
    return {};
}

} // namespace arayuz::qt_cevirisi
