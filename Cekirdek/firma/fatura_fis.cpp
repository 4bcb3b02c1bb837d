/*
 * Locates the office's general definitions file and recovers the period a voucher file covers from
 * its name. The name is cut after its type marker, the lengths of the remaining parts pick one of
 * three layouts, and both bounds become dates. No file is opened, and failure is told by an empty
 * path or empty optional.
 */
#include "Cekirdek/firma/fatura_fis.h"

#include "Cekirdek/hizmet/ayarlar.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace cekirdek::fatura_fis {

QString genel_yol() {
    QString kok;
    try {
        kok = ayarlar::veri_koku();
    } catch (...) {
        return {};
    }
    if (kok.isEmpty()) return {};
    return QDir(QDir(kok).filePath(OFIS_DIZINI)).filePath(GENEL_TANIM_ADI);
}

namespace {

// "YYYY-MM" as its first day; invalid when the part does not read so.
QDate ay_basi(const QString& p) {
    if (p.size() != 7 || p.at(4) != QLatin1Char('-')) return {};
    bool y_tamam = false, a_tamam = false;
    const int yil = p.left(4).toInt(&y_tamam);
    const int ay = p.mid(5, 2).toInt(&a_tamam);
    if (!y_tamam || !a_tamam || ay < 1 || ay > 12) return {};
    return QDate(yil, ay, 1);
}

// Stepping a month ahead and a day back fits every month length: 2024-02-01 goes to 2024-03-01 and
// then to 2024-02-29.
QDate ay_sonu(const QDate& bas) { return bas.isValid() ? bas.addMonths(1).addDays(-1) : QDate(); }

} // namespace

std::optional<std::pair<QDate, QDate>> donemden_aralik(const QString& yol) {
    const QString ad = QFileInfo(yol).completeBaseName();
    qsizetype yer = -1;
    qsizetype boy = 0;
    for (const QLatin1String on : {QLatin1String("_fatura_alis_"), QLatin1String("_fatura_satis_")}) {
        const qsizetype i = ad.indexOf(on);
        // The marker standing earliest in the name wins, whatever the loop order.
        if (i >= 0 && (yer < 0 || i < yer)) {
            yer = i;
            boy = on.size();
        }
    }
    if (yer < 0) return std::nullopt;
    const QStringList parcalar = ad.mid(yer + boy).split(QLatin1Char('_'));
    QDate bas, bit;
    if (parcalar.size() == 1 && parcalar[0].size() == 7) {
        bas = ay_basi(parcalar[0]);
        bit = ay_sonu(bas);
    } else if (parcalar.size() == 2 && parcalar[0].size() == 7 && parcalar[1].size() == 7) {
        bas = ay_basi(parcalar[0]);
        bit = ay_sonu(ay_basi(parcalar[1]));
    } else if (parcalar.size() == 2 && parcalar[0].size() == 10 && parcalar[1].size() == 10) {
        bas = QDate::fromString(parcalar[0], Qt::ISODate);
        bit = QDate::fromString(parcalar[1], Qt::ISODate);
    }
    // Parts that match no layout leave both dates unset and so invalid; they end here together
    // with reversed periods.
    if (!bas.isValid() || !bit.isValid() || bit < bas) return std::nullopt;
    return std::make_pair(bas, bit);
}

} // namespace cekirdek::fatura_fis
