// The POS tab's shared helpers (see sekme_pos.h).
#include "Arayuz/ekstre/sekme_pos.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <QUrl>

namespace arayuz::sekme_pos {

QTableWidget* _tablo(const QStringList& basliklar, bool siralama, QWidget* ust) {
    auto* t = new QTableWidget(0, int(basliklar.size()), ust);
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->setShowGrid(false);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->setSortingEnabled(siralama);
    return t;
}

void _ac(const QString& yol) {
    if (yol.isEmpty() || !QFileInfo::exists(yol)) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(yol).absoluteFilePath()));
}

qint64 _gun_damgasi(const QVariant& deger) {
    QDate gun;
    if (deger.typeId() == QMetaType::QDate) {
        gun = deger.toDate();
    } else if (deger.typeId() == QMetaType::QDateTime) {
        gun = deger.toDateTime().date();
    } else if (deger.typeId() == QMetaType::QString) {
        const QString t = deger.toString().trimmed();
        gun = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!gun.isValid()) gun = QDate::fromString(t.left(10), QStringLiteral("dd.MM.yyyy"));
    }
    if (!gun.isValid()) return 0;
    return gun.toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1;
}

QString kayitli_metni(const QString& metin) {
    static const QRegularExpression kalip(QStringLiteral("^KAYITTAN\\s*(?:\\(([^)]*)\\))?\\s*[—-]\\s*(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const auto m = kalip.match(metin);
    if (!m.hasMatch()) return metin;
    const QString gun = m.captured(1).trimmed();
    QString s = QStringLiteral("Kayıtlı sonuç");
    if (!gun.isEmpty()) s += QStringLiteral(" · ") + gun;
    return s + QStringLiteral(" — ") + m.captured(2);
}

} // namespace arayuz::sekme_pos
