#include "Banka_Aktarim/parmak_izi.h"

#include "Banka_Aktarim/ortak.h"
#include "Banka_Aktarim/hesap_plani.h"

#include <QRegularExpression>

namespace banka_aktarim {

QStringList parmak_kelimeleri(const QString& metin) { return kelimele(metin); }

QString parmak_izi(const QString& aciklama) {
    QString t = aciklama.trimmed();
    const qsizetype yildiz = t.indexOf(u'*');
    if (yildiz >= 0) {
        const QString ilk = t.left(yildiz).trimmed();
        if (ilk.size() >= 4) t = ilk;
    }
    const auto u = QRegularExpression::UseUnicodePropertiesOption;
    static const QRegularExpression desenler[] = {
        QRegularExpression(QStringLiteral("\\bTR\\s?\\d{2}[\\d\\s]{16,}"), u),           // IBAN
        QRegularExpression(QStringLiteral("\\b\\d{1,3}(?:\\.\\d{3})*,\\d{2}\\b"), u),   // amount
        QRegularExpression(QStringLiteral("\\b\\d{2}[./]\\d{2}[./]\\d{2,4}\\b"), u),    // date
        QRegularExpression(QStringLiteral("\\b\\d{4,}\\b"), u),                          // reference number
    };
    for (const QRegularExpression& d : desenler) t.replace(d, QStringLiteral(" "));
    // Words (ASCII digits and capitals) that are all digits or hold three digits in a row go.
    QStringList kalan;
    for (const QString& k : parmak_kelimeleri(t)) {
        bool hep_rakam = true, uc_rakam = false;
        int ardisik = 0;
        for (QChar c : k) {
            if (c >= u'0' && c <= u'9') {
                if (++ardisik >= 3) uc_rakam = true;
            } else {
                hep_rakam = false;
                ardisik = 0;
            }
        }
        if (hep_rakam || uc_rakam) continue;
        kalan << k;
    }
    return kalan.join(u' ').left(150);
}

} // namespace banka_aktarim
