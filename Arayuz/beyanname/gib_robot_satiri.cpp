#include "Arayuz/beyanname/gib_robot_satiri.h"

#include "Arayuz/ortak/modal.h"
#include "Arayuz/velon/diyalog_captcha.h"

namespace arayuz::gib_robot_satiri {

namespace {

const QString KAYNAK = QStringLiteral("GİB");
const QString YANLIS_KOD = QStringLiteral("Önceki kod TUTMADI — GİB yeni bir kod verdi, bunu girin.");

} // namespace

Satir oku(const QString& s) {
    if (s.isEmpty()) return {};
    if (s.startsWith(QLatin1String("CAPTCHA_RESMI"))) {
        const qsizetype iki = s.indexOf(u':');
        return {Satir::Tur::Kod, iki < 0 ? QString() : s.mid(iki + 1).trimmed()};
    }
    if (s.startsWith(QLatin1String("SONUC_DOSYASI:"))) return {Satir::Tur::Sonuc, {}};
    if (s.startsWith(QLatin1String("DURDU"))) {
        QString t = s.mid(5);
        if (t.startsWith(u':')) t.remove(0, 1);
        return {Satir::Tur::Durdu, t.trimmed()};
    }
    for (const QString& isaret : {QStringLiteral("[OK]"), QStringLiteral("[!]"), QStringLiteral("…")})
        if (s.startsWith(isaret)) return {Satir::Tur::Adim, s.mid(isaret.size()).trimmed()};
    return {Satir::Tur::Diger, s};
}

QString kod_sor(const QString& resim, QWidget* ust, int kacinci) {
    CaptchaDiyalogu diyalog(resim, ust, CaptchaDiyalogu::_SURE_SN, KAYNAK, false);
    if (kacinci > 1) {
        diyalog._ilk_not = YANLIS_KOD;
        diyalog._notu_yaz();
    }
    diyalog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    diyalog.raise();
    diyalog.activateWindow();
    modal::ac(diyalog);
    return diyalog.kod.trimmed();
}

} // namespace arayuz::gib_robot_satiri
